/*
 * Lets the base macro create the frame, then hands it to the undo manager to set the picture.
 */
#include "ETMacroCreateAndFillImageArea.h"

#include "ETEnumRegistryTypes.h"
#include "ETUndoManager.h"

#include <QObject>

ETMacroCreateAndFillImageArea::ETMacroCreateAndFillImageArea(ETUndoStack* stack, const ETPhotoFunPosition& position,
                                                             ETImage* image)
    : ETMacroCreateArea(stack, position, IMAGEAREA)
    , myImage(image)
{
}

QString ETMacroCreateAndFillImageArea::text() const
{
    return QObject::tr("Bildbereich hinzufügen");
}

int ETMacroCreateAndFillImageArea::doCoreAction()
{
    if (ETMacroCreateArea::doCoreAction() == 0 || !myCreatedArea)
        return 0;
    // The manager's answer becomes the result, so 0 can also come back after the frame has been
    // created.
    return ETUndoManager::instance()->setETImage(myCreatedArea, myImage);
}
