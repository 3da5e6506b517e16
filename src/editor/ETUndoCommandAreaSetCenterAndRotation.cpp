/*
 * Moves an area's centre and turns the area to an absolute angle as one undoable step.
 */
#include "ETUndoCommandAreaSetCenterAndRotation.h"

#include "ETPhotoFunArea.h"

ETUndoCommandAreaSetCenterAndRotation::ETUndoCommandAreaSetCenterAndRotation(
    ETPhotoFunArea* area, const QPoint& centre, int rotation, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
    , myCentre(centre)
    , myRotation(rotation)
{
}

void ETUndoCommandAreaSetCenterAndRotation::doCoreAction()
{
    if (!myArea)
        return;
    // One notification for both changes.
    myArea->setSignalsEnabled(false);
    myArea->moveCenter(myCentre);
    // The turn keeps the centre, so the move above still holds afterwards.
    rotateAreaTo(myArea, myRotation);
    myArea->setSignalsEnabled(true);
}
