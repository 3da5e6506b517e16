/*
 * Sets the four paddings together, unchecked; left and right come last.
 */
#include "ETCalendariumCellLayout.h"

void ETCalendariumCellLayout::setPaddings(int top, int bottom, int left, int right)
{
    myPaddingTop = top;
    myPaddingBottom = bottom;
    myPaddingLeft = left;
    myPaddingRight = right;
}
