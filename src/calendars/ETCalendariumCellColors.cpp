/*
 * Stores the six colours exactly as given, so an invalid colour stays invalid and the getters
 * choose by parity alone, without a fallback.
 */
#include "ETCalendariumCellColors.h"

ETCalendariumCellColors::ETCalendariumCellColors(const QColor& backgroundEven, const QColor& backgroundOdd,
                                                 const QColor& borderEven, const QColor& borderOdd,
                                                 const QColor& textEven, const QColor& textOdd)
    : myBackgroundEven(backgroundEven)
    , myBackgroundOdd(backgroundOdd)
    , myBorderEven(borderEven)
    , myBorderOdd(borderOdd)
    , myTextEven(textEven)
    , myTextOdd(textOdd)
{
}
