/*
 * Reads the template section and the layers of an SVG file and builds templates from them:
 * background contents and a layout with picture and text areas. A file either describes one page
 * itself or names several page files, which are read in turn and chained together. Trimming,
 * resolution and reference folder are kept in members of the shared factory while a page is read,
 * so they must be set before the layers are read, and concurrent reads need the lock. Malformed
 * input raises an internal exception that the parse methods turn into an empty list, and templates
 * made up to then are deleted by their owner object.
 */
#include "ETTemplateFactorySVG.h"

#include "ETApplicationConfig.h"
#include "ETFileHandler.h"
#include "ETLogInfo.h"
#include "ETMath.h"
#include "ETPriceClass.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETTemplateAreaDefinition.h"
#include "ETXMLFileReaders.h"
#include "ETXMLReader.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPointF>
#include <QRectF>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Thrown inside the reader when the file is malformed; its warning has been
// written already.
struct MalformedFile
{
};

// Never returns, so callers can go on as if their check had passed. The exception must not leave
// this source file: parseTemplates and parseTemplate catch it.
[[noreturn]] void malformed(const QString& text)
{
    qWarning().noquote() << text;
    throw MalformedFile();
}

// Article codes whose templates also serve further products of the same
// page size: the A5 book serves the A5 booklet.
struct Alias
{
    const char* code;
    const char* alias;
};
// A file for BKQ7 is thereby also offered for BKQ18, but not the other way round.
constexpr std::array<Alias, 1> kAliases {{{"BKQ7", "BKQ18"}}};

// Lengths far beyond any page: a broken file's numbers are held inside them
// so that rectangles and conversions stay in the integer range.
constexpr double kLengthLimit = 100000000.0;

// A length cut toward zero; a value a rounding error short of a whole
// number (100 / 254 * 254) counts as that number.
int cut(double value)
{
    // NaN and infinity become 0 first, since clamping doesn't remove a NaN and converting one to
    // int is undefined. After that 99.9999999 gives 100, 99.9 gives 99 and -2.7 gives -2.
    if (!std::isfinite(value))
        return 0;
    value = std::clamp(value, -kLengthLimit, kLengthLimit);
    const double nearest = std::round(value);
    if (std::fabs(value - nearest) < 1e-6)
        return int(nearest);
    return truncated(value);
}

QString svgChildText(const QDomElement& parent, const QString& name)
{
    return parent.firstChildElement(name).text().trimmed();
}

QStringList childTexts(const QDomElement& parent, const QString& name)
{
    QStringList texts;
    for (QDomElement child = parent.firstChildElement(name); !child.isNull(); child = child.nextSiblingElement(name))
        texts.append(child.text().trimmed());
    return texts;
}

// A decimal attribute; text that is no number (also one with a unit) reads as 0.
double number(const QDomElement& element, const QString& name, double defaultValue)
{
    return ETXMLReader().getDoubleAttribute(element, name, defaultValue);
}

// Owns the templates of a page or file until they are handed out.
class TemplateOwner
{
public:
    // Takes ownership and returns the same pointer for further use. It stays valid until this
    // object is destroyed, or beyond that if release() was called.
    ETTemplate* adopt(ETTemplate* templ)
    {
        myTemplates.emplace_back(templ);
        return templ;
    }
    // Passes ownership to the caller, in the order of adoption. The owner is empty afterwards, so
    // its destructor deletes nothing.
    ETTemplateList release()
    {
        ETTemplateList list;
        for (auto& templ : myTemplates)
            list.append(templ.release());
        myTemplates.clear();
        return list;
    }

private:
    std::vector<std::unique_ptr<ETTemplate>> myTemplates;
};

} // namespace

// The one factory is made on the first call and lives until the program ends, so callers must not
// delete it.
ETTemplateFactorySVG* ETTemplateFactorySVG::instance()
{
    static ETTemplateFactorySVG factory;
    return &factory;
}

// The comparison is case-sensitive, which is why readProducts turns the codes into upper case
// first. A code without an alias gives an empty list.
QStringList ETTemplateFactorySVG::aliasCodes(const QString& code)
{
    QStringList codes;
    for (const Alias& alias : kAliases) {
        if (code == QLatin1String(alias.code))
            codes.append(QLatin1String(alias.alias));
    }
    return codes;
}

