/*
 * Running the command passes the kept factor to the area's own zoom; a null area is skipped.
 */
#include "ETUndoCommandAreaZoomBy.h"

#include "ETPhotoFunArea.h"

ETUndoCommandAreaZoomBy::ETUndoCommandAreaZoomBy(
    ETPhotoFunArea* area, double factor, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
    , myFactor(factor)
{
}

void ETUndoCommandAreaZoomBy::doCoreAction()
{
    if (!myArea)
        return;
    myArea->zoom(myFactor);
}
