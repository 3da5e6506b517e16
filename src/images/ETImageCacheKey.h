// Key of a decoded picture in the image cache: the picture object and its
// effect flags. The size class only selects the sub-cache; it takes part
// neither in equality nor in the hash, so one key finds a picture in every
// class.
#pragma once

#include "ETImageCacheSizeDescription.h"

#include <QHashFunctions>

class ETImage;

class ETImageCacheKey
{
public:
    ETImageCacheKey() = default;
    ETImageCacheKey(ETImage* image, int effects, ETImageCacheSizeDescription sizeClass);

    ETImage* image() const { return m_image; }
    int effects() const { return m_effects; }
    ETImageCacheSizeDescription sizeClass() const { return m_sizeClass; }
    // The same picture and effects in another class.
    ETImageCacheKey withSizeClass(ETImageCacheSizeDescription sizeClass) const;
    // The string hash of "<absolute path>-FX=<effects>", made with the key.
    uint hash() const { return m_hash; }

    bool operator==(const ETImageCacheKey& other) const
    {
        return m_image == other.m_image && m_effects == other.m_effects;
    }
    bool operator!=(const ETImageCacheKey& other) const { return !(*this == other); }

private:
    ETImage* m_image = nullptr;
    int m_effects = 0;
    ETImageCacheSizeDescription m_sizeClass = ETImageCacheSizeThumbnail;
    uint m_hash = 0;
};

inline size_t qHash(const ETImageCacheKey& key, size_t seed = 0) noexcept
{
    return qHash(key.hash(), seed);
}
