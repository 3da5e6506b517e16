#include "ETCalendariumRendererOneDayPerRow.h"

#include "ETCalendariumConfig.h"
#include "ETEnumRegistryTypes.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr int kMostNoteColumns = 10;
constexpr double kNoteColumnPreferredWidth = 20.0;
} // namespace

ETCalendariumRendererOneDayPerRow::ETCalendariumRendererOneDayPerRow(ETPhotoFunCalendarium* area)
    : ETCalendariumRenderer(area)
{
}

QString ETCalendariumRendererOneDayPerRow::weekLabel(const QDate& day) const
{
    return tr("%1 %2", "flip 1 and 2 to write '1 KW' instead of 'KW 1' ")
        .arg(ETCalendariumConfig::instance()->weekLabel(), QString::number(day.weekNumber()));
}

double ETCalendariumRendererOneDayPerRow::cellExtent(int cellType) const
{
    const bool shortNames = (renderFlags() & CALENDAR_RENDER_DAYS_OF_WEEK_SHORT) != 0;
    double extent = dayOrHeadTextWidth(cellType, shortNames);
    if (cellType == CALENDAR_CELL_TYPE_HEAD_EMPTY)
        extent = 20.0;
    else if (cellType == CALENDAR_CELL_TYPE_WEEK_OF_YEAR)
        extent = weekLabelWidth(cellType);
    return extent + horizontalPaddings(cellType) + 1.0;
}

int ETCalendariumRendererOneDayPerRow::noteColumnCount() const
{
    bool ok = false;
    const int count = parameters().extraInformation().toInt(&ok);
    if (!ok || count < 0)
        return 0;
    return std::min(count, kMostNoteColumns);
}

double ETCalendariumRendererOneDayPerRow::columnWidth(int cellType) const
{
    const int flags = renderFlags();
    switch (cellType) {
    case CALENDAR_CELL_TYPE_WEEKDAY:
    case CALENDAR_CELL_TYPE_SATURDAY:
    case CALENDAR_CELL_TYPE_SUNDAY:
        return maxDayCellExtent();
    case CALENDAR_CELL_TYPE_HEAD_WEEKDAY:
    case CALENDAR_CELL_TYPE_HEAD_SATURDAY:
    case CALENDAR_CELL_TYPE_HEAD_SUNDAY:
        return (flags & CALENDAR_RENDER_DAYS_OF_WEEK) ? maxHeadCellExtent() : 0.0;
    case CALENDAR_CELL_TYPE_WEEK_OF_YEAR:
        return (flags & CALENDAR_RENDER_WEEK_OF_YEAR) ? cellExtent(CALENDAR_CELL_TYPE_WEEK_OF_YEAR) : 0.0;
    default:
        return 0.0;
    }
}

double ETCalendariumRendererOneDayPerRow::naturalRowHeight(int cellType) const
{
    if (cellType != CALENDAR_CELL_TYPE_WEEK_OF_YEAR)
        return naturalHeight(cellType);
    // The length a vertical week label needs.
    const ETCalendariumLayoutSchema layout = parameters().layoutSchema();
    return weekLabelWidth(cellType) + layout.cellPaddingTop(cellType) + layout.cellPaddingBottom(cellType);
}

double ETCalendariumRendererOneDayPerRow::rowHeight(int cellType, const QDate& day, double height) const
{
    const bool heads = (renderFlags() & CALENDAR_RENDER_DAYS_OF_WEEK) != 0;
    const DayCounts counts = dayCounts(day);
    double top = naturalRowHeight(CALENDAR_CELL_TYPE_EMPTY);
    double a = naturalRowHeight(heads ? CALENDAR_CELL_TYPE_HEAD_WEEKDAY : CALENDAR_CELL_TYPE_WEEKDAY);
    double s = naturalRowHeight(heads ? CALENDAR_CELL_TYPE_HEAD_SATURDAY : CALENDAR_CELL_TYPE_SATURDAY);
    double u = naturalRowHeight(heads ? CALENDAR_CELL_TYPE_HEAD_SUNDAY : CALENDAR_CELL_TYPE_SUNDAY);
    if (!(u * counts.sundays + s * counts.saturdays + a * counts.weekdays + top > 0.0))
        top = a = s = u = 1.0;
    const double f = distributionFactor(height, u * counts.sundays + s * counts.saturdays + a * counts.weekdays + top);
    switch (cellType) {
    case CALENDAR_CELL_TYPE_WEEKDAY:
    case CALENDAR_CELL_TYPE_HEAD_WEEKDAY:
        return truncated(a * f);
    case CALENDAR_CELL_TYPE_SATURDAY:
    case CALENDAR_CELL_TYPE_HEAD_SATURDAY:
        return truncated(s * f);
    case CALENDAR_CELL_TYPE_SUNDAY:
    case CALENDAR_CELL_TYPE_HEAD_SUNDAY:
        return truncated(u * f);
    case CALENDAR_CELL_TYPE_HEAD_EMPTY:
        // The top row takes what the day rows leave.
        return height - counts.weekdays * truncated(a * f) - counts.saturdays * truncated(s * f)
            - counts.sundays * truncated(u * f);
    default:
        return 0.0;
    }
}

