/*
 * Finds edges in, or sharpens, an image with 3 x 3 integer kernels, and separately rates how much
 * edge its centre holds. setType stores the type and its kernel together, and apply picks the
 * chain of steps by type: most chains reduce the image to its largest channel, run the kernel over
 * that and may invert the outcome, while the sharpening chain puts the kernel's answer back as the
 * brightness of the coloured pixels. The kernel is shared state: sobelMagnitude overwrites it and
 * leaves the horizontal gradient in it until the type is set again. edgeEnergy uses neither type
 * nor kernel.
 */
#include "ETConvolutionFilter.h"
#include "ETPixelRows.h"

#include <QColor>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

using namespace ETPixelRows;

namespace {

const int kHighPass[9] = {-16, -16, -16, -16, 127, -16, -16, -16, -16};
const int kHorizontalGradient[9] = {1, 0, -1, 2, 0, -2, 1, 0, -1};
const int kSharpen[9] = {0, -16, 0, 0, 80, -16, 0, -16, 0};
const int kRelief[9] = {1, 0, 1, 0, 0, 0, 1, 0, -2};
const int kSoftHighPass[9] = {-4, -4, -4, -4, 64, -4, -4, -4, -4};
const int kRing[9] = {2, 2, 2, 2, 0, 2, 2, 2, 2};
const int kVerticalGradient[9] = {1, 2, 1, 0, 0, 0, -1, -2, -1};

QRgb grayPixel(int value, QRgb alphaFrom)
{
    return qRgba(value, value, value, qAlpha(alphaFrom));
}

// Row 0 and the last row copy their inner neighbours, then the first and
// last pixel of every row.
void copyBorders(QImage& image)
{
    // The guards keep the inner neighbour in existence: a single row or column has none and stays
    // as it is. A corner ends up with the value of the nearest inner pixel, (1, 1) for the top
    // left.
    const int w = image.width();
    const int h = image.height();
    if (h > 1) {
        std::memcpy(image.scanLine(0), image.constScanLine(1), sizeof(QRgb) * static_cast<size_t>(w));
        std::memcpy(image.scanLine(h - 1), image.constScanLine(h - 2), sizeof(QRgb) * static_cast<size_t>(w));
    }
    if (w > 1) {
        for (int y = 0; y < h; ++y) {
            QRgb* line = row(image, y);
            line[0] = line[1];
            line[w - 1] = line[w - 2];
        }
    }
}

// The kernel over the red values around (x, y).
int kernelSum(const int* k, const QRgb* above, const QRgb* at, const QRgb* below, int x)
{
    // Red stands for all channels because the callers pass gray images. x must lie in 1 to width -
    // 2, since both neighbours are read.
    return k[0] * qRed(above[x - 1]) + k[1] * qRed(above[x]) + k[2] * qRed(above[x + 1])
        + k[3] * qRed(at[x - 1]) + k[4] * qRed(at[x]) + k[5] * qRed(at[x + 1])
        + k[6] * qRed(below[x - 1]) + k[7] * qRed(below[x]) + k[8] * qRed(below[x + 1]);
}

} // namespace

ETConvolutionFilter::ETConvolutionFilter(int type)
{
    setType(type);
}

void ETConvolutionFilter::setType(int type)
{
    m_type = type;
    loadKernel(type);
}

void ETConvolutionFilter::loadKernel(int type)
{
    // Types without a case of their own, among them 2, 3 and 5, keep the vertical gradient.
    const int* source = kVerticalGradient;
    switch (type) {
    case 1:
    case 10:
        source = kHighPass;
        break;
    case 4:
        source = kHorizontalGradient;
        break;
    case 6:
        source = kSharpen;
        break;
    case 7:
        source = kRelief;
        break;
    case 8:
        source = kSoftHighPass;
        break;
    case 9:
        source = kRing;
        break;
    default:
        break;
    }
    std::memcpy(m_kernel, source, sizeof m_kernel);
}

// Absolute values are summed because the signed sum of an edge kernel is about zero and useless as
// a divisor: the gradients give 0 signed but 8 here, kHighPass -1 signed but 255 here.
int ETConvolutionFilter::kernelWeight() const
{
    int sum = 0;
    for (int k : m_kernel)
        sum += std::abs(k);
    return sum;
}

