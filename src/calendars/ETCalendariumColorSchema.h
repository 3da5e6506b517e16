#pragma once

#include "ETCalendariumCellColors.h"

#include <QColor>
#include <QDomElement>
#include <QMap>
#include <QString>

class ETXMLReader;

// A named set of colours for a calendar grid: outline, grid and background
// of the whole area, and per cell type the colours of ETCalendariumCellColors.
// Cell types are the values of the enumeration registry's cell-type table.
class ETCalendariumColorSchema
{
public:
    ETCalendariumColorSchema() = default;

    QString name() const { return myName; }
    void setName(const QString& name) { myName = name; }
    QColor outlineColor() const { return myOutlineColor; }
    QColor gridColor() const { return myGridColor; }
    QColor backgroundColor() const { return myBackgroundColor; }

    // The colours of a cell type and parity; white background and black
    // border and text for a cell type without an entry.
    QColor backgroundColor(int cellType, bool even) const;
    QColor borderColor(int cellType, bool even) const;
    QColor textColor(int cellType, bool even) const;

    // One colour standing for the whole schema: the average of its coloured
    // (not white, black or gray) colours, gray when there are none.
    QColor representativeColor() const;

    // Fills the schema from one "calendararea" element of the schema file:
    // name (translated), area colours, and the cells, which are added to or
    // replace the entries already there.
    void read(const ETXMLReader& reader, const QDomElement& element);

private:
    QString myName;
    QColor myOutlineColor;
    QColor myGridColor;
    QColor myBackgroundColor;
    QMap<int, ETCalendariumCellColors> myCells;
};
