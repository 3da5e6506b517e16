/*
 * Turns an area's image counter-clockwise as an undoable step; undo restores the start snapshot
 * rather than turning back.
 */
#include "ETUndoCommandAreaRotateContentCCW.h"

#include "ETPhotoFunArea.h"

ETUndoCommandAreaRotateContentCCW::ETUndoCommandAreaRotateContentCCW(
    ETPhotoFunArea* area, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
{
}

void ETUndoCommandAreaRotateContentCCW::doCoreAction()
{
    if (!myArea)
        return;
    myArea->rotateImageCCW();
}
