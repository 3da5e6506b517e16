#include "ETUnreadablePictures.h"

#include "ETImage.h"

#include <QDebug>
#include <QSize>

namespace {

thread_local ETUnreadablePictures* t_unreadablePictures = nullptr;

} // namespace

ETUnreadablePictures::ETUnreadablePictures() : myPrevious(t_unreadablePictures)
{
    t_unreadablePictures = this;
}

ETUnreadablePictures::~ETUnreadablePictures()
{
    t_unreadablePictures = myPrevious;
}

bool ETUnreadablePictures::check(ETImage* image)
{
    if (!image)
        return false;
    // Reading the size reads the record; a file that gives none was decoded
    // and refused on the way (or holds no picture at all).
    const QSize size = image->size();
    if (!image->isBroken() && size.width() > 0 && size.height() > 0)
        return true;
    qWarning().noquote() << QStringLiteral("ETUnreadablePictures::check %1 kann nicht gelesen werden.")
                                .arg(image->absoluteFilePath());
    if (t_unreadablePictures) {
        const QString name = image->fileInfo().fileName();
        if (!t_unreadablePictures->myFileNames.contains(name))
            t_unreadablePictures->myFileNames.append(name);
    }
    return false;
}
