/*
 * Answers questions about product types from an XML file in which each type has a section, found
 * by its article code. Template defaults, content redirects and inverted rotations are copied into
 * tables by the constructor and read later without a lock, while surroundings are read when first
 * asked for. Other values are looked up in the XML on demand, and many of them are then kept in
 * one record per type in myCache. myLock guards the XML tree and these records; it must be
 * recursive because the lookups call one another while holding it. Page counts come from
 * pageCounts(), which is empty here, so the answers built on it depend on what a product family
 * supplies.
 */
#include "ETProductTypeConfig.h"

#include "ETEnumRegistry.h"
#include "ETHumanReadable.h"
#include "ETMath.h"
#include "ETPhotoFunPagePropertiesAbstract.h"
#include "ETPhotoFunPagePropertiesConstant.h"
#include "ETPhotoFunSurrounding.h"
#include "ETPlatformIndependent.h"
#include "ETSurroundingMaker.h"
#include "ETTemplateLookup.h"
#include "ETThemeLookup.h"
#include "ETXMLReader.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Stands in for a missing alignment attribute. The readers treat it differently: readDefaults()
// makes one table key per word, readSurroundings() adds the values of the words into one mask.
const QString kAllAlignments = QStringLiteral("left,right,top,bottom,center,middle");

// The key under which a type's values are kept: names count only where they
// tell types apart (gifts and decorations), as in ETProductType::operator==.
ETProductType keyOf(const ETProductType& type)
{
    const int id = type.id();
    if (id == 200 || id == 401 || id == 402)
        return ETProductType(type.name(), id);
    // Dropping the name lets two photo-book types of the same id but with different names share
    // one record, so a value is looked up once for both.
    return ETProductType(QString(), id);
}

// Pieces of a comma-separated list, trimmed, without empty ones.
QStringList commaList(const QString& text)
{
    QStringList pieces;
    // SkipEmptyParts drops the gap in "a,,b", but a piece of blanks only, as in "a, ,b", is empty
    // only after trimming and needs the second test.
    for (const QString& piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            pieces.append(trimmed);
    }
    return pieces;
}

// Nodes that the table readers treat as containers or entries: the first
// child of that name and every later sibling of the same name. Elements of
// other names in between are skipped: read as entries, a stray element would
// become a surrounding of every page or an inverted page.
QList<QDomElement> childrenNamed(const QDomNode& parent, const QString& name)
{
    QList<QDomElement> children;
    for (QDomElement child = parent.firstChildElement(name); !child.isNull(); child = child.nextSiblingElement(name))
        children.append(child);
    return children;
}

// Decides in marginsByPageType() whether the cover bleed applies. Page type 1 is left out because
// it has a branch of its own there, and usablePrintSize() enlarges fewer types than these: only
// 64, 1024 and 2048.
bool isCoverPageType(int pageType)
{
    switch (pageType) {
    case 64:
    case 2:
    case 4:
    case 2048:
    case 1024:
    case 4096:
    case 8015:
        return true;
    default:
        return false;
    }
}

// The file of a surrounding picture below the resource folder
// "surroundings"; empty for a name that would leave it.
QString surroundingPicturePath(const QString& name)
{
    // Backslashes and colons are refused outright because the split below knows only '/' as a
    // separator, while on Windows a backslash separates folders too and a colon follows a drive
    // letter.
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')))
        return QString();
    // Whole parts are compared, so "a/../b.png" is refused while "a..b.png" is accepted.
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")))
        return QString();
    return ETPlatformIndependent::instance()->resourcePath(QStringLiteral("surroundings/%1").arg(name), false);
}

} // namespace

// The body walks rootElement(), so the tree has to be there once the base constructor returns. The
// three readers fill tables that other methods read without the lock; nothing may change these
// tables after construction.
ETProductTypeConfig::ETProductTypeConfig(const QString& fileName)
    : ETXMLConfig(fileName, true)
{
    readDefaults();
    contentRedirects();
    invertRotations();
}

ETProductTypeConfig::~ETProductTypeConfig()
{
    // The surroundings belong to this object. surroundings() and surroundingFor() hand out plain
    // pointers, which are valid only as long as the configuration lives.
    qDeleteAll(mySurroundings);
}

void ETProductTypeConfig::load()
{
    // Lookups hold the same lock while they walk the tree, so the base class cannot replace it
    // under them.
    const std::lock_guard<std::recursive_mutex> lock(myLock);
    ETXMLConfig::load();
}

// The caller must hold myLock: the record is created on first access, so even a mere question can
// write to the cache. Methods that run other lookups in between, such as usablePrintSize() and
// orientation(), fetch the record again before they store their result.
ETProductTypeConfig::Memo& ETProductTypeConfig::memo(const ETProductType& type) const
{
    return myCache[keyOf(type)];
}

// The first section with a matching name wins. Without one the result is a null element, on which
// firstChildElement() gives another null element and attribute() gives its default; callers rely
// on this and chain calls without testing.
QDomElement ETProductTypeConfig::albumElement(const ETProductType& type) const
{
    const std::lock_guard<std::recursive_mutex> lock(myLock);
    const QString code = type.articleCode();
    // An element without a name (a note before the sections) is no type's
    // section, not even that of a gift or decoration without name.
    for (QDomElement child = rootElement().firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.hasAttribute(QStringLiteral("name")) && child.attribute(QStringLiteral("name")) == code)
            return child;
    }
    return QDomElement();
}

// The default is remembered like a value from the file. The first call for a type and name
// therefore settles the answer, and a later call with another default still gets the first one;
// use the same default for a name everywhere.
QString ETProductTypeConfig::stringValue(const ETProductType& type, const QString& name,
                                         const QString& defaultText) const
{
    const std::lock_guard<std::recursive_mutex> lock(myLock);
    Memo& record = memo(type);
    const auto known = record.strings.constFind(name);
    if (known != record.strings.constEnd())
        return known.value();
    const QDomElement album = albumElement(type);
    const QString value = album.isNull() ? defaultText : album.attribute(name, defaultText);
    record.strings.insert(name, value);
    return value;
}

