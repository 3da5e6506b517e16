/*
 * Applies the kept margin and then the kept outline in one step.
 */
#include "ETUndoCommandAreaSetTextMargin.h"

#include "ETPhotoFunArea.h"
#include "ETPhotoFunText.h"

ETUndoCommandAreaSetTextMargin::ETUndoCommandAreaSetTextMargin(
    ETPhotoFunArea* area, double margin, const ETTextOutline& outline, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
    , myMargin(margin)
    , myOutline(outline)
{
}

void ETUndoCommandAreaSetTextMargin::doCoreAction()
{
    // The cast asks for ETPhotoFunText itself, so a null area or one of another type gets neither
    // value.
    auto* text = dynamic_cast<ETPhotoFunText*>(myArea);
    if (!text)
        return;
    text->setTextMargin(myMargin, false);
    text->setOutline(myOutline);
}
