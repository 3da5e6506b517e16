/*
 * Moves one spread before another, finding both anew from their remembered first pages at each
 * run.
 */
#include "ETUndoCommandMovePages.h"

#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"

// A null spread leaves a null page, and the command then moves nothing.
ETUndoCommandMovePages::ETUndoCommandMovePages(ETPhotoFunModel* model, ETFotoBookPageBundle* bundleToMove,
    ETFotoBookPageBundle* targetBundle, const QString& text, QUndoCommand* parent)
    : ETUndoCommandFunModel(model, text, parent)
    , myPageToMove(bundleToMove ? bundleToMove->firstPage() : nullptr)
    , myTargetPage(targetBundle ? targetBundle->firstPage() : nullptr)
{
}

ETFotoBookPageBundle* ETUndoCommandMovePages::bundleOf(ETPhotoFunPage* page) const
{
    // Tested first because pageListModel asserts on a null document; a page destroyed meanwhile
    // arrives here as null.
    if (!myModel || !page)
        return nullptr;
    return pageListModel()->bundleOf(page);
}

ETFotoBookPageBundle* ETUndoCommandMovePages::bundleToMove() const { return bundleOf(myPageToMove); }

ETFotoBookPageBundle* ETUndoCommandMovePages::targetBundle() const { return bundleOf(myTargetPage); }

void ETUndoCommandMovePages::doCoreAction()
{
    ETFotoBookPageBundle* moving = bundleToMove();
    ETFotoBookPageBundle* target = targetBundle();
    // Both spreads must still be found, or the order of the pages stays as it is.
    if (moving && target)
        pageListModel()->movePages(moving, target);
}
