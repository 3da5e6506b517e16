#pragma once

#include "ETConfig.h"

#include <functional>

// What trades memory and speed against quality: the picture cache size, the
// thumbnail resolution, EXIF thumbnails, anti-aliasing and whether the folder
// tree looks into folders for sub-folders.
class ETConfigMemory : public ETConfig
{
    Q_OBJECT

public:
    // The one object; the first call creates it and reads the store.
    static ETConfigMemory* instance();

    void load();
    void save();

    bool useHighResolution() const { return m_useHighResolution; }
    void setUseHighResolution(bool on) { m_useHighResolution = on; }
    bool preferExifThumbnail() const { return m_preferExifThumbnail; }
    void setPreferExifThumbnail(bool on) { m_preferExifThumbnail = on; }
    bool directoriesLazyChildCount() const { return m_directoriesLazyChildCount; }
    void setDirectoriesLazyChildCount(bool on) { m_directoriesLazyChildCount = on; }
    // Picture cache limit in megabytes (the cache takes it times 1024 in KB).
    int imageCacheSize() const { return m_imageCacheSize; }
    void setImageCacheSize(int megabytes) { m_imageCacheSize = megabytes; }
    // Edge of the square thumbnail size class in pixels.
    int thumbResSize() const { return m_thumbResSize; }
    void setThumbResSize(int pixels) { m_thumbResSize = pixels; }
    // 1 draws with anti-aliasing, 2 without.
    int useAntiAliasing() const { return m_useAntiAliasing; }
    void setUseAntiAliasing(int mode) { m_useAntiAliasing = mode; }

    // 128 below 512000 KB of physical memory, else 256.
    static int defaultImageCacheSize(int installedMemoryKB);
    // Where the physical memory figure comes from (the platform unless set).
    static void setInstalledMemorySource(std::function<int()> source);

signals:
    void directoriesLazyChildCountChanged(bool lazy);

private:
    ETConfigMemory();

    bool m_useHighResolution = true;
    bool m_preferExifThumbnail = false;
    bool m_directoriesLazyChildCount = false;
    int m_imageCacheSize = 256;
    int m_thumbResSize = 200;
    int m_useAntiAliasing = 1;
};
