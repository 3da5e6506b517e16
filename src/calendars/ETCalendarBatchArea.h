#pragma once

#include "ETCalendariumParameters.h"

#include <QRect>

// One calendar area of a batch page: its rectangle in tenths of a
// millimetre, corners included, relative to the page's top left corner, and
// its calendar parameters.
struct ETCalendarBatchArea
{
    QRect rect;
    ETCalendariumParameters parameters;
};
