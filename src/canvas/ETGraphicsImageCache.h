#pragma once

#include <QCache>
#include <QImage>
#include <QSize>

#include <mutex>

class ETPhotoFunArea;

// Images already scaled to the pixel size in which an item last painted them
// on screen, by area, kind (1 the item's picture, 2 its shadow, 3 the shadow
// mask of output, at its own small size) and pixel size. One cache for the
// process, filled by painting on the GUI thread and by output on any
// thread; items of documents on other threads remove their entries when
// they go, so the cache is guarded. The least recently used entries go first once the total
// cost (KiB) passes 10000.
class ETGraphicsImageCache
{
public:
    static constexpr int MaxCost = 10000;

    struct Key
    {
        const ETPhotoFunArea* owner = nullptr;
        int kind = 0;
        QSize size;
        bool operator==(const Key& other) const = default;
    };

    static ETGraphicsImageCache* instance();

    // A copy of the stored image; a null image when there is none.
    QImage image(const ETPhotoFunArea* owner, int kind, const QSize& size) const;
    void insert(const ETPhotoFunArea* owner, int kind, const QSize& size, const QImage& image);
    // Every entry of the area, whatever kind and size.
    void removeImagesOf(const ETPhotoFunArea* owner);

    // The cost of an image: its size in KiB, rounded up, at most MaxCost.
    static qsizetype costOf(const QImage& image);
    // The hash of a size in keys: the string hash of "<width> x <height>".
    static size_t hashOfSize(const QSize& size, size_t seed = 0);
    int count() const;
    qsizetype totalCost() const;

private:
    ETGraphicsImageCache();

    mutable std::mutex myMutex;
    QCache<Key, QImage> myCache;
};

size_t qHash(const ETGraphicsImageCache::Key& key, size_t seed = 0);
