#include "ETCalendariumRendererYear.h"

#include "ETEnumRegistryTypes.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int kYearMonths = 12;
constexpr int kYearSlots = 31;
constexpr double kYearPixelsToLength = 1.27;
} // namespace

ETCalendariumRendererYear::ETCalendariumRendererYear(ETPhotoFunCalendarium* area)
    : ETCalendariumRenderer(area)
{
}

double ETCalendariumRendererYear::numberTextWidth(QPaintDevice* device) const
{
    const ETCalendariumParameters p = parameters();
    int widest = 0;
    for (int type : {CALENDAR_CELL_TYPE_HEAD_WEEKDAY, CALENDAR_CELL_TYPE_HEAD_SATURDAY, CALENDAR_CELL_TYPE_HEAD_SUNDAY})
        widest = std::max(widest, truncated(textSize(p.cellFont(type), QStringLiteral("33"), device).width()));
    return widest;
}

void ETCalendariumRendererYear::render(QPainter* painter, const QRect& rect, uint flags, const QDate& date)
{
    Q_UNUSED(flags);
    const QRectF area(rect);
    const double columnWidth = area.width() / kYearMonths;
    const QDate start = firstOfMonth(startDate(date));
    for (int k = 0; k < kYearMonths; ++k)
        drawMonth(painter, QRectF(area.x() + k * columnWidth, area.y(), columnWidth, area.height()),
                  start.addMonths(k));
}

void ETCalendariumRendererYear::drawMonth(QPainter* painter, const QRectF& rect, const QDate& month)
{
    const ETCalendariumParameters p = parameters();
    QPaintDevice* device = painter->device();
    const bool swap = !p.extraInformation().isEmpty();
    const double numberWidth =
        numberTextWidth(device)
        + textSize(p.cellFont(swap ? CALENDAR_CELL_TYPE_HEAD_WEEKDAY : CALENDAR_CELL_TYPE_WEEKDAY),
                   QStringLiteral("BB"), device)
              .width();
    const double nameWidth = std::max(0.0, rect.width() - numberWidth);
    const QDate first = firstOfMonth(month);

    const double headerHeight =
        3 * textSize(p.cellFont(CALENDAR_CELL_TYPE_SPECIAL_DAY), QStringLiteral("ABC"), device).height();
    const QRectF header(rect.x(), rect.y(), rect.width(), headerHeight);
    drawCellFrame(painter, header, CALENDAR_CELL_TYPE_SPECIAL_DAY, 0, isEven(first));
    drawCellText(painter, header, CALENDAR_CELL_TYPE_SPECIAL_DAY, dateText(first, QStringLiteral("MMMM")),
                 Qt::Alignment(), isEven(first));

    const double slotHeight = std::max(0.0, (rect.height() - headerHeight) / kYearSlots);
    for (int i = 0; i < kYearSlots; ++i) {
        const QDate day = first.addDays(i);
        const bool even = isEven(day);
        const double y = rect.y() + headerHeight + i * slotHeight;
        const QRectF numberCell(rect.x(), y, numberWidth, slotHeight);
        const QRectF nameCell(rect.x() + numberWidth, y, nameWidth, slotHeight);
        if (!sameMonth(day, first)) {
            // Slots after the last day of a shorter month.
            drawCellFrame(painter, numberCell, CALENDAR_CELL_TYPE_EMPTY, 0, even);
            drawCellFrame(painter, nameCell, CALENDAR_CELL_TYPE_HEAD_EMPTY, 0, even);
            continue;
        }
        const QString number = QString::number(i + 1);
        const QString name = dateText(day, QStringLiteral("ddd"));
        drawCell(painter, numberCell, dayCellType(day),
                 QStringLiteral(" ") + (swap ? name : number) + QStringLiteral(" "), even);
        drawCellFrame(painter, nameCell, headCellType(day), 0, even);
        drawCellText(painter, nameCell, headCellType(day), QStringLiteral("  ") + (swap ? number : name),
                     Qt::Alignment(), even);
    }
}

QSize ETCalendariumRendererYear::preferredSize() const
{
    QImage image = measuringImage();
    const QSizeF names = maxDayNameSize(false, &image);
    const QSizeF ab = textSize(parameters().cellFont(CALENDAR_CELL_TYPE_HEAD_WEEKDAY), QStringLiteral("AB"), &image);
    const double p = numberTextWidth(&image);
    return QSize(truncated((names.width() + ab.width() + p) * 10 * kYearPixelsToLength),
                 truncated((names.height() + ab.height()) * 28 * kYearPixelsToLength));
}
