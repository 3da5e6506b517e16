/*
 * Empties an area as an undoable step; undo restores the snapshot the base class took before the
 * clearing.
 */
#include "ETUndoCommandAreaClearContent.h"

#include "ETPhotoFunArea.h"

ETUndoCommandAreaClearContent::ETUndoCommandAreaClearContent(
    ETPhotoFunArea* area, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
{
}

void ETUndoCommandAreaClearContent::doCoreAction()
{
    if (!myArea)
        return;
    myArea->clearContent();
}
