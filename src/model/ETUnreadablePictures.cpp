#include "ETUnreadablePictures.h"

#include "ETImage.h"
#include "ETImageLoader.h"

#include <QDebug>
#include <QSize>
#include <QThread>

namespace {

thread_local ETUnreadablePictures* t_unreadablePictures = nullptr;

void appendOnce(QStringList& list, const QString& entry)
{
    if (!list.contains(entry))
        list.append(entry);
}

// A missing file with where it came from, once (the first note wins).
void appendMissingOnce(QStringList& files, QStringList& origins, const QString& file, const QString& cameFrom)
{
    if (files.contains(file))
        return;
    files.append(file);
    origins.append(cameFrom);
}

} // namespace

ETUnreadablePictures::ETUnreadablePictures() : myPrevious(t_unreadablePictures)
{
    t_unreadablePictures = this;
}

ETUnreadablePictures::~ETUnreadablePictures()
{
    t_unreadablePictures = myPrevious;
    if (!myPrevious)
        return;
    for (const QString& name : std::as_const(myFileNames))
        appendOnce(myPrevious->myFileNames, name);
    for (const QString& name : std::as_const(myTooLargeFileNames))
        appendOnce(myPrevious->myTooLargeFileNames, name);
    for (qsizetype i = 0; i < myMissingFiles.size(); ++i)
        appendMissingOnce(myPrevious->myMissingFiles, myPrevious->myMissingOrigins, myMissingFiles.at(i),
                          myMissingOrigins.value(i));
}

bool ETUnreadablePictures::checkAnew(ETImage* image)
{
    // A picture this run read before may have been replaced or damaged on
    // the disk since: what is known of it goes, and the file is read anew.
    if (image && QThread::currentThread() == image->thread())
        image->followFileOnDisk();
    return check(image);
}

bool ETUnreadablePictures::check(ETImage* image)
{
    if (!image)
        return false;
    // Reading the size reads the record; a file that gives none was decoded
    // and refused on the way (or holds no picture at all).
    const QSize size = image->size();
    const qint64 largest = ETImageLoader::largestPicturePixels();
    const bool beyondLimit = largest > 0 && qint64(size.width()) * size.height() > largest;
    if (!image->isBroken() && size.width() > 0 && size.height() > 0 && !beyondLimit)
        return true;
    // Whole, but of more pixels than the program decodes: told as too large.
    if (beyondLimit && ETImageLoader::isTooLarge(image->absoluteFilePath())) {
        qWarning().noquote() << QStringLiteral("ETUnreadablePictures::check %1 ist zu groß.")
                                    .arg(image->absoluteFilePath());
        if (t_unreadablePictures)
            appendOnce(t_unreadablePictures->myTooLargeFileNames, image->fileInfo().fileName());
        return false;
    }
    qWarning().noquote() << QStringLiteral("ETUnreadablePictures::check %1 kann nicht gelesen werden.")
                                .arg(image->absoluteFilePath());
    if (t_unreadablePictures)
        appendOnce(t_unreadablePictures->myFileNames, image->fileInfo().fileName());
    return false;
}

void ETUnreadablePictures::noteMissing(const QString& absoluteFilePath, const QString& cameFrom)
{
    if (t_unreadablePictures && !absoluteFilePath.isEmpty())
        appendMissingOnce(t_unreadablePictures->myMissingFiles, t_unreadablePictures->myMissingOrigins,
                          absoluteFilePath, cameFrom == absoluteFilePath ? QString() : cameFrom);
}
