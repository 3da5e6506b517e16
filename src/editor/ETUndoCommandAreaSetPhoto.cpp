/*
 * Running the command gives the kept image to the area, provided the area is an
 * ETPhotoFunImageAbstract; a null or other area stays unchanged.
 */
#include "ETUndoCommandAreaSetPhoto.h"

#include "ETImage.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunImageAbstract.h"

ETUndoCommandAreaSetPhoto::ETUndoCommandAreaSetPhoto(
    ETPhotoFunArea* area, ETImage* image, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
    , myImage(image)
{
}

void ETUndoCommandAreaSetPhoto::doCoreAction()
{
    auto* picture = dynamic_cast<ETPhotoFunImageAbstract*>(myArea);
    if (!picture)
        return;
    picture->setImage(myImage);
}