// Reading writes the page's trimming, resolution and folders into members of the shared factory.
// Calls that may run at the same time must come through here, because parseTemplates and
// parseTemplate don't take the lock themselves.
ETTemplateList ETTemplateFactorySVG::parseTemplatesLocked(const QDomElement& root, const QString& filePath)
{
    std::scoped_lock lock(myLock);
    return parseTemplates(root, filePath);
}

// An empty list stands both for a malformed file and for one meant for other key accounts.
ETTemplateList ETTemplateFactorySVG::parseTemplates(const QDomElement& root, const QString& filePath)
{
    try {
        return readFile(root, filePath);
    } catch (const MalformedFile&) {
        return ETTemplateList();
    }
}

// Reads the file as a single page: key accounts and a multipage section are not looked at.
ETTemplateList ETTemplateFactorySVG::parseTemplate(const QDomElement& root, const QString& filePath)
{
    try {
        return readPage(root, filePath);
    } catch (const MalformedFile&) {
        return ETTemplateList();
    }
}

namespace {

// A child of a null element is null again, so a file without <metadata> ends in the same check as
// one without the template section.
QDomElement templateSection(const QDomElement& root)
{
    const QDomElement section =
        root.firstChildElement(QStringLiteral("metadata")).firstChildElement(QStringLiteral("zelk:template"));
    if (section.isNull())
        malformed(QStringLiteral("svg parse errror: <zelk:template> subsection not found in section <metadata>"));
    return section;
}

// The content root of a template file (the folder that holds its
// "categories"), with "/"; without "categories" the file's own folder.
QString contentRootOf(const QString& filePath, QString* name)
{
    // For "/data/categories/a/b.svg" the root is "/data/" and the name "categories/a/b.svg". The
    // search starts at the last slash, so a file that is itself called "categories.svg" doesn't
    // count as the folder.
    const qsizetype lastSlash = filePath.lastIndexOf(QLatin1Char('/'));
    const qsizetype at = lastSlash < 0 ? -1 : filePath.lastIndexOf(QStringLiteral("categories"), lastSlash);
    if (at < 0) {
        *name = filePath;
        return QFileInfo(filePath).absolutePath() + QLatin1Char('/');
    }
    *name = filePath.mid(at);
    return filePath.left(at);
}

// Whether the path lies inside the folder, symbolic links on the way
// resolved (the shared rule for names read from downloaded files).
bool svgPathIsInside(const QString& path, const QString& folder)
{
    // The path is cleaned and made relative to the folder before the file handler resolves it; an
    // empty answer counts as outside.
    const QDir limit(folder);
    return !ETFileHandler().absoluteFilePath(limit, limit.relativeFilePath(QDir::cleanPath(path))).isEmpty();
}

} // namespace

