/*
 * Colours the background of a text area as an undoable step.
 */
#include "ETUndoCommandAreaSetBackgroundColor.h"

#include "ETPhotoFunArea.h"
#include "ETPhotoFunText.h"

ETUndoCommandAreaSetBackgroundColor::ETUndoCommandAreaSetBackgroundColor(
    ETPhotoFunArea* area, const QColor& colour, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
    , myColour(colour)
{
}

void ETUndoCommandAreaSetBackgroundColor::doCoreAction()
{
    // Null for a missing area or one that is not a text area.
    auto* text = dynamic_cast<ETPhotoFunText*>(myArea);
    if (!text)
        return;
    text->setBackgroundColor(myColour);
}
