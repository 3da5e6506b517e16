#include "ETCalendariumRendererYearOnly.h"

#include "ETEnumRegistryTypes.h"

#include <algorithm>

ETCalendariumRendererYearOnly::ETCalendariumRendererYearOnly(ETPhotoFunCalendarium* area)
    : ETCalendariumRenderer(area)
{
}

QString ETCalendariumRendererYearOnly::yearText(const QDate& date) const
{
    const int flags = renderFlags();
    int firstYear = date.year();
    int lastYear = date.year();
    if (!date.isValid()) {
        firstYear = calendarFirstMonth(date).year();
        lastYear = calendarLastMonth(date).year();
    }
    const int year = date.isValid() ? date.year() : startDate(date).year();
    QString text = (flags & CALENDAR_RENDER_YEAR_SCHOOL) ? tr("Schuljahr ") : QString();
    if (flags & CALENDAR_RENDER_ALL_YEARS) {
        QString separator = parameters().extraInformation();
        if (separator.isEmpty())
            separator = QStringLiteral("/");
        for (int y = firstYear; y <= lastYear; ++y) {
            if (y != firstYear)
                text += separator;
            text += ETCalendariumRenderer::yearText(y, flags);
        }
    } else {
        text += ETCalendariumRenderer::yearText(std::max(firstYear, year), flags);
    }
    return text;
}

void ETCalendariumRendererYearOnly::render(QPainter* painter, const QRect& rect, uint flags, const QDate& date)
{
    Q_UNUSED(flags);
    drawCell(painter, QRectF(rect), CALENDAR_CELL_TYPE_YEAR, yearText(date), true);
}

QSize ETCalendariumRendererYearOnly::preferredSize() const
{
    return singleCellSize(CALENDAR_CELL_TYPE_YEAR, yearText(QDate()));
}