ETTemplateList ETTemplateFactorySVG::readFile(const QDomElement& root, const QString& filePath)
{
    const QDomElement section = templateSection(root);

    QList<int> keyAccounts;
    for (const QString& text : childTexts(section, QStringLiteral("zelk:keyaccount"))) {
        bool isNumber = false;
        const int account = text.toInt(&isNumber, 10);
        if (!isNumber) {
            qWarning().noquote()
                << QStringLiteral("ETTemplateFactorySVG::parseTemplates found a non-integer keyaccount=%1 in file=%2")
                       .arg(text, filePath);
            continue;
        }
        keyAccounts.append(account);
    }
    // A file that names account numbers is read when at least one of them is known here: with 5
    // and 9 in the file, a known 9 is enough. Texts that are no numbers were dropped above and
    // take no part.
    if (!keyAccounts.isEmpty()) {
        const QList<int> known = ETApplicationConfig::instance()->keyAccountNumbersByType();
        const bool suitable = std::any_of(keyAccounts.cbegin(), keyAccounts.cend(),
                                          [&known](int account) { return known.contains(account); });
        if (!suitable) {
            logInfo(QStringLiteral("ETTemplateFactorySVG::parseTemplates found a template file that is not suitable "
                                   "for this keyaccount. file=%1")
                        .arg(filePath));
            return ETTemplateList();
        }
    }

    const QDomElement multipage = section.firstChildElement(QStringLiteral("zelk:multipage"));
    if (multipage.isNull())
        return readPage(root, filePath);

    const QString folder = QFileInfo(filePath).absolutePath();
    QString name;
    const QString contentRoot = contentRootOf(QFileInfo(filePath).absoluteFilePath(), &name);
    QStringList pages;
    const QString pageName = QStringLiteral("zelk:page");
    for (QDomElement page = multipage.firstChildElement(pageName); !page.isNull();
         page = page.nextSiblingElement(pageName)) {
        const QString href = page.attribute(QStringLiteral("xlink:href"));
        const QString path = QDir::cleanPath(folder + QLatin1Char('/') + href);
        // A refused page is left out and the others are still read. A page that passes here but
        // can't be loaded later ends the reading of the whole file.
        if (href.isEmpty() || QDir::isAbsolutePath(href) || !svgPathIsInside(path, contentRoot)) {
            // Page files come with downloaded contents: they must not name
            // files elsewhere on the disk.
            qWarning().noquote() << QStringLiteral(
                                        "ETTemplateFactorySVG::parseTemplates refuses page \"%1\" outside \"%2\" in file=%3")
                                        .arg(href, contentRoot, filePath);
            continue;
        }
        pages.append(path);
    }

    // The first product decides the page order. The list has to be ordered before the pages are
    // read, because the chain of previous templates follows it.
    const QList<ETProductType> products = readProducts(section);
    const ETProductType firstType = products.isEmpty() ? ETProductType() : products.first();
    firstType.orderPages(pages);

    // The reference folder of this file, as the page reader computes it.
    myContentRoot = contentRoot;
    myReferenceFolder = name.left(std::max<qsizetype>(0, name.lastIndexOf(QLatin1Char('/'))));
    // Must be worked out before the page loop: referencePath uses the folder members, and readPage
    // overwrites them with those of each page file.
    const QString thumbnail =
        referencePath(section.firstChildElement(QStringLiteral("zelk:thumbnail")).attribute(QStringLiteral("xlink:href")));

    // Holds the templates of all pages read so far. If a later page is malformed, the exception
    // destroys this object and the templates with it.
    TemplateOwner owner;
    ETTemplate* last = nullptr;
    for (const QString& path : std::as_const(pages)) {
        bool parsed = false;
        const QDomElement pageRoot = QFileInfo(path).isFile() ? readXmlFile(QFileInfo(path), &parsed) : QDomElement();
        if (pageRoot.isNull() || !parsed)
            malformed(QStringLiteral("svg parse error: file %1 not found!").arg(path));
        // Calls readPage and not readFile, so a multipage section within a page file is not
        // followed.
        const ETTemplateList pageTemplates = readPage(pageRoot, path);
        for (ETTemplate* templ : pageTemplates)
            owner.adopt(templ);
        // Links the pages into one chain: the first template of page 2 gets the last template of
        // page 1 as its previous one. Within a page, readPage has set the links already.
        if (last && !pageTemplates.isEmpty())
            pageTemplates.first()->setPrevious(last);
        for (ETTemplate* templ : pageTemplates) {
            // The background types that readPage gives to contents, 16, 64 and 128, all lie in
            // this mask. Those templates get the thumbnail of the multipage file in place of their
            // page's own.
            if (templ->backgroundType() & 0x1F0)
                templ->setFileName(thumbnail);
        }
        if (!pageTemplates.isEmpty())
            last = pageTemplates.last();
    }
    return owner.release();
}

QList<ETProductType> ETTemplateFactorySVG::readProducts(const QDomElement& section) const
{
    QStringList codes;
    for (const QString& text : childTexts(section, QStringLiteral("zelk:product")))
        codes.append(text.toUpper());
    // The loop runs over a copy because aliases are appended to the list meanwhile. They go to the
    // end, so the file's own code stays first: BKQ7 becomes BKQ7, BKQ18. That matters because the
    // first product decides the template family and the page order.
    const QStringList ownCodes = codes;
    for (const QString& code : ownCodes) {
        for (const QString& alias : aliasCodes(code)) {
            if (!codes.contains(alias))
                codes.append(alias);
        }
    }
    QList<ETProductType> products;
    for (const QString& code : std::as_const(codes)) {
        const ETProductType type(code);
        if (type.id() == 0) {
            qWarning().noquote() << QStringLiteral("ignoring unknown product type ") + code;
            continue;
        }
        products.append(type);
    }
    if (products.isEmpty())
        qWarning().noquote() << QStringLiteral("no known product found");
    return products;
}

