#pragma once

#include <QPoint>
#include <QPointF>
#include <QPolygon>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cmath>

// Small numeric helpers shared by the model, the canvas, templates and
// rendering. Areas turn about their centre with these functions, so every
// part that draws, hit-tests or exports a rotated area uses the same
// formulas and the same truncation.
class ETMath
{
public:
    virtual ~ETMath() = default;

    enum Orientation { Portrait = 1, Landscape = 2, Square = 4, PortraitSlim = 8, LandscapeSlim = 16 };

    // Degrees to radians with the factor the stored layouts were made with
    // (pi written as 3.1415926535, divided by 180).
    static constexpr double DegreeFactor = 0.017453292519444445;

    // Seeds the draws of random() from the clock and the process id, or
    // with the fixed seed while one is set.
    static void initRandomGenerator();
    // Repeatable draws (tests): sets the seed that initRandomGenerator()
    // uses from now on and seeds with it at once; clearFixedSeed() goes back
    // to the clock.
    static void setFixedSeed(unsigned seed);
    static void clearFixedSeed();
    static int random(int a, int b);
    static QString randomLetters(int n);

    static int orientation(const QSizeF& size);

    static QPointF rotate(const QPointF& point, double angle, const QPointF& centre);
    static QPoint rotate(const QPoint& point, double angle, const QPoint& centre);
    static QPolygon rotate(const QPolygon& polygon, double angle, const QPoint& centre);

    static QRectF rotateRect(const QRectF& rect, int angle);
    static QRect rotateRect(const QRect& rect, int angle);

    static double pointsToPixels(int points, int dpi);
    static double dpiToDotsPerMeter(double dpi);
};

// A coordinate of a turned or scaled area as the stored layouts count it:
// cut toward zero, not rounded.
inline int truncated(double value)
{
    return static_cast<int>(value);
}

// A value rounded to the nearest whole unit with halves going upward
// (-2.5 gives -2, 2.5 gives 3), as the stored layouts and the editor's mouse
// offsets count; qRound would take negative halves away from zero.
inline int roundedHalfUp(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}