void ETCalendariumRendererOneDayPerRow::render(QPainter* painter, const QRect& rect, uint flags, const QDate& date)
{
    Q_UNUSED(flags);
    const QRectF area(rect);
    const double width = area.width();
    const double height = area.height();
    const double x0 = area.x();
    const double y0 = area.y();
    const int renderBits = renderFlags();
    const QDate first = firstOfMonth(startDate(date));
    const int notes = noteColumnCount();
    const bool shortNames = (renderBits & CALENDAR_RENDER_DAYS_OF_WEEK_SHORT) != 0;

    double y = y0;
    const double topHeight = rowHeight(CALENDAR_CELL_TYPE_HEAD_EMPTY, first, height);
    drawCellFrame(painter, QRectF(x0, y0, width, topHeight), CALENDAR_CELL_TYPE_HEAD_EMPTY, 0, true);
    y += topHeight;

    const double weekWidth = columnWidth(CALENDAR_CELL_TYPE_WEEK_OF_YEAR);
    const double labelLength = naturalRowHeight(CALENDAR_CELL_TYPE_WEEK_OF_YEAR);
    double blockTop = y;
    const int days = first.daysInMonth();
    for (int i = 0; i < days; ++i) {
        const QDate day = first.addDays(i);
        const bool even = isEven(day);
        const int dayType = dayCellType(day);
        const int headType = headCellType(day);
        const double r = rowHeight(headType, day, height);
        const double dayWidth = columnWidth(dayType);
        if (i == 0 || day.dayOfWeek() == 1)
            blockTop = y;
        // The week block ends on a Sunday or on the last day; without a week
        // column there is nothing to draw it in.
        if ((day.dayOfWeek() == 7 || i == days - 1) && weekWidth > 0.0) {
            const QRectF block(x0, blockTop, weekWidth, y + r - blockTop);
            drawCellFrame(painter, block, CALENDAR_CELL_TYPE_WEEK_OF_YEAR, 0, even);
            painter->save();
            const QPointF centre = block.center();
            painter->translate(centre);
            painter->rotate(-90.0);
            painter->translate(-centre);
            QRectF turned(0, 0, block.height(), block.width());
            turned.moveCenter(centre);
            // The label reads from bottom to top, when it fits the block.
            if (labelLength < turned.width())
                drawCellText(painter, turned, CALENDAR_CELL_TYPE_WEEK_OF_YEAR, weekLabel(day), Qt::Alignment(), even);
            painter->restore();
        }
        double x = x0 + weekWidth;
        drawCell(painter, QRectF(x, y, dayWidth, r), dayType, QStringLiteral(" %1 ").arg(i + 1), even);
        x += dayWidth;
        if (renderBits & CALENDAR_RENDER_DAYS_OF_WEEK) {
            const double nameWidth = columnWidth(headType);
            const QRectF nameCell(x, y, nameWidth, r);
            drawCellFrame(painter, nameCell, headType, 0, even);
            drawCellText(painter, nameCell, headType, weekdayName(day.dayOfWeek(), shortNames),
                         Qt::AlignLeft | Qt::AlignVCenter, even);
            x += nameWidth;
        }
        if (notes > 0) {
            const double noteWidth = (rect.right() - x) / notes;
            for (int k = 0; k < notes; ++k)
                drawCellFrame(painter, QRectF(x + k * noteWidth, y, noteWidth, r), dayType, 0, even);
        }
        y += r;
    }
}

QSize ETCalendariumRendererOneDayPerRow::preferredSize() const
{
    const int flags = renderFlags();
    const bool heads = (flags & CALENDAR_RENDER_DAYS_OF_WEEK) != 0;
    // A month of 31 days with 22 weekdays.
    const double a = naturalRowHeight(heads ? CALENDAR_CELL_TYPE_HEAD_WEEKDAY : CALENDAR_CELL_TYPE_WEEKDAY);
    const double s = naturalRowHeight(heads ? CALENDAR_CELL_TYPE_HEAD_SATURDAY : CALENDAR_CELL_TYPE_SATURDAY);
    const double u = naturalRowHeight(heads ? CALENDAR_CELL_TYPE_HEAD_SUNDAY : CALENDAR_CELL_TYPE_SUNDAY);
    const int height = truncated(22 * a + 5 * s + 4 * u + naturalRowHeight(CALENDAR_CELL_TYPE_HEAD_EMPTY));
    int width = truncated(maxDayCellExtent());
    if (heads)
        width += truncated(maxHeadCellExtent());
    if (flags & CALENDAR_RENDER_WEEK_OF_YEAR)
        width += truncated(cellExtent(CALENDAR_CELL_TYPE_WEEK_OF_YEAR));
    width += truncated(noteColumnCount() * kNoteColumnPreferredWidth);
    return QSize(width, height);
}
