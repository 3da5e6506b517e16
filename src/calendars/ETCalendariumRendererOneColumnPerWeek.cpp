/*
 * Plugs into paint() as a layout without drawing of its own; size and cell extents come from the
 * base class.
 */
#include "ETCalendariumRendererOneColumnPerWeek.h"

ETCalendariumRendererOneColumnPerWeek::ETCalendariumRendererOneColumnPerWeek(ETPhotoFunCalendarium* area)
    : ETCalendariumRenderer(area)
{
}

void ETCalendariumRendererOneColumnPerWeek::render(QPainter* painter, const QRect& rect, uint flags, const QDate& date)
{
    Q_UNUSED(painter); Q_UNUSED(rect); Q_UNUSED(flags); Q_UNUSED(date);
}

QSize ETCalendariumRendererOneColumnPerWeek::preferredSize() const
{
    return ETCalendariumRenderer::preferredSize();
}

// The base value is 1.0 for every type, so weekdays and weekends weigh the same.
double ETCalendariumRendererOneColumnPerWeek::cellExtent(int cellType) const
{
    return ETCalendariumRenderer::cellExtent(cellType);
}
