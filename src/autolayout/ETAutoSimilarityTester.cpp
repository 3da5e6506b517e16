/*
 * Measures a pair of pictures in stages that each spare the next: the pair cache is asked first,
 * then the renderings kept in the two subjects, and only then is a new rendering made and compared
 * cell by cell. A failed rendering travels through as a null image and comes out as 2.0, above the
 * range of real distances. The settings are read without a lock, so they must not change while a
 * measurement runs.
 */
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
    // With a single cell half would be 0 and the regressive formula would divide by zero. A centre
    // weight of 1 gives 1 everywhere, regressive or not, which the whole-number path in
    // distanceOfSamples relies on.
    if (centerWeight == 1 || cells <= 1)
        return 1.0;
    const double half = (cells - 1) * 0.5;
    const double dx = std::fabs(x - half);
    const double dy = std::fabs(y - half);
    // In a corner dx + dy is twice half, so a corner weighs a third of the centre: with 3 cells
    // and centre weight 6 the middle gets 6, an edge cell 4 and a corner 2.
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
    Subject a(first);
    Subject b(second);
    return distance(a, b);
}

void ETAutoSimilarityTester::name(Subject& subject)
{
    if (subject.m_named)
        return;
    const QFileInfo file = subject.m_image->fileInfo();
    subject.m_folder = file.absolutePath();
    subject.m_number = ETAutoSimilarityCache::instance()->fileNumber(subject.m_folder, file.fileName());
    subject.m_named = true;
}

const QImage& ETAutoSimilarityTester::sampleOf(Subject& subject) const
{
    // A null rendering is kept as well, so this subject does not try a failed picture again until
    // the cells or the kind of samples change.
    if (subject.m_sampleCells != cells || subject.m_sampleKind != m_samples) {
        subject.m_sample = sample(subject.m_image);
        subject.m_sampleCells = cells;
        subject.m_sampleKind = m_samples;
    }
    return subject.m_sample;
}

double ETAutoSimilarityTester::distance(Subject& first, Subject& second) const
{
    if (!first.m_image || !second.m_image)
        return 2.0;
    // Pairs of one folder are remembered (ETAutoSimilarityCache).
    name(first);
    name(second);
    ETAutoSimilarityCache* cache = ETAutoSimilarityCache::instance();
    const bool oneFolder = first.m_folder == second.m_folder;
    if (oneFolder) {
        // Asked before sampleOf, so that a hit renders neither picture.
        const double known = cache->lookup(first.m_number, second.m_number);
        if (known > 0.0)
            return known;
    }
    const double result = distanceOfSamples(sampleOf(first), sampleOf(second));
    // A failed measurement (2.0) is not stored, so a later run tries the pair again.
    if (result < 2.0 && oneFolder)
        cache->store(first.m_number, second.m_number, result);
    return result;
}

double ETAutoSimilarityTester::distanceOfSamples(const QImage& a, const QImage& b) const
{
    const int size = cells;
    if (a.isNull() || b.isNull() || a.width() < size || a.height() < size || b.width() < size || b.height() < size)
        return 2.0;
    // The 32-bit renderings (those the image cache makes) are read straight
    // from their lines: their colours are those pixel() answers.
    const auto direct = [](const QImage& image) {
        return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
            || image.format() == QImage::Format_ARGB32_Premultiplied;
    };
    const auto difference = [](QRgb p, QRgb q) {
        return std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    };
    if (size >= 1 && direct(a) && direct(b) && (centerWeight == 1 || size == 1)) {
        // Every cell weighs 1: the sums are whole numbers, which the
        // weighted sums below come to exactly as well.
        qint64 differences = 0;
        for (int y = 0; y < size; ++y) {
            const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = 0; x < size; ++x)
                differences += difference(lineA[x], lineB[x]);
        }
        // A cell differs by at most 3 * 255 = 765 and is divided by 768, so the result stays below
        // 1.0: pure red against black on a single cell gives 255 / 768, about 0.33.
        return double(differences) / (double(size) * double(size) * 3.0 * 256.0);
    }
    double weights = 0.0;
    double sum = 0.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double w = cellWeight(x, y);
            weights += w;
            sum += w * difference(a.pixel(x, y), b.pixel(x, y));
        }
    }
    // The weights can sum to 0, as with 2 cells and centre weight 0, where all four cells are
    // middle ones.
    return weights == 0.0 ? 0.0 : sum / (weights * 3.0 * 256.0);
}
