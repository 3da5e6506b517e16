/*
 * Running the command gives the kept shadow settings to whatever kind of area it has; a null area
 * is skipped.
 */
#include "ETUndoCommandAreaSetShadow.h"

#include "ETPhotoFunArea.h"

ETUndoCommandAreaSetShadow::ETUndoCommandAreaSetShadow(
    ETPhotoFunArea* area, const ETShadowConfig& shadow, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
    , myShadow(shadow)
{
}

void ETUndoCommandAreaSetShadow::doCoreAction()
{
    if (!myArea)
        return;
    myArea->setShadow(myShadow);
}
