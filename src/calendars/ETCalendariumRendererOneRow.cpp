#include "ETCalendariumRendererOneRow.h"

#include "ETEnumRegistryTypes.h"

#include <QPainter>

ETCalendariumRendererOneRow::ETCalendariumRendererOneRow(ETPhotoFunCalendarium* area)
    : ETCalendariumRenderer(area)
{
}

double ETCalendariumRendererOneRow::cellExtent(int cellType) const
{
    const double extent = cellType == CALENDAR_CELL_TYPE_HEAD_EMPTY ? 20.0 : dayOrHeadTextWidth(cellType, true);
    return extent + horizontalPaddings(cellType);
}

double ETCalendariumRendererOneRow::columnWidth(int headType, const QDate& start, double width) const
{
    const DayCounts counts = dayCounts(start);
    // The head types' widths, whether or not heads are shown.
    double w = cellExtent(CALENDAR_CELL_TYPE_HEAD_WEEKDAY);
    double s = cellExtent(CALENDAR_CELL_TYPE_HEAD_SATURDAY);
    double u = cellExtent(CALENDAR_CELL_TYPE_HEAD_SUNDAY);
    if (!(u * counts.sundays + w * counts.weekdays + s * counts.saturdays > 0.0))
        w = s = u = 1.0;
    const double f = distributionFactor(width, u * counts.sundays + w * counts.weekdays + s * counts.saturdays);
    switch (headType) {
    case CALENDAR_CELL_TYPE_HEAD_WEEKDAY:
        return truncated(w * f);
    case CALENDAR_CELL_TYPE_HEAD_SATURDAY:
        return truncated(s * f);
    case CALENDAR_CELL_TYPE_HEAD_SUNDAY:
        // The Sunday columns share what the truncation leaves.
        return (width - counts.weekdays * truncated(w * f) - counts.saturdays * truncated(s * f)) / counts.sundays;
    default:
        return 0.0;
    }
}

double ETCalendariumRendererOneRow::rowHeight(int cellType, double height) const
{
    const int flags = renderFlags();
    const bool hasTitle = (flags & CALENDAR_RENDER_TITLE) != 0;
    const bool hasHeads = (flags & CALENDAR_RENDER_DAYS_OF_WEEK) != 0;
    double t = hasTitle ? naturalHeight(CALENDAR_CELL_TYPE_TITLE) : 0.0;
    double d = hasHeads ? naturalHeight(CALENDAR_CELL_TYPE_HEAD_WEEKDAY) : 0.0;
    double r = naturalHeight(CALENDAR_CELL_TYPE_WEEKDAY);
    if (!(r + t + d > 0.0)) {
        r = 1.0;
        t = hasTitle ? 1.0 : 0.0;
        d = hasHeads ? 1.0 : 0.0;
    }
    const double f = distributionFactor(height, r + t + d);
    const double titleHeight = truncated(t * f);
    const double headHeight = truncated(d * f);
    switch (cellType) {
    case CALENDAR_CELL_TYPE_TITLE:
        return titleHeight;
    case CALENDAR_CELL_TYPE_HEAD_WEEKDAY:
        return headHeight;
    case CALENDAR_CELL_TYPE_WEEKDAY:
        return height - titleHeight - headHeight;
    default:
        return 0.0;
    }
}

void ETCalendariumRendererOneRow::render(QPainter* painter, const QRect& rect, uint flags, const QDate& date)
{
    Q_UNUSED(flags);
    const QRectF area(rect);
    const double width = area.width();
    const double height = area.height();
    const double x0 = area.x();
    const double y0 = area.y();
    const int renderBits = renderFlags();
    const QDate start = startDate(date);
    const QDate first = firstOfMonth(start);
    const double titleHeight = rowHeight(CALENDAR_CELL_TYPE_TITLE, height);
    const double headHeight = rowHeight(CALENDAR_CELL_TYPE_HEAD_WEEKDAY, height);
    const double dayHeight = rowHeight(CALENDAR_CELL_TYPE_WEEKDAY, height);
    // Without a title row its cell has no height; its text would still spill out.
    if (renderBits & CALENDAR_RENDER_TITLE)
        drawCell(painter, QRectF(x0, y0, width, titleHeight), CALENDAR_CELL_TYPE_TITLE,
                 QStringLiteral(" ") + title(start), true);
    const double y = y0 + titleHeight;
    double x = x0;
    for (int i = 0; i < first.daysInMonth(); ++i) {
        const QDate day = first.addDays(i);
        const double column = columnWidth(headCellType(day), start, width);
        if (renderBits & CALENDAR_RENDER_DAYS_OF_WEEK)
            drawCell(painter, QRectF(x, y, column, headHeight), headCellType(day), dateText(day, QStringLiteral("ddd")),
                     isEven(day));
        drawCell(painter, QRectF(x, y + headHeight, column, dayHeight), dayCellType(day), QString::number(i + 1),
                 isEven(day));
        x += column;
    }
}

QSize ETCalendariumRendererOneRow::preferredSize() const
{
    return QSize(truncated(22 * cellExtent(CALENDAR_CELL_TYPE_HEAD_WEEKDAY)
                           + 5 * cellExtent(CALENDAR_CELL_TYPE_HEAD_SATURDAY)
                           + 4 * cellExtent(CALENDAR_CELL_TYPE_HEAD_SUNDAY)),
                 truncated(naturalHeight(CALENDAR_CELL_TYPE_TITLE) + naturalHeight(CALENDAR_CELL_TYPE_HEAD_WEEKDAY)
                           + naturalHeight(CALENDAR_CELL_TYPE_WEEKDAY)));
}
