#include "ETAutoSimilarityTester.h"

#include "ETImage.h"

#include <QImage>

#include <algorithm>
#include <cmath>

ETAutoSimilarityTester::ETAutoSimilarityTester(int gridSize)
    : m_gridSize(std::max(1, gridSize))
{
}

ETAutoSimilarityTester::~ETAutoSimilarityTester() = default;

double ETAutoSimilarityTester::difference(ETImage* first, ETImage* second)
{
    if (!first || !second)
        return 1.0;
    if (first == second)
        return 0.0;
    const QImage a = first->scaledImage(m_gridSize).scaled(m_gridSize, m_gridSize).convertToFormat(QImage::Format_RGB32);
    const QImage b = second->scaledImage(m_gridSize).scaled(m_gridSize, m_gridSize).convertToFormat(QImage::Format_RGB32);
    if (a.isNull() || b.isNull())
        return 1.0;
    double sum = 0.0;
    for (int y = 0; y < m_gridSize; ++y) {
        for (int x = 0; x < m_gridSize; ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const double dr = qRed(p) - qRed(q);
            const double dg = qGreen(p) - qGreen(q);
            const double db = qBlue(p) - qBlue(q);
            sum += std::sqrt(dr * dr + dg * dg + db * db) / (255.0 * std::sqrt(3.0));
        }
    }
    return sum / double(m_gridSize * m_gridSize);
}
