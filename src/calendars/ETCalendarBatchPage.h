#pragma once

#include "ETCalendarBatchArea.h"

#include <QList>
#include <QSize>

// One "template" element of a batch parameter file: the page's total size
// (tenths of a millimetre), the PNG size (0 × 0 switches the PNG off) and
// the calendar areas in file order.
struct ETCalendarBatchPage
{
    QSize totalSize{-1, -1};
    QSize pngSize{-1, -1};
    QList<ETCalendarBatchArea> areas;

    bool writesPng() const { return pngSize != QSize(0, 0); }
};
