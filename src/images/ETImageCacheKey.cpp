/*
 * Makes image-cache keys. The hash is taken once from the path and effects, so a later change of
 * path does not alter it.
 */
#include "ETImageCacheKey.h"

#include "ETImage.h"

ETImageCacheKey::ETImageCacheKey(ETImage* image, int effects, ETImageCacheSizeDescription sizeClass)
    : m_image(image)
    , m_effects(effects)
    , m_sizeClass(sizeClass)
{
    // Without a picture the hash stays 0.
    if (image) {
        const QString text = QStringLiteral("%1-FX=%2").arg(image->absoluteFilePath()).arg(effects);
        m_hash = static_cast<uint>(qHash(text));
    }
}

ETImageCacheKey ETImageCacheKey::withSizeClass(ETImageCacheSizeDescription sizeClass) const
{
    ETImageCacheKey key(*this);
    key.m_sizeClass = sizeClass;
    return key;
}
