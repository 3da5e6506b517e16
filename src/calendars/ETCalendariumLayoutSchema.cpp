/*
 * Reads the layout of a calendar grid from an XML element and answers per-cell-type questions
 * about it. read() sets the plain fields, turning names into numbers through the enumeration
 * registry, and then stores one cell layout per "cell" child in myCells. The cell getters fetch
 * their value through cell(), which supplies defaults for a missing type; cellFont() searches the
 * map itself because its default differs. Reading into a schema that is already filled is allowed,
 * but the month offset and the cells then build on what is there.
 */
#include "ETCalendariumLayoutSchema.h"

#include "ETEnumRegistry.h"
#include "ETXMLReader.h"

namespace {

// A decimal number of the layout file; absent, empty and non-numeric values
// give the default.
int numberOr(const ETXMLReader& reader, const QDomElement& element, const QString& name, int defaultValue)
{
    // Base 10 is fixed, so "010" is 10, while "0x10" and values too large for an int fail and give
    // the default. Negative numbers are accepted.
    bool ok = false;
    const int value = reader.getAttribute(element, name, QString()).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

} // namespace

void ETCalendariumLayoutSchema::setType(const QString& typeName)
{
    myType = ETEnumRegistry::instance()->calendariumLayoutFromString(typeName);
}

void ETCalendariumLayoutSchema::setRenderFlags(const QString& flagNames)
{
    myRenderFlags = ETEnumRegistry::instance()->calendariumRenderFlagsFromString(flagNames);
}

ETCalendariumCellLayout ETCalendariumLayoutSchema::cell(int cellType) const
{
    // A cell type without entry answers the defaults of a cell layout,
    // without alignment.
    return myCells.value(cellType);
}

QFont ETCalendariumLayoutSchema::cellFont(int cellType) const
{
    // A default cell layout holds a default-constructed QFont, not Arial 12, so cell() cannot be
    // used here. An entry that was read without a "font" child does answer with that
    // default-constructed font.
    const auto found = myCells.constFind(cellType);
    return found != myCells.constEnd() ? found->font() : QFont(QStringLiteral("Arial"), 12);
}

Qt::Alignment ETCalendariumLayoutSchema::cellTextAlignment(int cellType) const
{
    // A missing type answers with no alignment flags, whereas a "cell" element without "textalign"
    // is read as AlignCenter.
    return cell(cellType).textAlignment();
}

int ETCalendariumLayoutSchema::cellBorderSize(int cellType) const
{
    return cell(cellType).borderSize();
}

int ETCalendariumLayoutSchema::cellBorderType(int cellType) const
{
    return cell(cellType).borderType();
}

int ETCalendariumLayoutSchema::cellPaddingTop(int cellType) const
{
    return cell(cellType).paddingTop();
}

int ETCalendariumLayoutSchema::cellPaddingBottom(int cellType) const
{
    return cell(cellType).paddingBottom();
}

int ETCalendariumLayoutSchema::cellPaddingLeft(int cellType) const
{
    return cell(cellType).paddingLeft();
}

int ETCalendariumLayoutSchema::cellPaddingRight(int cellType) const
{
    return cell(cellType).paddingRight();
}

void ETCalendariumLayoutSchema::read(const ETXMLReader& reader, const QDomElement& element)
{
    const ETEnumRegistry* registry = ETEnumRegistry::instance();
    setType(reader.getAttribute(element, QStringLiteral("type"), QStringLiteral("CALENDAR_DEFAULT")));
    myName = reader.getAttribute(element, QStringLiteral("schema"), QString());
    myExtraInformation = reader.getAttribute(element, QStringLiteral("extrainformation"), QString());
    // The default is no valid list ("/" separates nothing), so a schema
    // without "renderinfo" shows nothing.
    setRenderFlags(reader.getAttribute(element, QStringLiteral("renderinfo"),
                                       QStringLiteral("CALENDAR_RENDER_YEAR_LONG/CALENDAR_RENDER_DAYS")));
    myAreaShape = registry->calendariumAreaShapeFromString(
        reader.getAttribute(element, QStringLiteral("areatype"), QStringLiteral("CALENDAR_AREA_RECT")));
    // Only the exact lower-case text "true" switches the grid on; "True" or "1" leaves it off.
    myGridShown =
        reader.getAttribute(element, QStringLiteral("gridshow"), QStringLiteral("false")) == QLatin1String("true");
    // Unlike the fields above, the offset accumulates: reading elements with 1 and then 2 into the
    // same schema leaves 3. An absent or non-numeric value adds 0.
    myOffsetMonth += numberOr(reader, element, QStringLiteral("offsetmonth"), 0);

    for (QDomElement cellElement = element.firstChildElement(QStringLiteral("cell")); !cellElement.isNull();
         cellElement = cellElement.nextSiblingElement(QStringLiteral("cell"))) {
        const int cellType = registry->calendariumCellTypeFromString(
            reader.getAttribute(cellElement, QStringLiteral("type"), QStringLiteral("CALENDAR_CELL_ALL")));
        // Each element starts from a fresh layout, so an entry that replaces an earlier one of the
        // same type inherits nothing from it.
        ETCalendariumCellLayout layout;
        layout.setBorderSize(numberOr(reader, cellElement, QStringLiteral("bordersize"), 2));
        layout.setBorderType(registry->calendariumBordersFromString(
            reader.getAttribute(cellElement, QStringLiteral("bordertype"), QString())));
        layout.setTextAlignment(registry->alignmentFromString(
            reader.getAttribute(cellElement, QStringLiteral("textalign"), QStringLiteral("AlignCenter"))));
        // The argument order is top, bottom, left, right; swapping two of these ints would compile
        // without complaint.
        layout.setPaddings(numberOr(reader, cellElement, QStringLiteral("paddingtop"), 0),
                           numberOr(reader, cellElement, QStringLiteral("paddingbottom"), 0),
                           numberOr(reader, cellElement, QStringLiteral("paddingleft"), 0),
                           numberOr(reader, cellElement, QStringLiteral("paddingright"), 0));
        // With several "font" children the last one wins.
        for (QDomElement font = cellElement.firstChildElement(QStringLiteral("font")); !font.isNull();
             font = font.nextSiblingElement(QStringLiteral("font"))) {
            layout.setFont(reader.readFont(font));
            layout.setMaxFontSize(numberOr(reader, cellElement, QStringLiteral("maxfontsize"), 0));
        }
        myCells.insert(cellType, layout);
    }
}

bool ETCalendariumLayoutSchema::operator==(const ETCalendariumLayoutSchema& other) const
{
    // Two schemas that differ only in a cell's font or padding compare equal, so this cannot serve
    // to detect changes to cells.
    return myName == other.myName && myType == other.myType && myExtraInformation == other.myExtraInformation
        && myGridShown == other.myGridShown && myAreaShape == other.myAreaShape
        && myRenderFlags == other.myRenderFlags && myOffsetMonth == other.myOffsetMonth;
}
