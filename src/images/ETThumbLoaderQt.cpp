#include "ETThumbLoaderQt.h"

#include <QImageReader>

ETThumbLoaderQt::ETThumbLoaderQt()
    : ETThumbLoader(250)
{
}

QSize ETThumbLoaderQt::reducedSize(const QSize& pictureSize, const QSize& size)
{
    const qint64 sw = pictureSize.width();
    const qint64 sh = pictureSize.height();
    const qint64 rw = size.width();
    const qint64 rh = size.height();
    // Never enlarge: the reader would otherwise decode a small picture above
    // its own size.
    if (sw <= rw && sh <= rh)
        return pictureSize;
    QSize result = size;
    if (sw / rw > sh / rh)
        result.setHeight(static_cast<int>(rw * sh / sw));
    else
        result.setWidth(static_cast<int>(sw * rh / sh));
    // A very narrow picture keeps one pixel rather than none.
    return result.expandedTo(QSize(1, 1));
}

std::unique_ptr<QImage> ETThumbLoaderQt::load(const QFileInfo& file, const QSize& size, ETMetaData* metaData)
{
    Q_UNUSED(metaData);
    if (size.isEmpty())
        return nullptr;

    QImageReader reader(file.absoluteFilePath(), file.suffix().toLatin1());
    const QSize pictureSize = reader.size();
    // A side of 0 is as good as unknown: decode as it comes and scale after.
    const bool sizeKnown = !pictureSize.isEmpty();
    if (sizeKnown) {
        reader.setScaledSize(reducedSize(pictureSize, size));
        reader.setQuality(0);
    }

    auto image = std::make_unique<QImage>();
    if (!reader.read(image.get()) || image->isNull())
        return nullptr;
    if (!sizeKnown && (image->width() > size.width() || image->height() > size.height()))
        *image = image->scaled(size, Qt::KeepAspectRatio, Qt::FastTransformation);
    return image;
}
