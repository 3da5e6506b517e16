#include "ETImageCacheLoadingJob.h"

#include "ETConfigMemory.h"
#include "ETEditImageManipulator.h"
#include "ETImage.h"
#include "ETImageCache.h"
#include "ETImageCacheEffects.h"
#include "ETImageLoader.h"
#include "ETMetaData.h"
#include "Exif.h"

#include <QDebug>

ETImageCacheLoadingJob::ETImageCacheLoadingJob(const ETImageCacheKey& key, ETMetaData* metaData, int priority,
                                               int options, int effects)
    : ETBackgroundJob(priority)
    , m_key(key)
    , m_absoluteFilePath(key.image() ? key.image()->absoluteFilePath() : QString())
    , m_metaData(metaData)
    , m_options(options)
    , m_effects(effects)
{
}

ETImageCacheLoadingJob::~ETImageCacheLoadingJob() = default;

QImage ETImageCacheLoadingJob::decode(const ETImageCacheKey& key, ETMetaData* metaData, int effects)
{
    if (!key.image())
        return QImage();
    return decode(key.image()->absoluteFilePath(), key.sizeClass(), metaData, effects);
}

QImage ETImageCacheLoadingJob::decode(const QString& absoluteFilePath, ETImageCacheSizeDescription sizeClass,
                                      ETMetaData* metaData, int effects)
{
    if (absoluteFilePath.isEmpty())
        return QImage();
    ETImageCache::countDecode();
    const QFileInfo file(absoluteFilePath);
    const QString suffix = file.suffix().toLower();

    int edge = 0;
    switch (sizeClass) {
    case ETImageCacheSizeThumbnail:
        edge = ETConfigMemory::instance()->thumbResSize();
        break;
    case ETImageCacheSizeMidres:
        edge = 500;
        break;
    case ETImageCacheSizeHires:
        edge = 1000;
        break;
    case ETImageCacheSizeFull:
        break;
    default:
        return QImage();
    }

    QImage image;
    if (edge > 0) {
        const QSize square(edge, edge);
        // Only ".jpg" in any case: files ending in ".jpeg" are decoded whole.
        if (suffix == QLatin1String("jpg"))
            image = ETImageLoader::loadThumbImage(file, square, metaData);
        else
            image = ETImageLoader::loadQImage(file, suffix, metaData);
        if (image.width() > edge || image.height() > edge)
            image = image.scaled(square, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    } else {
        // A whole JPEG asked smaller is decoded smaller by the JPEG library;
        // should that fail, the loaders decode it whole.
        const int eighths = ETImageCache::decodingEighths(effects);
        if (eighths > 0 && eighths < 8 && (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")))
            image = ETImageLoader::loadJpegAtEighths(file, eighths, metaData);
        if (image.isNull())
            image = ETImageLoader::loadQImage(file, suffix, metaData);
    }

    if (image.isNull()) {
        qWarning("Fehler bei ETImageCache::getWithoutCache(ETImage * etImage). QImage ist NULL ");
        return image;
    }

    // A kept alpha channel goes on in 32 bits: a palette or 16-bit picture
    // would otherwise reach the 32-bit steps below, which make it opaque.
    // Without it the picture lies on white paper, as a print shows it: a
    // plain opaque copy would show black, or the colours the transparent
    // parts hide.
    if (image.hasAlphaChannel())
        image = (effects & ETImageCacheEffectKeepAlpha) ? image.convertToFormat(QImage::Format_ARGB32)
                                                        : ETEditImageManipulator::flattenOntoWhite(image);
    if (metaData && Exif::orientationEnabled() && metaData->value(ETMetaData::Width).isValid()) {
        const int orientation = metaData->intValue(ETMetaData::Orientation);
        // Upright pictures in 32 bits are used as they are, without a copy.
        const bool is32Bit = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
        if ((orientation >= 2 && orientation <= 8) || !is32Bit)
            image = ETEditImageManipulator::applyExifOrientation(image, orientation);
    }
    if (effects & ETImageCacheEffectGray)
        ETEditImageManipulator::convertToGray(image);
    return image;
}

void ETImageCacheLoadingJob::run()
{
    // Never the key's picture: it may be gone by now.
    const QImage image = decode(m_absoluteFilePath, m_key.sizeClass(), m_metaData, m_effects);
    if (m_options & PUT_INTO_CACHE)
        ETImageCache::instance()->insertDecoded(m_key, image, m_absoluteFilePath, m_life);
    if (m_options & MAKE_RESULT_AVAILABLE)
        m_result = image;
}
