/*
 * Turns an area by a relative angle as an undoable step.
 */
#include "ETUndoCommandAreaRotateBy.h"

#include "ETPhotoFunArea.h"

ETUndoCommandAreaRotateBy::ETUndoCommandAreaRotateBy(
    ETPhotoFunArea* area, int angle, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
    , myAngle(angle)
{
}

void ETUndoCommandAreaRotateBy::doCoreAction()
{
    if (!myArea)
        return;
    // An angle of -90 is passed on as 270.
    myArea->addRotation(normalizedDegrees(myAngle));
}
