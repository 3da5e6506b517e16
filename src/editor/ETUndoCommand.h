#pragma once

#include "ETPhotoFunAreaList.h"

#include <QString>
#include <QUndoCommand>

class ETMemento;
class ETPhotoFunArea;
class ETPhotoFunPage;
class ETUndoStack;

// Base of every undo command of the editor. The pattern: on its first run a
// command records a start snapshot of its subject, makes its change
// (doCoreAction) and records an end snapshot; undo puts the start snapshot
// back and every later redo the end snapshot. After each undo and redo the
// command reports the page and areas it touched through its stack.
class ETUndoCommand : public QUndoCommand {
public:
    ETUndoCommand(const QString& text, QUndoCommand* parent, ETUndoStack* stack);
    ~ETUndoCommand() override;

    void undo() override;
    void redo() override;

    virtual ETPhotoFunPage* relevantPage() const { return nullptr; }
    virtual ETPhotoFunArea* area() const { return nullptr; }
    // A list holding area() when there is one.
    virtual ETPhotoFunAreaList relevantAreas() const;
    virtual void restoreStartMemento() = 0;
    virtual void doCoreAction() = 0;
    virtual bool hasEndMemento() const { return false; }
    // Without an end snapshot the change is simply made again.
    virtual void restoreEndMemento() { doCoreAction(); }
    virtual void createStartMemento() { }
    virtual void createEndMemento() { }
    // Whether the first run pushes further commands (the stack then keeps
    // them in one entry with this command).
    virtual bool pushesFurtherCommands() const { return false; }

    ETUndoStack* stack() const { return myStack; }
    // Set by ETUndoStack::push before the command first runs.
    void setStack(ETUndoStack* stack) { myStack = stack; }
    // The run of the user's actions the command was pushed in (see
    // ETUndoStack::beginRun); commands of different runs never fold.
    int run() const { return myRun; }
    void setRun(int run) { myRun = run; }

protected:
    // Reports relevantPage() and relevantAreas() through the stack, when
    // there is one and either is not empty.
    void emitRelevantPageAndAreasChanged();
    // Lets the stack keep alive what a fresh snapshot names.
    void keepSubjectsOf(const ETMemento* memento);
    // Degrees in 0..359.
    static int normalizedDegrees(int degrees) { return ((degrees % 360) + 360) % 360; }
    // Sets the area's rotation, its centre kept.
    static void rotateAreaTo(ETPhotoFunArea* area, int degrees);

    // Whether the command may fold with the other one by the runs they were pushed in.
    bool sameRun(const QUndoCommand* other) const;

private:
    ETUndoStack* myStack;
    int myRun = 0;
};
