#pragma once

#include "ETMacro.h"

#include <QList>

// The generic macro: a prepared, ordered list of undo commands and
// sub-macros run in the order they were added, under one text. A list with
// a single entry opens no bracket of its own.
class ETMacroListOfCommands : public ETMacro {
public:
    ETMacroListOfCommands(ETUndoStack* stack, const QString& text);
    // Deletes the sub-macros; the commands belong to the stack once pushed
    // (a list that never ran deletes them too).
    ~ETMacroListOfCommands() override;

    void addCommand(ETUndoCommand* command);
    // The list takes the macro over.
    void addMacro(ETMacro* macro);

    bool isNested() const override { return myKinds.size() == 1; }
    // Pushes the commands (an empty command text becomes the list's text)
    // and runs the sub-macros, in order; answers 1.
    int doCoreAction() override;
    QString text() const override { return myText; }

private:
    enum EntryKind { CommandEntry = 1, MacroEntry = 2 };

    QList<int> myKinds;
    QList<ETUndoCommand*> myCommands;
    QList<ETMacro*> myMacros;
    QString myText;
    bool myExecuted = false;
};
