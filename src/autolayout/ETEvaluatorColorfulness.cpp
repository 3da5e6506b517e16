/*
 * Rates colourfulness as twice the mean saturation of a picture's pixels. A value already kept
 * with the picture is returned at once; otherwise a sample is measured through a saturation table
 * and the result stored for the next call.
 */
#include "ETEvaluatorColorfulness.h"

#include "ETClusterItem.h"
#include "ETImage.h"
#include "ETImageCache.h"
#include "ETImageCacheLoadMode.h"

#include <QColor>

#include <algorithm>
#include <array>

namespace {

// The saturation (0..255) of every colour by its largest and smallest
// value, which alone decide it: the toolkit's own figure, looked up instead
// of converting each of a sample's quarter million pixels.
const std::array<quint8, 256 * 256>& etColorfulnessSaturations()
{
    // Built on first use; the language guarantees a single initialization even when several
    // threads arrive together. Entries with low above high stay 0 and are never read, as a pixel's
    // maximum is at least its minimum.
    static const std::array<quint8, 256 * 256> table = [] {
        std::array<quint8, 256 * 256> values {};
        for (int high = 0; high < 256; ++high)
            for (int low = 0; low <= high; ++low)
                values[size_t(high * 256 + low)] = quint8(QColor(high, low, low).saturation());
        return values;
    }();
    return table;
}

} // namespace

ETEvaluatorColorfulness::ETEvaluatorColorfulness(double weight)
    : ETEvaluatorAbstract(weight)
{
}

double ETEvaluatorColorfulness::evaluate(ETClusterItem* item)
{
    ETImage* image = item ? item->image : nullptr;
    if (!image)
        return 0.0;
    if (image->colorfulness() > 0.0)
        return int(image->colorfulness());
    const int width = image->cachedImage(ETImageCacheSizeMidres, LOAD_NOW, 0, nullptr).width();
    const QImage square = ETImageCache::instance()->mediumSample(image, width).convertToFormat(QImage::Format_RGB32);
    int value = 0;
    if (square.width() > 0 && square.height() > 0) {
        const auto& saturations = etColorfulnessSaturations();
        // 32 bits suffice for such samples: 500 x 500 pixels add up to at most 63,750,000.
        qint32 sum = 0;
        for (int y = 0; y < square.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(square.constScanLine(y));
            for (int x = 0; x < square.width(); ++x) {
                const int r = qRed(line[x]);
                const int g = qGreen(line[x]);
                const int b = qBlue(line[x]);
                sum += saturations[size_t(std::max({r, g, b}) * 256 + std::min({r, g, b}))];
            }
        }
        // Cut to a whole number: a mean saturation of 100.3 gives 200.
        value = int(2.0 * sum / (double(square.width()) * square.height()));
    }
    image->setColorfulness(value);
    return value;
}
