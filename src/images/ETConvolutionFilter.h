// 3x3 integer convolution kernels on 32-bit pictures: the effect previews of
// the photo viewer and the edge energy by which pictures are scored for
// sharpness. A filter is a small value object (kernel and type); it is used
// by one thread at a time.
#pragma once

#include <QImage>

class ETConvolutionFilter
{
public:
    explicit ETConvolutionFilter(int type = 0);

    // Stores the type and loads its kernel.
    void setType(int type);
    int type() const { return m_type; }
    const int* kernel() const { return m_kernel; }

    // The filtered picture of the filter's type.
    QImage apply(const QImage& image);
    // Sharpness score: the fourth power of the Sobel gradients summed over a
    // centred region of size / divisor, per pixel of the region.
    int edgeEnergy(const QImage& image, int divisor) const;

    // Each pixel grey with the largest of its colour values.
    QImage maxChannelGray(const QImage& image) const;
    // Sum of the absolute weights.
    int kernelWeight() const;
    // The kernel over the red values of a grey picture, |sum| / (weight / 2),
    // low 8 bits kept; border pixels copy their inner neighbours.
    QImage convolve(const QImage& gray) const;
    // (2 (255 - value)) mod 256 per colour.
    QImage invertDouble(const QImage& image) const;
    // Gradient magnitude; leaves the horizontal-gradient kernel loaded.
    QImage sobelMagnitude(const QImage& image);
    // Sharpens the value channel and blends by saturation.
    QImage sharpenValue(const QImage& image) const;

private:
    void loadKernel(int type);

    int m_kernel[9] = {};
    int m_type = 0;
};
