/*
 * Draws seeded pseudo-random numbers and does plane geometry: sorting sizes by aspect ratio,
 * turning points and rectangles about a centre, and converting units. The random functions share
 * the C library's generator and a fixed seed held in two atomics; the geometry functions keep no
 * state.
 */
#include "ETMath.h"

#include <QDateTime>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <unistd.h>

namespace {

std::atomic<bool> etMathHasFixedSeed{false};
std::atomic<unsigned> etMathFixedSeed{0};

} // namespace

void ETMath::setFixedSeed(unsigned seed)
{
    // The seed is stored before the flag, so a thread that sees the flag set also finds the seed.
    etMathFixedSeed.store(seed);
    etMathHasFixedSeed.store(true);
    std::srand(seed);
}

void ETMath::clearFixedSeed()
{
    etMathHasFixedSeed.store(false);
}

void ETMath::initRandomGenerator()
{
    if (etMathHasFixedSeed.load()) {
        std::srand(etMathFixedSeed.load());
        return;
    }
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const quint32 seconds = static_cast<quint32>(ms / 1000);
    const quint32 millis = static_cast<quint32>(ms % 1000);
    // The product wraps modulo 2^32, which does no harm to a seed. Mixing in the process id keeps
    // two processes started in the same millisecond apart.
    const quint32 seed = (seconds * 1000u + millis) ^ static_cast<quint32>(::getpid());
    std::srand(seed);
}

int ETMath::random(int a, int b)
{
    const int low = std::min(a, b);
    const int high = std::max(a, b);
    // Widened first, since high - low + 1 can exceed an int. Both ends can be drawn: random(3, 1)
    // gives 1, 2 or 3.
    const long long span = static_cast<long long>(high) - low + 1;
    return static_cast<int>(low + std::rand() % span);
}

QString ETMath::randomLetters(int n)
{
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKMNOPQRSTUVXYZ");
    QString letters;
    // 23 is the last index of the 24 letters (L and W are left out); change both together.
    for (int i = 0; i < n; ++i)
        letters += alphabet.at(random(0, 23));
    return letters;
}

int ETMath::orientation(const QSizeF& size)
{
    // The limits are strict: a ratio of exactly 2.0 is Landscape, 0.5 is Portrait and 0.95 is
    // Square.
    const double r = std::fabs(size.width() / size.height());
    if (r > 2.0)
        return LandscapeSlim;
    if (r < 0.5)
        return PortraitSlim;
    if (r < 0.95)
        return Portrait;
    if (r < 1.05)
        return Square;
    return Landscape;
}

QPointF ETMath::rotate(const QPointF& point, double angle, const QPointF& centre)
{
    const double a = angle * DegreeFactor;
    const double dx = point.x() - centre.x();
    const double dy = point.y() - centre.y();
    const double c = std::cos(a);
    const double s = std::sin(a);
    // With y pointing down, a positive angle turns clockwise on screen: (1, 0) about (0, 0) by 90
    // gives (0, 1).
    return QPointF(centre.x() + dx * c - dy * s, centre.y() + dx * s + dy * c);
}

QPoint ETMath::rotate(const QPoint& point, double angle, const QPoint& centre)
{
    const double a = angle * DegreeFactor;
    const double dx = point.x() - centre.x();
    const double dy = point.y() - centre.y();
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double x = centre.x() + dx * c - dy * s;
    const double y = centre.y() + dx * s + dy * c;
    // Cuts toward zero: (10, 0) about the origin by 45 is 7.07 each way and gives (7, 7).
    return QPoint(static_cast<int>(x), static_cast<int>(y));
}

QPolygon ETMath::rotate(const QPolygon& polygon, double angle, const QPoint& centre)
{
    QPolygon out;
    out.reserve(polygon.size());
    for (const QPoint& p : polygon)
        out << rotate(p, angle, centre);
    return out;
}

QRectF ETMath::rotateRect(const QRectF& rect, int angle)
{
    if (angle % 90 != 0) {
        qWarning().noquote() << QStringLiteral("Fehler ETMath::rotateRect( %1 ): Winkel ist ungültig").arg(angle);
        return rect;
    }
    double w = rect.width();
    double h = rect.height();
    // Only odd quarter turns swap the sides; -90 counts too, as -1 % 2 is -1. (0, 0, 10, 4) by 90
    // gives (3, -3, 4, 10).
    if ((angle / 90) % 2 != 0)
        std::swap(w, h);
    const double cx = rect.x() + rect.width() / 2.0;
    const double cy = rect.y() + rect.height() / 2.0;
    return QRectF(cx - w / 2.0, cy - h / 2.0, w, h);
}

QRect ETMath::rotateRect(const QRect& rect, int angle)
{
    if (angle % 90 != 0) {
        qWarning().noquote() << QStringLiteral("Fehler ETMath::rotateRect( %1 ): Winkel ist ungültig").arg(angle);
        return rect;
    }
    int w = rect.width();
    int h = rect.height();
    if ((angle / 90) % 2 != 0)
        std::swap(w, h);
    // QRect's right() is left + width - 1, so an 11 by 5 rectangle at the origin has its centre at
    // (5, 2) and turns by 90 into (3, -3, 5, 11).
    const int cx = (rect.left() + rect.right()) / 2;
    const int cy = (rect.top() + rect.bottom()) / 2;
    return QRect(cx - w / 2, cy - h / 2, w, h);
}

double ETMath::pointsToPixels(int points, int dpi)
{
    // 72.0 keeps the division from being done in whole numbers: 12 points at 96 dpi are 16 pixels.
    return points / 72.0 * dpi;
}

double ETMath::dpiToDotsPerMeter(double dpi)
{
    return dpi / 0.0254;
}
