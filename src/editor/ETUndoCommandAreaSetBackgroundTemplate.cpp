/*
 * Puts a template into a background as an undoable step.
 */
#include "ETUndoCommandAreaSetBackgroundTemplate.h"

#include "ETPhotoFunArea.h"
#include "ETPhotoFunBackground.h"
#include "ETTemplate.h"

ETUndoCommandAreaSetBackgroundTemplate::ETUndoCommandAreaSetBackgroundTemplate(
    ETPhotoFunArea* area, ETTemplate* templ, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
    , myTemplate(templ)
{
}

void ETUndoCommandAreaSetBackgroundTemplate::doCoreAction()
{
    auto* background = dynamic_cast<ETPhotoFunBackground*>(myArea);
    if (!background)
        return;
    // The template is not owned and must still exist when this runs; once there is an end
    // snapshot, redo no longer reads it.
    if (myTemplate)
        background->setTemplate(myTemplate);
}
