#include "ETImageDiskHandlingPool.h"

#include "ETPlatformIndependent.h"

#include <QDir>

ETImageDiskHandlingPool* ETImageDiskHandlingPool::instance()
{
    static ETImageDiskHandlingPool pool;
    return &pool;
}

ETImageDiskHandlingPool::~ETImageDiskHandlingPool() = default;

QString ETImageDiskHandlingPool::imageFolder() const
{
    return ETPlatformIndependent::instance()->tempDir().absoluteFilePath(QStringLiteral("orderimages"));
}

QString ETImageDiskHandlingPool::thumbnailFolder() const
{
    return ETPlatformIndependent::instance()->tempDir().absoluteFilePath(QStringLiteral("orderthumbnails"));
}