// A missing section, a missing attribute and text that is no number all give 0, so callers cannot
// tell these cases from a written 0. Base 10 is fixed, so "010" is 10.
int ETProductTypeConfig::intValue(const ETProductType& type, const QString& name) const
{
    const std::lock_guard<std::recursive_mutex> lock(myLock);
    Memo& record = memo(type);
    const auto known = record.ints.constFind(name);
    if (known != record.ints.constEnd())
        return known.value();
    const QDomElement album = albumElement(type);
    const int value = album.isNull() ? 0 : album.attribute(name, QStringLiteral("0")).toInt(nullptr, 10);
    record.ints.insert(name, value);
    return value;
}

// The default counts only when the section or the attribute is missing. An attribute that is
// present but empty gives false, even where the default is true. As in stringValue(), the first
// answer is kept.
bool ETProductTypeConfig::boolValue(const ETProductType& type, const QString& name, bool defaultValue) const
{
    const std::lock_guard<std::recursive_mutex> lock(myLock);
    Memo& record = memo(type);
    const auto known = record.bools.constFind(name);
    if (known != record.bools.constEnd())
        return known.value();
    const QDomElement album = albumElement(type);
    bool value = defaultValue;
    if (!album.isNull()) {
        // Only "true" in any case is true; "yes" and "1" are not.
        const QString text = album.attribute(name, defaultValue ? QStringLiteral("true") : QStringLiteral("false"));
        value = text.toLower() == QLatin1String("true");
    }
    record.bools.insert(name, value);
    return value;
}

// Works like intValue(), but keeps the number in a field of the record chosen by the member
// pointer instead of in the map of names. Each field must always be paired with the same attribute
// name, or one value would answer for the other.
int ETProductTypeConfig::memoisedInt(const ETProductType& type, std::optional<int> Memo::*field,
                                     const QString& name) const
{
    const std::lock_guard<std::recursive_mutex> lock(myLock);
    Memo& record = memo(type);
    // The optional tells "not read yet" from a value of 0, so a missing attribute is looked up
    // only once as well.
    if (!(record.*field)) {
        const QDomElement album = albumElement(type);
        record.*field = album.isNull() ? 0 : album.attribute(name, QStringLiteral("0")).toInt(nullptr, 10);
    }
    return *(record.*field);
}

// Page geometry ------------------------------------------------------------

QSize ETProductTypeConfig::usablePrintSize(const ETProductType& type, int pageType, int pageCount) const
{
    const std::lock_guard<std::recursive_mutex> lock(myLock);
    // The page count is part of the key because the width of page type 1 depends on it. For other
    // page types the same size is stored once per count asked for.
    const QPair<int, int> sizeKey(pageType, pageCount);
    {
        const Memo& record = memo(type);
        const auto known = record.usableSizes.constFind(sizeKey);
        if (known != record.usableSizes.constEnd())
            return known.value();
    }
    const QDomElement usable = albumElement(type).firstChildElement(QStringLiteral("usablesize"));
    int width = 0;
    int height = 0;
    if (!usable.isNull()) {
        width = usable.attribute(QStringLiteral("width"), QStringLiteral("0")).toInt(nullptr, 10);
        height = usable.attribute(QStringLiteral("height"), QStringLiteral("0")).toInt(nullptr, 10);
    }
    // With a usable size of 200 x 300 and cover extras of 5 horizontally and 10 vertically, page
    // type 64 gets 205 x 310 and page type 16 stays at 200 x 300.
    if (pageType == 64 || pageType == 1024 || pageType == 2048) {
        height += coverExtraVertical(type);
        width += coverExtraHorizontal(type);
    } else if (pageType == 1) {
        // Only a warning: the calculation goes on, and the width becomes 0 unless a spine entry is
        // listed for -1 pages.
        if (pageCount == -1)
            qWarning("Fehler ETProductTypeConfig::usablePrintSize wurde mit einem Covertype aufgerufen. Ohne das "
                     "eine Seitenanzahl ausgegeben wurde!");
        height += coverExtraVertical(type);
        // The width is replaced, not enlarged: the spine is as high as the cover but takes its
        // width from the entry for this page count, or 0 when there is none.
        width = spineWidth(type, pageCount);
    }
    const QSize size(width, height);
    memo(type).usableSizes.insert(sizeKey, size);
    return size;
}

// Starts from the plain bleed on all four edges and then overrides it by page type and alignment.
// Covers and the spine use the cover bleed, other pages the ordinary one; size, safety margin,
// clamp and orientation come from the methods of this class.
ETPhotoFunPageGeometry ETProductTypeConfig::marginsByPageType(const ETProductType& type, int pageType, int alignment,
                                                      int pageCount) const
{
    ETPhotoFunPageGeometry geometry;
    geometry.setUsableSize(usablePrintSize(type, pageType, pageCount));
    const int b = bleedMargin(type);
    geometry.setBleed(b, b, b, b);
    // Alignment 1 sets the fourth bleed value to 0 and alignment 2 the third. With a cover bleed
    // of 5, alignment 1 gives 5, 5, 5, 0. A cover with an alignment not listed here keeps the
    // ordinary bleed set above.
    if (isCoverPageType(pageType)) {
        const int c = bleedMarginCover(type);
        switch (alignment) {
        case 1: geometry.setBleed(c, c, c, 0); break;
        case 2: geometry.setBleed(c, c, 0, c); break;
        case 8:
        case 16:
        case 32: geometry.setBleed(c, c, c, c); break;
        default: break;
        }
        // Comes after the switch on purpose: with a page count of 1 all four edges get the bleed,
        // whatever the alignment chose.
        if (pageCount == 1)
            geometry.setBleed(c, c, c, c);
    } else if (pageType == 1) {
        // The spine has 0 for both the third and the fourth value, the two that the alignments 1
        // and 2 clear one at a time.
        const int c = bleedMarginCover(type);
        geometry.setBleed(c, c, 0, 0);
    } else {
        switch (alignment) {
        case 1: geometry.setBleed(b, b, b, 0); break;
        case 2: geometry.setBleed(b, b, 0, b); break;
        default: break;
        }
        if (pageCount == 1)
            geometry.setBleed(b, b, b, b);
    }
    const int safety = safetyMargin(type);
    geometry.setSafety(safety, safety, safety, safety);
    // Only the page types 16 and 16384 carry the clamp; 0 is written for the others, so the field
    // is set in every case.
    geometry.horizontalClamp = (pageType == 16 || pageType == 16384) ? normalPageHorizontalClamp(type) : 0;
    geometry.orientation = orientation(type);
    return geometry;
}

