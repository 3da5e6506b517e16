#pragma once

#include <QImage>

// Raw access to the rows of a 32-bit picture (Format_RGB32/ARGB32), shared by
// the pixel operations and the filters.
namespace ETPixelRows {

inline bool is32Bit(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
}

// The picture itself when it already is 32-bit, otherwise a converted copy.
inline QImage as32Bit(const QImage& image)
{
    return is32Bit(image) ? image : image.convertToFormat(QImage::Format_ARGB32);
}

inline const QRgb* row(const QImage& image, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

inline QRgb* row(QImage& image, int y)
{
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}

} // namespace ETPixelRows
