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
    const QByteArray content = ETItemFotoBookLoader::instance()->saveFotoBookToMemory(
        model, ETPhotoFunModel::imageFolderName(QFileInfo(QStringLiteral("restore.") + model->fileSuffix())));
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
        const QString target = folder.absoluteFilePath(QFileInfo(picture).fileName());
        if (!QFileInfo::exists(target) && !QFile::copy(picture, target))
            return false;
    }
    QSaveFile out(file.absoluteFilePath());
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(myContent) != myContent.size())
        return false;
    return out.commit();
}
