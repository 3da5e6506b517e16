/*
 * Renderer for calendar type 7: the base class supplies the preferred size and, with no override
 * here, the cell extents; render does not touch the painter.
 */
#include "ETCalendariumRendererYearOnly.h"

ETCalendariumRendererYearOnly::ETCalendariumRendererYearOnly(ETPhotoFunCalendarium* area)
    : ETCalendariumRenderer(area)
{
}

void ETCalendariumRendererYearOnly::render(QPainter* painter, const QRect& rect, uint flags, const QDate& date)
{
    Q_UNUSED(painter); Q_UNUSED(rect); Q_UNUSED(flags); Q_UNUSED(date);
}

QSize ETCalendariumRendererYearOnly::preferredSize() const
{
    return ETCalendariumRenderer::preferredSize();
}
