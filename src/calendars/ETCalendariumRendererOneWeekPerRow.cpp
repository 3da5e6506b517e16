/*
 * Renderer for calendar type 1 that relies on ETCalendariumRenderer for its answers: preferred
 * size and cell extents come straight from there for the area given at construction, and render
 * draws nothing itself.
 */
#include "ETCalendariumRendererOneWeekPerRow.h"

ETCalendariumRendererOneWeekPerRow::ETCalendariumRendererOneWeekPerRow(ETPhotoFunCalendarium* area)
    : ETCalendariumRenderer(area)
{
}

void ETCalendariumRendererOneWeekPerRow::render(QPainter* painter, const QRect& rect, uint flags, const QDate& date)
{
    Q_UNUSED(painter); Q_UNUSED(rect); Q_UNUSED(flags); Q_UNUSED(date);
}

QSize ETCalendariumRendererOneWeekPerRow::preferredSize() const
{
    return ETCalendariumRenderer::preferredSize();
}

double ETCalendariumRendererOneWeekPerRow::cellExtent(int cellType) const
{
    return ETCalendariumRenderer::cellExtent(cellType);
}
