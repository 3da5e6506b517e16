/*
 * Connects calendar type 2 to the common renderer interface: the area goes to the base class at
 * construction, the base class supplies preferred size and cell extents, and render leaves the
 * painter as it was.
 */
#include "ETCalendariumRendererTwoWeeksPerRow.h"

ETCalendariumRendererTwoWeeksPerRow::ETCalendariumRendererTwoWeeksPerRow(ETPhotoFunCalendarium* area)
    : ETCalendariumRenderer(area)
{
}

void ETCalendariumRendererTwoWeeksPerRow::render(QPainter* painter, const QRect& rect, uint flags, const QDate& date)
{
    Q_UNUSED(painter); Q_UNUSED(rect); Q_UNUSED(flags); Q_UNUSED(date);
}

QSize ETCalendariumRendererTwoWeeksPerRow::preferredSize() const
{
    return ETCalendariumRenderer::preferredSize();
}

double ETCalendariumRendererTwoWeeksPerRow::cellExtent(int cellType) const
{
    return ETCalendariumRenderer::cellExtent(cellType);
}
