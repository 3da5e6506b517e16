// Generated photographs for the assistants' tests and benchmarks: real JPEG
// files (with an EXIF capture date when one is given) of plain colours,
// sharp and blurred checkerboards, grey textures, near-duplicates and
// colourful landscapes, in portrait, landscape or square shape, registered
// as the program's pictures; files with an EXIF orientation and no date,
// with the picture as it is to be seen. Everything is drawn from fixed
// seeds, so every run makes the same pixels.
#pragma once

#include "../images/PictureFiles.h"

#include "ETImage.h"
#include "ETItemRegistry.h"

#include <QColor>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QPoint>
#include <QPainter>
#include <QSize>

namespace ZelkPhotoGenerator {

inline const QSize Landscape(400, 300);
inline const QSize Portrait(300, 400);
inline const QSize Square(300, 300);

// The EXIF form of a capture time ("2008:07:05 16:40:00").
inline QByteArray exifDate(const QDateTime& when)
{
    return when.isValid() ? when.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toLatin1() : QByteArray();
}

inline QImage solid(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Smoothed: shrunk by the factor and grown back smoothly.
inline QImage blurred(const QImage& image, int factor = 8)
{
    const QImage small = image.scaled(std::max(1, image.width() / factor), std::max(1, image.height() / factor),
                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return small.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Squares of cell pixels in two colours.
inline QImage checkerboard(const QSize& size, int cell = 4, const QColor& dark = Qt::black,
                           const QColor& light = Qt::white)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, ((x / cell + y / cell) % 2) ? light : dark);
    return image;
}

// A small deterministic noise value for a pixel.
inline quint32 noise(int x, int y, quint32 seed)
{
    quint32 h = quint32(x) * 374761393u + quint32(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Grey noise around mean, spread spread either way.
inline QImage texture(const QSize& size, int mean, int spread, quint32 seed = 1)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int v = std::clamp(mean - spread + int(noise(x, y, seed) % quint32(2 * spread + 1)), 0, 255);
            image.setPixel(x, y, qRgb(v, v, v));
        }
    return image;
}

// The picture with about share of its pixels set to other grey values.
inline QImage changed(const QImage& image, double share, quint32 seed = 2)
{
    QImage copy = image.convertToFormat(QImage::Format_RGB32);
    const quint32 limit = quint32(share * 10000.0);
    for (int y = 0; y < copy.height(); ++y)
        for (int x = 0; x < copy.width(); ++x)
            if (noise(x, y, seed) % 10000u < limit) {
                const int v = int(noise(y, x, seed + 1) % 256u);
                copy.setPixel(x, y, qRgb(v, v, v));
            }
    return copy;
}

// Bright bands of saturated colours: sky, a yellow field, a green meadow.
inline QImage colourfulLandscape(const QSize& size = Landscape)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const int band = size.height() / 3;
    painter.fillRect(0, 0, size.width(), band, QColor(0, 220, 255));
    painter.fillRect(0, band, size.width(), band, QColor(255, 230, 0));
    painter.fillRect(0, 2 * band, size.width(), size.height() - 2 * band, QColor(255, 60, 200));
    return image;
}

// The picture as a JPEG file (quality 95) with the capture time in its EXIF
// block when one is given.
inline QByteArray jpeg(const QImage& image, const QDateTime& when = {})
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    const QByteArray date = exifDate(when);
    if (date.isEmpty())
        return bytes;
    JpegBuilder::Tiff tiff(false);
    const int exif = tiff.addIfd();
    tiff.addSubIfd(0, 0x8769, exif);
    tiff.addAscii(exif, 0x9003, date);
    return bytes.left(2) + JpegBuilder::Jpeg().exif(tiff.build()).bytes() + bytes.mid(2);
}

