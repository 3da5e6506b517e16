/*
 * Centres an area's content as an undoable step, with snapshots, undo and folding left to the base
 * class.
 */
#include "ETUndoCommandAreaCenterContent.h"

#include "ETPhotoFunArea.h"

ETUndoCommandAreaCenterContent::ETUndoCommandAreaCenterContent(
    ETPhotoFunArea* area, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
{
}

void ETUndoCommandAreaCenterContent::doCoreAction()
{
    if (!myArea)
        return;
    myArea->centerContent();
}