// Returns a name relative to the content root, not a path on disk: with the reference folder
// "categories/a", "p.png" becomes "categories/a/p.png". A name that leads out of the root gives an
// empty string. Both folder members must belong to the file being read.
QString ETTemplateFactorySVG::referencePath(const QString& href) const
{
    const QString name = myReferenceFolder + QLatin1Char('/') + href;
    if (!svgPathIsInside(myContentRoot + name, myContentRoot)) {
        qWarning().noquote() << QStringLiteral("ETTemplateFactorySVG: picture \"%1\" lies outside \"%2\" and is left out")
                                    .arg(href, myContentRoot);
        return QString();
    }
    return name;
}

// Builds up to four templates from one page: as many as three contents and one layout. Values
// common to them are collected in a base template that each one is copied from, so the base must
// be complete before the first layer is read.
ETTemplateList ETTemplateFactorySVG::readPage(const QDomElement& root, const QString& filePath)
{
    const QDomElement section = templateSection(root);
    const QString absolutePath = QFileInfo(filePath).absoluteFilePath();

    ETTemplate base;
    base.fileParts().setKind(2);
    base.fileParts().setFolder(QFileInfo(filePath).absolutePath() + QLatin1Char('/'));

    QString name;
    myContentRoot = contentRootOf(absolutePath, &name);
    myReferenceFolder = name.left(std::max<qsizetype>(0, name.lastIndexOf(QLatin1Char('/'))));
    base.setName(name);
    base.setImageSize(0);
    // Without the attribute a section counts as locked. The value is also the default for the
    // page's pictures, while texts have a default of their own.
    const bool sectionLocked = ETXMLReader().getBoolAttribute(section, QStringLiteral("zelk:locked"), true);
    base.setLocked(sectionLocked);

    const QList<ETProductType> products = readProducts(section);
    base.setProducts(products);
    base.setItemTypes(products.isEmpty() ? 0 : products.first().templateFamilyFlag());
    base.setCategory(3);

    const QStringList subcategories = childTexts(section, QStringLiteral("zelk:subcategory"));
    base.setSubcategory(subcategories.join(QLatin1Char(',')));
    base.setThemes(QStringList(svgChildText(section, QStringLiteral("zelk:ref_content_id"))));

    const QString subclass1 = svgChildText(section, QStringLiteral("zelk:ref_subclass1"));
    const QString subclass2 = svgChildText(section, QStringLiteral("zelk:ref_subclass2"));
    // Two subclasses are joined as "a/b". If one is missing, the plain concatenation yields the
    // other without a stray slash.
    base.fileParts().setImagePathPrefix(!subclass1.isEmpty() && !subclass2.isEmpty()
                                            ? subclass1 + QLatin1Char('/') + subclass2
                                            : subclass1 + subclass2);
    base.setFileName(
        referencePath(section.firstChildElement(QStringLiteral("zelk:thumbnail")).attribute(QStringLiteral("xlink:href"))));

    // Geometry: SVG units at the file's resolution, less the trimming.
    const double trimming = cut(number(section, QStringLiteral("zelk:trimming"), 0.0));
    // The common trimming, cut to a whole number, is the default for each side that has no value
    // of its own. A side's own value keeps its fraction: a common 3.5 counts as 3, but a left
    // trimming of 3.5 stays 3.5.
    myTrimLeft = number(section, QStringLiteral("zelk:trimming_left"), trimming);
    myTrimTop = number(section, QStringLiteral("zelk:trimming_top"), trimming);
    myTrimRight = number(section, QStringLiteral("zelk:trimming_right"), trimming);
    myTrimBottom = number(section, QStringLiteral("zelk:trimming_bottom"), trimming);
    myDpi = number(section, QStringLiteral("zelk:svg_dpi"), 254.0);
    // The resolution is a divisor in every conversion below, so it has to be finite and positive.
    // NaN needs the separate test because it compares false with <= 0.
    if (!std::isfinite(myDpi) || myDpi <= 0.0) {
        qWarning().noquote() << QStringLiteral("ETTemplateFactorySVG::parseTemplate: zelk:svg_dpi \"%1\" is no "
                                               "resolution, 254 is used in file=%2")
                                    .arg(section.attribute(QStringLiteral("zelk:svg_dpi")), filePath);
        myDpi = 254.0;
    }
    // Converts to 254 units per resolution unit: at 300, a trimmed width of 3000 becomes 2540. At
    // 254 the numbers stay as they are.
    const int pageWidth = cut((number(root, QStringLiteral("width"), 0.0) - myTrimLeft - myTrimRight) / myDpi * 254.0);
    const int pageHeight = cut((number(root, QStringLiteral("height"), 0.0) - myTrimTop - myTrimBottom) / myDpi * 254.0);
    int orientation = pageHeight != 0 ? ETMath::orientation(QSizeF(pageWidth, pageHeight))
                                      : (pageWidth != 0 ? int(ETMath::LandscapeSlim) : int(ETMath::Landscape));
    // A landscape page of 4200 x 2970 gives 42 * 29 = 1218 and becomes 32, while 3000 x 2100 gives
    // 30 * 21 = 630 and stays. The 64-bit factors are needed because lengths may reach the limit
    // in cut(), where the product no longer fits an int.
    if (orientation == ETMath::Landscape && qint64(pageWidth / 100) * qint64(pageHeight / 100) >= 1051)
        orientation = 32;
    base.setOrientation(orientation);
    base.setPageTypeMask(svgChildText(section, QStringLiteral("zelk:content_type")).toLower() == QLatin1String("cover")
                             ? 0x1F4F
                             : 16);

    // The raw pointers below only refer to templates held here, so a malformed layer later in the
    // file frees them all.
    TemplateOwner owner;
    ETTemplate* layout = nullptr;
    // One slot for each depth at which a reference layer can lie: before the pictures, after the
    // first picture layer, and after the first text layer.
    std::array<ETTemplate*, 3> contents {nullptr, nullptr, nullptr};
    const std::array<int, 3> slotTypes {16, 64, 128};
    bool pictureSeen = false;
    bool textSeen = false;
    // The layout is made by the first picture or text layer, so a page with nothing but reference
    // layers yields no layout. Later layers add their areas to the same one.
    auto makeLayout = [&]() {
        if (!layout) {
            layout = owner.adopt(new ETTemplate(base, nullptr));
            layout->setSize(QSize(pageWidth, pageHeight));
        }
    };
    for (QDomElement group = root.firstChildElement(QStringLiteral("g")); !group.isNull();
         group = group.nextSiblingElement(QStringLiteral("g"))) {
        const QString layerType = group.attribute(QStringLiteral("zelk:layertype"));
        if (layerType == QLatin1String("transfer")) {
            makeLayout();
            const QDomElement image = group.firstChildElement(QStringLiteral("image"));
            // A picture layer without an image adds no area but still counts as seen, so a
            // reference layer after it goes into a later slot.
            if (!image.isNull())
                readPictureArea(layout, image, sectionLocked);
            pictureSeen = true;
        } else if (layerType == QLatin1String("render")) {
            makeLayout();
            readTextAreas(layout, group);
            textSeen = true;
        } else if (layerType == QLatin1String("reference")) {
            // The layers reference, transfer, reference, render fill slots 0 and 1; a further
            // reference after them would go into slot 2. Text wins over picture, whichever came
            // first.
            const int slot = textSeen ? 2 : (pictureSeen ? 1 : 0);
            // Several reference layers at the same depth share one template, and the last of them
            // sets its price class, image and PDF name.
            if (!contents[size_t(slot)]) {
                contents[size_t(slot)] = owner.adopt(new ETTemplate(base, nullptr));
                contents[size_t(slot)]->setBackgroundType(slotTypes[size_t(slot)]);
            }
            readReferenceSection(contents[size_t(slot)], group.firstChildElement(QStringLiteral("image")));
        } else {
            malformed(QStringLiteral("svg parse error: unknown layer type \"%1\" in file %2").arg(layerType, filePath));
        }
    }

    const std::array<const char*, 3> suffixes {"_content0", "_content2", "_content3"};
    ETTemplateList result;
    for (size_t slot = 0; slot < contents.size(); ++slot) {
        if (contents[slot]) {
            // The contents are copies of one base and would otherwise all carry the same name.
            contents[slot]->setName(contents[slot]->name() + QLatin1String(suffixes[slot]));
            result.append(contents[slot]);
        }
    }
    if (layout) {
        // The copy from the base brought the page's thumbnail along; the layout gives it up.
        layout->setFileName(QString());
        result.append(layout);
    }
    if (result.isEmpty())
        malformed(QStringLiteral("svg parse error: no template could be created"));
    // Contents come first in slot order and the layout last. Each template points to the one
    // before it, and all but the last stay on the page, so that the following one joins them
    // there.
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (i > 0)
            result.at(i)->setPrevious(result.at(i - 1));
        result.at(i)->setStayOnPage(i + 1 < result.size());
    }
    // Nothing can be malformed any more, so the owner lets go. Its returned list is dropped
    // because the result holds the same pointers, in slot order instead of the order of creation.
    owner.release();
    return result;
}

