/*
 * Changes an area's border width and colour in one call, so a single undo step covers both.
 */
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
    if (myArea)
        myArea->changeBorder(myWidth, myColour);
}