// The JPEG with bytes of its first scan's coded data overwritten in the
// middle, as a bad sector or a broken transfer leaves a file: its structure
// stays whole (the end marker is there, every 0xFF stays stuffed), but the
// decoder meets codes no table holds (all one bits) and garbles the rest.
// Empty when the JPEG has no scan to overwrite.
inline QByteArray corruptedInTheMiddle(const QByteArray& jpeg, qsizetype count = 256)
{
    const qsizetype scan = jpeg.indexOf("\xFF\xDA");
    if (scan < 0 || scan + 4 > jpeg.size())
        return QByteArray();
    const qsizetype data = scan + 2 + ((uchar(jpeg.at(scan + 2)) << 8) | uchar(jpeg.at(scan + 3)));
    const qsizetype end = jpeg.indexOf("\xFF\xD9", data);
    qsizetype at = data + (end - data) / 2;
    if (end < 0 || at + count + 2 > end)
        return QByteArray();
    // Start behind a whole byte: not between a 0xFF and its stuffed zero.
    if (uchar(jpeg.at(at - 1)) == 0xFF)
        ++at;
    QByteArray bytes = jpeg;
    for (qsizetype i = 0; i < count; i += 2) {
        bytes[at + i] = char(0xFF);
        bytes[at + i + 1] = char(0x00);
    }
    return bytes;
}

// Writes the file and answers its registered picture (null on failure).
inline ETImage* write(const QString& folder, const QString& name, const QImage& image, const QDateTime& when = {})
{
    const QString path = folder + QLatin1Char('/') + name;
    if (!ZelkTest::writeFile(path, jpeg(image, when)))
        return nullptr;
    return ETItemRegistry::instance()->imageForFile(QFileInfo(path));
}

// The picture stored as a JPEG file (quality 95) whose EXIF block holds the
// orientation tag (1 to 8) and no capture date, as programs leave photos
// after taking the date away.
inline QByteArray orientedJpeg(const QImage& stored, int orientation)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    stored.save(&buffer, "JPG", 95);
    JpegBuilder::Tiff tiff(false);
    tiff.addShort(0, 0x0112, quint16(orientation));
    return bytes.left(2) + JpegBuilder::Jpeg().exif(tiff.build()).bytes() + bytes.mid(2);
}

// The picture as it is to be seen when stored with the EXIF orientation:
// turned and mirrored pixel by pixel (2 mirrored, 3 turned half way, 4
// upside down mirrored, 5 mirrored along the falling diagonal, 6 turned a
// quarter clockwise, 7 mirrored along the rising diagonal, 8 turned a
// quarter counter-clockwise).
inline QImage shownAs(const QImage& stored, int orientation)
{
    const int w = stored.width();
    const int h = stored.height();
    const bool transposed = orientation >= 5 && orientation <= 8;
    QImage shown(transposed ? QSize(h, w) : QSize(w, h), QImage::Format_RGB32);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            QPoint from(x, y);
            switch (orientation) {
            case 2: from = QPoint(w - 1 - x, y); break;
            case 3: from = QPoint(w - 1 - x, h - 1 - y); break;
            case 4: from = QPoint(x, h - 1 - y); break;
            case 5: from = QPoint(y, x); break;
            case 6: from = QPoint(y, h - 1 - x); break;
            case 7: from = QPoint(w - 1 - y, h - 1 - x); break;
            case 8: from = QPoint(w - 1 - y, x); break;
            default: break;
            }
            shown.setPixel(x, y, stored.pixel(from));
        }
    return shown;
}

// Four quadrants of four colours (red, green, blue, yellow clockwise from
// the top left): every orientation shows them another way.
inline QImage quadrants(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    painter.fillRect(0, 0, w, h, QColor(220, 30, 30));
    painter.fillRect(w, 0, size.width() - w, h, QColor(30, 200, 40));
    painter.fillRect(w, h, size.width() - w, size.height() - h, QColor(30, 40, 220));
    painter.fillRect(0, h, w, size.height() - h, QColor(240, 220, 20));
    return image;
}

} // namespace ZelkPhotoGenerator
