/*
 * Adapts a picture area to its image as an undoable step.
 */
#include "ETUndoCommandAreaResizeToImage.h"

#include "ETPhotoFunArea.h"
#include "ETPhotoFunImageAbstract.h"

ETUndoCommandAreaResizeToImage::ETUndoCommandAreaResizeToImage(
    ETPhotoFunArea* area, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
{
}

void ETUndoCommandAreaResizeToImage::doCoreAction()
{
    // Null for a missing area or one that is not a picture area.
    auto* picture = dynamic_cast<ETPhotoFunImageAbstract*>(myArea);
    if (!picture)
        return;
    picture->resizeToImage();
}