// The properties must not be null. The page count is no part of them and has to match the
// document, since it decides the spine width and the single-page bleed.
ETPhotoFunPageGeometry ETProductTypeConfig::margins(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const
{
    return marginsByPageType(properties->productType(), properties->type(), properties->alignment(), pageCount);
}

int ETProductTypeConfig::safetyMargin(const ETProductType& type) const
{
    return memoisedInt(type, &Memo::safetyMargin, QStringLiteral("safetymargin"));
}

int ETProductTypeConfig::bleedMargin(const ETProductType& type) const
{
    return memoisedInt(type, &Memo::bleedMargin, QStringLiteral("bleedmargin"));
}

int ETProductTypeConfig::bleedMarginCover(const ETProductType& type) const
{
    return memoisedInt(type, &Memo::bleedMarginCover, QStringLiteral("bleedmargincover"));
}

int ETProductTypeConfig::coverExtraVertical(const ETProductType& type) const
{
    return intValue(type, QStringLiteral("coverextravertical"));
}

int ETProductTypeConfig::coverExtraHorizontal(const ETProductType& type) const
{
    return intValue(type, QStringLiteral("coverextrahorizontal"));
}

int ETProductTypeConfig::normalPageHorizontalClamp(const ETProductType& type) const
{
    return memoisedInt(type, &Memo::normalPageHorizontalClamp, QStringLiteral("normalpagehorizontalclamp"));
}

// Shared search of the three spine questions. The count must match an entry exactly, as text:
// there is no nearest entry, and "026" does not match 26. The first match wins, and 0 means no
// entry, no attribute or no number. Nothing is remembered, so every call walks the list.
int ETProductTypeConfig::spineValue(const ETProductType& type, int pageCount, const QString& name) const
{
    const std::lock_guard<std::recursive_mutex> lock(myLock);
    const QDomElement spines = albumElement(type).firstChildElement(QStringLiteral("spines"));
    const QString pages = QString::number(pageCount);
    for (QDomElement entry = spines.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        if (entry.attribute(QStringLiteral("pages")) == pages)
            return entry.attribute(name, QStringLiteral("0")).toInt(nullptr, 10);
    }
    return 0;
}

int ETProductTypeConfig::maxFontHeightCorrected(const ETProductType& type, int pageCount) const
{
    return spineValue(type, pageCount, QStringLiteral("maxfontheightCorrected"));
}

int ETProductTypeConfig::spineWidth(const ETProductType& type, int pageCount) const
{
    return spineValue(type, pageCount, QStringLiteral("width"));
}

int ETProductTypeConfig::spineTextWidth(const ETProductType& type, int pageCount) const
{
    return spineValue(type, pageCount, QStringLiteral("spinetextwidth"));
}

int ETProductTypeConfig::orientation(const ETProductType& type) const
{
    const std::lock_guard<std::recursive_mutex> lock(myLock);
    {
        const Memo& record = memo(type);
        if (record.orientation)
            return *record.orientation;
    }
    const QDomElement album = albumElement(type);
    // Kept for a type without a section. 63 has the six lowest bits set, so in a test by mask, as
    // in productWith(), it meets every mask that uses one of them.
    int value = 63;
    if (!album.isNull()) {
        // The word in the file has priority over the size. Page type 16 is measured in the
        // fallback because it gets no cover extras and does not need a page count, so -1 raises no
        // warning.
        value = ETEnumRegistry::instance()->orientationFromString(album.attribute(QStringLiteral("orientation")));
        // Without a known word the usable size decides (0 x 0 gives
        // landscape: no comparison holds for the undefined ratio).
        if (value == 0)
            value = ETMath::orientation(QSizeF(usablePrintSize(type, 16, -1)));
    }
    memo(type).orientation = value;
    return value;
}

// Switches and simple values -----------------------------------------------

bool ETProductTypeConfig::hasSpiral(const ETProductType& type) const
{
    return numOfSpirals(type) > 0;
}

int ETProductTypeConfig::numOfSpirals(const ETProductType& type) const
{
    return intValue(type, QStringLiteral("numOfSpirals"));
}

bool ETProductTypeConfig::hasHook(const ETProductType& type) const
{
    return boolValue(type, QStringLiteral("hasHook"), false);
}

bool ETProductTypeConfig::hasHole(const ETProductType& type) const
{
    return boolValue(type, QStringLiteral("hasHole"), false);
}

bool ETProductTypeConfig::cardStyleAlignment(const ETProductType& type) const
{
    return boolValue(type, QStringLiteral("cardStyleAlignment"), false);
}

bool ETProductTypeConfig::collegeBlockStyleAlignment(const ETProductType& type) const
{
    return boolValue(type, QStringLiteral("collegeBlockStyleAlignment"), false);
}

// Same rule as boolValue() with a default of true, kept in a field of its own: pages are
// horizontal unless the attribute is present with something other than "true".
bool ETProductTypeConfig::horizontalPages(const ETProductType& type) const
{
    const std::lock_guard<std::recursive_mutex> lock(myLock);
    Memo& record = memo(type);
    if (!record.horizontalPages) {
        const QDomElement album = albumElement(type);
        record.horizontalPages = album.isNull()
            || album.attribute(QStringLiteral("horizontalPages"), QStringLiteral("true")).toLower()
                == QLatin1String("true");
    }
    return *record.horizontalPages;
}

bool ETProductTypeConfig::verticalPages(const ETProductType& type) const
{
    return !horizontalPages(type);
}

// This switch and the next three default to true: a type without a section, or without the
// attribute, allows the feature, and the file has to forbid it expressly. hasHook() and hasHole()
// work the other way round and have to be switched on.
bool ETProductTypeConfig::canHaveBackground(const ETProductType& type) const
{
    return boolValue(type, QStringLiteral("canHaveBackground"), true);
}

bool ETProductTypeConfig::canHaveClipart(const ETProductType& type) const
{
    return boolValue(type, QStringLiteral("canHaveClipart"), true);
}

bool ETProductTypeConfig::canHaveFading(const ETProductType& type) const
{
    return boolValue(type, QStringLiteral("canHaveFading"), true);
}

bool ETProductTypeConfig::showLayoutTab(const ETProductType& type) const
{
    return boolValue(type, QStringLiteral("showLayoutTab"), true);
}

bool ETProductTypeConfig::hasBarcodeOnCover(const ETProductType& type) const
{
    return boolValue(type, QStringLiteral("hasBarcodeOnCover"), false);
}

int ETProductTypeConfig::assemblyWay(const ETProductType& type) const
{
    // Only a missing word means the factory: an empty one is no assembly way.
    const QString word = stringValue(type, QStringLiteral("assemblyWay"), QStringLiteral("factory"));
    return ETEnumRegistry::instance()->assemblyWayFromString(word.toLower());
}

// The result is used in two ways: productWith() tests it as a bit mask, spacing() compares it as a
// whole.
int ETProductTypeConfig::space(const ETProductType& type) const
{
    return ETEnumRegistry::instance()->sizeClassesFromString(stringValue(type, QStringLiteral("space")));
}

// Only a value that is exactly one size class has a spacing of its own. A combination such as 3
// (classes 1 and 2) gets 1, like an unknown value.
int ETProductTypeConfig::spacing(const ETProductType& type) const
{
    switch (space(type)) {
    case 1: return 4;
    case 2: return 5;
    case 4: return 6;
    case 8: return 8;
    case 16: return 12;
    case 32: return 14;
    default: return 1;
    }
}

int ETProductTypeConfig::sortSequence(const ETProductType& type) const
{
    return intValue(type, QStringLiteral("sortSequence"));
}

int ETProductTypeConfig::editorStartDoublePage(const ETProductType& type) const
{
    return intValue(type, QStringLiteral("editorStartDoublePage"));
}

// A missing section or attribute gives an empty word, which is passed to the registry like any
// other; whatever it answers is remembered.
int ETProductTypeConfig::pageNamingStyle(const ETProductType& type) const
{
    const std::lock_guard<std::recursive_mutex> lock(myLock);
    Memo& record = memo(type);
    if (!record.pageNamingStyle) {
        const QString word = albumElement(type).attribute(QStringLiteral("pageNamingStyle")).toLower();
        record.pageNamingStyle = ETEnumRegistry::instance()->pageNamingStyleFromString(word);
    }
    return *record.pageNamingStyle;
}

// The word may stand anywhere in the attribute and in any case, so a list of several effects that
// contains it is enough.
bool ETProductTypeConfig::isGrayscale(const ETProductType& type) const
{
    return stringValue(type, QStringLiteral("imageFXs")).toLower().contains(QLatin1String("grayscale"));
}

int ETProductTypeConfig::numOfNormalPages(const ETProductType& type) const
{
    const QString text = stringValue(type, QStringLiteral("numOfNormalPages"));
    // Only a missing (or empty) value means one page; other text that is no
    // number counts as none.
    return text.isEmpty() ? 1 : text.toInt(nullptr, 10);
}

// The texts are returned in file order and untrimmed, so blanks inside a variant element become
// part of its code. Without a "variants" element the list is empty.
QStringList ETProductTypeConfig::variants(const ETProductType& type) const
{
    const std::lock_guard<std::recursive_mutex> lock(myLock);
    QStringList codes;
    const QDomElement container = albumElement(type).firstChildElement(QStringLiteral("variants"));
    for (const QDomElement& variant : childrenNamed(container, QStringLiteral("variant")))
        codes.append(variant.text());
    return codes;
}

QString ETProductTypeConfig::variantType(const ETProductType& type) const
{
    const std::lock_guard<std::recursive_mutex> lock(myLock);
    return albumElement(type).firstChildElement(QStringLiteral("variants")).attribute(QStringLiteral("type"));
}

// Collects the identifiers under the lock and resolves them after releasing it. Identifiers that
// the registry does not know are dropped silently, so the result can be shorter than the list in
// the file and may be empty.
QList<ETTemplate*> ETProductTypeConfig::rapidLayouts(const ETProductType& type) const
{
    QStringList identifiers;
    {
        const std::lock_guard<std::recursive_mutex> lock(myLock);
        const QDomElement container = albumElement(type).firstChildElement(QStringLiteral("rapidlayouts"));
        // Every child node is taken, whatever its name. A comment is no element and gives an empty
        // identifier, which is looked up like the others.
        for (QDomNode child = container.firstChild(); !child.isNull(); child = child.nextSibling())
            identifiers.append(child.toElement().text());
    }
    // The registry is asked without the lock held: its own lock is taken by
    // loading jobs that may ask this configuration.
    QList<ETTemplate*> layouts;
    const ETTemplateLookup* registry = ETTemplateLookup::instance();
    for (const QString& identifier : std::as_const(identifiers)) {
        if (ETTemplate* layout = registry->templateByIdentifier(identifier))
            layouts.append(layout);
    }
    return layouts;
}

QList<int> ETProductTypeConfig::rapidLayoutImageCounts(const ETProductType& type) const
{
    QList<int> counts;
    const ETTemplateLookup* registry = ETTemplateLookup::instance();
    for (const ETTemplate* layout : rapidLayouts(type))
        counts.append(registry->imageAreaCount(layout));
    // After sorting, an index no longer points to the same layout as in rapidLayouts(). Equal
    // counts stay in the list, one for each layout.
    std::sort(counts.begin(), counts.end());
    return counts;
}

// Tables read at start ------------------------------------------------------

QList<QDomNode> ETProductTypeConfig::sections() const
{
    // Every node after the first "album" is a section, comments included:
    // the family files keep their sections together at the end.
    QList<QDomNode> nodes;
    // Starts at the first "album", whereas albumElement() searches all children of the root. A
    // comment in the result becomes a null element in the readers: its name is empty and it has no
    // children, so it adds nothing to the tables except an entry in myTypes.
    for (QDomNode node = rootElement().firstChildElement(QStringLiteral("album")); !node.isNull();
         node = node.nextSibling())
        nodes.append(node);
    return nodes;
}

// Spreads each "default" entry over every combination of its themes, page types and alignments, so
// that a later question is one lookup. Two themes, one page type and two alignments make four keys
// with the same templates.
void ETProductTypeConfig::readDefaults()
{
    const ETXMLReader reader;
    const ETEnumRegistry* registry = ETEnumRegistry::instance();
    const ETThemeLookup* themes = ETThemeLookup::instance();
    for (const QDomNode& section : sections()) {
        const ETProductType type(section.toElement().attribute(QStringLiteral("name")));
        // File order is kept, and productWith() depends on it when several types match.
        myTypes.append(type);
        for (const QDomElement& container : childrenNamed(section, QStringLiteral("defaults"))) {
            for (const QDomElement& entry : childrenNamed(container, QStringLiteral("default"))) {
                const QStringList themeIds = commaList(reader.getAttribute(entry, QStringLiteral("theme"),
                                                                           QStringLiteral("normal")));
                // There is no fallback word here: an entry that names no page type runs through no
                // inner loop and leaves no key.
                const QStringList pageTypes = commaList(reader.getAttribute(entry, QStringLiteral("pageType")));
                const QStringList alignments = commaList(reader.getAttribute(entry, QStringLiteral("alignment"),
                                                                             kAllAlignments));
                const QStringList templates = commaList(reader.getAttribute(entry, QStringLiteral("templates")));
                for (const QString& theme : themeIds) {
                    if (!themes->hasTheme(theme))
                        continue;
                    for (const QString& pageType : pageTypes) {
                        const int pageTypeValue = registry->pageTypeFromString(pageType);
                        for (const QString& alignment : alignments) {
                            const DefaultsKey key {type, theme, pageTypeValue,
                                                   registry->positionsFromString(alignment)};
                            // A later entry for the same key replaces the earlier list instead of
                            // extending it. An empty template list is stored too and counts as
                            // found, which keeps defaultTemplates() from falling back to the
                            // normal theme.
                            myDefaults.insert(key, templates);
                        }
                    }
                }
            }
        }
    }
}

// The flag is needed because an empty list has two meanings: an entry without templates, or no
// entry at all. It must point to a bool, as it is written in both cases.
QStringList ETProductTypeConfig::defaultIdentifiers(const DefaultsKey& key, bool* found) const
{
    const auto entry = myDefaults.constFind(key);
    *found = entry != myDefaults.constEnd();
    return *found ? entry.value() : QStringList();
}

// Looks up the exact theme first and, if allowed, the normal theme second. Order follows the file,
// and identifiers unknown to the registry are left out.
QList<ETTemplate*> ETProductTypeConfig::defaultTemplates(const ETProductType& type, const QString& theme,
                                                         int pageType, int alignment, bool fallbackToNormal) const
{
    const ETTemplateLookup* registry = ETTemplateLookup::instance();
    QList<ETTemplate*> templates;
    if (pageType == 32) {
        // An empty page is always plain white.
        if (ETTemplate* white = registry->templateByIdentifier(QStringLiteral("Weiß")))
            templates.append(white);
        return templates;
    }
    const QString normal = QStringLiteral("normal");
    bool found = false;
    QStringList identifiers = defaultIdentifiers({type, theme, pageType, alignment}, &found);
    // The missing entry decides, not a missing template: if an entry exists but none of its
    // identifiers is known, the result is empty and the normal theme is not tried.
    if (!found && fallbackToNormal && theme != normal)
        identifiers = defaultIdentifiers({type, normal, pageType, alignment}, &found);
    for (const QString& identifier : std::as_const(identifiers)) {
        if (ETTemplate* layout = registry->templateByIdentifier(identifier))
            templates.append(layout);
    }
    return templates;
}

// Appends to mySurroundings and must therefore run only once; surroundings() sees to that and
// holds the lock meanwhile.
void ETProductTypeConfig::readSurroundings()
{
    const ETXMLReader reader;
    const ETEnumRegistry* registry = ETEnumRegistry::instance();
    const ETSurroundingMaker* factory = ETSurroundingMaker::instance();
    for (const QDomNode& section : sections()) {
        const ETProductType type(section.toElement().attribute(QStringLiteral("name")));
        for (const QDomElement& container : childrenNamed(section, QStringLiteral("surroundings"))) {
            for (const QDomElement& entry : childrenNamed(container, QStringLiteral("surrounding"))) {
                const int family = registry->surroundingKindsFromString(
                    reader.getAttribute(entry, QStringLiteral("type"), QStringLiteral("book")));
                const bool paintOnTop = reader.getBoolAttribute(entry, QStringLiteral("paintOnTop"), true);
                // -1 marks an attribute that is not there. Both numbers are passed on unchanged,
                // and the surrounding itself judges by them in isResponsibleFor().
                const int numOfPages = reader.getIntAttribute(entry, QStringLiteral("numOfPages"), -1);
                const int pageNr = reader.getIntAttribute(entry, QStringLiteral("pageNr"), -1);
                QImage picture;
                const QString pictureName = reader.getAttribute(entry, QStringLiteral("image"));
                // A refused or unnamed picture does not end the entry: the surrounding is still
                // created, with a null image.
                if (!pictureName.isEmpty()) {
                    const QString path = surroundingPicturePath(pictureName);
                    if (path.isEmpty())
                        qWarning().noquote() << QStringLiteral(
                            "ETProductTypeConfig::readSurroundings: Bild außerhalb des Ordners surroundings "
                            "abgelehnt: %1").arg(pictureName);
                    else
                        picture = QImage(path);
                }
                const QRect rect = reader.readRect(entry);
                // The values are added, not combined bit by bit, so a name may stand only once in
                // a list: 2 and 64 make 66, but 2 listed twice makes 4, a different page type. The
                // same holds for the alignments below.
                int pageTypes = 0;
                for (const QString& name : commaList(reader.getAttribute(entry, QStringLiteral("pageType"),
                                                                         QStringLiteral("all"))))
                    pageTypes += registry->pageTypeFromString(name);
                int alignments = 0;
                for (const QString& name : commaList(reader.getAttribute(entry, QStringLiteral("alignment"),
                                                                         kAllAlignments)))
                    alignments += registry->positionsFromString(name);
                // The factory may return null; leaving that out here lets surroundingFor() use
                // each pointer without a test.
                if (ETPhotoFunSurrounding* surrounding = factory->createSurrounding(
                        family, type, pageTypes, alignments, rect, paintOnTop, picture, numOfPages, pageNr))
                    mySurroundings.append(surrounding);
            }
        }
    }
}

// Reads the surroundings, pictures included, on the first question instead of at start. The list
// is returned by value, so callers go through it without holding the lock.
QList<ETPhotoFunSurrounding*> ETProductTypeConfig::surroundings() const
{
    const std::lock_guard<std::recursive_mutex> lock(myLock);
    if (!mySurroundingsRead) {
        auto* self = const_cast<ETProductTypeConfig*>(this);
        // Set before reading: the lock is recursive, so a nested call from the same thread would
        // get in, and it then returns the list read so far instead of starting a second run.
        self->mySurroundingsRead = true;
        self->readSurroundings();
    }
    return mySurroundings;
}

// The first responsible surrounding in file order wins, so a special entry has to stand before a
// general one that covers the same page. Null means that the page has none.
ETPhotoFunSurrounding* ETProductTypeConfig::surroundingFor(const ETPhotoFunPagePropertiesAbstract* properties,
                                                           int numOfPages, int pageNr) const
{
    for (ETPhotoFunSurrounding* surrounding : surroundings()) {
        if (surrounding->isResponsibleFor(properties, numOfPages, pageNr))
            return surrounding;
    }
    return nullptr;
}

ETPhotoFunSurrounding* ETProductTypeConfig::surroundingFor(const ETProductType& type, int pageType,
                                                           const ETTheme& theme, int alignment, int numOfPages,
                                                           int pageNr) const
{
    // A page that may hold every kind of area.
    const ETPhotoFunPagePropertiesConstant properties(pageType, alignment, type, theme, 511);
    return surroundingFor(&properties, numOfPages, pageNr);
}

void ETProductTypeConfig::contentRedirects()
{
    const ETXMLReader reader;
    for (const QDomNode& section : sections()) {
        const ETProductType type(section.toElement().attribute(QStringLiteral("name")));
        for (const QDomElement& container : childrenNamed(section, QStringLiteral("contentredirects"))) {
            for (const QDomElement& entry : childrenNamed(container, QStringLiteral("contentredirect"))) {
                const int from = reader.getIntAttribute(entry, QStringLiteral("from"), -1);
                const int to = reader.getIntAttribute(entry, QStringLiteral("to"), -1);
                // Both numbers default to -1, so an entry with a missing or negative page is
                // dropped as a whole.
                if (from >= 0 && to >= 0)
                    myRedirects[keyOf(type)].append(qMakePair(from, to));
            }
        }
    }
}

// Follows a single step only: with the pairs 0 to 2 and 2 to 4, page 0 gives 2, not 4. A page
// without a pair stands for itself.
int ETProductTypeConfig::contentRedirect(const ETProductType& type, int from) const
{
    // value() is used because it does not insert a missing key; the table is read without the
    // lock, so a question must not change it.
    const QList<QPair<int, int>> pairs = myRedirects.value(keyOf(type));
    // The last pair of the file for that page wins.
    for (auto pair = pairs.crbegin(); pair != pairs.crend(); ++pair) {
        if (pair->first == from)
            return pair->second;
    }
    return from;
}

void ETProductTypeConfig::invertRotations()
{
    for (const QDomNode& section : sections()) {
        const ETProductType type(section.toElement().attribute(QStringLiteral("name")));
        for (const QDomElement& container : childrenNamed(section, QStringLiteral("invertrotations"))) {
            for (const QDomElement& entry : childrenNamed(container, QStringLiteral("invertrotation"))) {
                bool isNumber = false;
                const int index = entry.text().simplified().toInt(&isNumber, 10);
                // Without this test, text that is no number would count as 0 and the first page
                // would be inverted.
                if (isNumber)
                    myInverted[keyOf(type)].append(index);
            }
        }
    }
}

// On a listed page 90 becomes 270 and 270 becomes 90. 0 and 180 are the same in both directions
// and stay, as does any other value: -90 is not normalised first.
int ETProductTypeConfig::effectiveRotation(const ETProductType& type, int pageIndex, int rotation) const
{
    if (!myInverted.value(keyOf(type)).contains(pageIndex))
        return rotation;
    if (rotation == 90)
        return 270;
    if (rotation == 270)
        return 90;
    return rotation;
}

// Page counts ---------------------------------------------------------------

QList<int> ETProductTypeConfig::pageCounts(const ETProductType&) const
{
    // No counts by default, which gives a minimum of 1, a maximum of 0 and a step of 0. Counts
    // supplied in its place have to be in ascending order, because the first and last are taken as
    // minimum and maximum without sorting.
    return {};
}

int ETProductTypeConfig::minNumOfPages(const ETProductType& type) const
{
    {
        const std::lock_guard<std::recursive_mutex> lock(myLock);
        const Memo& record = memo(type);
        if (record.minNumOfPages)
            return *record.minNumOfPages;
    }
    // Asked without the lock: the photo books ask the catalogue.
    const QList<int> counts = pageCounts(type);
    // Another thread may have stored a value while the lock was free, so the field is tested
    // again. Both threads may compute the counts, but the one stored first is what everybody gets.
    const std::lock_guard<std::recursive_mutex> lock(myLock);
    Memo& record = memo(type);
    if (!record.minNumOfPages)
        record.minNumOfPages = counts.isEmpty() ? 1 : counts.first();
    return *record.minNumOfPages;
}

// Same two-step locking as minNumOfPages(). With no counts it gives 0, below the minimum of 1, so
// a loop from minimum to maximum does not run.
int ETProductTypeConfig::maxNumOfPages(const ETProductType& type) const
{
    {
        const std::lock_guard<std::recursive_mutex> lock(myLock);
        const Memo& record = memo(type);
        if (record.maxNumOfPages)
            return *record.maxNumOfPages;
    }
    const QList<int> counts = pageCounts(type);
    const std::lock_guard<std::recursive_mutex> lock(myLock);
    Memo& record = memo(type);
    if (!record.maxNumOfPages)
        record.maxNumOfPages = counts.isEmpty() ? 0 : counts.last();
    return *record.maxNumOfPages;
}

// Only the first two counts matter: 26, 34, 50 gives 8, although the next gap is 16. The value is
// not remembered, so the counts are fetched on every call.
int ETProductTypeConfig::pageStep(const ETProductType& type) const
{
    const QList<int> counts = pageCounts(type);
    return counts.size() < 2 ? 0 : counts.at(1) - counts.at(0);
}

// Translates the whole attribute, so a type that lists several bindings gets a mask of them;
// productWith() tests it bit by bit. 128 replaces 0, so the answer is never 0.
int ETProductTypeConfig::binding(const ETProductType& type) const
{
    const std::lock_guard<std::recursive_mutex> lock(myLock);
    Memo& record = memo(type);
    if (!record.binding) {
        const int value = ETEnumRegistry::instance()->bindingsFromString(stringValue(type, QStringLiteral("binding")));
        record.binding = value == 0 ? 128 : value;
    }
    return *record.binding;
}

// Takes only the text before the first comma, where binding() takes all of it. An empty first
// piece gives 0 here, without the 128 that binding() falls back to.
int ETProductTypeConfig::firstBinding(const ETProductType& type) const
{
    const QString listed = stringValue(type, QStringLiteral("binding"));
    const QString first = listed.section(QLatin1Char(','), 0, 0).trimmed();
    return first.isEmpty() ? 0 : ETEnumRegistry::instance()->bindingsFromString(first);
}

int ETProductTypeConfig::defaultSellingPages(const ETProductType& type) const
{
    const int pages = intValue(type, QStringLiteral("defaultSellingPages"));
    return pages == 0 ? minNumOfPages(type) : pages;
}

// Also true for a type without any page counts, because the minimum is then 1.
bool ETProductTypeConfig::onePage(const ETProductType& type) const
{
    return minNumOfPages(type) == 1;
}

bool ETProductTypeConfig::singleSided(const ETProductType&) const
{
    return false;
}

// Compares the whole mask, so a type that lists 16 or 64 together with another binding does not
// count as one-sided.
bool ETProductTypeConfig::hasOneSidedBinding(const ETProductType& type) const
{
    const int bound = binding(type);
    return bound == 16 || bound == 64;
}

bool ETProductTypeConfig::doubleSided(const ETProductType& type) const
{
    return !singleSided(type);
}

// Expands the comma-separated names of the "pages" element into one entry per page. The text is
// copied under the lock and parsed after it is released.
QList<int> ETProductTypeConfig::pageTypes(const ETProductType& type, int pageCount) const
{
    QDomElement pages;
    QString text;
    {
        const std::lock_guard<std::recursive_mutex> lock(myLock);
        pages = albumElement(type).firstChildElement(QStringLiteral("pages"));
        text = pages.text();
    }
    QList<int> result;
    // Without the element there are no page types; an empty one names one
    // page type that is none.
    if (pages.isNull())
        return result;
    // Only the white space after a comma belongs to the separator: a blank
    // anywhere else makes the name unknown.
    static const QRegularExpression separator(QStringLiteral(",\\s*"));
    const ETEnumRegistry* registry = ETEnumRegistry::instance();
    for (const QString& name : text.split(separator)) {
        const int value = registry->pageTypeFromString(name);
        switch (value) {
        // These names stand for a run of pages and never appear in the result themselves. The page
        // count covers only the run: a front cover, normal pages and a back cover with a count of
        // 3 give five entries.
        case NORMALPAGES:
        case SIMPLEXMONTHCALENDAR:
        case DUPLEXMONTHCALENDAR:
        case SIMPLEXYEARCALENDAR:
            for (int page = 0; page < pageCount; ++page)
                result.append(NORMALPAGE);
            break;
        // An unknown name is reported and left out, so the pages after it move up by one.
        case UNKNOWNPAGE:
            qWarning("Illegaler Seitentyp in fotobook.xml");
            break;
        default:
            result.append(value);
            break;
        }
    }
    return result;
}

// Builds the page list of the smallest document and looks at its first entry only; a type without
// page types has no special first page.
bool ETProductTypeConfig::firstPageIsSpecial(const ETProductType& type) const
{
    const QList<int> types = pageTypes(type, minNumOfPages(type));
    if (types.isEmpty())
        return false;
    switch (types.first()) {
    case FRONTCOVER:
    case BACKCOVER:
    case FULLCOVER:
    case FOILCOVER:
    case CROMOLINEN:
    case LEATHER:
    case CALENDARFRONT:
    case CALENDARBACK:
        return true;
    default:
        return false;
    }
}

QString ETProductTypeConfig::bindingName(const ETProductType& type) const
{
    return ETHumanReadable::instance()->bindingName(binding(type));
}

QString ETProductTypeConfig::bindingText(const ETProductType& type) const
{
    return ETHumanReadable::instance()->bindingDescription(binding(type));
}

// Ignores the mask and offers the type itself, so the list always has exactly one entry here. It
// is rebuilt from the id, which means that the name of a gift or decoration is not carried over.
QList<ETProductType> ETProductTypeConfig::alternativeProductTypes(const ETProductType& type, int) const
{
    return {ETProductType(type.id())};
}

// Entry i belongs to entry i of alternativeProductTypes() for the same mask;
// alternativeBindingNames() keeps that order too, so the three lists can be used side by side.
QList<int> ETProductTypeConfig::alternativeBindings(const ETProductType& type, int bindingMask) const
{
    QList<int> bindings;
    // Each alternative asks its own family.
    for (const ETProductType& alternative : alternativeProductTypes(type, bindingMask))
        bindings.append(alternative.binding());
    return bindings;
}

QStringList ETProductTypeConfig::alternativeBindingNames(const ETProductType& type, int bindingMask) const
{
    QStringList names;
    for (const ETProductType& alternative : alternativeProductTypes(type, bindingMask))
        names.append(alternative.bindingName());
    return names;
}

ETProductType ETProductTypeConfig::typeWithBinding(const ETProductType& type, int) const
{
    return type;
}

int ETProductTypeConfig::bindingFromName(const QString& name)
{
    return ETHumanReadable::instance()->bindingFromName(name);
}

// Only translates the name and leaves the choice to typeWithBinding(), so both ways of asking
// follow the same rule.
ETProductType ETProductTypeConfig::typeWithBindingName(const ETProductType& type, const QString& name) const
{
    return typeWithBinding(type, bindingFromName(name));
}

// Finds a type from three masks, each of which must share at least one bit with the type's value;
// a mask of 0 therefore matches nothing. No match gives the type with id 0, and several give the
// first in file order.
ETProductType ETProductTypeConfig::productWith(int sizeClass, int bindingMask, int orientationMask) const
{
    QList<ETProductType> matches;
    for (const ETProductType& candidate : myTypes) {
        // Nodes between the sections (comments) name no type.
        if (candidate.id() == 0)
            continue;
        if ((orientation(candidate) & orientationMask) != 0 && (binding(candidate) & bindingMask) != 0
            && (space(candidate) & sizeClass) != 0)
            matches.append(candidate);
    }
    if (matches.isEmpty())
        return ETProductType(0);
    if (matches.size() > 1)
        qWarning("ETProductTypeConfig::productWith has more than one result... taking the first one.");
    return matches.first();
}

// Finds the successor of a type: the first section whose "replaces" list contains the article code
// of the former type. Blanks around a listed code are ignored, but upper and lower case must
// agree. Id 0 means no successor.
ETProductType ETProductTypeConfig::typeReplacing(const ETProductType& former) const
{
    // The code is empty for a gift or decoration without a name, which cannot be looked up.
    const QString code = former.articleCode();
    if (code.isEmpty())
        return ETProductType(0);
    const std::lock_guard<std::recursive_mutex> lock(myLock);
    for (const QDomNode& section : sections()) {
        const QDomElement album = section.toElement();
        const QStringList codes = album.attribute(QStringLiteral("replaces")).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& replaced : codes) {
            if (replaced.trimmed() == code)
                return ETProductType(album.attribute(QStringLiteral("name")));
        }
    }
    return ETProductType(0);
}

