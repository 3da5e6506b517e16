#pragma once

#include "ETCalendariumCellLayout.h"

#include <QDomElement>
#include <QFont>
#include <QMap>
#include <QString>

class ETXMLReader;

// The named render information of a calendar grid: calendar type, render
// flags, grid and area shape, a month offset, a free extra-information text
// and per cell type an ETCalendariumCellLayout. Calendar types, render flags,
// area shapes and cell types are values of the enumeration registry.
class ETCalendariumLayoutSchema
{
public:
    ETCalendariumLayoutSchema() = default;

    QString name() const { return myName; }
    void setName(const QString& name) { myName = name; }
    int type() const { return myType; }
    void setType(int type) { myType = type; }
    // A calendar-type name (any letter case); an unknown one gives 0.
    void setType(const QString& typeName);
    QString extraInformation() const { return myExtraInformation; }
    void setExtraInformation(const QString& text) { myExtraInformation = text; }
    bool gridShown() const { return myGridShown; }
    void setGridShown(bool shown) { myGridShown = shown; }
    int areaShape() const { return myAreaShape; }
    void setAreaShape(int shape) { myAreaShape = shape; }
    int renderFlags() const { return myRenderFlags; }
    void setRenderFlags(int flags) { myRenderFlags = flags; }
    // A list of render-flag names separated by commas; unknown names add 0.
    void setRenderFlags(const QString& flagNames);
    int offsetMonth() const { return myOffsetMonth; }
    void setOffsetMonth(int offset) { myOffsetMonth = offset; }

    // The cell layout of a cell type; a type without an entry answers Arial
    // 12 pt, no alignment, border size 2, no border sides and no paddings.
    QFont cellFont(int cellType) const;
    Qt::Alignment cellTextAlignment(int cellType) const;
    int cellBorderSize(int cellType) const;
    int cellBorderType(int cellType) const;
    int cellPaddingTop(int cellType) const;
    int cellPaddingBottom(int cellType) const;
    int cellPaddingLeft(int cellType) const;
    int cellPaddingRight(int cellType) const;
    bool hasCell(int cellType) const { return myCells.contains(cellType); }
    int cellCount() const { return static_cast<int>(myCells.size()); }

    // Sets the plain fields anew from one "calendararea" element (absent
    // attributes give their defaults), adds its "offsetmonth" to the offset
    // month and adds or replaces the cell entries of its "cell" children.
    void read(const ETXMLReader& reader, const QDomElement& element);

    // Compares everything but the cells.
    bool operator==(const ETCalendariumLayoutSchema& other) const;
    bool operator!=(const ETCalendariumLayoutSchema& other) const { return !(*this == other); }

private:
    ETCalendariumCellLayout cell(int cellType) const;

    QString myName;
    int myType = 0;
    QString myExtraInformation;
    bool myGridShown = false;
    int myAreaShape = 0;
    int myRenderFlags = 2;
    int myOffsetMonth = 0;
    QMap<int, ETCalendariumCellLayout> myCells;
};
