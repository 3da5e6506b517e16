/*
 * Takes templates of one type out of a background as an undoable step.
 */
#include "ETUndoCommandAreaRemoveBackgroundTemplate.h"

#include "ETPhotoFunArea.h"
#include "ETPhotoFunBackground.h"
#include "ETTemplate.h"

ETUndoCommandAreaRemoveBackgroundTemplate::ETUndoCommandAreaRemoveBackgroundTemplate(
    ETPhotoFunArea* area, int side, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
    , mySide(side)
{
}

void ETUndoCommandAreaRemoveBackgroundTemplate::doCoreAction()
{
    // Null for a missing area or one that is not a background, which then stays unchanged.
    auto* background = dynamic_cast<ETPhotoFunBackground*>(myArea);
    if (!background)
        return;
    background->removeTemplatesOfType(mySide);
}
