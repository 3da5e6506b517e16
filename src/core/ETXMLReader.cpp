/*
 * Turns the attributes and child elements of parsed XML into strings, numbers, colours, sizes,
 * fonts and int codes. The typed getters fetch an attribute's text and hand it to a converter
 * shared by the overloads for elements, attribute maps and read-tree nodes, so that these treat
 * missing and malformed values alike. The readers further down build on the getters or compare a
 * word with a fixed list, with a set answer for words they don't know. Nothing is kept between
 * calls: results are returned, or passed to an ETXMLTemplateTarget in the case of total sizes and
 * area definitions.
 */
#include "ETXMLReader.h"

#include "ETMath.h"
#include "ETProductType.h"
#include "ETXMLTemplateTarget.h"

#include <QPair>

#include <algorithm>
#include <limits>

namespace {

// The default stands in for a missing attribute only: one that is present but empty gives an empty
// string. The default is returned as passed, without being simplified.
QString simplifiedAttribute(const QDomNamedNodeMap& attributes, const QString& name, const QString& defaultValue)
{
    const QDomNode attribute = attributes.namedItem(name);
    if (attribute.isNull())
        return defaultValue;
    return attribute.nodeValue().simplified();
}

// Compares case-sensitively, so callers lower-case the word first. An empty or unknown word gives
// the default, which is how a missing attribute reaches it.
bool boolWord(const QString& word, bool extended, bool defaultValue)
{
    if (word == QLatin1String("1") || word == QLatin1String("yes") || word == QLatin1String("true")
        || (extended && (word == QLatin1String("on") || word == QLatin1String("enabled"))))
        return true;
    if (word == QLatin1String("0") || word == QLatin1String("no") || word == QLatin1String("false")
        || (extended && (word == QLatin1String("off") || word == QLatin1String("disabled"))))
        return false;
    return defaultValue;
}

// Only empty text gives the default. Text that is no decimal number gives 0, as toInt does on
// failure: with a default of 5, "" gives 5 but "12px" gives 0.
int toIntOr(const QString& text, int defaultValue)
{
    if (text.isEmpty())
        return defaultValue;
    return text.toInt(nullptr, 10);
}

// Follows toIntOr: empty text gives the default, unreadable text gives 0. The decimal separator is
// a point whatever the locale, so "1.5" reads as 1.5 and "1,5" as 0.
double toDoubleOr(const QString& text, double defaultValue)
{
    if (text.isEmpty())
        return defaultValue;
    return text.toDouble();
}

// An attribute that is present wins even when its text names no colour; the result is then an
// invalid colour, not the default.
QColor colorOr(bool present, const QString& text, const QColor& defaultValue)
{
    if (present)
        return QColor::fromString(text);
    if (defaultValue.isValid())
        return defaultValue;
    // A default-made QColor is invalid but has alpha 255. Setting alpha to 0 leaves it invalid and
    // makes code that reads the alpha without asking isValid() see full transparency.
    QColor invalid;
    invalid.setAlpha(0);
    return invalid;
}

// Lower-cases the default as well, so the result can be compared with lower-case words whichever
// way it came about. A node that is no element counts as one without the attribute.
QString lowerAttributeOf(const QDomNode& node, const QString& name, const QString& defaultValue)
{
    const QDomElement element = node.toElement();
    if (element.isNull() || !element.hasAttribute(name))
        return defaultValue.toLower();
    return element.attribute(name).simplified().toLower();
}

} // namespace

// Simplifying trims the ends and joins inner runs of whitespace: "  a   b " becomes "a b". An
// attribute that is present but empty does not fall back to the default.
QString ETXMLReader::getAttribute(const QDomElement& element, const QString& name, const QString& defaultValue) const
{
    if (!element.hasAttribute(name))
        return defaultValue;
    return element.attribute(name).simplified();
}

QString ETXMLReader::getAttribute(const QDomNamedNodeMap& attributes, const QString& name,
                                  const QString& defaultValue) const
{
    return simplifiedAttribute(attributes, name, defaultValue);
}

// The default is lower-cased along with the value, so a default with capitals does not come back
// as given.
QString ETXMLReader::getLowerAttribute(const QDomElement& element, const QString& name,
                                       const QString& defaultValue) const
{
    return getAttribute(element, name, defaultValue).toLower();
}

// Fetches with an empty default, so that a missing and an empty attribute look the same to toIntOr
// and both give defaultValue.
int ETXMLReader::getIntAttribute(const QDomElement& element, const QString& name, int defaultValue) const
{
    return toIntOr(getAttribute(element, name, QString()), defaultValue);
}

