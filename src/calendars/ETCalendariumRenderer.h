#pragma once

#include "ETCalendariumParameters.h"

#include <QDate>
#include <QImage>
#include <QObject>
#include <QPen>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QStringList>

class ETPhotoFunCalendarium;
class QPaintDevice;
class QPainter;

// The painter of one calendar area's grid. Every caller draws through
// paint() with a rectangle, flags and a date, an invalid date standing for
// the month of the area's page. The concrete layouts cut the rectangle into
// cells; the cell rules (frames, texts, colours, fonts, paddings) live here.
// Nothing is cached: every query reads a fresh copy of the area's parameters.
// Cell rectangles are floating-point rectangles in the units of the given
// rectangle; every conversion of a length to an integer truncates.
class ETCalendariumRenderer : public QObject
{
    Q_OBJECT

public:
    // The area owns the renderer.
    explicit ETCalendariumRenderer(ETPhotoFunCalendarium* area);
    ~ETCalendariumRenderer() override;

    // Draws the area's backdrop and then the grid. The scale is not used;
    // the flags are handed to render() unchanged.
    void paint(QPainter* painter, const QRect& rect, double scale, uint flags, const QDate& date);

    // Draws the grid of the month (or year) of the date into the rectangle.
    virtual void render(QPainter* painter, const QRect& rect, uint flags, const QDate& date) = 0;
    // The size in tenths of a millimetre at which the texts fit their cells.
    virtual QSize preferredSize() const;
    // The natural extent of a cell of the type along the direction in which
    // the layout distributes its cells.
    virtual double cellExtent(int cellType) const;

    ETPhotoFunCalendarium* area() const { return myArea; }

protected:
    // Parameters and dates.
    ETCalendariumParameters parameters() const;
    int renderFlags() const;
    bool gridShown() const;
    QColor gridColor() const;
    // Whether the grid should be drawn at all: shown, with a visible colour.
    bool gridVisible() const;
    QDate startDate(const QDate& date) const;
    QDate calendarFirstMonth(const QDate& date) const;
    QDate calendarLastMonth(const QDate& date) const;
    int weekRowCount(const QDate& date) const;
    static QDate mondayOfWeek(const QDate& date);
    // Whether the ISO week number of the day is even.
    static bool isEven(const QDate& date);
    // The first day of the date's month.
    static QDate firstOfMonth(const QDate& date);
    // Whether the day lies in the month (and year) of the other date.
    static bool sameMonth(const QDate& day, const QDate& month);
    // The Mondays to Fridays, Saturdays and Sundays of the date's month.
    struct DayCounts
    {
        int weekdays = 0;
        int saturdays = 0;
        int sundays = 0;
    };
    static DayCounts dayCounts(const QDate& date);

    // Cell types by weekday (1 Monday ... 7 Sunday) or date.
    static int headCellType(int dayOfWeek);
    static int headCellType(const QDate& date);
    static int dayCellType(int dayOfWeek);
    static int dayCellType(const QDate& date);

    // Texts.
    QString weekdayName(int dayOfWeek, bool shortForm) const;
    QStringList weekdayNames(bool shortForm) const;
    QString dateText(const QDate& date, const QString& format) const;
    QString title(const QDate& date) const;
    static QString yearText(int year, int flags);

    // Measuring.
    // A 1 x 1 picture of 200 dots per inch, the device texts are measured on.
    static QImage measuringImage();
    static QSizeF textSize(const QFont& font, const QString& text, QPaintDevice* device = nullptr);
    QSizeF textExtent(int cellType, const QStringList& texts) const;
    double naturalHeight(int cellType) const;
    QSizeF maxDayNameSize(bool shortForm, QPaintDevice* device = nullptr) const;
    double maxDayCellExtent() const;
    double maxHeadCellExtent() const;
    // The width (textExtent) of one text in the cell type's font.
    double textWidth(int cellType, const QString& text) const;
    // The left plus the right padding of the cell type.
    double horizontalPaddings(int cellType) const;
    // The natural text width of the day and head cells of the grids: "22" for
    // days (2, 3, 4), the largest name of Monday to Friday (9), the Saturday
    // (10) or the Sunday name (11), short or long; 0 for other types.
    double dayOrHeadTextWidth(int cellType, bool shortNames) const;

    // The size of a cell of the type holding one text: its width and the
    // font height, as lengths, plus the paddings.
    QSize singleCellSize(int cellType, const QString& text) const;

    // Drawing.
    void drawArea(QPainter* painter, const QRectF& rect);
    void drawCellFrame(QPainter* painter, const QRectF& rect, int cellType, int sides, bool even);
    void drawCellText(QPainter* painter, const QRectF& rect, int cellType, const QString& text,
                      Qt::Alignment alignment, bool even);
    void drawCell(QPainter* painter, const QRectF& rect, int cellType, const QString& text, bool even);
    // Width of a column of the week grids whose head (or day) cell type is
    // given, with weeksSideBySide weeks of seven columns across the width:
    // the natural widths are the head types' with weekday heads, else the
    // day types'; the Sunday columns share what the truncation leaves.
    double weekGridColumnWidth(int headType, int weeksSideBySide, double width) const;
    // Height of the title (1), head (9) or week (2) row of a week grid with
    // that many week rows: without heads the week rows share what the title
    // leaves, with heads the head row takes what the week rows leave.
    double weekGridRowHeight(int cellType, int rows, double height) const;
    // Draws a week grid: the title row, the weekday heads, then the rows of
    // weeksSideBySide weeks each from the Monday of the week of start (days
    // of other months as empty cells), and the grid lines.
    void renderWeekRows(QPainter* painter, const QRect& rect, const QDate& start, int weeksSideBySide, int rows);
    // The width of the week label ("KW 55") in the cell type's font.
    double weekLabelWidth(int cellType) const;
    // A grid line pen: the grid colour, width 1.0, solid, square cap, bevel join.
    QPen gridPen() const;

    // The factor that distributes a length over natural extents summing to
    // sum; 0 when the sum or the length is not a usable number, so that the
    // caller falls back to equal parts.
    static double distributionFactor(double length, double sum);
    // A length as an integer, truncated toward zero; 0 for NaN or infinity.
    static int truncated(double length);

private:
    ETPhotoFunCalendarium* myArea;
};