// Only positions lose the trimming; width and height are just converted. With a left trimming of
// 30 and a resolution of 127, x = 130 gives (130 - 30) / 127 * 254 = 200. A missing attribute
// counts as 1.
void ETTemplateFactorySVG::readPictureArea(ETTemplate* layout, const QDomElement& image, bool sectionLocked) const
{
    QRect rect(cut((number(image, QStringLiteral("x"), 1.0) - myTrimLeft) / myDpi * 254.0),
               cut((number(image, QStringLiteral("y"), 1.0) - myTrimTop) / myDpi * 254.0),
               cut(number(image, QStringLiteral("width"), 1.0) / myDpi * 254.0),
               cut(number(image, QStringLiteral("height"), 1.0) / myDpi * 254.0));
    const bool locked = ETXMLReader().getBoolAttribute(image, QStringLiteral("zelk:locked"), sectionLocked);
    // Also moves the rectangle, so it must run before the definition is made from it.
    const int rotation = applyTransform(image.attribute(QStringLiteral("transform")), rect);
    const int imageFX = image.attribute(QStringLiteral("filter")).contains(QLatin1String("grayscale")) ? 1 : 0;
    // The list is a local copy, so the new area reaches the layout only through setAreas.
    // Appending keeps the areas in the order of the layers.
    ETTemplateAreaList areas = layout->areas();
    areas.append(ETTemplateAreaDefinition(2, rect, rotation, !locked, 7, QString(), imageFX));
    layout->setAreas(areas);
}

