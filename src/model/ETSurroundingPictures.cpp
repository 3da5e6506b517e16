#include "ETSurroundingPictures.h"

#include "ETConfigGeneral.h"
#include "ETPlatformIndependent.h"

#include <QHash>
#include <QPainter>

#include <cmath>

QImage ETSurroundingPictures::kept(const QString& path)
{
    static std::mutex mutex;
    static QHash<QString, QImage> pictures;
    std::scoped_lock lock(mutex);
    const auto known = pictures.constFind(path);
    if (known != pictures.constEnd())
        return known.value();
    const QImage picture(path);
    // Only what loaded is kept: a missing file is looked for again next time.
    if (!picture.isNull())
        pictures.insert(path, picture);
    return picture;
}

QImage ETSurroundingPictures::decoration(const QString& fileName)
{
    return kept(ETConfigGeneral::instance()->decorationsDirectory().filePath(fileName));
}

QImage ETSurroundingPictures::barcodeDummy()
{
    return kept(ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/photofun/dummy-barcode.png")));
}

QImage ETSurroundingPictures::strip(Strip& cache, const QImage& loop, int loops, double gapRatio,
                                    Qt::Orientation direction)
{
    std::scoped_lock lock(cache.mutex);
    if (!cache.image.isNull() && cache.loops == loops)
        return cache.image;
    cache.loops = loops;
    if (loop.isNull() || loops <= 0) {
        cache.image = QImage();
        return cache.image;
    }
    const bool row = direction == Qt::Horizontal;
    const double along = row ? loop.width() : loop.height();
    const int length = static_cast<int>((loops - 1) * along * gapRatio + loops * along);
    QImage strip(row ? QSize(length, loop.height()) : QSize(loop.width(), length),
                 QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    for (int i = 0; i < loops; ++i) {
        const int offset = static_cast<int>(i * (along * gapRatio + along));
        painter.drawImage(row ? QPoint(offset, 0) : QPoint(0, offset), loop);
    }
    painter.end();
    cache.image = strip;
    return cache.image;
}
