#include "ETCalendariumRendererOneColumnPerWeek.h"

#include "ETCalendariumConfig.h"
#include "ETEnumRegistryTypes.h"

#include <QPainter>

#include <algorithm>

ETCalendariumRendererOneColumnPerWeek::ETCalendariumRendererOneColumnPerWeek(ETPhotoFunCalendarium* area)
    : ETCalendariumRenderer(area)
{
}

QString ETCalendariumRendererOneColumnPerWeek::weekLabel(const QDate& monday) const
{
    return tr("%1 %2", "flip 1 and 2 to write '1 KW' instead of 'KW 1' ")
        .arg(ETCalendariumConfig::instance()->weekLabel(), QString::number(monday.weekNumber()));
}

double ETCalendariumRendererOneColumnPerWeek::cellExtent(int cellType) const
{
    double extent = dayOrHeadTextWidth(cellType, true);
    if (cellType == CALENDAR_CELL_TYPE_HEAD_EMPTY)
        extent = 20.0;
    else if (cellType == CALENDAR_CELL_TYPE_WEEK_OF_YEAR)
        extent = weekLabelWidth(cellType);
    return extent + horizontalPaddings(cellType);
}

double ETCalendariumRendererOneColumnPerWeek::rowHeight(int cellType, double height) const
{
    const bool heads = (renderFlags() & CALENDAR_RENDER_DAYS_OF_WEEK) != 0;
    double label = naturalHeight(CALENDAR_CELL_TYPE_WEEK_OF_YEAR);
    double mo = naturalHeight(heads ? CALENDAR_CELL_TYPE_HEAD_WEEKDAY : CALENDAR_CELL_TYPE_WEEKDAY);
    double sa = naturalHeight(heads ? CALENDAR_CELL_TYPE_HEAD_SATURDAY : CALENDAR_CELL_TYPE_SATURDAY);
    double su = naturalHeight(heads ? CALENDAR_CELL_TYPE_HEAD_SUNDAY : CALENDAR_CELL_TYPE_SUNDAY);
    if (!(label + 5 * mo + sa + su > 0.0))
        label = mo = sa = su = 1.0;
    const double f = distributionFactor(height, label + 5 * mo + sa + su);
    switch (cellType) {
    case CALENDAR_CELL_TYPE_WEEKDAY:
    case CALENDAR_CELL_TYPE_HEAD_WEEKDAY:
        return truncated(mo * f);
    case CALENDAR_CELL_TYPE_SATURDAY:
    case CALENDAR_CELL_TYPE_HEAD_SATURDAY:
        return truncated(sa * f);
    case CALENDAR_CELL_TYPE_SUNDAY:
    case CALENDAR_CELL_TYPE_HEAD_SUNDAY:
        return truncated(su * f);
    case CALENDAR_CELL_TYPE_WEEK_OF_YEAR:
        // The label row takes what the day rows leave.
        return height - 5 * truncated(mo * f) - truncated(sa * f) - truncated(su * f);
    default:
        return 0.0;
    }
}

double ETCalendariumRendererOneColumnPerWeek::columnWidth(int cellType, int weeks, double width) const
{
    const int flags = renderFlags();
    const bool isHead = cellType == CALENDAR_CELL_TYPE_HEAD_WEEKDAY || cellType == CALENDAR_CELL_TYPE_HEAD_SATURDAY
        || cellType == CALENDAR_CELL_TYPE_HEAD_SUNDAY;
    const bool isDayOrLabel = cellType == CALENDAR_CELL_TYPE_WEEKDAY || cellType == CALENDAR_CELL_TYPE_SATURDAY
        || cellType == CALENDAR_CELL_TYPE_SUNDAY || cellType == CALENDAR_CELL_TYPE_WEEK_OF_YEAR;
    if (flags & CALENDAR_RENDER_DAYS_OF_WEEK_ONLY_IN_FRONT) {
        // Names once in a column in front, then one column per week.
        double h = maxHeadCellExtent();
        double e = std::max(maxDayCellExtent(), cellExtent(CALENDAR_CELL_TYPE_WEEK_OF_YEAR));
        if (!(e * weeks + h > 0.0))
            h = e = 1.0;
        const double week = truncated(e * distributionFactor(width, e * weeks + h));
        if (isHead)
            return width - weeks * week;
        return isDayOrLabel ? week : 0.0;
    }
    // Names beside every day: a head part and a day part per week.
    const bool heads = (flags & CALENDAR_RENDER_DAYS_OF_WEEK) != 0;
    double h = heads ? maxHeadCellExtent() : 0.0;
    double e = maxDayCellExtent();
    if (!(h + e > 0.0)) {
        h = heads ? 1.0 : 0.0;
        e = 1.0;
    }
    const double headPart = truncated(h * distributionFactor(width, weeks * (h + e)));
    const double dayPart = (width - weeks * headPart) / weeks;
    if (isHead)
        return headPart;
    if (cellType == CALENDAR_CELL_TYPE_WEEK_OF_YEAR)
        return headPart + dayPart;
    return isDayOrLabel ? dayPart : 0.0;
}

