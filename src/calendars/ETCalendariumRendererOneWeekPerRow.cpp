#include "ETCalendariumRendererOneWeekPerRow.h"

#include "ETEnumRegistryTypes.h"

#include <QPainter>

ETCalendariumRendererOneWeekPerRow::ETCalendariumRendererOneWeekPerRow(ETPhotoFunCalendarium* area)
    : ETCalendariumRenderer(area)
{
}

double ETCalendariumRendererOneWeekPerRow::cellExtent(int cellType) const
{
    return dayOrHeadTextWidth(cellType, true) + horizontalPaddings(cellType);
}

void ETCalendariumRendererOneWeekPerRow::render(QPainter* painter, const QRect& rect, uint flags, const QDate& date)
{
    Q_UNUSED(flags);
    const QDate start = startDate(date);
    renderWeekRows(painter, rect, start, 1, weekRowCount(start));
}

QSize ETCalendariumRendererOneWeekPerRow::preferredSize() const
{
    const int flags = renderFlags();
    const bool heads = (flags & CALENDAR_RENDER_DAYS_OF_WEEK) != 0;
    int width = truncated(5 * cellExtent(CALENDAR_CELL_TYPE_WEEKDAY) + cellExtent(CALENDAR_CELL_TYPE_SATURDAY)
                          + cellExtent(CALENDAR_CELL_TYPE_SUNDAY));
    if (heads)
        width = truncated(5 * cellExtent(CALENDAR_CELL_TYPE_HEAD_WEEKDAY)
                          + cellExtent(CALENDAR_CELL_TYPE_HEAD_SATURDAY) + cellExtent(CALENDAR_CELL_TYPE_HEAD_SUNDAY));
    int height = truncated(6 * naturalHeight(CALENDAR_CELL_TYPE_WEEKDAY));
    if (heads)
        height = truncated(height + naturalHeight(CALENDAR_CELL_TYPE_HEAD_WEEKDAY));
    if (flags & CALENDAR_RENDER_TITLE)
        height = truncated(height + naturalHeight(CALENDAR_CELL_TYPE_TITLE));
    return QSize(width, height);
}
