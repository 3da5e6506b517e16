/*
 * Fills a colour schema from an XML element and answers colour queries by cell type and parity.
 * read() takes the area colours first, then files one set of six colours per "cell" child in
 * myCells. The look-ups consult that map and use a fixed colour only when the type has no entry,
 * while representativeColor() averages over two area colours and the whole map.
 */
#include "ETCalendariumColorSchema.h"

#include "ETEnumRegistry.h"
#include "ETXMLReader.h"

#include <QCoreApplication>

QColor ETCalendariumColorSchema::backgroundColor(int cellType, bool even) const
{
    // Only a missing entry gives white: a stored colour is returned as it is, even when
    // transparent, and the entry for CALENDAR_CELL_ALL is not tried for other types.
    const auto found = myCells.constFind(cellType);
    return found != myCells.constEnd() ? found->backgroundColor(even) : QColor(Qt::white);
}

QColor ETCalendariumColorSchema::borderColor(int cellType, bool even) const
{
    const auto found = myCells.constFind(cellType);
    return found != myCells.constEnd() ? found->borderColor(even) : QColor(Qt::black);
}

QColor ETCalendariumColorSchema::textColor(int cellType, bool even) const
{
    const auto found = myCells.constFind(cellType);
    return found != myCells.constEnd() ? found->textColor(even) : QColor(Qt::black);
}

QColor ETCalendariumColorSchema::representativeColor() const
{
    QList<QColor> candidates {myBackgroundColor, myOutlineColor};
    for (const ETCalendariumCellColors& cell : myCells) {
        for (const bool even : {true, false}) {
            candidates << cell.backgroundColor(even) << cell.borderColor(even);
            const QColor text = cell.textColor(even);
            // Text enters as its complement, so dark blue (0, 0, 128) counts as (255, 255, 127).
            // An unset text colour has zero components and becomes white, which the saturation
            // test below drops.
            candidates << QColor(255 - text.red(), 255 - text.green(), 255 - text.blue());
        }
    }
    int red = 0;
    int green = 0;
    int blue = 0;
    int count = 0;
    for (const QColor& color : std::as_const(candidates)) {
        // Saturation runs from 0 to 255, so near-greys go too: (200, 200, 195) has about 6 and is
        // skipped.
        if (!color.isValid() || color.hsvSaturation() <= 10)
            continue;
        red += color.red();
        green += color.green();
        blue += color.blue();
        ++count;
    }
    if (count == 0)
        return QColor(Qt::gray);
    // Integer division drops the fraction: pure red and pure blue give (127, 0, 127).
    return QColor(red / count, green / count, blue / count);
}

void ETCalendariumColorSchema::read(const ETXMLReader& reader, const QDomElement& element)
{
    const QString name = reader.getAttribute(element, QStringLiteral("schema"), QString());
    // The name is translated once, here, so later searches by name must use the translated text.
    myName = QCoreApplication::translate("ETTranslate", name.toUtf8().constData());
    myOutlineColor = reader.getColorAttribute(element, QStringLiteral("outlinecolor"), QColor());
    // Read as text: an absent grid colour is invalid but not transparent.
    myGridColor = QColor::fromString(reader.getAttribute(element, QStringLiteral("gridcolor"), QString()));
    myBackgroundColor = reader.getColorAttribute(element, QStringLiteral("bgcolor"), QColor());

    const ETEnumRegistry* registry = ETEnumRegistry::instance();
    for (QDomElement cell = element.firstChildElement(QStringLiteral("cell")); !cell.isNull();
         cell = cell.nextSiblingElement(QStringLiteral("cell"))) {
        const int type = registry->calendariumCellTypeFromString(
            reader.getAttribute(cell, QStringLiteral("type"), QStringLiteral("CALENDAR_CELL_ALL")));
        const auto colour = [&](const char* name, const QColor& common) {
            return reader.getColorAttribute(cell, QLatin1String(name), common);
        };
        // A parity's own colour, else the common one when that is a colour,
        // else transparent.
        const QColor background = colour("bgcolor", QColor());
        const QColor border = colour("bordercolor", QColor());
        const QColor text = colour("textcolor", QColor());
        // The new entry replaces an earlier one of the same type as a whole. With "bgcolor" red
        // and "bgcoloreven" blue, even cells are blue and odd ones red.
        myCells.insert(type, ETCalendariumCellColors(colour("bgcoloreven", background), colour("bgcolorodd", background),
                                                     colour("bordercoloreven", border), colour("bordercolorodd", border),
                                                     colour("textcoloreven", text), colour("textcolorodd", text)));
    }
}
