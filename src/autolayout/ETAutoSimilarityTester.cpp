#include "ETAutoSimilarityTester.h"

#include "ETAutoSimilarityCache.h"
#include "ETImage.h"
#include "ETImageCache.h"

#include <cmath>
#include <cstdlib>
#include <mutex>

ETAutoSimilarityTester::ETAutoSimilarityTester(int cells, Samples samples)
    : QObject(nullptr)
    , cells(cells)
    , m_samples(samples)
{
}

void ETAutoSimilarityTester::setCountCells(int count)
{
    cells = count;
}

void ETAutoSimilarityTester::setCenterWeight(int weight)
{
    centerWeight = weight;
}

void ETAutoSimilarityTester::setRegressiveWeight(bool on)
{
    regressiveWeight = on;
}

double ETAutoSimilarityTester::cellWeight(int x, int y) const
{
    if (centerWeight == 1 || cells <= 1)
        return 1.0;
    const double half = (cells - 1) * 0.5;
    const double dx = std::fabs(x - half);
    const double dy = std::fabs(y - half);
    if (regressiveWeight)
        return centerWeight * (1.0 - (dx + dy) / (half * 3.0));
    // The middle cell, or the four middle cells of an even grid (each half a
    // cell off the centre in both directions).
    return dx < 1.0 && dy < 1.0 ? double(centerWeight) : 1.0;
}

QImage ETAutoSimilarityTester::squareSample(ETImage* image, int width)
{
    static std::mutex lock;
    std::scoped_lock guard(lock);
    return image->scaledImage(width);
}

QImage ETAutoSimilarityTester::sample(ETImage* image) const
{
    if (!image)
        return QImage();
    return m_samples == MediumSamples ? ETImageCache::instance()->mediumSample(image, cells)
                                      : squareSample(image, cells);
}

double ETAutoSimilarityTester::distance(ETImage* first, ETImage* second) const
{
    if (!first || !second)
        return 2.0;
    ETAutoSimilarityCache* cache = ETAutoSimilarityCache::instance();
    const QFileInfo firstFile = first->fileInfo();
    const QFileInfo secondFile = second->fileInfo();
    const double known = cache->lookup(firstFile, secondFile);
    if (known > 0.0)
        return known;
    const double result = distanceOfSamples(sample(first), sample(second));
    if (result < 2.0)
        cache->store(firstFile, secondFile, result);
    return result;
}

double ETAutoSimilarityTester::distanceOfSamples(const QImage& a, const QImage& b) const
{
    const int size = cells;
    if (a.isNull() || b.isNull() || a.width() < size || a.height() < size || b.width() < size || b.height() < size)
        return 2.0;
    double weights = 0.0;
    double sum = 0.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double w = cellWeight(x, y);
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            weights += w;
            sum += w * (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)));
        }
    }
    return weights == 0.0 ? 0.0 : sum / (weights * 3.0 * 256.0);
}
