/*
 * Works out which centred part of a thumbnail has the proportions of its picture and copies that
 * part; cropToAspect() takes both the size and the offset from aspectRect().
 */
#include "ETThumbnailFactory.h"

#include <QPainter>
#include <QPoint>
#include <QRect>

ETThumbnailFactory* ETThumbnailFactory::instance()
{
    static ETThumbnailFactory* const factory = new ETThumbnailFactory();
    return factory;
}

ETThumbnailFactory::ETThumbnailFactory()
    : QObject(nullptr)
{
}

QRect ETThumbnailFactory::aspectRect(const QSize& thumbnail, const QSize& pictureSize) const
{
    const int thumbWidth = thumbnail.width();
    const int thumbHeight = thumbnail.height();
    int w = thumbWidth - m_border - 2;
    int h = thumbHeight - m_border - 2;
    // This return also keeps a zero thumbnail height out of the division below.
    if (w <= 0 || h <= 0)
        return QRect();

    const double ratio = pictureSize.isEmpty() ? double(thumbWidth) / double(thumbHeight)
                                               : double(pictureSize.width()) / double(pictureSize.height());
    // A 160 x 80 thumbnail of a 4000 x 2000 picture starts with 156 x 76; the ratio 2 sets the
    // height to 78, and the result is (2, 1, 156, 78).
    if (ratio > 1.0)
        h = static_cast<int>(w / ratio);
    else
        w = static_cast<int>(ratio * h);
    if (w <= 0 || h <= 0)
        return QRect();
    // Where the centred thumbnail's top left corner falls, negated.
    return QRect(-((w - thumbWidth) / 2), -((h - thumbHeight) / 2), w, h);
}

QImage ETThumbnailFactory::cropToAspect(const QImage& thumbnail, const QSize& pictureSize) const
{
    if (thumbnail.isNull())
        return QImage();
    const QRect rect = aspectRect(thumbnail.size(), pictureSize);
    if (rect.isEmpty())
        return QImage();

    QImage result(rect.size(), QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    // Drawing at the negated corner brings the kept part to 0,0: a corner of (2, 1) puts the
    // thumbnail at (-2, -1).
    painter.drawImage(-rect.topLeft(), thumbnail);
    painter.end();
    return result;
}
