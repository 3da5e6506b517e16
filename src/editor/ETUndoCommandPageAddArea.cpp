/*
 * Resolves the spread's first page in the constructor, so the snapshots cover the same page that
 * receives the area.
 */
#include "ETUndoCommandPageAddArea.h"

#include "ETPhotoFunPage.h"

ETUndoCommandPageAddArea::ETUndoCommandPageAddArea(
    ETPhotoFunPage* page, ETPhotoFunArea* area, const QString& text, QUndoCommand* parent)
    : ETUndoCommandPage(firstPageOfSpread(page), text, parent)
    , myAddedArea(area)
{
}

void ETUndoCommandPageAddArea::doCoreAction()
{
    if (myPage && myAddedArea)
        myPage->addArea(myAddedArea, true);
}
