#include "ETCalendariumRendererMonthOnly.h"

#include "ETEnumRegistryTypes.h"

ETCalendariumRendererMonthOnly::ETCalendariumRendererMonthOnly(ETPhotoFunCalendarium* area)
    : ETCalendariumRenderer(area)
{
}

void ETCalendariumRendererMonthOnly::render(QPainter* painter, const QRect& rect, uint flags, const QDate& date)
{
    Q_UNUSED(flags);
    drawCell(painter, QRectF(rect), CALENDAR_CELL_TYPE_MONTH, title(startDate(date)), true);
}

QSize ETCalendariumRendererMonthOnly::preferredSize() const
{
    return singleCellSize(CALENDAR_CELL_TYPE_MONTH, title(startDate(QDate())));
}