int ETXMLReader::getIntAttribute(const QDomNamedNodeMap& attributes, const QString& name, int defaultValue) const
{
    return toIntOr(simplifiedAttribute(attributes, name, QString()), defaultValue);
}

double ETXMLReader::getDoubleAttribute(const QDomElement& element, const QString& name, double defaultValue) const
{
    return toDoubleOr(getAttribute(element, name, QString()), defaultValue);
}

double ETXMLReader::getDoubleAttribute(const QDomNamedNodeMap& attributes, const QString& name,
                                       double defaultValue) const
{
    return toDoubleOr(simplifiedAttribute(attributes, name, QString()), defaultValue);
}

// Accepts "on", "off", "enabled" and "disabled" besides the basic words; the attribute map
// overload does not.
bool ETXMLReader::getBoolAttribute(const QDomElement& element, const QString& name, bool defaultValue) const
{
    return boolWord(getAttribute(element, name, QString()).toLower(), true, defaultValue);
}

bool ETXMLReader::getBoolAttribute(const QDomNamedNodeMap& attributes, const QString& name,
                                   bool defaultValue) const
{
    // Without the extended words "on" is unknown here and gives defaultValue, whereas the element
    // overload reads it as true.
    return boolWord(simplifiedAttribute(attributes, name, QString()).toLower(), false, defaultValue);
}

QColor ETXMLReader::getColorAttribute(const QDomElement& element, const QString& name,
                                      const QColor& defaultValue) const
{
    // Presence is passed separately from the text, because an empty attribute must give an invalid
    // colour and only a missing one the default.
    return colorOr(element.hasAttribute(name), element.attribute(name).simplified(), defaultValue);
}

QColor ETXMLReader::getColorAttribute(const QDomNamedNodeMap& attributes, const QString& name,
                                      const QColor& defaultValue) const
{
    const QDomNode attribute = attributes.namedItem(name);
    // A missing name gives a null node, whose value is empty; the flag keeps that apart from an
    // attribute that is present and empty.
    return colorOr(!attribute.isNull(), attribute.nodeValue().simplified(), defaultValue);
}

QString ETXMLReader::getAttribute(const ETXMLReadNode& element, const QString& name,
                                  const QString& defaultValue) const
{
    if (!element.hasAttribute(name))
        return defaultValue;
    return element.attribute(name).simplified();
}

// Shares toIntOr with the DOM overloads, so moving a caller from a DOM element to a read tree node
// keeps the handling of empty and malformed numbers.
int ETXMLReader::getIntAttribute(const ETXMLReadNode& element, const QString& name, int defaultValue) const
{
    return toIntOr(getAttribute(element, name, QString()), defaultValue);
}

bool ETXMLReader::getBoolAttribute(const ETXMLReadNode& element, const QString& name, bool defaultValue) const
{
    // Uses the extended word list, like the overload for DOM elements.
    return boolWord(getAttribute(element, name, QString()).toLower(), true, defaultValue);
}

QColor ETXMLReader::getColorAttribute(const ETXMLReadNode& element, const QString& name,
                                      const QColor& defaultValue) const
{
    return colorOr(element.hasAttribute(name), element.attribute(name).simplified(), defaultValue);
}

// A missing child is a null element with empty text, so a missing and an empty child both give the
// default. The text is returned with its whitespace as it stands.
QString ETXMLReader::getChildText(const QDomNode& node, const QString& childName, const QString& defaultValue) const
{
    const QString text = node.firstChildElement(childName).text();
    return text.isEmpty() ? defaultValue : text;
}

// Looks only into the first child named childName: a grandchild that stands under a second child
// of that name is not found, and the default is returned.
QString ETXMLReader::getGrandChildText(const QDomNode& node, const QString& childName,
                                       const QString& grandChildName, const QString& defaultValue) const
{
    const QDomElement child = node.firstChildElement(childName);
    if (child.isNull())
        return defaultValue;
    return getChildText(child, grandChildName, defaultValue);
}

// Reads the attributes directly, with no default: a missing or malformed side becomes 0, and so
// does a fraction such as "12.5".
QSize ETXMLReader::readSize(const QDomElement& element) const
{
    return QSize(element.attribute(QStringLiteral("width")).toInt(),
                 element.attribute(QStringLiteral("height")).toInt());
}

QSizeF ETXMLReader::readSizeF(const QDomElement& element) const
{
    return QSizeF(element.attribute(QStringLiteral("width")).toFloat(),
                  element.attribute(QStringLiteral("height")).toFloat());
}

