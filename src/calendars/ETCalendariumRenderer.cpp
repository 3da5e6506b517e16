/*
 * Supplies the drawing frame and the shared tools of the calendar layouts. paint() guards the
 * painter state, draws the backdrop and then hands over to the layout's render(), which can
 * resolve its month with the date helpers, size its cells with the measuring helpers and draw them
 * with drawCell(). Texts are measured as 200-dpi pixels and mostly turned into tenths of a
 * millimetre, the unit the paddings are added in; textSize() and maxDayNameSize() stay in device
 * pixels. Without an area, default parameters and the current month apply.
 */
#include "ETCalendariumRenderer.h"

#include "ETApplicationConfig.h"
#include "ETCalendariumConfig.h"
#include "ETEnumRegistryTypes.h"
#include "ETPhotoFunCalendarium.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Text sizes become lengths in tenths of a millimetre: pixels of a 200-dpi
// drawing times 25.4 * 10 / 200.
constexpr double kPixelsToTenthMillimetres = 25.4 * 10.0 / 200.0;
// Has to agree with the 200 in the factor above and with the resolution cellFont() computes its
// pixel sizes for; one pixel is then 1.27 tenths of a millimetre.
constexpr int kMeasuringDpi = 200;

// An invalid QColor still reports full alpha, so testing the alpha alone would let unset colours
// through.
bool calendarColourShows(const QColor& colour)
{
    return colour.isValid() && colour.alpha() != 0;
}

