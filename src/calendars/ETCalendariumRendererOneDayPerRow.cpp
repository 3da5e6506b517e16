/*
 * Gives calendar type 4 its place among the renderers: the constructor hands the area to
 * ETCalendariumRenderer, whose preferred size and cell extents are passed through unchanged, while
 * render leaves the painter untouched.
 */
#include "ETCalendariumRendererOneDayPerRow.h"

ETCalendariumRendererOneDayPerRow::ETCalendariumRendererOneDayPerRow(ETPhotoFunCalendarium* area)
    : ETCalendariumRenderer(area)
{
}

void ETCalendariumRendererOneDayPerRow::render(QPainter* painter, const QRect& rect, uint flags, const QDate& date)
{
    Q_UNUSED(painter); Q_UNUSED(rect); Q_UNUSED(flags); Q_UNUSED(date);
}

QSize ETCalendariumRendererOneDayPerRow::preferredSize() const
{
    return ETCalendariumRenderer::preferredSize();
}

double ETCalendariumRendererOneDayPerRow::cellExtent(int cellType) const
{
    return ETCalendariumRenderer::cellExtent(cellType);
}