QSize ETXMLReader::readTotalSize(const QDomNode& node) const
{
    const QDomElement total = node.firstChildElement(QStringLiteral("total"));
    // The size (-1, -1) is invalid for QSize, so callers can tell a missing "total" from one whose
    // sides are missing or 0, which gives 0 for those sides.
    if (total.isNull())
        return QSize(-1, -1);
    return QSize(getIntAttribute(total, QStringLiteral("width"), 0), getIntAttribute(total, QStringLiteral("height"), 0));
}

namespace {

// One side of a rectangle in the int range: the start clamped, the extent
// clamped so that the last coordinate (start + extent - 1) and the extent
// itself stay int values as the rectangle computes them.
QPair<int, int> clampedSpan(qint64 start, qint64 extent)
{
    constexpr qint64 low = std::numeric_limits<int>::min();
    constexpr qint64 high = std::numeric_limits<int>::max();
    // The start is clamped first because the limits of the extent depend on it. With start
    // 2147483647 and extent 10, the upper limit is high - start + 1 = 1, so the extent becomes 1
    // and the last coordinate stays at 2147483647. The differences themselves can leave the int
    // range, hence qint64.
    start = std::clamp(start, low, high);
    extent = std::clamp(extent, std::max(low + 1, low - start + 1), std::min(high, high - start + 1));
    return {int(start), int(extent)};
}

} // namespace

QRect ETXMLReader::readRect(const QDomElement& element) const
{
    // Computed in 64 bits: values near the int limits cannot overflow.
    qint64 width = getIntAttribute(element, QStringLiteral("width"), 0);
    qint64 height = getIntAttribute(element, QStringLiteral("height"), 0);
    const int x = getIntAttribute(element, QStringLiteral("x"), 0);
    const int y = getIntAttribute(element, QStringLiteral("y"), 0);
    // "left" and "top" take precedence over "x" and "y", which serve as their fallbacks.
    const int leftValue = getIntAttribute(element, QStringLiteral("left"), x);
    const int topValue = getIntAttribute(element, QStringLiteral("top"), y);
    qint64 left = leftValue;
    qint64 top = topValue;
    // "right" and "bottom" override the extents and are exclusive edges: left 10 and right 110
    // give width 100, so the last column of the rectangle is 109.
    if (element.hasAttribute(QStringLiteral("right")))
        width = qint64(getIntAttribute(element, QStringLiteral("right"), 0)) - left;
    if (element.hasAttribute(QStringLiteral("bottom")))
        height = qint64(getIntAttribute(element, QStringLiteral("bottom"), 0)) - top;
    // Centring comes last, since it needs the final width, and the width from "right" needs the
    // uncentred left. With left 10, right 30 and centerX 50 the width is 20 and the left side
    // moves to 50 - 10 = 40.
    if (element.hasAttribute(QStringLiteral("centerX")))
        left = qint64(getIntAttribute(element, QStringLiteral("centerX"), leftValue)) - width / 2;
    if (element.hasAttribute(QStringLiteral("centerY")))
        top = qint64(getIntAttribute(element, QStringLiteral("centerY"), topValue)) - height / 2;
    // Clamped only now, after the steps above have worked with the full 64-bit values.
    const QPair<int, int> horizontal = clampedSpan(left, width);
    const QPair<int, int> vertical = clampedSpan(top, height);
    // From its corners: the size constructor would add in int.
    return QRect(QPoint(horizontal.first, vertical.first),
                 QPoint(int(qint64(horizontal.first) + horizontal.second - 1),
                        int(qint64(vertical.first) + vertical.second - 1)));
}

QFont ETXMLReader::readFont(const QDomElement& element) const
{
    QFont font;
    // Only the exact word "true" switches bold or italic on; "True", "yes" and "1" leave it off.
    font.setWeight(getAttribute(element, QStringLiteral("bold"), QStringLiteral("false")) == QLatin1String("true")
                       ? QFont::Bold
                       : QFont::Normal);
    font.setFamily(getAttribute(element, QStringLiteral("face"), QStringLiteral("Arial")));
    font.setStyle(getAttribute(element, QStringLiteral("italic"), QStringLiteral("false")) == QLatin1String("true")
                      ? QFont::StyleItalic
                      : QFont::StyleNormal);
    // "size" wins over "fontsize", and 12 applies when both are missing or empty.
    const int fallback = getIntAttribute(element, QStringLiteral("fontsize"), 12);
    const int size = getIntAttribute(element, QStringLiteral("size"), fallback);
    // QFont accepts only point sizes above 0. For 0, a negative number or unreadable text, the
    // font keeps its default size.
    if (size >= 1)
        font.setPointSize(size);
    return font;
}

