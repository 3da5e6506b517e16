/*
 * Renderer for calendar type 6 that takes its preferred size from the base class, inherits
 * cellExtent without overriding it, and draws nothing in render.
 */
#include "ETCalendariumRendererYear.h"

ETCalendariumRendererYear::ETCalendariumRendererYear(ETPhotoFunCalendarium* area)
    : ETCalendariumRenderer(area)
{
}

void ETCalendariumRendererYear::render(QPainter* painter, const QRect& rect, uint flags, const QDate& date)
{
    Q_UNUSED(painter); Q_UNUSED(rect); Q_UNUSED(flags); Q_UNUSED(date);
}

QSize ETCalendariumRendererYear::preferredSize() const
{
    return ETCalendariumRenderer::preferredSize();
}
