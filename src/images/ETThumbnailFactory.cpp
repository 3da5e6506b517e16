#include "ETThumbnailFactory.h"

#include <QPainter>

ETThumbnailFactory* ETThumbnailFactory::instance()
{
    static ETThumbnailFactory* const factory = new ETThumbnailFactory();
    return factory;
}

ETThumbnailFactory::ETThumbnailFactory()
    : QObject(nullptr)
{
}

QImage ETThumbnailFactory::cropToAspect(const QImage& thumbnail, const QSize& pictureSize) const
{
    if (thumbnail.isNull())
        return QImage();
    const int thumbWidth = thumbnail.width();
    const int thumbHeight = thumbnail.height();
    int w = thumbWidth - m_border - 2;
    int h = thumbHeight - m_border - 2;
    if (w <= 0 || h <= 0)
        return QImage();

    const double ratio = pictureSize.isEmpty() ? double(thumbWidth) / double(thumbHeight)
                                               : double(pictureSize.width()) / double(pictureSize.height());
    if (ratio > 1.0)
        h = static_cast<int>(w / ratio);
    else
        w = static_cast<int>(ratio * h);
    if (w <= 0 || h <= 0)
        return QImage();

    QImage result(w, h, QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.drawImage(QPoint((w - thumbWidth) / 2, (h - thumbHeight) / 2), thumbnail);
    painter.end();
    return result;
}
