/*
 * Builds, loads, saves and compares the look of a calendar area, and derives cell fonts and
 * visibility from it. The constructor and read() both look up schemas by name and copy them in,
 * then lay the area's own extra information and offset month over the layout copy. That order
 * matters, because copying a layout schema replaces these fields. The font and visibility queries
 * read only the held copies and need no lookup.
 */
#include "ETCalendariumParameters.h"

#include "ETCalendariumColorSchemaListModel.h"
#include "ETCalendariumLayoutSchemaListModel.h"
#include "ETXMLReader.h"

#include <QCoreApplication>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

// Calendar fonts are measured and drawn as pixel fonts of a 200-dpi drawing.
constexpr int kDrawingDpi = 200;

// Both tests are needed: a default-constructed QColor is invalid yet reports an alpha of 255.
bool isVisible(const QColor& color)
{
    return color.isValid() && color.alpha() != 0;
}

} // namespace

ETCalendariumParameters::ETCalendariumParameters(const QString& typeName, const QString& fontFamily, int fontSizeStep,
                                                 const QString& colorSchemaName, const QString& layoutSchemaName,
                                                 int offsetMonth, const QString& extraInformation)
{
    // Holds only if the layout schema is not found; a found schema brings its own type with the
    // copy.
    myLayoutSchema.setType(typeName);
    setColorSchema(colorSchemaName);
    setLayoutSchema(layoutSchemaName);
    myFontFamily = fontFamily;
    myFontSizeStep = fontSizeStep;
    // Must follow setLayoutSchema(), whose copy would overwrite both values.
    setExtraInformation(extraInformation);
    setOffsetMonth(offsetMonth);
}

bool ETCalendariumParameters::setLayoutSchema(const QString& name)
{
    myLayoutSchema.setName(name);
    if (name.isEmpty()) {
        qWarning().noquote() << QStringLiteral("ETCalendariumParameters::readLayout: no LayoutSchemaName defined !");
        return false;
    }
    const ETCalendariumLayoutSchema* schema = ETCalendariumLayoutSchemaListModel::instance()->schema(name);
    if (!schema) {
        qWarning().noquote() << QStringLiteral("ETCalendariumParameters::readLayout: LayoutSchemaName: ") + name
                + QStringLiteral(" not found !");
        return false;
    }
    // Replaces the whole layout, including type, offset month and extra information, so callers
    // set their own values for these afterwards.
    myLayoutSchema = *schema;
    return true;
}

bool ETCalendariumParameters::setColorSchema(const QString& name)
{
    myColorSchema.setName(name);
    if (name.isEmpty()) {
        qWarning().noquote() << QStringLiteral("ETCalendariumParameters::readLayout: no name defined !");
        return false;
    }
    const ETCalendariumColorSchema* schema = ETCalendariumColorSchemaListModel::instance()->schema(name);
    if (!schema) {
        qWarning().noquote() << QStringLiteral("ETCalendariumParameters::readLayout: name: ") + name
                + QStringLiteral(" not found !");
        return false;
    }
    myColorSchema = *schema;
    return true;
}

// Applies family, then size step, then the change to pixels. For 10 points and step 2 the size
// becomes 12 points, and 12 * 200 / 72 gives 33 pixels. A step outside -7 to 12 leaves the size
// unscaled.
QFont ETCalendariumParameters::cellFont(int cellType) const
{
    QFont font = myLayoutSchema.cellFont(cellType);
    if (!myFontFamily.isEmpty())
        font.setFamily(myFontFamily);
    if (myFontSizeStep != 0) {
        double size = font.pointSizeF();
        // Steps of 10 %: -7 gives 30 % of the size, 12 gives 220 %.
        if (myFontSizeStep >= -7 && myFontSizeStep <= 12)
            size += size * myFontSizeStep / 10.0;
        // Keeps a strongly reduced font at 1 point or more, which still yields 2 pixels below.
        font.setPointSizeF(std::max(size, 1.0));
    }
    // Fractions of a point are dropped before the conversion: 11.55 points count as 11 and give 30
    // pixels. setPixelSize() then replaces the point size, so the font no longer depends on the
    // resolution of the device it is drawn on.
    const int points = static_cast<int>(font.pointSizeF());
    font.setPixelSize(points * kDrawingDpi / 72);
    return font;
}

