/*
 * Decides where order files go and hands out names there. Each request for a name asks
 * orderFolder() afresh, so setDirectory and resetDirectory affect later names but not those
 * already given out. The folder is created on request if it is missing.
 */
#include "ETImageDiskHandlingPool.h"

#include "ETPlatformIndependent.h"
#include "ETUniqueFileName.h"

#include <QFile>

ETImageDiskHandlingPool* ETImageDiskHandlingPool::instance()
{
    static ETImageDiskHandlingPool* pool = new ETImageDiskHandlingPool();
    return pool;
}

ETImageDiskHandlingPool::ETImageDiskHandlingPool() = default;

ETImageDiskHandlingPool::~ETImageDiskHandlingPool() = default;

QFileInfo ETImageDiskHandlingPool::uniqueFileInfo(const QFileInfo& file)
{
    // Only the last path component is passed on, so "a/x.jpg" and "b/x.jpg" both ask for "x.jpg".
    return uniqueFileInfo(file.fileName());
}

QFileInfo ETImageDiskHandlingPool::uniqueFileInfo(const QString& name)
{
    // Only the name counts: a folder part never leads out of the order folder.
    const QString bare = QFileInfo(name).fileName();
    return ETUniqueFileName::instance()->uniqueFileInfo(QFileInfo(orderFolder(), bare));
}

QDir ETImageDiskHandlingPool::orderFolder()
{
    if (!myDirectorySet)
        return defaultOrderFolder();
    const QString path = myDirectory.absolutePath();
    // Checked on every call, so a folder removed in between comes back, with its missing parents.
    if (!QFileInfo(path).isDir())
        QDir().mkpath(path);
    return QDir(path);
}

void ETImageDiskHandlingPool::resetDirectory()
{
    // The stored path stays but is ignored while the flag is false.
    myDirectorySet = false;
}

void ETImageDiskHandlingPool::setDirectory(const QDir& dir)
{
    myDirectory = dir;
    myDirectorySet = true;
}

QString ETImageDiskHandlingPool::defaultOrderFolderPath()
{
    return ETPlatformIndependent::instance()->orderWorkDir().absoluteFilePath(QStringLiteral("kvb"));
}

QDir ETImageDiskHandlingPool::defaultOrderFolder() const
{
    const QString path = defaultOrderFolderPath();
    // Inside the private work folder, readable by the user alone.
    if (!QFileInfo(path).isDir())
        QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Set on every call, so a folder that already existed with wider rights is narrowed as well.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QDir(path);
}
