/*
 * Scores how close a picture's mean lightness lies to the middle of the range, reusing the stored
 * mean or else measuring it.
 */
#include "ETEvaluatorExposure.h"

#include "ETClusterItem.h"
#include "ETImage.h"
#include "ETImageCacheLoadMode.h"

#include <algorithm>
#include <cstdlib>

ETEvaluatorExposure::ETEvaluatorExposure(double weight)
    : ETEvaluatorAbstract(weight)
{
}

double ETEvaluatorExposure::evaluate(ETClusterItem* item)
{
    ETImage* image = item ? item->image : nullptr;
    if (!image)
        return 0.0;
    int lightness = 0;
    if (image->exposure() > 0.0) {
        lightness = int(image->exposure());
    } else {
        const QImage picture =
            image->cachedImage(ETImageCacheSizeMidres, LOAD_NOW, 0, nullptr).convertToFormat(QImage::Format_RGB32);
        if (picture.width() > 0 && picture.height() > 0) {
            qint32 sum = 0;
            for (int y = 0; y < picture.height(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
                for (int x = 0; x < picture.width(); ++x) {
                    const int r = qRed(line[x]);
                    const int g = qGreen(line[x]);
                    const int b = qBlue(line[x]);
                    // Lightness is the midpoint of the largest and smallest channel, so pure red
                    // (255, 0, 0) counts as 127.
                    sum += (std::max({r, g, b}) + std::min({r, g, b})) / 2;
                }
            }
            lightness = sum / picture.width() / picture.height();
        }
        // The mean is stored rather than the score, so the formula below applies to cached and
        // fresh values alike.
        image->setExposure(lightness);
    }
    // A mean of 100 scores 400, 200 scores 224 and 255 scores 4.
    return (128 - std::abs(128 - lightness)) * 4.0;
}