QImage ETConvolutionFilter::maxChannelGray(const QImage& image) const
{
    QImage result = as32Bit(image).copy();
    for (int y = 0; y < result.height(); ++y) {
        QRgb* line = row(result, y);
        for (int x = 0; x < result.width(); ++x) {
            const QRgb p = line[x];
            // The largest channel is also the V of HSV, which sharpenValue relies on when it puts
            // the filtered value back into a colour. (10, 200, 30) becomes 200.
            line[x] = grayPixel(qMax(qRed(p), qMax(qGreen(p), qBlue(p))), p);
        }
    }
    return result;
}

// The sum's sign is dropped, so a step from dark to light counts like one from light to dark. With
// the horizontal gradient, 100 on the left and 200 on the right sum to -400; the weight 8 gives
// the divisor 4, and the pixel becomes 100. Reading from source and writing to result keeps
// computed pixels out of their neighbours' sums.
QImage ETConvolutionFilter::convolve(const QImage& gray) const
{
    const QImage source = as32Bit(gray);
    // Pixels that no step computes keep the input's.
    QImage result = source.copy();
    const int norm = qMax(1, kernelWeight() / 2);
    const int w = source.width();
    const int h = source.height();
    for (int y = 1; y < h - 1; ++y) {
        const QRgb* above = row(source, y - 1);
        const QRgb* at = row(source, y);
        const QRgb* below = row(source, y + 1);
        QRgb* out = row(result, y);
        for (int x = 1; x < w - 1; ++x) {
            // The mask wraps instead of clamping: under kHighPass a black pixel among eight white
            // ones gives 32640 / 127 = 257, stored as 1.
            const int value = (std::abs(kernelSum(m_kernel, above, at, below, x)) / norm) & 0xFF;
            out[x] = grayPixel(value, at[x]);
        }
    }
    copyBorders(result);
    return result;
}

QImage ETConvolutionFilter::invertDouble(const QImage& image) const
{
    QImage result = as32Bit(image).copy();
    for (int y = 0; y < result.height(); ++y) {
        QRgb* line = row(result, y);
        for (int x = 0; x < result.width(); ++x) {
            const QRgb p = line[x];
            // The doubled inverse wraps at 256, so the curve falls twice over the range: 0 gives
            // 254, 100 gives 54, 127 gives 0, and 128 starts again at 254.
            line[x] = qRgba((2 * (255 - qRed(p))) % 256, (2 * (255 - qGreen(p))) % 256,
                            (2 * (255 - qBlue(p))) % 256, qAlpha(p));
        }
    }
    return result;
}

QImage ETConvolutionFilter::sobelMagnitude(const QImage& image)
{
    const QImage gray = maxChannelGray(image);
    // convolve reads m_kernel, so each gradient has to be loaded right before its pass. Both are
    // loaded afresh on every call, which makes the result independent of the type set.
    std::memcpy(m_kernel, kVerticalGradient, sizeof m_kernel);
    const QImage a = convolve(gray);
    std::memcpy(m_kernel, kHorizontalGradient, sizeof m_kernel);
    const QImage b = convolve(gray);
    QImage result = a.copy();
    for (int y = 0; y < result.height(); ++y) {
        const QRgb* la = row(a, y);
        const QRgb* lb = row(b, y);
        QRgb* out = row(result, y);
        for (int x = 0; x < result.width(); ++x) {
            const double ra = qRed(la[x]);
            const double rb = qRed(lb[x]);
            // The length of the two gradients together can pass 255 and then wraps: 191 and 191
            // give 270, stored as 14.
            const int value = static_cast<int>(std::sqrt(ra * ra + rb * rb)) & 0xFF;
            out[x] = grayPixel(value, la[x]);
        }
    }
    return result;
}

