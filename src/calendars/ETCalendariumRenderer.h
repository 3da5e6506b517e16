#pragma once

#include "ETCalendariumParameters.h"

#include <QDate>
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
    static QSizeF textSize(const QFont& font, const QString& text, QPaintDevice* device = nullptr);
    QSizeF textExtent(int cellType, const QStringList& texts) const;
    double naturalHeight(int cellType) const;
    QSizeF maxDayNameSize(bool shortForm, QPaintDevice* device = nullptr) const;
    double maxDayCellExtent() const;
    double maxHeadCellExtent() const;
    // The width part of textExtent of one text plus the type's left and right paddings.
    double paddedTextWidth(int cellType, const QString& text) const;
    // The width part of textExtent of several texts plus the paddings.
    double paddedTextWidth(int cellType, const QStringList& texts) const;

    // Drawing.
    void drawArea(QPainter* painter, const QRectF& rect);
    void drawCellFrame(QPainter* painter, const QRectF& rect, int cellType, int sides, bool even);
    void drawCellText(QPainter* painter, const QRectF& rect, int cellType, const QString& text,
                      Qt::Alignment alignment, bool even);
    void drawCell(QPainter* painter, const QRectF& rect, int cellType, const QString& text, bool even);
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
