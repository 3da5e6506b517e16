/*
 * Shifts an area's content by a stored offset; after a fold, redo restores the merged end snapshot
 * instead of applying this offset.
 */
#include "ETUndoCommandAreaMoveContent.h"

#include "ETPhotoFunArea.h"

ETUndoCommandAreaMoveContent::ETUndoCommandAreaMoveContent(
    ETPhotoFunArea* area, const QPoint& offset, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
    , myOffset(offset)
{
}

void ETUndoCommandAreaMoveContent::doCoreAction()
{
    if (!myArea)
        return;
    myArea->moveContent(myOffset);
}