void ETTemplateFactorySVG::readTextAreas(ETTemplate* layout, const QDomElement& group) const
{
    // A calendar layer ends the reading of the whole file, not just of this layer.
    if (group.attribute(QStringLiteral("zelk:layerclass")) == QLatin1String("calendar"))
        malformed(QStringLiteral("layerclass \"calendar\" not implemented yet"));
    ETTemplateAreaList areas = layout->areas();
    for (QDomElement text = group.firstChildElement(); !text.isNull(); text = text.nextSiblingElement()) {
        if (text.tagName() != QLatin1String("zelk:textarea") && text.tagName() != QLatin1String("text"))
            continue;
        QRect rect(cut((number(text, QStringLiteral("x"), 1.0) - myTrimLeft) / myDpi * 254.0),
                   cut((number(text, QStringLiteral("y"), 1.0) - myTrimTop) / myDpi * 254.0),
                   cut(number(text, QStringLiteral("zelk:width"), 1.0) / myDpi * 254.0),
                   cut(number(text, QStringLiteral("zelk:height"), 1.0) / myDpi * 254.0));
        // Texts are locked unless they say otherwise themselves; the section's setting is not
        // consulted here, unlike for pictures.
        const bool locked = ETXMLReader().getBoolAttribute(text, QStringLiteral("zelk:locked"), true);
        const int rotation = applyTransform(text.attribute(QStringLiteral("transform")), rect);
        areas.append(ETTemplateAreaDefinition(4, rect, rotation, !locked, 7, QString(), 0));
    }
    layout->setAreas(areas);
}

// The price class has to be set first because the PDF name at the end contains its code. The theme
// and the path prefix in that name come from the base template.
void ETTemplateFactorySVG::readReferenceSection(ETTemplate* templ, const QDomElement& image) const
{
    templ->setPriceClass(ETPriceClass(image.attribute(QStringLiteral("zelk:priceclass"))));
    ETTemplateFileParts& parts = templ->fileParts();
    const QString hires = image.attribute(QStringLiteral("zelk:hiresref"));
    bool found = false;
    if (!hires.isEmpty()) {
        parts.setImageFileName(referencePath(hires));
        found = !parts.imageFileName().isEmpty() && parts.imagePath().isFile();
    }
    // The preview takes over when the high-resolution picture is not named, was refused by
    // referencePath or is not on the disk. Its name is kept even if that file is missing as well;
    // this only writes a warning.
    if (!found) {
        parts.setImageFileName(referencePath(image.attribute(QStringLiteral("zelk:previewref"))));
        if (!parts.imageFileName().isEmpty() && !parts.imagePath().isFile()) {
            qWarning().noquote() << QStringLiteral("ETTemplateFactorySVG::parseReferenceSection no image found with name: %1")
                                        .arg(QFileInfo(myContentRoot + parts.imageFileName()).absoluteFilePath());
        }
    }
    // Slashes would split the PDF name into folders: theme T, code P, prefix a/b and reference c
    // give "T_P_a_b_c".
    QString prefix = parts.imagePathPrefix();
    prefix.replace(QLatin1Char('/'), QLatin1Char('_'));
    templ->setPdfName(QStringList {templ->firstTheme(), templ->priceClass().code(), prefix,
                                   image.attribute(QStringLiteral("zelk:content_ref"))}
                          .join(QLatin1Char('_')));
}