// A 1 x 1 picture of 200 dots per inch, the device texts are measured on.
QImage calendarMeasuringImage()
{
    QImage image(1, 1, QImage::Format_Mono);
    const int dotsPerMetre = static_cast<int>(kMeasuringDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

} // namespace

// No QObject parent is passed, so Qt's object tree does not delete the renderer; that is left to
// its owner.
ETCalendariumRenderer::ETCalendariumRenderer(ETPhotoFunCalendarium* area)
    : QObject(nullptr), myArea(area)
{
}

ETCalendariumRenderer::~ETCalendariumRenderer() = default;

void ETCalendariumRenderer::paint(QPainter* painter, const QRect& rect, double scale, uint flags, const QDate& date)
{
    Q_UNUSED(scale);
    if (!painter)
        return;
    // QRect::right() is left + width - 1, hence the + 1: a rectangle at 10 with width 100 ends at
    // 109 and becomes 100 wide again.
    const QRectF area(rect.left(), rect.top(), rect.right() - rect.left() + 1, rect.bottom() - rect.top() + 1);
    // Pens, brushes and fonts set by the backdrop, the layout and the cell helpers are undone by
    // the restore() below; the helpers themselves leave them changed.
    painter->save();
    drawArea(painter, area);
    render(painter, rect, flags, date);
    painter->restore();
}

// Fallback for layouts that do not measure their texts: 40 by 30 millimetres.
QSize ETCalendariumRenderer::preferredSize() const
{
    return QSize(400, 300);
}

// The same extent for every type makes a proportional distribution come out as equal parts.
double ETCalendariumRenderer::cellExtent(int cellType) const
{
    Q_UNUSED(cellType);
    return 1.0;
}

// ---------------------------------------------------------------------------
// Parameters and dates

ETCalendariumParameters ETCalendariumRenderer::parameters() const
{
    // Returns a copy. A method that needs a reference to one of its schemas must keep the copy in
    // a local variable first, or the reference dangles after the statement.
    return myArea ? myArea->parameters() : ETCalendariumParameters();
}

int ETCalendariumRenderer::renderFlags() const
{
    return parameters().layoutSchema().renderFlags();
}

bool ETCalendariumRenderer::gridShown() const
{
    return parameters().layoutSchema().gridShown();
}

QColor ETCalendariumRenderer::gridColor() const
{
    return parameters().colorSchema().gridColor();
}

bool ETCalendariumRenderer::gridVisible() const
{
    return gridShown() && calendarColourShows(gridColor());
}

// A valid date is only shifted and keeps its day, shortened where the target month is too short:
// 31 January plus one month is the last of February. The month taken from the page or from today
// is moved to its first day instead, so 15 March with offset -1 gives 1 February.
QDate ETCalendariumRenderer::startDate(const QDate& date) const
{
    const int offset = parameters().offsetMonth();
    if (date.isValid())
        return date.addMonths(offset);
    QDate month = myArea ? myArea->pageMonth() : QDate();
    // An area without a page (or whose page has no month) shows the current month.
    if (!month.isValid())
        month = QDate::currentDate();
    month = month.addMonths(offset);
    return QDate(month.year(), month.month(), 1);
}

// Like startDate(), but an invalid date stands for the start of the whole calendar instead of the
// page's month. If the area knows no start, the page's month is used after all.
QDate ETCalendariumRenderer::calendarFirstMonth(const QDate& date) const
{
    const int offset = parameters().offsetMonth();
    if (date.isValid())
        return date.addMonths(offset);
    const QDate first = myArea ? myArea->calendarStartDate() : QDate();
    if (!first.isValid())
        return startDate(date);
    const QDate month = first.addMonths(offset);
    return QDate(month.year(), month.month(), 1);
}

// For a given date the result is the day before the same day one month later, so it is a month's
// end only when the shifted date is a first: 1 March gives 31 March, 15 March gives 14 April. The
// calendar's own end date is shifted by the offset and keeps its day where the target month has
// it.
QDate ETCalendariumRenderer::calendarLastMonth(const QDate& date) const
{
    if (date.isValid())
        return startDate(date).addMonths(1).addDays(-1);
    const QDate last = myArea ? myArea->calendarEndDate() : QDate();
    if (!last.isValid()) {
        const QDate start = startDate(date);
        return start.addMonths(1).addDays(-1);
    }
    return last.addMonths(parameters().offsetMonth());
}

// Six rows hold any month, so that is the answer unless empty weeks are to be left out. Then the
// count is the number of Monday-based weeks the month touches, that is (firstDay - 1 + days) / 7
// rounded up.
int ETCalendariumRenderer::weekRowCount(const QDate& date) const
{
    if (!date.isValid() || (renderFlags() & CALENDAR_RENDER_NO_EMPTY_WEEKS) == 0)
        return 6;
    const int days = date.daysInMonth();
    const int firstDay = QDate(date.year(), date.month(), 1).dayOfWeek();
    switch (days) {
    case 28:
        // 28 days fill exactly four weeks when they start on a Monday; any other start spills into
        // a fifth.
        return firstDay == 1 ? 4 : 5;
    case 29:
        // 29 days need more than four weeks, and even a Sunday start takes up only 6 + 29 = 35
        // places.
        return 5;
    case 30:
        // A Sunday start takes 6 + 30 = 36 places, one more than five rows hold.
        return firstDay == 7 ? 6 : 5;
    default:
        // Months of 31 days: from a Saturday 5 + 31 = 36 places are needed, from a Friday just 35.
        return (firstDay == 6 || firstDay == 7) ? 6 : 5;
    }
}

// A Thursday, day 4, goes back three days; a Monday stays where it is.
QDate ETCalendariumRenderer::mondayOfWeek(const QDate& date)
{
    return date.addDays(-(date.dayOfWeek() - 1));
}

// ISO weeks run across the turn of the year, so 31 December 2024 is in week 1 and odd. After a
// year with 53 weeks, weeks 53 and 1 follow each other and are both odd.
bool ETCalendariumRenderer::isEven(const QDate& date)
{
    return date.weekNumber() % 2 == 0;
}

// ---------------------------------------------------------------------------
// Cell types

namespace {
// Lets callers count on past Sunday: 8 becomes 1, 13 becomes 6 and 14 becomes 7. Values below 1
// are returned unchanged and end up as plain weekdays in the cell type functions.
int calendarWeekday(int dayOfWeek)
{
    if (dayOfWeek > 7)
        dayOfWeek = (dayOfWeek - 1) % 7 + 1;
    return dayOfWeek;
}
} // namespace

int ETCalendariumRenderer::headCellType(int dayOfWeek)
{
    switch (calendarWeekday(dayOfWeek)) {
    case 6:
        return CALENDAR_CELL_TYPE_HEAD_SATURDAY;
    case 7:
        return CALENDAR_CELL_TYPE_HEAD_SUNDAY;
    default:
        return CALENDAR_CELL_TYPE_HEAD_WEEKDAY;
    }
}

int ETCalendariumRenderer::headCellType(const QDate& date)
{
    return headCellType(date.dayOfWeek());
}

// Must treat the weekdays as headCellType() does, so that a column's head and its days belong to
// the same kind of day.
int ETCalendariumRenderer::dayCellType(int dayOfWeek)
{
    switch (calendarWeekday(dayOfWeek)) {
    case 6:
        return CALENDAR_CELL_TYPE_SATURDAY;
    case 7:
        return CALENDAR_CELL_TYPE_SUNDAY;
    default:
        return CALENDAR_CELL_TYPE_WEEKDAY;
    }
}

int ETCalendariumRenderer::dayCellType(const QDate& date)
{
    return dayCellType(date.dayOfWeek());
}

// ---------------------------------------------------------------------------
// Texts

QString ETCalendariumRenderer::weekdayName(int dayOfWeek, bool shortForm) const
{
    // The names come from the calendar configuration, not from the locale. The day number is
    // passed on without the wrapping that the cell type functions apply.
    ETCalendariumConfig* config = ETCalendariumConfig::instance();
    return shortForm ? config->shortDayName(dayOfWeek) : config->dayName(dayOfWeek);
}

// Stops at Friday because Saturday and Sunday have cell types of their own, while textExtent()
// measures a whole list in the font of one type.
QStringList ETCalendariumRenderer::weekdayNames(bool shortForm) const
{
    QStringList names;
    for (int day = 1; day <= 5; ++day)
        names.append(weekdayName(day, shortForm));
    return names;
}

// Only a format that consists of exactly one of these name codes uses the configured names. A
// mixed format such as "d. MMMM" goes to the locale as a whole and gets the locale's month name.
QString ETCalendariumRenderer::dateText(const QDate& date, const QString& format) const
{
    ETCalendariumConfig* config = ETCalendariumConfig::instance();
    if (format == QLatin1String("ddd"))
        return config->shortDayName(date.dayOfWeek());
    if (format == QLatin1String("dddd"))
        return config->dayName(date.dayOfWeek());
    if (format == QLatin1String("MMM"))
        return config->shortMonthName(date.month());
    if (format == QLatin1String("MMMM"))
        return config->monthName(date.month());
    return ETApplicationConfig::instance()->locale().toString(date, format);
}

QString ETCalendariumRenderer::title(const QDate& date) const
{
    // A valid date is shown as it is, without the offset month, so callers pass one that is
    // already shifted; startDate() adds the offset only for the invalid date.
    const QDate shown = date.isValid() ? date : startDate(date);
    const int flags = renderFlags();
    ETCalendariumConfig* config = ETCalendariumConfig::instance();
    QString monthText;
    // The bits under 0x70 choose the form of the month, those under 3 the form of the year.
    // Unmatched month bits give the full name, unmatched year bits an empty year.
    switch (flags & 0x70) {
    case CALENDAR_RENDER_MONTH_NUMBER:
        monthText = QString::number(shown.month());
        break;
    case CALENDAR_RENDER_MONTH_SHORT:
        monthText = config->shortMonthName(shown.month());
        break;
    default:
        monthText = config->monthName(shown.month());
        break;
    }
    QString yearPart;
    switch (flags & 3) {
    case CALENDAR_RENDER_YEAR_LONG:
        yearPart = QString::number(shown.year());
        break;
    case CALENDAR_RENDER_YEAR_SHORT:
        yearPart = yearText(shown.year(), CALENDAR_RENDER_YEAR_SHORT);
        break;
    default:
        break;
    }
    // Both texts go into one arg() call, so a percent sign in a month name is not mistaken for a
    // placeholder. The pattern is translatable because the order of month and year depends on the
    // language.
    return tr("%1 %2", "%1 = Monat, %2 = Jahr. Englische Version wahrscheinlich: '%2 %1'").arg(monthText, yearPart);
}

QString ETCalendariumRenderer::yearText(int year, int flags)
{
    if ((flags & 3) == CALENDAR_RENDER_YEAR_LONG)
        return QString::number(year);
    // In C++ the remainder of a negative year is negative, so 100 is added and the remainder taken
    // again: -5 gives 95. The padding to two digits turns 2007 into '07.
    const int shortYear = ((year % 100) + 100) % 100;
    return QStringLiteral("'%1").arg(shortYear, 2, 10, QLatin1Char('0'));
}

// ---------------------------------------------------------------------------
// Measuring

QSizeF ETCalendariumRenderer::textSize(const QFont& font, const QString& text, QPaintDevice* device)
{
    // An empty text has no height either, whereas a font would report a full line for it.
    if (text.isEmpty())
        return QSizeF(0, 0);
    if (device)
        return QFontMetricsF(font, device).size(0, text);
    // The picture must stay alive while the metrics are used, hence the local variable.
    QImage image = calendarMeasuringImage();
    return QFontMetricsF(font, &image).size(0, text);
}

// The width is that of the widest text, the height that of one line, even for an empty list. A
// widest text of 100 pixels gives 127 tenths of a millimetre.
QSizeF ETCalendariumRenderer::textExtent(int cellType, const QStringList& texts) const
{
    const QFontMetrics metrics = parameters().cellFontMetrics(cellType);
    int width = 0;
    for (const QString& text : texts)
        width = std::max(width, metrics.horizontalAdvance(text));
    return QSizeF(width * kPixelsToTenthMillimetres, metrics.height() * kPixelsToTenthMillimetres);
}

double ETCalendariumRenderer::naturalHeight(int cellType) const
{
    // Kept in a variable because the layout reference below points into it.
    const ETCalendariumParameters p = parameters();
    const ETCalendariumLayoutSchema& layout = p.layoutSchema();
    return p.cellFontMetrics(cellType).height() * kPixelsToTenthMillimetres + layout.cellPaddingTop(cellType)
        + layout.cellPaddingBottom(cellType);
}

// Each name is measured in the font of its own day type, as Saturday and Sunday may use other
// fonts. Width and height are maximised separately and can stem from different days.
QSizeF ETCalendariumRenderer::maxDayNameSize(bool shortForm, QPaintDevice* device) const
{
    const ETCalendariumParameters p = parameters();
    QSizeF largest(0, 0);
    for (int day = 1; day <= 7; ++day) {
        const QSizeF size = textSize(p.cellFont(dayCellType(day)), weekdayName(day, shortForm), device);
        largest.setWidth(std::max(largest.width(), size.width()));
        largest.setHeight(std::max(largest.height(), size.height()));
    }
    return largest;
}

// The largest of the three kinds, so that a cell of this extent suits every day, whatever weekday
// it falls on.
double ETCalendariumRenderer::maxDayCellExtent() const
{
    return std::max({cellExtent(CALENDAR_CELL_TYPE_WEEKDAY), cellExtent(CALENDAR_CELL_TYPE_SATURDAY),
                     cellExtent(CALENDAR_CELL_TYPE_SUNDAY)});
}

double ETCalendariumRenderer::maxHeadCellExtent() const
{
    return std::max({cellExtent(CALENDAR_CELL_TYPE_HEAD_WEEKDAY), cellExtent(CALENDAR_CELL_TYPE_HEAD_SATURDAY),
                     cellExtent(CALENDAR_CELL_TYPE_HEAD_SUNDAY)});
}

double ETCalendariumRenderer::paddedTextWidth(int cellType, const QString& text) const
{
    return paddedTextWidth(cellType, QStringList{text});
}

double ETCalendariumRenderer::paddedTextWidth(int cellType, const QStringList& texts) const
{
    // A real copy, not a reference: parameters() returns a temporary that is gone after this line.
    const ETCalendariumLayoutSchema layout = parameters().layoutSchema();
    return textExtent(cellType, texts).width() + layout.cellPaddingLeft(cellType) + layout.cellPaddingRight(cellType);
}

// ---------------------------------------------------------------------------
// Drawing

void ETCalendariumRenderer::drawArea(QPainter* painter, const QRectF& rect)
{
    const ETCalendariumParameters p = parameters();
    const QColor background = p.colorSchema().backgroundColor();
    // Without a visible background the outline is not drawn either.
    if (!calendarColourShows(background))
        return;
    const QColor outline = p.colorSchema().outlineColor();
    painter->setPen(QPen(outline, 1.0));
    painter->setBrush(QBrush(background, Qt::SolidPattern));
    // A pen of width 1 covers one pixel more than the shape's width, so the shape is made one
    // smaller: 100 becomes 99 and the outline stays inside the rectangle.
    const QRectF shape(rect.x(), rect.y(), truncated(rect.width() - 1), truncated(rect.height() - 1));
    if (p.layoutSchema().areaShape() == CALENDAR_AREA_CIRCLE) {
        if (calendarColourShows(outline))
            painter->drawEllipse(shape);
        return;
    }
    // A fully transparent outline leaves a plain fill; with a valid one, drawRect() fills and
    // outlines in a single call.
    if (outline.alpha() == 0)
        painter->fillRect(shape, background);
    else if (outline.isValid())
        painter->drawRect(shape);
}

void ETCalendariumRenderer::drawCellFrame(QPainter* painter, const QRectF& rect, int cellType, int sides, bool even)
{
    const ETCalendariumParameters p = parameters();
    if (p.hasBackground(cellType, even)) {
        // Smoothing is off for the fill only, since blended edges would show as seams between
        // neighbouring cells at fractional positions.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->fillRect(rect, p.colorSchema().backgroundColor(cellType, even));
        painter->restore();
    }
    // Explicit sides do not force a frame: if the layout gives this type no border, nothing is
    // drawn whatever the caller passes.
    if (!p.drawsBorder(cellType, even))
        return;
    // 0 stands for "as the layout says", not for "no sides".
    if (sides == 0)
        sides = p.layoutSchema().cellBorderType(cellType);
    // A border size of 0 is the one-pixel cosmetic pen.
    painter->setPen(QPen(p.colorSchema().borderColor(cellType, even), p.layoutSchema().cellBorderSize(cellType)));
    const double x = rect.x();
    const double y = rect.y();
    const double w = rect.width();
    const double h = rect.height();
    // The sum x + w is truncated, not its parts, so a cell's right line falls on the left line of
    // a neighbour starting there. With x and w both 33.6, that is 67, where truncating each part
    // would give 66.
    if (sides & CALENDAR_BORDER_LEFT)
        painter->drawLine(QLine(truncated(x), truncated(y), truncated(x), truncated(y + h)));
    if (sides & CALENDAR_BORDER_RIGHT)
        painter->drawLine(QLine(truncated(x + w), truncated(y), truncated(x + w), truncated(y + h)));
    if (sides & CALENDAR_BORDER_TOP)
        painter->drawLine(QLine(truncated(x), truncated(y), truncated(x + w), truncated(y)));
    if (sides & CALENDAR_BORDER_BOTTOM)
        painter->drawLine(QLine(truncated(x), truncated(y + h), truncated(x + w), truncated(y + h)));
}

void ETCalendariumRenderer::drawCellText(QPainter* painter, const QRectF& rect, int cellType, const QString& text,
                                         Qt::Alignment alignment, bool even)
{
    const ETCalendariumParameters p = parameters();
    const QColor colour = p.colorSchema().textColor(cellType, even);
    if (!calendarColourShows(colour))
        return;
    const ETCalendariumLayoutSchema& layout = p.layoutSchema();
    painter->setFont(p.cellFont(cellType));
    painter->setPen(QPen(colour, 1.0));
    const double left = layout.cellPaddingLeft(cellType);
    const double top = layout.cellPaddingTop(cellType);
    // The paddings shrink the rectangle on all four sides; a width of 100 with 5 left and 5 right
    // leaves 90 for the text.
    const QRectF textRect(rect.x() + left, rect.y() + top, rect.width() - left - layout.cellPaddingRight(cellType),
                          rect.height() - top - layout.cellPaddingBottom(cellType));
    // An empty alignment means that the caller leaves the choice to the layout.
    if (alignment == Qt::Alignment())
        alignment = layout.cellTextAlignment(cellType);
    painter->drawText(textRect, static_cast<int>(alignment), text);
}

void ETCalendariumRenderer::drawCell(QPainter* painter, const QRectF& rect, int cellType, const QString& text,
                                     bool even)
{
    // The frame comes first, as its background fill would otherwise cover the text.
    drawCellFrame(painter, rect, cellType, 0, even);
    drawCellText(painter, rect, cellType, text, Qt::Alignment(), even);
}

QPen ETCalendariumRenderer::gridPen() const
{
    // Square caps lengthen a line by half its width at both ends, which closes the corners where
    // grid lines meet.
    return QPen(QBrush(gridColor()), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Multiplying each natural extent by the factor fills the length: extents 1, 1, 1 and 2 in 500
// give a factor of 100 and cells of 100, 100, 100 and 200.
double ETCalendariumRenderer::distributionFactor(double length, double sum)
{
    if (!std::isfinite(length) || !std::isfinite(sum) || sum <= 0.0)
        return 0.0;
    const double factor = length / sum;
    // A tiny sum can push the quotient beyond the range of a double; that also counts as unusable.
    return std::isfinite(factor) ? factor : 0.0;
}

int ETCalendariumRenderer::truncated(double length)
{
    if (!std::isfinite(length))
        return 0;
    // Converting a double outside the range of int is undefined behaviour in C++, so both ends are
    // clamped before the cast.
    if (length >= 2147483647.0)
        return 2147483647;
    // Written as a subtraction because 2147483648 itself does not fit an int. Within the range the
    // cast cuts toward zero, so -1.7 becomes -1.
    if (length <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(length);
}
