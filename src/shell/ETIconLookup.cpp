/*
 * Finds a picture through an installed loader, or else reads it from the resource folder. The
 * loader is shared by all callers and guarded by a mutex.
 */
#include "ETIconLookup.h"

#include "ETPlatformIndependent.h"

#include <QFileInfo>
#include <QImage>

#include <mutex>

namespace {

struct ETIconLookupState
{
    std::mutex mutex;
    ETIconLookup::Loader loader;
};

ETIconLookupState& etIconLookupState()
{
    static ETIconLookupState state;
    return state;
}

} // namespace

QPixmap ETIconLookup::load(const QString& relativeName)
{
    Loader loader;
    {
        // The loader is copied under the lock and called after it is released, so a slow loader
        // blocks nobody and may itself call load or setLoader.
        std::scoped_lock lock(etIconLookupState().mutex);
        loader = etIconLookupState().loader;
    }
    if (loader)
        return loader(relativeName);
    return loadFromResources(relativeName);
}

QPixmap ETIconLookup::loadFromResources(const QString& relativeName)
{
    if (relativeName.isEmpty())
        return QPixmap();
    ETPlatformIndependent* platform = ETPlatformIndependent::instance();
    QImage image(platform->resourcePath(relativeName));
    if (image.isNull()) {
        const QFileInfo info(relativeName);
        // path() is "." for a name without a folder and is then left out: "icons/a.png" becomes
        // "icons/a.xpm", "a.png" becomes "a.xpm".
        const QString base = info.path() == QLatin1String(".") ? info.completeBaseName()
                                                              : info.path() + QLatin1Char('/') + info.completeBaseName();
        image = QImage(platform->resourcePath(base + QStringLiteral(".xpm")));
    }
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

void ETIconLookup::setLoader(Loader loader)
{
    std::scoped_lock lock(etIconLookupState().mutex);
    etIconLookupState().loader = std::move(loader);
}