QImage ETConvolutionFilter::sharpenValue(const QImage& image) const
{
    const QImage source = as32Bit(image);
    const QImage gray = maxChannelGray(source);
    QImage result = source.copy();
    // A quarter of the weight makes kSharpen neutral on even areas: its weight 128 gives 32, which
    // is also its signed sum, so a flat 120 sums to 3840 and comes back as 120.
    const int norm = qMax(1, kernelWeight() / 4);
    const int w = source.width();
    const int h = source.height();
    for (int y = 1; y < h - 1; ++y) {
        const QRgb* above = row(gray, y - 1);
        const QRgb* at = row(gray, y);
        const QRgb* below = row(gray, y + 1);
        const QRgb* in = row(source, y);
        QRgb* out = row(result, y);
        for (int x = 1; x < w - 1; ++x) {
            int v = (std::abs(kernelSum(m_kernel, above, at, below, x)) / norm) & 0xFF;
            const QRgb p = in[x];
            int hue = 0;
            int s = 0;
            int ownValue = 0;
            QColor::fromRgb(p).getHsv(&hue, &s, &ownValue);
            QRgb colour;
            if (s == 0) {
                // A pixel without saturation has no hue to rebuild a colour from and stays
                // unchanged.
                colour = p;
            } else if (s >= 100) {
                colour = QColor::fromHsv(hue, s, v).rgb();
            } else {
                // A low filter result would darken a pale pixel, so its own value is used, which
                // leaves the colour practically as it was.
                if (v <= 100)
                    v = ownValue;
                const QRgb k = QColor::fromHsv(hue, s, v).rgb();
                // Pale pixels take the new colour only in the share s / 150. At s = 50, a channel
                // of 110 whose new value is 200 becomes (200 * 50 + 110 * 100) / 150 = 140.
                colour = qRgb((qRed(k) * s + qRed(p) * (150 - s)) / 150,
                              (qGreen(k) * s + qGreen(p) * (150 - s)) / 150,
                              (qBlue(k) * s + qBlue(p) * (150 - s)) / 150);
            }
            // qRgb and QColor::rgb give an opaque colour, so the source's alpha is put back.
            out[x] = (colour & 0x00FFFFFFu) | (p & 0xFF000000u);
        }
    }
    copyBorders(result);
    return result;
}

QImage ETConvolutionFilter::apply(const QImage& image)
{
    switch (m_type) {
    case 1:
        return invertDouble(convolve(maxChannelGray(image)));
    case 2:
        return invertDouble(sobelMagnitude(image));
    case 3:
        return sobelMagnitude(image);
    case 4:
    case 5:
    case 7:
    case 10:
        return convolve(maxChannelGray(image));
    // Types 6, 8 and 9 come here, and so does a number not listed above.
    default:
        return sharpenValue(image);
    }
}

