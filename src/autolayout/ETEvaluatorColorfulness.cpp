#include "ETEvaluatorColorfulness.h"

#include "ETAutoSimilarityTester.h"
#include "ETClusterItem.h"
#include "ETImage.h"
#include "ETImageCacheLoadMode.h"

#include <QColor>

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
    const QImage square = ETAutoSimilarityTester::squareSample(image, width).convertToFormat(QImage::Format_RGB32);
    int value = 0;
    if (square.width() > 0 && square.height() > 0) {
        qint32 sum = 0;
        for (int y = 0; y < square.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(square.constScanLine(y));
            for (int x = 0; x < square.width(); ++x)
                sum += QColor(line[x]).saturation();
        }
        value = int(2.0 * sum / (double(square.width()) * square.height()));
    }
    image->setColorfulness(value);
    return value;
}
