#include "ETUndoCommandMovePages.h"

#include "ETPhotoFunPageListModel.h"

ETUndoCommandMovePages::ETUndoCommandMovePages(ETPhotoFunModel* model, ETFotoBookPageBundle* bundleToMove,
    ETFotoBookPageBundle* targetBundle, const QString& text, QUndoCommand* parent)
    : ETUndoCommandFunModel(model, text, parent)
    , myBundleToMove(bundleToMove)
    , myTargetBundle(targetBundle)
{
}

void ETUndoCommandMovePages::doCoreAction()
{
    if (myModel)
        pageListModel()->movePages(myBundleToMove, myTargetBundle);
}