// Adds up the fourth powers of the gradients in a centred region of 1 / divisor of the width and
// height, so strong edges far outweigh weak ones: a gradient of 400 adds 10000^2, one of 40 only
// 100^2. A divisor of zero or less, or a region without inner pixels, gives 0.
int ETConvolutionFilter::edgeEnergy(const QImage& image, int divisor) const
{
    if (divisor <= 0)
        return 0;
    const QImage source = as32Bit(image);
    const int width = source.width();
    const int height = source.height();
    const int rw = qMin(width, qRound(static_cast<double>(width) / divisor));
    const int rh = qMin(height, qRound(static_cast<double>(height) / divisor));
    if (rw <= 2 || rh <= 2)
        return 0;
    // The + 1 skips the region's outer ring, which serves only as neighbours. For 600 rows and
    // divisor 2, rh is 300 and firstRow 151; the loop ends at row 448 and reads rows 150 to 449.
    const int firstRow = (height - rh) / 2 + 1;
    const int firstColumn = (width - rw) / 2 + 1;

    // The region's rows are taken apart into their red, green and blue
    // values once (three rows at a time, columns firstColumn - 1 on); per
    // row and channel the vertical sums p + 2c + n and differences p - n of
    // the columns give the gradients. The sums are those of the plain 3 x 3
    // kernels, pixel for pixel.
    const size_t columns = static_cast<size_t>(rw);
    std::vector<qint16> above(columns * 3);
    std::vector<qint16> here(columns * 3);
    std::vector<qint16> below(columns * 3);
    std::vector<qint16> sums(columns);
    std::vector<qint16> differences(columns);
    // Each buffer holds the reds, then the greens, then the blues of one row; index 0 of a plane
    // is image column firstColumn - 1.
    auto split = [&source, firstColumn, columns](std::vector<qint16>& planes, int y) {
        const QRgb* line = row(source, y) + (firstColumn - 1);
        for (size_t j = 0; j < columns; ++j) {
            const QRgb pixel = line[j];
            planes[j] = static_cast<qint16>((pixel >> 16) & 0xFF);
            planes[columns + j] = static_cast<qint16>((pixel >> 8) & 0xFF);
            planes[2 * columns + j] = static_cast<qint16>(pixel & 0xFF);
        }
    };
    split(above, firstRow - 1);
    split(here, firstRow);

    // One pixel adds at most 3 channels x 2 x (1020^2 / 16)^2. A row that
    // might carry the sum past the bound is summed pixel by pixel, which
    // stops at the first pixel beyond it.
    constexpr qint64 bound = 1000000000000000000LL;
    constexpr qint64 pixelMost = 3LL * 2 * 4228250625LL;
    qint64 sum = 0;
    for (int y = firstRow; y < firstRow + rh - 2; ++y) {
        // Filled even when the row is then summed pixel by pixel, because the rotation at the
        // loop's end hands it on as the next row's here.
        split(below, y + 1);
        // Room for the largest possible row is checked beforehand, so the fast loop needs no test
        // per pixel.
        if (sum <= bound - pixelMost * (rw - 2)) {
            quint64 rowSum = 0;
            for (size_t channel = 0; channel < 3; ++channel) {
                const qint16* p = above.data() + channel * columns;
                const qint16* c = here.data() + channel * columns;
                const qint16* n = below.data() + channel * columns;
                for (size_t j = 0; j < columns; ++j) {
                    // At most 4 x 255 = 1020, which fits 16 bits.
                    sums[j] = static_cast<qint16>(p[j] + 2 * c[j] + n[j]);
                    differences[j] = static_cast<qint16>(p[j] - n[j]);
                }
                for (size_t j = 1; j + 1 < columns; ++j) {
                    const qint32 gx = sums[j - 1] - sums[j + 1];
                    const qint32 gy = differences[j - 1] + 2 * differences[j] + differences[j + 1];
                    // At most 1020^2 / 16 = 65025, whose square fits 32 bits.
                    const quint32 ex = static_cast<quint32>(gx * gx) >> 4;
                    const quint32 ey = static_cast<quint32>(gy * gy) >> 4;
                    rowSum += static_cast<quint64>(ex) * ex + static_cast<quint64>(ey) * ey;
                }
            }
            sum += static_cast<qint64>(rowSum);
        } else {
            const QRgb* p = row(source, y - 1);
            const QRgb* c = row(source, y);
            const QRgb* n = row(source, y + 1);
            for (int x = firstColumn; x < firstColumn + rw - 2; ++x) {
                static constexpr int shifts[3] = {16, 8, 0};
                for (int shift : shifts) {
                    auto v = [shift](QRgb pixel) { return static_cast<qint64>((pixel >> shift) & 0xFF); };
                    const qint64 gx = (v(p[x - 1]) + 2 * v(c[x - 1]) + v(n[x - 1]))
                        - (v(p[x + 1]) + 2 * v(c[x + 1]) + v(n[x + 1]));
                    const qint64 gy = (v(p[x - 1]) + 2 * v(p[x]) + v(p[x + 1]))
                        - (v(n[x - 1]) + 2 * v(n[x]) + v(n[x + 1]));
                    const qint64 ex = gx * gx / 16;
                    const qint64 ey = gy * gy / 16;
                    sum += ex * ex + ey * ey;
                }
                if (sum > bound) {
                    qWarning("Sobel sprengt Integerbereich64, fallback used Zeile %d", y);
                    return static_cast<int>(sum / rw / y);
                }
            }
        }
        // The two swaps move here to above and below to here without copying values; the old above
        // buffer becomes below and is overwritten by the next split.
        std::swap(above, here);
        std::swap(here, below);
    }
    return static_cast<int>(sum / rw / rh);
}
