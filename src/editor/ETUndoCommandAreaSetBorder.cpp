#include "ETUndoCommandAreaSetBorder.h"

#include "ETPhotoFunArea.h"

ETUndoCommandAreaSetBorder::ETUndoCommandAreaSetBorder(
    ETPhotoFunArea* area, int width, const QColor& colour, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
    , myWidth(width)
    , myColour(colour)
{
}

void ETUndoCommandAreaSetBorder::doCoreAction()
{
    if (!myArea)
        return;
    // An invalid colour leaves the colour, a negative width the width.
    myArea->setBorderColor(myColour);
    if (myWidth >= 0) {
        myArea->setBorderWidth(myWidth);
        myArea->emitContentChanged();
    }
}
