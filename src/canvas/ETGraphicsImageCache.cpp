/*
 * Keeps scaled images in one least-recently-used cache for the process. Lookup, insertion, removal
 * and the counters take the same mutex, and an entry is found only by the exact area, kind and
 * pixel size.
 */
#include "ETGraphicsImageCache.h"

#include <QHash>
#include <QString>

#include <cmath>

namespace {

size_t rotateLeft16(size_t value)
{
    constexpr int bits = sizeof(size_t) * 8;
    return (value << 16) | (value >> (bits - 16));
}

} // namespace

size_t ETGraphicsImageCache::hashOfSize(const QSize& size, size_t seed)
{
    return qHash(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()), seed);
}

// The rotations make the position of each part count, so equal hashes of two parts do not simply
// cancel out in the XOR.
size_t qHash(const ETGraphicsImageCache::Key& key, size_t seed)
{
    const size_t inner = rotateLeft16(qHash(key.kind, seed)) ^ ETGraphicsImageCache::hashOfSize(key.size, seed);
    return rotateLeft16(qHash(static_cast<const void*>(key.owner), seed)) ^ inner;
}

ETGraphicsImageCache::ETGraphicsImageCache() : myCache(MaxCost)
{
}

ETGraphicsImageCache* ETGraphicsImageCache::instance()
{
    static ETGraphicsImageCache cache;
    return &cache;
}

qsizetype ETGraphicsImageCache::costOf(const QImage& image)
{
    // An image of 200 x 100 pixels at 32 bits takes 78.125 KiB and so costs 79.
    const double kib = double(image.width()) * image.height() * image.depth() / 8.0 / 1024.0;
    return std::min<qsizetype>(static_cast<qsizetype>(std::ceil(kib)), MaxCost);
}

QImage ETGraphicsImageCache::image(const ETPhotoFunArea* owner, int kind, const QSize& size) const
{
    std::scoped_lock lock(myMutex);
    const QImage* found = myCache.object(Key{owner, kind, size});
    // The copy is made under the lock, so the caller's image outlives a later eviction.
    return found ? *found : QImage();
}

void ETGraphicsImageCache::insert(const ETPhotoFunArea* owner, int kind, const QSize& size, const QImage& image)
{
    // The cost is capped: a larger one would make the cache refuse (and delete) the image.
    std::scoped_lock lock(myMutex);
    myCache.insert(Key{owner, kind, size}, new QImage(image), costOf(image));
}

int ETGraphicsImageCache::count() const
{
    std::scoped_lock lock(myMutex);
    return static_cast<int>(myCache.count());
}

qsizetype ETGraphicsImageCache::totalCost() const
{
    std::scoped_lock lock(myMutex);
    return myCache.totalCost();
}

void ETGraphicsImageCache::removeImagesOf(const ETPhotoFunArea* owner)
{
    std::scoped_lock lock(myMutex);
    // keys() returns a separate list, so removing entries does not disturb the loop.
    const QList<Key> keys = myCache.keys();
    for (const Key& key : keys) {
        if (key.owner == owner)
            myCache.remove(key);
    }
}
