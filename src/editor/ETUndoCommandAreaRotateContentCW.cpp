/*
 * Turns an area's image clockwise as an undoable step; undo restores the start snapshot rather
 * than turning back.
 */
#include "ETUndoCommandAreaRotateContentCW.h"

#include "ETPhotoFunArea.h"

ETUndoCommandAreaRotateContentCW::ETUndoCommandAreaRotateContentCW(
    ETPhotoFunArea* area, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
{
}

void ETUndoCommandAreaRotateContentCW::doCoreAction()
{
    if (!myArea)
        return;
    myArea->rotateImageCW();
}
