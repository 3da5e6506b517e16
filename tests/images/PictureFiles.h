// Real, decodable JPEG files for the picture-list tests: a plain colour or
// two halves, with an EXIF capture date when one is given.
#pragma once

#include "JpegBuilder.h"
#include "ZelkTest.h"

#include "ETImage.h"
#include "ETImageCacheLoadMode.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>

namespace PictureFiles {

// The top half in top, the bottom half in bottom.
inline QByteArray jpeg(const QSize& size, const QColor& top, const QColor& bottom, const QByteArray& exifDate = {})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(top);
    {
        QPainter painter(&image);
        painter.fillRect(0, size.height() / 2, size.width(), size.height() - size.height() / 2, bottom);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    if (exifDate.isEmpty())
        return bytes;
    JpegBuilder::Tiff tiff(false);
    const int exif = tiff.addIfd();
    tiff.addSubIfd(0, 0x8769, exif);
    tiff.addAscii(exif, 0x9003, exifDate);
    return bytes.left(2) + JpegBuilder::Jpeg().exif(tiff.build()).bytes() + bytes.mid(2);
}

// Writes a picture file and answers its path (empty when writing failed).
inline QString write(const QString& folder, const QString& name, const QSize& size, const QColor& colour,
                     const QByteArray& exifDate = {})
{
    const QString path = folder + QLatin1Char('/') + name;
    return ZelkTest::writeFile(path, jpeg(size, colour, colour, exifDate)) ? path : QString();
}

// Waits until the image cache holds the picture's class for an icon of the
// size; with deliver, the queued notifications are then handed out too.
inline bool waitForPicture(ETImage* image, const QSize& size, bool deliver = true)
{
    for (int i = 0; i < 1000; ++i) {
        bool placeholder = true;
        image->imageForSize(size, Qt::SmoothTransformation, Qt::KeepAspectRatio, BACKGROUND_HIGH, 0, nullptr,
                            &placeholder);
        if (!placeholder) {
            if (deliver)
                QCoreApplication::processEvents();
            return true;
        }
        if (deliver)
            QTest::qWait(10);
        else
            QThread::msleep(10);
    }
    return false;
}

} // namespace PictureFiles
