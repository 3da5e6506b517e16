#pragma once

#include <QObject>

class QUndoStack;

// Keeps the undo stack of the editor.
class ETUndoManager : public QObject
{
    Q_OBJECT

public:
    static ETUndoManager* instance();

    QUndoStack* undoStack() const { return m_undoStack; }
    // Clears the undo stack and marks it clean.
    void clearUndoStack();

private:
    ETUndoManager();

    QUndoStack* m_undoStack = nullptr;
};
