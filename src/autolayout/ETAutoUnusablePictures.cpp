/*
 * Splits a list of pictures into usable ones and those left out, each with its reason, and passes
 * the reasons on to the requester in one call. tell is meant for the object that takeOut returned.
 */
#include "ETAutoUnusablePictures.h"

#include "ETImage.h"
#include "ETImageLoader.h"
#include "ETRequesterController.h"

#include <QFileInfo>

#include <utility>

ETAutoUnusablePictures ETAutoUnusablePictures::takeOut(ETImageList& images)
{
    ETAutoUnusablePictures leftOut;
    ETImageList usable;
    for (ETImage* picture : std::as_const(images)) {
        if (!picture)
            continue;
        const QString path = picture->absoluteFilePath();
        // The tests end at the first hit, so a picture is named under one reason only; existence
        // comes first, as a missing file has nothing else to test.
        if (!QFileInfo::exists(path))
            leftOut.missing << path;
        else if (ETImageLoader::isTooLarge(path))
            leftOut.tooLarge << picture->fileInfo().fileName();
        else if (picture->isBroken() || picture->isDamagedAsFarAsKnown())
            leftOut.damaged << picture->fileInfo().fileName();
        else {
            usable << picture;
            continue;
        }
        leftOut.pictures.insert(picture);
    }
    if (!leftOut.isEmpty())
        images = usable;
    return leftOut;
}

void ETAutoUnusablePictures::tell() const
{
    if (!isEmpty())
        ETRequesterController::instance()->picturesLeftOut(damaged, tooLarge,
                                                           ETImageLoader::largestPicturePixels() / 1000000, missing);
}
