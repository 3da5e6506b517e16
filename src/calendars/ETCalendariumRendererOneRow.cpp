/*
 * The renderer object that an area of calendar type 8 holds: size and cell extent questions are
 * answered by the base class, and render returns without using the painter or its state.
 */
#include "ETCalendariumRendererOneRow.h"

ETCalendariumRendererOneRow::ETCalendariumRendererOneRow(ETPhotoFunCalendarium* area)
    : ETCalendariumRenderer(area)
{
}

void ETCalendariumRendererOneRow::render(QPainter* painter, const QRect& rect, uint flags, const QDate& date)
{
    Q_UNUSED(painter); Q_UNUSED(rect); Q_UNUSED(flags); Q_UNUSED(date);
}

QSize ETCalendariumRendererOneRow::preferredSize() const
{
    return ETCalendariumRenderer::preferredSize();
}

double ETCalendariumRendererOneRow::cellExtent(int cellType) const
{
    return ETCalendariumRenderer::cellExtent(cellType);
}
