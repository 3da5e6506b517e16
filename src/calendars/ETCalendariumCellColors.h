#pragma once

#include <QColor>

// The colours of one cell type of a calendar colour schema: background,
// border and text, each for even and for odd cells (a day cell is even when
// the ISO week number of its day is even; heads and titles ask for even).
// Every colour is invalid until set.
class ETCalendariumCellColors
{
public:
    ETCalendariumCellColors() = default;
    ETCalendariumCellColors(const QColor& backgroundEven, const QColor& backgroundOdd, const QColor& borderEven,
                            const QColor& borderOdd, const QColor& textEven, const QColor& textOdd);

    QColor backgroundColor(bool even) const { return even ? myBackgroundEven : myBackgroundOdd; }
    QColor borderColor(bool even) const { return even ? myBorderEven : myBorderOdd; }
    QColor textColor(bool even) const { return even ? myTextEven : myTextOdd; }

private:
    QColor myBackgroundEven;
    QColor myBackgroundOdd;
    QColor myBorderEven;
    QColor myBorderOdd;
    QColor myTextEven;
    QColor myTextOdd;
};