// Decides in three steps: an explicit orientation word, then the category, then the proportions of
// the total size. A word that is present but unknown ends the search with AllOrientations and is
// not measured.
int ETXMLReader::readOrientation(const QDomElement& element) const
{
    const QString word = getLowerAttribute(element, QStringLiteral("orientation"));
    if (!word.isEmpty()) {
        if (word == QLatin1String("portrait"))
            return Portrait;
        if (word == QLatin1String("landscape"))
            return Landscape;
        if (word == QLatin1String("landscape_large"))
            return LandscapeLarge;
        if (word == QLatin1String("landscape_slim"))
            return LandscapeSlim;
        if (word == QLatin1String("portrait_slim"))
            return PortraitSlim;
        if (word == QLatin1String("quadratic"))
            return Quadratic;
        return AllOrientations;
    }
    // These two categories fit every orientation, so their size is not looked at.
    const QString category = getLowerAttribute(element, QStringLiteral("category"));
    if (category == QLatin1String("hintergrund") || category == QLatin1String("calendarium"))
        return AllOrientations;
    // Without a "total" child the size passed on is (-1, -1).
    return ETMath::orientation(QSizeF(readTotalSize(element)));
}

namespace {

// Page (templates) and area (area definitions) alignment words differ only in
// what value 4 is called and in "normalpages", which areas do not know.
int alignmentOfWord(const QString& word, bool areas)
{
    // The words are compared case-sensitively and callers do not lower-case them, so "Left" is
    // unknown and ends up as 7.
    if (word == QLatin1String("nowhere"))
        return 0;
    if (word == QLatin1String("leftpage") || word == QLatin1String("left"))
        return 1;
    if (word == QLatin1String("rightpage") || word == QLatin1String("right"))
        return 2;
    if (areas) {
        if (word == QLatin1String("spinepage") || word == QLatin1String("spine"))
            return 4;
    } else {
        if (word == QLatin1String("coverpage") || word == QLatin1String("cover"))
            return 4;
        // The value 3 is the sum of the left (1) and right (2) values, as 7 below is the sum of 1,
        // 2 and 4.
        if (word == QLatin1String("normalpages"))
            return 3;
    }
    // Reached by "anywhere", by an empty word and by unknown ones, including "cover" for areas and
    // "spine" for pages.
    return 7;
}

// A node that is no element converts to a null element, which has no attributes, and so gets
// "anywhere", that is 7.
int alignmentOf(const QDomNode& node, bool areas)
{
    const QDomElement element = node.toElement();
    return alignmentOfWord(element.hasAttribute(QStringLiteral("align"))
                               ? element.attribute(QStringLiteral("align")).simplified()
                               : QStringLiteral("anywhere"),
                           areas);
}

} // namespace

int ETXMLReader::readPageAlignment(const QDomNode& node) const
{
    return alignmentOf(node, false);
}

int ETXMLReader::readAreaAlignment(const QDomNode& node) const
{
    return alignmentOf(node, true);
}

// Takes the word as it is, while readAreaAlignment simplifies the attribute first; a word with
// spaces around it gives 7 here.
int ETXMLReader::areaAlignmentOfWord(const QString& word)
{
    return alignmentOfWord(word, true);
}

// Expects a lower-case word. Unknown words give 1, the same value as "content-background", so the
// result doesn't show which of the two was met.
int ETXMLReader::templateKind(const QString& word)
{
    static const struct
    {
        const char* word;
        int kind;
    } kinds[] = {
        {"foreground-mask", 2}, {"background-mask", 512}, {"greetingcard", 8}, {"content-page", 4},
        {"content-0", 16},      {"content-1", 32},        {"content-2", 64},   {"content-3", 128},
        {"content-4", 256},     {"content-background", 1}, {"frame", 1024},
    };
    for (const auto& k : kinds) {
        if (word == QLatin1String(k.word))
            return k.kind;
    }
    return 1;
}

// A missing type and an unknown one differ: a missing one is read as "content-page" and gives 4, a
// misspelt one gives 1.
int ETXMLReader::readTemplateType(const QDomNode& node) const
{
    return templateKind(lowerAttributeOf(node, QStringLiteral("type"), QStringLiteral("content-page")));
}

// Shares the word table with readTemplateType, but here a missing attribute and an unknown word
// both give 1.
int ETXMLReader::readBackgroundType(const QDomNode& node) const
{
    return templateKind(lowerAttributeOf(node, QStringLiteral("backgroundType"), QStringLiteral("content-background")));
}

