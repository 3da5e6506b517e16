/*
 * Keeps the process-wide list of thumbnail loaders and asks them in turn until one delivers a
 * picture. The public functions make sure that the built-in loaders are in the list before they
 * use it. Changes lock the list exclusively, while lookups copy it under a shared lock and decode
 * after releasing it.
 */
#include "ETThumbLoader.h"

#include "ETThumbLoaderDefault.h"
#include "ETThumbLoaderQt.h"

#include <shared_mutex>

#include <algorithm>
#include <mutex>

namespace {

struct ETThumbLoaderChain
{
    std::shared_mutex lock;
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
    std::unique_lock lock(chain.lock);
    chain.loaders.append(loader);
    // The stable sort leaves loaders of equal priority in the order they were registered.
    std::stable_sort(chain.loaders.begin(), chain.loaders.end(),
                     [](const ETThumbLoader* a, const ETThumbLoader* b) { return a->priority() > b->priority(); });
}

void etThumbLoaderEnsureBuiltIns()
{
    static std::once_flag once;
    std::call_once(once, [] {
        static ETThumbLoaderQt qtLoader;
        static ETThumbLoaderDefault defaultLoader;
        // The built-in loaders go in directly, because registerLoader() would enter the same
        // call_once again from inside it and never return.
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
    std::shared_lock lock(chain.lock);
    return chain.loaders;
}

std::unique_ptr<QImage> ETThumbLoader::loadThumb(const QFileInfo& file, const QSize& size, ETMetaData* metaData)
{
    // Loading works on a copy, so a slow decode does not hold up registration, and a loader added
    // meanwhile is not tried in this call.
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
