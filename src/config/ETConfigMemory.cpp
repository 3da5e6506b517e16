/*
 * Loads and stores the settings that trade memory and speed against quality, in one shared object.
 * The first instance() call builds it and fills it through load(); after that the setters change
 * members only, and save() writes them all to the store. The picture cache limit is the one value
 * with a computed default, taken from the physical memory. A replacement source for that figure
 * has to be set before load() to have an effect.
 */
#include "ETConfigMemory.h"

#include "ETPlatformIndependent.h"

#include <QCoreApplication>
#include <QThread>

#include <mutex>

namespace {

const QString KeyHighResolution = QStringLiteral("useHighResolution");
const QString KeyPreferExifThumbnail = QStringLiteral("preferExifThumbnail");
const QString KeyLazyChildCount = QStringLiteral("directoriesLazyChildCount");
const QString KeyImageCacheSize = QStringLiteral("imageCacheSize");
const QString KeyThumbResSize = QStringLiteral("thumbResSize");
const QString KeyAntiAliasing = QStringLiteral("useAntiAliasing");

std::mutex g_memorySourceMutex;
std::function<int()> g_memorySource;

int installedMemoryKB()
{
    // Copied under the lock but called after its release, so a source that itself calls
    // setInstalledMemorySource() does not block on this mutex.
    std::function<int()> source;
    {
        std::scoped_lock lock(g_memorySourceMutex);
        source = g_memorySource;
    }
    return source ? source() : ETPlatformIndependent::instance()->installedMemoryKB();
}

} // namespace

ETConfigMemory* ETConfigMemory::instance()
{
    static std::recursive_mutex mutex;
    static ETConfigMemory* config = nullptr;
    std::scoped_lock lock(mutex);
    if (!config) {
        // The lock is held until load() has finished, so other threads wait and get the object
        // with its values read.
        config = new ETConfigMemory();
        if (QCoreApplication* app = QCoreApplication::instance(); app && app->thread() != QThread::currentThread())
            config->moveToThread(app->thread());
        config->load();
    }
    return config;
}

ETConfigMemory::ETConfigMemory() = default;

int ETConfigMemory::defaultImageCacheSize(int installedMemoryKB)
{
    return installedMemoryKB < 512000 ? 128 : 256;
}

void ETConfigMemory::setInstalledMemorySource(std::function<int()> source)
{
    std::scoped_lock lock(g_memorySourceMutex);
    g_memorySource = std::move(source);
}

void ETConfigMemory::load()
{
    openSettings();
    m_useHighResolution = boolValue(KeyHighResolution, true);
    // The default is worked out even when a size is stored. Example: 8 GB are 8388608 KB, not
    // below 512000, which gives 256.
    m_imageCacheSize = intValue(KeyImageCacheSize, defaultImageCacheSize(installedMemoryKB()));
    m_thumbResSize = intValue(KeyThumbResSize, 200);
    // These two are read as numbers: any non-zero number is true.
    m_preferExifThumbnail = intValue(KeyPreferExifThumbnail, 0) != 0;
    m_useAntiAliasing = intValue(KeyAntiAliasing, 1);
    m_directoriesLazyChildCount = intValue(KeyLazyChildCount, 0) != 0;
    closeSettings();
}

void ETConfigMemory::save()
{
    openSettings();
    setValue(KeyHighResolution, m_useHighResolution);
    setValue(KeyImageCacheSize, m_imageCacheSize);
    setValue(KeyThumbResSize, m_thumbResSize);
    setValue(KeyAntiAliasing, m_useAntiAliasing);
    setValue(KeyLazyChildCount, m_directoriesLazyChildCount);
    setValue(KeyPreferExifThumbnail, m_preferExifThumbnail);
    closeSettings();
}