int ETXMLReader::readRepeat(const QDomNode& node) const
{
    const QString word = lowerAttributeOf(node, QStringLiteral("repeat"), QStringLiteral("once"));
    if (word == QLatin1String("everywhere"))
        return 2;
    if (word == QLatin1String("on_all_normal_pages"))
        return 3;
    if (word == QLatin1String("on_all_normal_left_pages"))
        return 4;
    if (word == QLatin1String("on_all_normal_right_pages"))
        return 5;
    if (word == QLatin1String("here_and_the_following"))
        return 8;
    if (word == QLatin1String("on_all_same_aligned_normal_pages"))
        return 9;
    // Covers "once", the word used for a missing attribute, and unknown words.
    return 1;
}

bool ETXMLReader::readStayOnPage(const QDomNode& node) const
{
    return lowerAttributeOf(node, QStringLiteral("stayonpage"), QStringLiteral("false")) == QLatin1String("true");
}

// Gives 1 for "doublepage" in whatever case, and 0 for a missing attribute and other words.
int ETXMLReader::readImageSize(const QDomNode& node) const
{
    return lowerAttributeOf(node, QStringLiteral("imagesize"), QStringLiteral("singlepage")) == QLatin1String("doublepage")
               ? 1
               : 0;
}

// The default is turned into a word so that it takes the same path as a written value. It counts
// only when the attribute is missing.
bool ETXMLReader::readIsLocked(const QDomNode& node, bool defaultValue) const
{
    const QString word = lowerAttributeOf(node, QStringLiteral("islocked"),
                                          defaultValue ? QStringLiteral("true") : QStringLiteral("false"));
    if (word == QLatin1String("true") || word == QLatin1String("yes"))
        return true;
    if (word == QLatin1String("false") || word == QLatin1String("no"))
        return false;
    // An unknown or empty word locks, even when defaultValue is false.
    return true;
}

int ETXMLReader::readImageFX(const QDomElement& element) const
{
    return getLowerAttribute(element, QStringLiteral("imageFX")) == QLatin1String("gray") ? 1 : 0;
}

// Matches node names case-sensitively, first against the areas and then against the names to skip,
// so that only a name in neither list is logged.
int ETXMLReader::areaKindOfNode(const QDomNode& node) const
{
    static const struct
    {
        const char* name;
        int kind;
    } areas[] = {
        {"imagearea", 2},  {"dummyarea", 16}, {"holearea", 64},     {"holebacksidearea", 128},
        {"calendararea", 8}, {"textarea", 4},  {"freetextarea", 4},
    };
    const QString name = node.nodeName();
    for (const auto& a : areas) {
        if (name == QLatin1String(a.name))
            return a.kind;
    }
    // "#comment" is the DOM's name for a comment node. It is listed because readAreaDefinitions
    // visits all child nodes, not only elements.
    static const char* skipped[] = {"total", "description", "priceclass", "pdfname", "filename", "#comment"};
    for (const char* s : skipped) {
        if (name == QLatin1String(s))
            return 0;
    }
    qWarning().noquote() << QStringLiteral("Unbekannter Knotentyp: ") + name;
    return -1;
}

QList<ETProductType> ETXMLReader::readBookTypes(const QDomNode& node) const
{
    QList<ETProductType> types;
    if (node.isNull() || !node.isElement())
        return types;
    const QString name = QStringLiteral("booktype");
    // Starts at the first "booktype" child but then steps through siblings of every kind, so the
    // name is checked again for each node.
    for (QDomNode child = node.firstChildElement(name); !child.isNull(); child = child.nextSibling()) {
        if (child.nodeName() == name)
            types.append(ETProductType(child.toElement().text()));
    }
    return types;
}

void ETXMLReader::readTemplateTotalSize(ETXMLTemplateTarget* templ, const QDomNode& node) const
{
    // Without a "total" child the template receives (-1, -1).
    if (templ)
        templ->setTotalSize(readTotalSize(node));
}

// The default covers only a node that is no element; an element without text gives an empty code.
QString ETXMLReader::readPriceClass(const QDomNode& node, const QString& defaultCode) const
{
    if (!node.isElement())
        return defaultCode;
    return node.toElement().text();
}

void ETXMLReader::readAreaDefinitions(ETXMLTemplateTarget* templ, const QDomNode& layout) const
{
    for (QDomNode child = layout.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // The kind is determined even when templ is null, so unknown children are still logged.
        // Both 0 (skipped) and -1 (unknown) fail the test for a positive kind.
        const int kind = areaKindOfNode(child);
        if (kind > 0 && templ)
            templ->appendAreaDefinition(child, kind);
    }
}
