/*
 * Does for a list of areas what a single-area command does for one: it records snapshots around
 * the change, puts them back on undo and redo, and folds matching commands. Snapshot i belongs to
 * area i, so the lists must keep the same order. The command owns the snapshots, not the areas.
 */
#include "ETUndoCommandAreaList.h"

#include "ETMementoArea.h"
#include "ETPhotoFunArea.h"

ETUndoCommandAreaList::ETUndoCommandAreaList(const ETPhotoFunAreaList& areas, const QString& text, QUndoCommand* parent)
    : ETUndoCommand(text, parent, nullptr)
    , myAreas(areas)
{
}

ETUndoCommandAreaList::~ETUndoCommandAreaList()
{
    qDeleteAll(myStartMementos);
    qDeleteAll(myEndMementos);
}

bool ETUndoCommandAreaList::mergeWith(const QUndoCommand* other)
{
    const auto* command = dynamic_cast<const ETUndoCommandAreaList*>(other);
    // The casts pick QList's own comparison, which wants the same pointers in the same order: {a,
    // b} and {b, a} do not fold.
    if (!command || !hasEndMemento() || !command->hasEndMemento() || !sameRun(command)
        || static_cast<const QList<ETPhotoFunArea*>&>(command->myAreas)
            != static_cast<const QList<ETPhotoFunArea*>&>(myAreas))
        return false;
    // The other command is deleted after the merge: its end snapshots move here.
    qDeleteAll(myEndMementos);
    myEndMementos = command->myEndMementos;
    // The pointers were copied, so the other list is emptied to keep its destructor from deleting
    // them too.
    const_cast<ETUndoCommandAreaList*>(command)->myEndMementos.clear();
    return true;
}

ETPhotoFunArea* ETUndoCommandAreaList::area() const
{
    return myAreas.isEmpty() ? nullptr : myAreas.first();
}

void ETUndoCommandAreaList::record(QList<ETMemento*>& mementos)
{
    qDeleteAll(mementos);
    mementos.clear();
    for (ETPhotoFunArea* subject : std::as_const(myAreas)) {
        // A null area still gets a null entry, which keeps the later indexes aligned.
        ETMemento* memento = subject ? subject->createMemento() : nullptr;
        keepSubjectsOf(memento);
        mementos.append(memento);
    }
}

void ETUndoCommandAreaList::restore(const QList<ETMemento*>& mementos)
{
    for (qsizetype i = 0; i < myAreas.size() && i < mementos.size(); ++i) {
        if (myAreas.at(i))
            myAreas.at(i)->setMemento(dynamic_cast<ETMementoArea*>(mementos.at(i)));
    }
}

void ETUndoCommandAreaList::restoreStartMemento()
{
    restore(myStartMementos);
}

void ETUndoCommandAreaList::restoreEndMemento()
{
    restore(myEndMementos);
}

void ETUndoCommandAreaList::createStartMemento()
{
    record(myStartMementos);
}

void ETUndoCommandAreaList::createEndMemento()
{
    // With no areas the list stays empty, so hasEndMemento() stays false and redo takes the
    // first-run path again.
    record(myEndMementos);
}
