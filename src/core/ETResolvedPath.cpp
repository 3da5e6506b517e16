/*
 * Resolves links by climbing to the deepest existing part and putting the remaining names back
 * behind its canonical path.
 */
#include "ETResolvedPath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

QString ETResolvedPath::of(const QString& cleanAbsolutePath)
{
    QString existing = cleanAbsolutePath;
    QStringList rest;
    while (true) {
        const QFileInfo info(existing);
        // exists() follows a link and is false for a dangling one; isSymLink() stops there, and
        // the empty canonical path gives the empty result.
        if (info.exists() || info.isSymLink()) {
            const QString canonical = info.canonicalFilePath();
            if (canonical.isEmpty())
                return QString();
            rest.prepend(canonical);
            return QDir::cleanPath(rest.join(QLatin1Char('/')));
        }
        const QString parent = info.absolutePath();
        if (parent == existing)
            return QString();
        rest.prepend(info.fileName());
        existing = parent;
    }
}

bool ETResolvedPath::isBelow(const QString& path, const QString& folder)
{
    // The slash keeps "/a/bc" from counting as below "/a/b".
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix) && path.length() > prefix.length();
}
