#include "ETPhotoFunModelRestoreSnapshot.h"

#include "ETImage.h"
#include "ETItemFotoBookLoader.h"
#include "ETPhotoFunModel.h"
#include "ETXMLBuilder.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>

namespace {

// The names the pictures take in the copy's picture folder, by their own
// path: each keeps its file name, but a second picture of a name already
// taken (two cameras' "IMG_0001.jpg" from two folders) gets a free one
// ("IMG_0001_1.jpg"), or the copy would show one photo in both frames.
// Only the renamed pictures are listed.
QHash<QString, QString> restoreCopyPictureNames(const QStringList& pictures)
{
    QSet<QString> taken;
    QStringList second;
    for (const QString& picture : pictures) {
        const QString name = QFileInfo(picture).fileName().toLower();
        if (taken.contains(name))
            second << picture;
        else
            taken.insert(name);
    }
    QHash<QString, QString> names;
    for (const QString& picture : std::as_const(second)) {
        const QFileInfo own(picture);
        const QString suffix = own.suffix().isEmpty() ? QString() : QLatin1Char('.') + own.suffix();
        QString name;
        for (int number = 1;; ++number) {
            name = own.completeBaseName() + QLatin1Char('_') + QString::number(number) + suffix;
            if (!taken.contains(name.toLower()))
                break;
        }
        taken.insert(name.toLower());
        names.insert(picture, name);
    }
    return names;
}

// The project's frames name the renamed pictures by their names in the
// copy's picture folder, where a project opened from the copy finds them.
QByteArray restoreCopyRenamed(const QByteArray& content, const QDir& projectFolder,
                              const QHash<QString, QString>& names)
{
    QDomDocument document;
    if (!document.setContent(content))
        return content;
    for (const QString& tag : {QStringLiteral("image"), QStringLiteral("imagebackground")}) {
        const QDomNodeList elements = document.elementsByTagName(tag);
        for (int index = 0; index < elements.size(); ++index) {
            QDomElement element = elements.at(index).toElement();
            const QString stored = element.attribute(QStringLiteral("filename"));
            if (stored.isEmpty())
                continue;
            const QString path = QDir::cleanPath(projectFolder.absoluteFilePath(stored));
            const auto renamed = names.constFind(path);
            if (renamed == names.constEnd())
                continue;
            const int slash = stored.lastIndexOf(QLatin1Char('/'));
            element.setAttribute(QStringLiteral("filename"), stored.left(slash + 1) + renamed.value());
        }
    }
    return ETXMLBuilder::documentText(document, 1).toUtf8();
}

} // namespace

ETPhotoFunModelRestoreSnapshot::ETPhotoFunModelRestoreSnapshot(const QByteArray& content, const QStringList& pictures,
                                                               const QHash<QString, QString>& names)
    : myContent(content), myPictures(pictures), myNames(names)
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
    const QHash<QString, QString> names = restoreCopyPictureNames(pictures);
    const QByteArray written =
        names.isEmpty() ? content : restoreCopyRenamed(content, model->fileInfo().absoluteDir(), names);
    return std::unique_ptr<ETPhotoFunModelRestoreSnapshot>(
        new ETPhotoFunModelRestoreSnapshot(written, pictures, names));
}

bool ETPhotoFunModelRestoreSnapshot::writeRestoreCopy(const QFileInfo& file)
{
    const QDir folder(file.absolutePath() + QLatin1Char('/') + ETPhotoFunModel::imageFolderName(file));
    if (!QDir().mkpath(folder.absolutePath()))
        return false;
    for (const QString& picture : std::as_const(myPictures)) {
        const QFileInfo source(picture);
        const QFileInfo target(folder.absoluteFilePath(myNames.value(picture, source.fileName())));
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
