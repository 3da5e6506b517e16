/*
 * Moves an area's centre to a stored point as an undoable step.
 */
#include "ETUndoCommandAreaSetCenter.h"

#include "ETPhotoFunArea.h"

ETUndoCommandAreaSetCenter::ETUndoCommandAreaSetCenter(
    ETPhotoFunArea* area, const QPoint& centre, int rotation, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
    , myCentre(centre)
    , myRotation(rotation)
{
}

void ETUndoCommandAreaSetCenter::doCoreAction()
{
    if (!myArea)
        return;
    // The null check has already returned by now, so this suspension is matched by the enabling
    // below.
    myArea->setSignalsEnabled(false);
    myArea->moveCenter(myCentre);
    myArea->setSignalsEnabled(true);
}
