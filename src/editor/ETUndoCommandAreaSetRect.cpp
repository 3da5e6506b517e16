#include "ETUndoCommandAreaSetRect.h"

#include "ETPhotoFunArea.h"
#include "ETPhotoFunText.h"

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
    // A resizable text lower than its text grows downward to hold it, as it
    // does whenever its text is set (putting its snapshot back on undo and
    // redo included): so doing and redoing give the same rectangle.
    if (auto* text = qobject_cast<ETPhotoFunText*>(myArea))
        text->contentChanged();
}
