/*
 * Keeps one area's snapshots from before and after a change, restores them on undo and redo, and
 * folds a following command into this one by taking its end snapshot. The command owns both
 * snapshots but not the area, and with a null area it neither records nor restores.
 */
#include "ETUndoCommandArea.h"

#include "ETMementoArea.h"
#include "ETPhotoFunArea.h"

ETUndoCommandArea::ETUndoCommandArea(ETPhotoFunArea* area, const QString& text, QUndoCommand* parent)
    : ETUndoCommand(text, parent, nullptr)
    , myArea(area)
{
}

ETUndoCommandArea::~ETUndoCommandArea()
{
    delete myStartMemento;
    delete myEndMemento;
}

bool ETUndoCommandArea::mergeWith(const QUndoCommand* other)
{
    const auto* command = dynamic_cast<const ETUndoCommandArea*>(other);
    if (!command || !hasEndMemento() || !command->hasEndMemento() || command->myArea != myArea || !sameRun(command))
        return false;
    // The other command is deleted after the merge: its end snapshot moves here.
    delete myEndMemento;
    // The start snapshot stays as it is, so after changes A to B and B to C one undo returns to A
    // and redo gives C.
    myEndMemento = command->myEndMemento;
    // Otherwise both destructors would delete the same snapshot.
    const_cast<ETUndoCommandArea*>(command)->myEndMemento = nullptr;
    return true;
}

void ETUndoCommandArea::restoreStartMemento()
{
    if (myArea)
        myArea->setMemento(dynamic_cast<ETMementoArea*>(myStartMemento));
}

void ETUndoCommandArea::restoreEndMemento()
{
    if (myArea)
        myArea->setMemento(dynamic_cast<ETMementoArea*>(myEndMemento));
}

void ETUndoCommandArea::createStartMemento()
{
    if (!myArea)
        return;
    delete myStartMemento;
    myStartMemento = myArea->createMemento();
    keepSubjectsOf(myStartMemento);
}

void ETUndoCommandArea::createEndMemento()
{
    if (!myArea)
        return;
    delete myEndMemento;
    myEndMemento = myArea->createMemento();
    keepSubjectsOf(myEndMemento);
}