QFontMetrics ETCalendariumParameters::cellFontMetrics(int cellType) const
{
    QImage device(1, 1, QImage::Format_Mono);
    const int dotsPerMetre = static_cast<int>(kDrawingDpi / 0.0254);
    device.setDotsPerMeterX(dotsPerMetre);
    device.setDotsPerMeterY(dotsPerMetre);
    return QFontMetrics(cellFont(cellType), &device);
}

bool ETCalendariumParameters::hasBackground(int cellType, bool even) const
{
    return isVisible(myColorSchema.backgroundColor(cellType, even));
}

bool ETCalendariumParameters::drawsBorder(int cellType, bool even) const
{
    return myLayoutSchema.cellBorderType(cellType) != 0 && isVisible(myColorSchema.borderColor(cellType, even));
}

// The extra information and the offset month are written only when they differ from empty and 0.
// The calendar type is not written here.
bool ETCalendariumParameters::save(QDomDocument& document, QDomElement& element) const
{
    Q_UNUSED(document);
    element.setAttribute(QStringLiteral("font"), myFontFamily);
    element.setAttribute(QStringLiteral("fontsize"), QString::number(myFontSizeStep));
    element.setAttribute(QStringLiteral("colorschema"), myColorSchema.name());
    element.setAttribute(QStringLiteral("layoutschema"), myLayoutSchema.name());
    if (!extraInformation().isEmpty())
        element.setAttribute(QStringLiteral("extrainformation"), extraInformation());
    if (offsetMonth() != 0)
        element.setAttribute(QStringLiteral("offsetmonth"), QString::number(offsetMonth()));
    return true;
}

bool ETCalendariumParameters::read(const ETXMLReader& reader, const QDomNode& node)
{
    const QDomElement element = node.toElement();
    // Has to come before the schema lookup: a layout schema that is found replaces this type, and
    // otherwise it remains.
    myLayoutSchema.setType(reader.getAttribute(element, QStringLiteral("type"), QStringLiteral("CALENDAR_DEFAULT")));
    myFontFamily = reader.getAttribute(element, QStringLiteral("font"), QString());
    myFontSizeStep = reader.getIntAttribute(element, QStringLiteral("fontsize"), 0);
    // Templates name their colour schema by its source text.
    const QString colorSchemaName = reader.getAttribute(element, QStringLiteral("colorschema"), QString());
    // translate() returns the source text when it has no translation, so a name already in its
    // final form passes through. The temporary UTF-8 array lives until the end of the statement,
    // long enough for the call.
    const bool colorFound =
        setColorSchema(QCoreApplication::translate("ETTranslate", colorSchemaName.toUtf8().constData()));
    bool layoutFound = false;
    if (colorFound)
        layoutFound = setLayoutSchema(reader.getAttribute(element, QStringLiteral("layoutschema"), QString()));
    // Applied after the schema copy so that it wins over the schema's offset. Unlike in the
    // constructor, 0 here means "not given" and keeps the schema's value; an empty extra
    // information below is treated the same way.
    const int offset = reader.getIntAttribute(element, QStringLiteral("offsetmonth"), 0);
    if (offset != 0)
        setOffsetMonth(offset);
    const QString extra = reader.getAttribute(element, QStringLiteral("extrainformation"), QString());
    if (!extra.isEmpty())
        setExtraInformation(extra);
    return colorFound && layoutFound;
}

bool ETCalendariumParameters::operator==(const ETCalendariumParameters& other) const
{
    // Colour schemas count as equal by name alone, so a colour changed through the mutable
    // colorSchema() goes unnoticed here.
    return offsetMonth() == other.offsetMonth() && myLayoutSchema == other.myLayoutSchema
        && myColorSchema.name() == other.myColorSchema.name() && myFontFamily == other.myFontFamily
        && myFontSizeStep == other.myFontSizeStep;
}
