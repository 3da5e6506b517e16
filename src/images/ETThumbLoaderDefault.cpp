/*
 * Decodes the full picture and shrinks it to the request, at priority 0 so that loaders of higher
 * priority get their try first.
 */
#include "ETThumbLoaderDefault.h"

#include "ETImageLoader.h"

#include <QDebug>

ETThumbLoaderDefault::ETThumbLoaderDefault()
    : ETThumbLoader(0)
{
}

std::unique_ptr<QImage> ETThumbLoaderDefault::load(const QFileInfo& file, const QSize& size, ETMetaData* metaData)
{
    std::unique_ptr<QImage> large = ETImageLoader::loadImage(file, QString(), metaData);
    if (!large || large->isNull()) {
        qWarning().noquote() << QStringLiteral("ETThumbLoaderDefault::load(%1,%2x%3) has no largeImage")
                                    .arg(file.absoluteFilePath())
                                    .arg(size.width())
                                    .arg(size.height());
        return nullptr;
    }
    // A picture that already fits on both sides is returned at its own size and not enlarged.
    if (large->width() <= size.width() && large->height() <= size.height())
        return large;
    // An empty request cannot be scaled into.
    if (size.isEmpty())
        return nullptr;
    // A 4000 x 3000 picture for a request of 400 x 400 becomes 400 x 300.
    return std::make_unique<QImage>(large->scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
