/*
 * Inserts the kept pages at the kept index, after registering each with the undo stack if there is
 * one.
 */
#include "ETUndoCommandInsertPages.h"

#include "ETPhotoFunModel.h"
#include "ETUndoStack.h"

ETUndoCommandInsertPages::ETUndoCommandInsertPages(
    ETPhotoFunModel* model, const ETPhotoFunPageList& pages, int index, const QString& text, QUndoCommand* parent)
    : ETUndoCommandFunModel(model, text, parent)
    , myPages(pages)
    , myIndex(index)
{
}

void ETUndoCommandInsertPages::doCoreAction()
{
    if (!myModel)
        return;
    // Pages that leave the document again on undo stay with the stack.
    if (stack()) {
        for (ETPhotoFunPage* page : std::as_const(myPages))
            stack()->keepPage(page);
    }
    // Passes a copy of the list, so myPages is still complete for another run.
    myModel->insertPages(ETPhotoFunPageList(myPages), myIndex);
}
