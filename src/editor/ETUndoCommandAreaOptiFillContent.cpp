/*
 * Refits an area's content through fitContent() as an undoable step, with snapshots supplied by
 * the base class.
 */
#include "ETUndoCommandAreaOptiFillContent.h"

#include "ETPhotoFunArea.h"

ETUndoCommandAreaOptiFillContent::ETUndoCommandAreaOptiFillContent(
    ETPhotoFunArea* area, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
{
}

void ETUndoCommandAreaOptiFillContent::doCoreAction()
{
    if (!myArea)
        return;
    myArea->fitContent();
}
