#include "ETUndoCommandAreaSetRect.h"

#include "ETPhotoFunArea.h"

ETUndoCommandAreaSetRect::ETUndoCommandAreaSetRect(
    ETPhotoFunArea* area, const QRect& rect, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
    , myRect(rect)
{
}

void ETUndoCommandAreaSetRect::doCoreAction()
{
    if (!myArea)
        return;
    myArea->setRect(myRect);
}
