/*
 * Joins a template's file name with the folder that its kind calls for and passes the result on
 * only if it lies below a limit folder. setFolder() derives the content root that pathOf() later
 * uses both for joining and as the limit, so it has to run before paths are asked for.
 */
#include "ETTemplateFileParts.h"

#include "ETTemplate.h"

#include <QDebug>
#include <QDir>

void ETTemplateFileParts::setFolder(const QString& folder)
{
    myFolder = folder;
    const QString element = QStringLiteral("/categories/");
    // Both slashes belong to the search: "/data/categories/x" gives the root "/data/", while
    // "/data/categories" gives none.
    const qsizetype at = folder.lastIndexOf(element);
    myContentRoot = at < 0 ? QString() : folder.left(at) + QLatin1Char('/');
}

QFileInfo ETTemplateFileParts::thumbnailPath() const
{
    return pathOf(myFileName, "thumbnailPath");
}

QFileInfo ETTemplateFileParts::imagePath() const
{
    // A file of a folder is its own picture.
    return pathOf(myKind == 2 || myKind == 3 ? myImageFileName : myFileName, "imagePath");
}

QFileInfo ETTemplateFileParts::pathOf(const QString& fileName, const char* operation) const
{
    const QChar slash = QLatin1Char('/');
    QString joined;
    switch (myKind) {
    case 2:
        joined = QDir(myContentRoot).absolutePath() + slash + fileName;
        break;
    case 3: {
        // Theme and price class come from the owner: root "/c/", theme "t", class "01" and prefix
        // "p" give "/c/templates/t/01/p/" plus the file name. Empty parts leave double slashes,
        // which cleanPath() folds.
        const QString theme = myOwner ? myOwner->firstTheme() : QString();
        const QString priceClass = myOwner ? myOwner->priceClass().code() : QString();
        joined = myContentRoot + QStringLiteral("templates") + slash + theme + slash + priceClass + slash
            + myImagePathPrefix + slash + fileName;
        break;
    }
    default:
        // An unset or unknown kind is only warned about and then joined like kind 1.
        if (myKind != 1) {
            qWarning().noquote()
                << QStringLiteral("ETTemplateFileParts::%1() invaliud type()=%2").arg(QLatin1String(operation)).arg(myKind);
        }
        joined = QDir(myFolder).absolutePath() + slash + fileName;
        break;
    }
    const QString cleaned = QDir::cleanPath(joined);
    // The file must stay below the content root, or below the folder for
    // templates outside a content folder.
    const QString limit = QDir::cleanPath(QDir(myContentRoot.isEmpty() ? myFolder : myContentRoot).absolutePath());
    // Compared after cleaning, when ".." is resolved: "/c/../x.png" has become "/x.png". The added
    // slash keeps "/content2" from passing as part of "/content".
    const QString absolute = QDir::cleanPath(QFileInfo(cleaned).absoluteFilePath());
    if (!absolute.startsWith(limit == QLatin1String("/") ? limit : limit + slash)) {
        qWarning().noquote() << QStringLiteral("ETTemplateFileParts::%1(): %2 liegt außerhalb von %3")
                                    .arg(QLatin1String(operation), cleaned, limit);
        return QFileInfo();
    }
    return QFileInfo(cleaned);
}