// Moves the rectangle to where the transformation puts its centre and returns the angle in whole
// degrees. Its size stays unrotated, since the angle is stored next to it in the definition. An
// empty transformation leaves the position alone and gives 0.
int ETTemplateFactorySVG::applyTransform(const QString& transform, QRect& rect) const
{
    const QRectF start(rect);
    std::array<QPointF, 4> corners {start.topLeft(), start.topRight(), start.bottomRight(), start.bottomLeft()};
    double angle = 0.0;
    QString rest = transform.trimmed();
    while (!rest.isEmpty()) {
        const bool translate = rest.startsWith(QLatin1String("translate"), Qt::CaseInsensitive);
        const bool rotate = !translate && rest.startsWith(QLatin1String("rotate"), Qt::CaseInsensitive);
        if (!translate && !rotate)
            malformed(QStringLiteral("svg parse error: unsupported transformation: %1").arg(rest));
        const QString wrongParameter = translate ? QStringLiteral("svg parse error: no or wrong parameter for translation")
                                                 : QStringLiteral("svg parse error: no or wrong parameter for rotation");
        // Skips the keyword: "translate" has 9 characters, "rotate" 6.
        rest = rest.mid(translate ? 9 : 6).trimmed();
        const qsizetype close = rest.indexOf(QLatin1Char(')'));
        if (!rest.startsWith(QLatin1Char('(')) || close < 0)
            malformed(wrongParameter);
        QList<double> parameters;
        // Parameters are separated by commas. "10 20" is one piece that is no number, and so makes
        // the file malformed.
        for (const QString& part : rest.mid(1, close - 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (part.trimmed().isEmpty())
                continue;
            bool isNumber = false;
            const double value = part.trimmed().toDouble(&isNumber);
            if (!isNumber || !std::isfinite(value))
                malformed(wrongParameter);
            parameters.append(value);
        }
        rest = rest.mid(close + 1).trimmed();
        if (translate) {
            if (parameters.size() < 2)
                malformed(wrongParameter);
            // An offset is a distance and is only converted, whereas the centre of a rotation
            // below is a point on the page and loses the trimming first, as the rectangle did.
            const QPointF offset(parameters.at(0) / myDpi * 254.0, parameters.at(1) / myDpi * 254.0);
            for (QPointF& corner : corners)
                corner += offset;
        } else {
            if (parameters.size() < 3)
                malformed(wrongParameter);
            const QPointF centre((parameters.at(1) - myTrimLeft) / myDpi * 254.0,
                                 (parameters.at(2) - myTrimTop) / myDpi * 254.0);
            for (QPointF& corner : corners)
                corner = ETMath::rotate(corner, parameters.at(0), centre);
            angle += parameters.at(0);
        }
    }
    double left = corners[0].x();
    double right = left;
    double top = corners[0].y();
    double bottom = top;
    for (const QPointF& corner : corners) {
        left = std::min(left, corner.x());
        right = std::max(right, corner.x());
        top = std::min(top, corner.y());
        bottom = std::max(bottom, corner.y());
    }
    // The middle of the corners' bounding box is the centre of the turned rectangle, and the
    // unrotated one is laid around it. For 100 x 50 at (0, 0), translate(10,20) at resolution 254
    // puts the centre at (60, 45) and the corner at (10, 20).
    rect.moveTopLeft(QPoint(cut((left + right) / 2.0 - start.width() / 2.0), cut((top + bottom) / 2.0 - start.height() / 2.0)));
    // Finite angles can still add up to infinity, which can't be rounded to an int.
    if (!std::isfinite(angle))
        return 0;
    // The sum is rounded but not reduced to one turn: 30 and 15.4 give 45, and 370 stays 370. The
    // clamp keeps the result in the int range.
    return qRound(std::clamp(angle, -1e6, 1e6));
}
