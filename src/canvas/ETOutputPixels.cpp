/*
 * Limits picture sizes by the painter's device: maximumSide sets the limit, exceeds tests both
 * sides against it, and bounded shrinks what fails the test.
 */
#include "ETOutputPixels.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int OutputPixelsWithoutDevice = 16384;

} // namespace

int ETOutputPixels::maximumSide(const QPainter* painter)
{
    const QPaintDevice* device = painter ? painter->device() : nullptr;
    const int longer = device ? std::max(device->width(), device->height()) : 0;
    // An 800 x 600 device allows 1600; a null painter or an empty device takes the constant.
    return longer > 0 ? 2 * longer : OutputPixelsWithoutDevice;
}

bool ETOutputPixels::exceeds(const QPainter* painter, const QSize& pixels)
{
    const int maximum = maximumSide(painter);
    return pixels.width() > maximum || pixels.height() > maximum;
}

QSize ETOutputPixels::bounded(const QPainter* painter, const QSize& pixels)
{
    if (!exceeds(painter, pixels))
        return pixels;
    const int maximum = maximumSide(painter);
    const double factor = double(maximum) / double(std::max(pixels.width(), pixels.height()));
    // With a limit of 1600, 3200 x 1 is halved to 1600 x 0.5, and the height is raised to 1.
    return QSize(std::max(1, static_cast<int>(std::floor(pixels.width() * factor))),
                 std::max(1, static_cast<int>(std::floor(pixels.height() * factor))));
}