void ETCalendariumRendererOneColumnPerWeek::render(QPainter* painter, const QRect& rect, uint flags,
                                                   const QDate& date)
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
    const bool heads = (renderBits & CALENDAR_RENDER_DAYS_OF_WEEK) != 0;
    const bool inFront = (renderBits & CALENDAR_RENDER_DAYS_OF_WEEK_ONLY_IN_FRONT) != 0;
    const double labelHeight = rowHeight(CALENDAR_CELL_TYPE_WEEK_OF_YEAR, height);
    double rows[7];
    for (int d = 1; d <= 7; ++d)
        rows[d - 1] = rowHeight(heads ? headCellType(d) : dayCellType(d), height);
    const bool grid = gridVisible();
    QDate monday = mondayOfWeek(start);

    // The day cells of one week column, below its label.
    auto drawDays = [&](double x, double headWidth, double dayWidth, QDate day) {
        double y = y0 + labelHeight;
        for (int d = 1; d <= 7; ++d) {
            const double r = rows[d - 1];
            if (heads && !inFront)
                drawCell(painter, QRectF(x, y, headWidth, r), headCellType(d), dateText(day, QStringLiteral("ddd")),
                         isEven(day));
            const QRectF cell(x + headWidth, y, dayWidth, r);
            if (sameMonth(day, start))
                drawCell(painter, cell, dayCellType(d), dateText(day, QStringLiteral("dd")), isEven(day));
            else
                drawCellFrame(painter, cell, CALENDAR_CELL_TYPE_EMPTY, 0, isEven(day));
            day = day.addDays(1);
            y += r;
        }
    };

    if (!inFront) {
        const double headWidth = heads ? columnWidth(CALENDAR_CELL_TYPE_HEAD_WEEKDAY, weeks, width) : 0.0;
        const double dayWidth = columnWidth(CALENDAR_CELL_TYPE_WEEKDAY, weeks, width);
        double x = x0;
        for (int week = 0; week < weeks; ++week) {
            drawCell(painter, QRectF(x, y0, headWidth + dayWidth, labelHeight), CALENDAR_CELL_TYPE_WEEK_OF_YEAR,
                     weekLabel(monday), isEven(monday));
            drawDays(x, headWidth, dayWidth, monday);
            if (week < weeks - 1 && grid) {
                painter->setPen(gridPen());
                const int lineX = truncated(x + headWidth + dayWidth);
                painter->drawLine(QLine(lineX, rect.top(), lineX, rect.bottom()));
            }
            x += headWidth + dayWidth;
            monday = monday.addDays(7);
        }
        return;
    }

    const double frontWidth = columnWidth(CALENDAR_CELL_TYPE_HEAD_WEEKDAY, weeks, width);
    const double weekWidth = columnWidth(CALENDAR_CELL_TYPE_WEEKDAY, weeks, width);
    drawCellFrame(painter, QRectF(x0, y0, frontWidth, labelHeight), CALENDAR_CELL_TYPE_WEEK_OF_YEAR, 0,
                  isEven(monday));
    double y = y0 + labelHeight;
    for (int d = 1; d <= 7; ++d) {
        drawCell(painter, QRectF(x0, y, frontWidth, rows[d - 1]), headCellType(d), weekdayName(d, true), true);
        y += rows[d - 1];
    }
    double x = x0 + frontWidth;
    for (int week = 0; week < weeks; ++week) {
        drawCell(painter, QRectF(x, y0, weekWidth, labelHeight), CALENDAR_CELL_TYPE_WEEK_OF_YEAR, weekLabel(monday),
                 isEven(monday));
        drawDays(x, 0.0, weekWidth, monday);
        if (grid) {
            painter->setPen(gridPen());
            painter->drawLine(QLine(truncated(x), rect.top(), truncated(x), rect.bottom()));
        }
        x += weekWidth;
        monday = monday.addDays(7);
    }
}

QSize ETCalendariumRendererOneColumnPerWeek::preferredSize() const
{
    const int flags = renderFlags();
    const bool heads = (flags & CALENDAR_RENDER_DAYS_OF_WEEK) != 0;
    const double label = cellExtent(CALENDAR_CELL_TYPE_WEEK_OF_YEAR);
    if (flags & CALENDAR_RENDER_DAYS_OF_WEEK_ONLY_IN_FRONT) {
        return QSize(truncated(6 * label + cellExtent(CALENDAR_CELL_TYPE_HEAD_WEEKDAY)),
                     truncated(5 * naturalHeight(CALENDAR_CELL_TYPE_HEAD_WEEKDAY)
                               + naturalHeight(CALENDAR_CELL_TYPE_WEEK_OF_YEAR)
                               + naturalHeight(CALENDAR_CELL_TYPE_HEAD_SATURDAY)
                               + naturalHeight(CALENDAR_CELL_TYPE_HEAD_SUNDAY)));
    }
    double days = 6 * cellExtent(CALENDAR_CELL_TYPE_WEEKDAY);
    if (heads)
        days += 6 * cellExtent(CALENDAR_CELL_TYPE_HEAD_WEEKDAY);
    const double width = 6 * horizontalPaddings(CALENDAR_CELL_TYPE_WEEK_OF_YEAR) + std::max(days, 6 * label);
    const double height = naturalHeight(CALENDAR_CELL_TYPE_WEEK_OF_YEAR)
        + 5 * naturalHeight(heads ? CALENDAR_CELL_TYPE_HEAD_WEEKDAY : CALENDAR_CELL_TYPE_WEEKDAY)
        + naturalHeight(heads ? CALENDAR_CELL_TYPE_HEAD_SATURDAY : CALENDAR_CELL_TYPE_SATURDAY)
        + naturalHeight(heads ? CALENDAR_CELL_TYPE_HEAD_SUNDAY : CALENDAR_CELL_TYPE_SUNDAY);
    return QSize(truncated(width), truncated(height));
}
