/*
 * Answers icon requests with a null icon and takes the type text from file attributes alone.
 */
#include "ETDirIconProvider.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>

QIcon ETDirIconProvider::icon(IconType) const
{
    return QIcon();
}

QIcon ETDirIconProvider::icon(const QFileInfo&) const
{
    return QIcon();
}

QString ETDirIconProvider::type(const QFileInfo& info) const
{
    // Tested first: a root is a directory too.
    if (info.isRoot())
        return QStringLiteral("Drive");
    if (info.isDir())
        return QStringLiteral("Folder");
    return QStringLiteral("File");
}