namespace {

// The numbers of a text of comma-separated pieces; pieces that are no number
// are left out.
QList<int> commaSeparatedNumbers(const QString& text)
{
    QList<int> numbers;
    for (const QString& piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The flag separates a real 0 from text that is no number: "0,x,3" gives 0 and 3, not 0, 0
        // and 3.
        bool isNumber = false;
        const int number = piece.trimmed().toInt(&isNumber, 10);
        if (isNumber)
            numbers.append(number);
    }
    return numbers;
}

} // namespace

QList<int> ETProductTypeConfig::numberList(const ETProductType& type, const QString& element) const
{
    QString text;
    {
        const std::lock_guard<std::recursive_mutex> lock(myLock);
        // A missing element gives empty text and so an empty list, the same as an element without
        // numbers; callers cannot tell the two apart. Line breaks in the text become blanks.
        text = albumElement(type).firstChildElement(element).text().simplified();
    }
    return commaSeparatedNumbers(text);
}

// Takes the listed numbers first and then counts on from the last one until there is one per page.
// "5,7" gives 5, 7, 8, 9 for four pages and 5 for one page; without numbers, three pages get 1, 2,
// 3. A count of 0 or less gives an empty list.
QList<int> ETProductTypeConfig::sequenceFor(const ETProductType& type, int pageCount) const
{
    // An empty element counts as "1", which is also where counting starts
    // when no piece is a number.
    const QList<int> numbers = numberList(type, QStringLiteral("productionnumbering"));
    QList<int> sequence;
    for (int number : std::as_const(numbers)) {
        if (sequence.size() >= pageCount)
            break;
        sequence.append(number);
    }
    while (sequence.size() < pageCount)
        sequence.append(sequence.isEmpty() ? 1 : sequence.last() + 1);
    return sequence;
}

