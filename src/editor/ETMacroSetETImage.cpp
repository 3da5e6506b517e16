/*
 * Leaves the work to the frame's own step, which gets this macro and the picture; a null frame
 * answers 1.
 */
#include "ETMacroSetETImage.h"

#include "ETPhotoFunArea.h"

#include <QObject>

ETMacroSetETImage::ETMacroSetETImage(ETUndoStack* stack, ETPhotoFunArea* area, ETImage* image)
    : ETMacro(stack)
    , myArea(area)
    , myImage(image)
{
}

QString ETMacroSetETImage::text() const
{
    return QObject::tr("Bild setzen");
}

int ETMacroSetETImage::doCoreAction()
{
    return myArea ? myArea->stepSetETImage(*this, myImage) : 1;
}
