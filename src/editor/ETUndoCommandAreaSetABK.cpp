/*
 * Stores a flag on a picture area as an undoable step.
 */
#include "ETUndoCommandAreaSetABK.h"

#include "ETPhotoFunArea.h"
#include "ETPhotoFunImageAbstract.h"

ETUndoCommandAreaSetABK::ETUndoCommandAreaSetABK(
    ETPhotoFunArea* area, int flag, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
    , myFlag(flag)
{
}

void ETUndoCommandAreaSetABK::doCoreAction()
{
    // Null for a missing area or one of another kind, which then keeps its state.
    auto* picture = dynamic_cast<ETPhotoFunImageAbstract*>(myArea);
    if (!picture)
        return;
    // Written directly, with no notification.
    picture->setUseABK(myFlag);
}