// Returns the numbers of the first order written for exactly this page count, or an empty list
// when there is none. Whether they form a complete arrangement of the pages is not checked here,
// so the caller has to do it before moving anything.
QList<int> ETProductTypeConfig::pageOrder(const ETProductType& type, int pageCount) const
{
    QString text;
    {
        const std::lock_guard<std::recursive_mutex> lock(myLock);
        const QDomElement orders = albumElement(type).firstChildElement(QStringLiteral("pageorders"));
        for (QDomElement order = orders.firstChildElement(); !order.isNull(); order = order.nextSiblingElement()) {
            // Blanks around the count are ignored here, unlike in spineValue(), where the
            // attribute has to match exactly.
            if (order.attribute(QStringLiteral("pages")).trimmed() == QString::number(pageCount)) {
                text = order.text();
                break;
            }
        }
    }
    return commaSeparatedNumbers(text);
}

// The list only restricts when it holds at least one number; missing or empty, it allows every
// page. With "0,2" the indexes 0 and 2 may take content and index 1 may not.
bool ETProductTypeConfig::pageCanHaveContent(const ETProductType& type, int pageIndex) const
{
    const QList<int> pages = numberList(type, QStringLiteral("pageswithcontent"));
    return pages.isEmpty() || pages.contains(pageIndex);
}
