/*
 * Drives the first run, undo and redo of a command through virtual hooks that subclasses fill in,
 * then passes the touched page and areas on to the stack. The stack pointer may be null, and
 * reporting and keeping subjects are then skipped.
 */
#include "ETUndoCommand.h"

#include "ETPhotoFunArea.h"
#include "ETUndoStack.h"

ETUndoCommand::ETUndoCommand(const QString& text, QUndoCommand* parent, ETUndoStack* stack)
    : QUndoCommand(text, parent)
    , myStack(stack)
{
}

ETUndoCommand::~ETUndoCommand() = default;

bool ETUndoCommand::sameRun(const QUndoCommand* other) const
{
    const auto* command = dynamic_cast<const ETUndoCommand*>(other);
    // The cast yields null for a null or foreign command, which then counts as another run.
    return command && command->myRun == myRun;
}

ETPhotoFunAreaList ETUndoCommand::relevantAreas() const
{
    ETPhotoFunAreaList areas;
    if (ETPhotoFunArea* subject = area())
        areas.append(subject);
    return areas;
}

void ETUndoCommand::redo()
{
    // A subclass that never gets an end snapshot takes this branch on each redo.
    if (!hasEndMemento()) {
        createStartMemento();
        doCoreAction();
        createEndMemento();
    } else {
        restoreEndMemento();
    }
    emitRelevantPageAndAreasChanged();
}

void ETUndoCommand::undo()
{
    restoreStartMemento();
    emitRelevantPageAndAreasChanged();
}

void ETUndoCommand::emitRelevantPageAndAreasChanged()
{
    if (myStack)
        myStack->emitRelevantPageAndAreasChanged(relevantPage(), relevantAreas());
}

void ETUndoCommand::keepSubjectsOf(const ETMemento* memento)
{
    if (myStack)
        myStack->keepSubjectsOf(memento);
}

void ETUndoCommand::rotateAreaTo(ETPhotoFunArea* area, int degrees)
{
    // Only the difference is added: from 350 to 10 degrees it is 10 - 350 = -340, normalized to
    // 20.
    if (area)
        area->addRotation(normalizedDegrees(normalizedDegrees(degrees) - area->rotation()));
}
