/*
 * Hands the model a copy of the page list, so pages() still reports the full list after the
 * removal.
 */
#include "ETUndoCommandRemovePages.h"

#include "ETPhotoFunModel.h"

ETUndoCommandRemovePages::ETUndoCommandRemovePages(
    ETPhotoFunModel* model, const ETPhotoFunPageList& pages, const QString& text, QUndoCommand* parent)
    : ETUndoCommandFunModel(model, text, parent)
    , myPages(pages)
{
}

void ETUndoCommandRemovePages::doCoreAction()
{
    if (myModel)
        myModel->removePages(ETPhotoFunPageList(myPages));
}
