/*
 * Turns an area to an absolute angle as an undoable step.
 */
#include "ETUndoCommandAreaRotateTo.h"

#include "ETPhotoFunArea.h"

ETUndoCommandAreaRotateTo::ETUndoCommandAreaRotateTo(
    ETPhotoFunArea* area, int angle, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
    , myAngle(angle)
{
}

void ETUndoCommandAreaRotateTo::doCoreAction()
{
    if (!myArea)
        return;
    // Angles of -90 and 270 give the same rotation.
    rotateAreaTo(myArea, myAngle);
}
