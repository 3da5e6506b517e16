/*
 * Works on the page exactly as given, not on the spread's first page, so the caller must pass the
 * page holding the area.
 */
#include "ETUndoCommandPageRemoveArea.h"

#include "ETPhotoFunPage.h"

ETUndoCommandPageRemoveArea::ETUndoCommandPageRemoveArea(
    ETPhotoFunPage* page, ETPhotoFunArea* area, const QString& text, QUndoCommand* parent)
    : ETUndoCommandPage(page, text, parent)
    , myRemovedArea(area)
{
}

void ETUndoCommandPageRemoveArea::doCoreAction()
{
    if (myPage && myRemovedArea)
        myPage->removeArea(myRemovedArea);
}
