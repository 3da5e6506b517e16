/*
 * Starts the command from a snapshot handed in by the caller instead of one taken at its first
 * run.
 */
#include "ETUndoCommandAreaTypedText.h"

#include "ETMementoArea.h"

ETUndoCommandAreaTypedText::ETUndoCommandAreaTypedText(ETPhotoFunArea* area, ETMementoArea* before,
                                                       const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
{
    myStartMemento = before;
}

void ETUndoCommandAreaTypedText::createStartMemento()
{
    // Without a snapshot handed in, the base class takes one now.
    if (myStartMemento)
        keepSubjectsOf(myStartMemento);
    else
        ETUndoCommandArea::createStartMemento();
}
