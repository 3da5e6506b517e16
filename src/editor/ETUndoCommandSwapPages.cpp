/*
 * Keeps the pages of two spreads and passes them on in the order left A, right A, left B, right B;
 * a null model makes it a no-op.
 */
#include "ETUndoCommandSwapPages.h"

#include "ETPhotoFunModel.h"

ETUndoCommandSwapPages::ETUndoCommandSwapPages(ETPhotoFunModel* model, ETPhotoFunPage* leftA, ETPhotoFunPage* rightA,
    ETPhotoFunPage* leftB, ETPhotoFunPage* rightB, const QString& text, QUndoCommand* parent)
    : ETUndoCommandFunModel(model, text, parent)
    , myLeftA(leftA)
    , myRightA(rightA)
    , myLeftB(leftB)
    , myRightB(rightB)
{
}

void ETUndoCommandSwapPages::doCoreAction()
{
    if (myModel)
        myModel->swapPages(myLeftA, myRightA, myLeftB, myRightB);
}
