#include "ETPhotoFunModelRestoreSnapshot.h"

#include "ETImage.h"
#include "ETItemFotoBookLoader.h"
#include "ETPhotoFunModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

ETPhotoFunModelRestoreSnapshot::ETPhotoFunModelRestoreSnapshot(const QByteArray& content, const QStringList& pictures)
    : myContent(content), myPictures(pictures)
{
}

std::unique_ptr<ETPhotoFunModelRestoreSnapshot> ETPhotoFunModelRestoreSnapshot::create(ETPhotoFunModel* model)
{
    if (!model)
        return nullptr;
    // The project refers to its pictures by the folder name of the restore
    // file, which is not known yet; the writer's relative name is the same
    // for every file of one base name, so the file name "restore" stands in.
    // The copy names the user's own file: a project opened from it is saved
    // there again (or, never saved, asks for a name).
    const QString userFile = model->fileInfo().filePath().isEmpty() ? QString() : model->fileInfo().absoluteFilePath();
    const QByteArray content = ETItemFotoBookLoader::instance()->saveFotoBookToMemory(
        model, ETPhotoFunModel::imageFolderName(QFileInfo(QStringLiteral("restore.") + model->fileSuffix())),
        userFile);
    if (content.isEmpty())
        return nullptr;
    QStringList pictures;
    for (ETImage* image : model->usedImages()) {
        if (image && !pictures.contains(image->absoluteFilePath()))
            pictures.append(image->absoluteFilePath());
    }
    return std::unique_ptr<ETPhotoFunModelRestoreSnapshot>(new ETPhotoFunModelRestoreSnapshot(content, pictures));
}

bool ETPhotoFunModelRestoreSnapshot::writeRestoreCopy(const QFileInfo& file)
{
    const QDir folder(file.absolutePath() + QLatin1Char('/') + ETPhotoFunModel::imageFolderName(file));
    if (!QDir().mkpath(folder.absolutePath()))
        return false;
    for (const QString& picture : std::as_const(myPictures)) {
        const QFileInfo source(picture);
        const QFileInfo target(folder.absoluteFilePath(source.fileName()));
        // The folder keeps the pictures of the last copy: one of the same
        // name is taken again unless it is the same file (an earlier project
        // may have left another picture of that name).
        if (source.absoluteFilePath() == target.absoluteFilePath()
            || (target.exists() && target.size() == source.size()
                && target.lastModified() == source.lastModified()))
            continue;
        QFile::remove(target.absoluteFilePath());
        if (!QFile::copy(picture, target.absoluteFilePath()))
            return false;
        // The copy takes the picture's time, by which the next copy knows it.
        QFile::setPermissions(target.absoluteFilePath(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        QFile copy(target.absoluteFilePath());
        if (copy.open(QIODevice::ReadWrite))
            copy.setFileTime(source.lastModified(), QFileDevice::FileModificationTime);
    }
    // The content names the picture folder of "restore.<suffix>"; a copy of
    // another name ("restore-2", while another run holds the first) names
    // its own, or it would show the pictures of the other run's copy.
    QByteArray content = myContent;
    const QString stand = ETPhotoFunModel::imageFolderName(QFileInfo(QStringLiteral("restore.") + file.suffix()));
    const QString own = ETPhotoFunModel::imageFolderName(file);
    if (own != stand)
        content.replace(QByteArray("imagedir=\"") + stand.toHtmlEscaped().toUtf8() + '"',
                        QByteArray("imagedir=\"") + own.toHtmlEscaped().toUtf8() + '"');
    QSaveFile out(file.absoluteFilePath());
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(content) != content.size())
        return false;
    return out.commit();
}
