/*
 * Moves the area to the kept stacking position, cut to a whole number: 2.9 becomes 2 and -2.9
 * becomes -2.
 */
#include "ETUndoCommandAreaSetZ.h"

#include "ETPhotoFunArea.h"

ETUndoCommandAreaSetZ::ETUndoCommandAreaSetZ(ETPhotoFunArea* area, double z, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
    , myZ(z)
{
}

void ETUndoCommandAreaSetZ::doCoreAction()
{
    if (!myArea)
        return;
    // Truncated toward zero.
    myArea->setZPosition(static_cast<int>(myZ), true);
}
