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
    const QRectF area(rect);
    const double width = area.width();
    const double height = area.height();
    const double x0 = area.x();
    const double y0 = area.y();
    const int renderBits = renderFlags();
    const QDate start = startDate(date);
    const int weeks = weekRowCount(start);
    const double titleHeight = weekGridRowHeight(CALENDAR_CELL_TYPE_TITLE, weeks, height);
    const double headHeight = weekGridRowHeight(CALENDAR_CELL_TYPE_HEAD_WEEKDAY, weeks, height);
    const double weekHeight = weekGridRowHeight(CALENDAR_CELL_TYPE_WEEKDAY, weeks, height);
    double columns[7];
    for (int d = 1; d <= 7; ++d)
        columns[d - 1] = weekGridColumnWidth(headCellType(d), 1, width);

    double y = y0;
    if (renderBits & CALENDAR_RENDER_TITLE) {
        drawCell(painter, QRectF(x0, y, width, titleHeight), CALENDAR_CELL_TYPE_TITLE,
                 QStringLiteral(" ") + title(start), true);
        y += titleHeight;
    }
    if (renderBits & CALENDAR_RENDER_DAYS_OF_WEEK) {
        double x = x0;
        for (int d = 1; d <= 7; ++d) {
            drawCell(painter, QRectF(x, y, columns[d - 1], headHeight), headCellType(d), weekdayName(d, true), true);
            x += columns[d - 1];
        }
        y += headHeight;
    }
    QDate day = mondayOfWeek(start);
    for (int week = 0; week < weeks; ++week) {
        double x = x0;
        for (int d = 1; d <= 7; ++d) {
            const QRectF cell(x, y, columns[d - 1], weekHeight);
            if (sameMonth(day, start))
                drawCell(painter, cell, dayCellType(d), QString::number(day.day()), isEven(day));
            else
                drawCellFrame(painter, cell, CALENDAR_CELL_TYPE_EMPTY, 0, isEven(day));
            day = day.addDays(1);
            x += columns[d - 1];
        }
        y += weekHeight;
    }

    if (!gridVisible())
        return;
    painter->setPen(gridPen());
    const double gridTop = y0 + titleHeight;
    const double gridBottom = gridTop + headHeight + weeks * weekHeight;
    double x = x0;
    for (int d = 1; d <= 6; ++d) {
        x += columns[d - 1];
        painter->drawLine(QLine(truncated(x), truncated(gridTop), truncated(x), truncated(gridBottom)));
    }
    for (int k = 0; k < weeks; ++k) {
        const double lineY = gridTop + headHeight + k * weekHeight;
        painter->drawLine(QLine(truncated(x0), truncated(lineY), rect.right(), truncated(lineY)));
    }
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
