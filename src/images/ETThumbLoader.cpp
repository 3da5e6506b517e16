#include "ETThumbLoader.h"

#include "ETThumbLoaderDefault.h"
#include "ETThumbLoaderQt.h"
#include "ETThreadSanitizer.h"

#include <QReadWriteLock>

#include <algorithm>
#include <mutex>

namespace {

// QReadLocker and QWriteLocker that also announce the hand-over to the
// thread sanitizer, which cannot see inside the toolkit's lock.
class ETThumbLoaderReadGuard
{
public:
    explicit ETThumbLoaderReadGuard(QReadWriteLock* lock)
        : m_lock(lock)
    {
        m_lock->lockForRead();
        ETThreadSanitizer::acquire(m_lock);
    }
    ~ETThumbLoaderReadGuard()
    {
        ETThreadSanitizer::release(m_lock);
        m_lock->unlock();
    }
    ETThumbLoaderReadGuard(const ETThumbLoaderReadGuard&) = delete;
    ETThumbLoaderReadGuard& operator=(const ETThumbLoaderReadGuard&) = delete;

private:
    QReadWriteLock* const m_lock;
};

class ETThumbLoaderWriteGuard
{
public:
    explicit ETThumbLoaderWriteGuard(QReadWriteLock* lock)
        : m_lock(lock)
    {
        m_lock->lockForWrite();
        ETThreadSanitizer::acquire(m_lock);
    }
    ~ETThumbLoaderWriteGuard()
    {
        ETThreadSanitizer::release(m_lock);
        m_lock->unlock();
    }
    ETThumbLoaderWriteGuard(const ETThumbLoaderWriteGuard&) = delete;
    ETThumbLoaderWriteGuard& operator=(const ETThumbLoaderWriteGuard&) = delete;

private:
    QReadWriteLock* const m_lock;
};

struct ETThumbLoaderChain
{
    QReadWriteLock lock;
    QList<ETThumbLoader*> loaders;
};

ETThumbLoaderChain& etThumbLoaderChain()
{
    // Never destroyed: worker threads may ask while the program ends.
    static ETThumbLoaderChain* const chain = new ETThumbLoaderChain();
    return *chain;
}

void etThumbLoaderInsert(ETThumbLoader* loader)
{
    if (!loader)
        return;
    ETThumbLoaderChain& chain = etThumbLoaderChain();
    ETThumbLoaderWriteGuard lock(&chain.lock);
    chain.loaders.append(loader);
    std::stable_sort(chain.loaders.begin(), chain.loaders.end(),
                     [](const ETThumbLoader* a, const ETThumbLoader* b) { return a->priority() > b->priority(); });
}

void etThumbLoaderEnsureBuiltIns()
{
    static std::once_flag once;
    std::call_once(once, [] {
        static ETThumbLoaderQt qtLoader;
        static ETThumbLoaderDefault defaultLoader;
        etThumbLoaderInsert(&qtLoader);
        etThumbLoaderInsert(&defaultLoader);
    });
}

} // namespace

ETThumbLoader::ETThumbLoader(int priority)
    : m_priority(priority)
{
}

ETThumbLoader::~ETThumbLoader() = default;

void ETThumbLoader::registerLoader(ETThumbLoader* loader)
{
    etThumbLoaderEnsureBuiltIns();
    etThumbLoaderInsert(loader);
}

QList<ETThumbLoader*> ETThumbLoader::loaders()
{
    etThumbLoaderEnsureBuiltIns();
    ETThumbLoaderChain& chain = etThumbLoaderChain();
    ETThumbLoaderReadGuard lock(&chain.lock);
    return chain.loaders;
}

std::unique_ptr<QImage> ETThumbLoader::loadThumb(const QFileInfo& file, const QSize& size, ETMetaData* metaData)
{
    const QList<ETThumbLoader*> chain = loaders();
    for (ETThumbLoader* loader : chain) {
        if (std::unique_ptr<QImage> image = loader->load(file, size, metaData))
            return image;
    }
    return nullptr;
}

QImage ETThumbLoader::loadThumbImage(const QFileInfo& file, const QSize& size, ETMetaData* metaData)
{
    const std::unique_ptr<QImage> image = loadThumb(file, size, metaData);
    return image ? *image : QImage();
}
