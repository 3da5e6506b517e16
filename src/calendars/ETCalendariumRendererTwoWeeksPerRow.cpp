#include "ETCalendariumRendererTwoWeeksPerRow.h"

#include "ETEnumRegistryTypes.h"

#include <QPainter>

namespace {
constexpr int kTwoWeekRows = 3;
constexpr int kTwoWeekColumns = 14;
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
    const QRectF area(rect);
    const double width = area.width();
    const double height = area.height();
    const double x0 = area.x();
    const double y0 = area.y();
    const int renderBits = renderFlags();
    const QDate start = startDate(date);
    const QDate monday = mondayOfWeek(start);
    const double titleHeight = weekGridRowHeight(CALENDAR_CELL_TYPE_TITLE, kTwoWeekRows, height);
    const double headHeight = weekGridRowHeight(CALENDAR_CELL_TYPE_HEAD_WEEKDAY, kTwoWeekRows, height);
    const double weekHeight = weekGridRowHeight(CALENDAR_CELL_TYPE_WEEKDAY, kTwoWeekRows, height);
    double columns[7];
    for (int d = 1; d <= 7; ++d)
        columns[d - 1] = weekGridColumnWidth(headCellType(d), 2, width);

    double y = y0;
    if (renderBits & CALENDAR_RENDER_TITLE) {
        drawCell(painter, QRectF(x0, y, width, titleHeight), CALENDAR_CELL_TYPE_TITLE,
                 QStringLiteral(" ") + title(start), true);
        y += titleHeight;
    }
    if (renderBits & CALENDAR_RENDER_DAYS_OF_WEEK) {
        double x = x0;
        for (int i = 0; i < kTwoWeekColumns; ++i) {
            const int d = i % 7 + 1;
            drawCell(painter, QRectF(x, y, columns[d - 1], headHeight), headCellType(d), weekdayName(d, true),
                     isEven(monday.addDays(i)));
            x += columns[d - 1];
        }
        y += headHeight;
    }
    QDate day = monday;
    for (int row = 0; row < kTwoWeekRows; ++row) {
        double x = x0;
        for (int i = 0; i < kTwoWeekColumns; ++i) {
            const double columnWidth = columns[day.dayOfWeek() - 1];
            const QRectF cell(x, y, columnWidth, weekHeight);
            if (sameMonth(day, start))
                drawCell(painter, cell, dayCellType(day), QString::number(day.day()), isEven(day));
            else
                drawCellFrame(painter, cell, CALENDAR_CELL_TYPE_EMPTY, 0, isEven(day));
            day = day.addDays(1);
            x += columnWidth;
        }
        y += weekHeight;
    }

    if (!gridVisible())
        return;
    painter->setPen(gridPen());
    const double gridTop = y0 + titleHeight;
    const double gridBottom = gridTop + headHeight + kTwoWeekRows * weekHeight;
    double x = x0;
    for (int i = 0; i < kTwoWeekColumns - 1; ++i) {
        x += columns[i % 7];
        painter->drawLine(QLine(truncated(x), truncated(gridTop), truncated(x), truncated(gridBottom)));
    }
    for (int k = 0; k < kTwoWeekRows; ++k) {
        const double lineY = gridTop + headHeight + k * weekHeight;
        painter->drawLine(QLine(truncated(x0), truncated(lineY), rect.right(), truncated(lineY)));
    }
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
