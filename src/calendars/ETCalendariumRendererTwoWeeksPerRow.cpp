#include "ETCalendariumRendererTwoWeeksPerRow.h"

#include "ETEnumRegistryTypes.h"

#include <QPainter>

namespace {
constexpr int kTwoWeekRows = 3;
} // namespace

ETCalendariumRendererTwoWeeksPerRow::ETCalendariumRendererTwoWeeksPerRow(ETPhotoFunCalendarium* area)
    : ETCalendariumRenderer(area)
{
}

double ETCalendariumRendererTwoWeeksPerRow::cellExtent(int cellType) const
{
    return dayOrHeadTextWidth(cellType, true) + horizontalPaddings(cellType);
}

void ETCalendariumRendererTwoWeeksPerRow::render(QPainter* painter, const QRect& rect, uint flags, const QDate& date)
{
    Q_UNUSED(flags);
    renderWeekRows(painter, rect, startDate(date), 2, kTwoWeekRows);
}

QSize ETCalendariumRendererTwoWeeksPerRow::preferredSize() const
{
    const int flags = renderFlags();
    int width = truncated(10 * cellExtent(CALENDAR_CELL_TYPE_WEEKDAY) + 2 * cellExtent(CALENDAR_CELL_TYPE_SATURDAY)
                          + 2 * cellExtent(CALENDAR_CELL_TYPE_SUNDAY));
    if (flags & CALENDAR_RENDER_DAYS_OF_WEEK)
        width = truncated(10 * cellExtent(CALENDAR_CELL_TYPE_HEAD_WEEKDAY)
                          + 2 * cellExtent(CALENDAR_CELL_TYPE_HEAD_SATURDAY)
                          + 2 * cellExtent(CALENDAR_CELL_TYPE_HEAD_SUNDAY));
    // The head row counts whether heads are shown or not.
    int height = truncated(kTwoWeekRows * naturalHeight(CALENDAR_CELL_TYPE_WEEKDAY)
                           + naturalHeight(CALENDAR_CELL_TYPE_HEAD_WEEKDAY));
    if (flags & CALENDAR_RENDER_TITLE)
        height = truncated(height + naturalHeight(CALENDAR_CELL_TYPE_TITLE));
    return QSize(width, height);
}
