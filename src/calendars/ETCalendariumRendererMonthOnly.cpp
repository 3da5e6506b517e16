/*
 * Takes the base class's fixed size of 400 by 300 and adds no drawing of its own to the backdrop
 * that paint() has laid down.
 */
#include "ETCalendariumRendererMonthOnly.h"

ETCalendariumRendererMonthOnly::ETCalendariumRendererMonthOnly(ETPhotoFunCalendarium* area)
    : ETCalendariumRenderer(area)
{
}

void ETCalendariumRendererMonthOnly::render(QPainter* painter, const QRect& rect, uint flags, const QDate& date)
{
    Q_UNUSED(painter); Q_UNUSED(rect); Q_UNUSED(flags); Q_UNUSED(date);
}

QSize ETCalendariumRendererMonthOnly::preferredSize() const
{
    return ETCalendariumRenderer::preferredSize();
}
