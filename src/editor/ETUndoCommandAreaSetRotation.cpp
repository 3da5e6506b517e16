/*
 * Turns the area to the kept rotation through rotateAreaTo, without using the centre.
 */
#include "ETUndoCommandAreaSetRotation.h"

#include "ETPhotoFunArea.h"

ETUndoCommandAreaSetRotation::ETUndoCommandAreaSetRotation(
    ETPhotoFunArea* area, const QPoint& centre, int rotation, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
    , myCentre(centre)
    , myRotation(rotation)
{
}

void ETUndoCommandAreaSetRotation::doCoreAction()
{
    if (!myArea)
        return;
    // The area's signals are off just for the turn and must be switched on again after it.
    myArea->setSignalsEnabled(false);
    rotateAreaTo(myArea, myRotation);
    myArea->setSignalsEnabled(true);
}
