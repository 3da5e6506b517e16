/*
 * Replays a prepared sequence of undo commands and sub-macros. The two kinds sit in separate
 * lists, and a third list of tags records how they interleave, so whatever is added must go into
 * its own list and the tags together.
 */
#include "ETMacroListOfCommands.h"

#include "ETUndoCommand.h"

ETMacroListOfCommands::ETMacroListOfCommands(ETUndoStack* stack, const QString& text)
    : ETMacro(stack)
    , myText(text)
{
}

ETMacroListOfCommands::~ETMacroListOfCommands()
{
    qDeleteAll(myMacros);
    if (!myExecuted)
        qDeleteAll(myCommands);
}

void ETMacroListOfCommands::addCommand(ETUndoCommand* command)
{
    myKinds.append(CommandEntry);
    myCommands.append(command);
}

void ETMacroListOfCommands::addMacro(ETMacro* macro)
{
    myKinds.append(MacroEntry);
    myMacros.append(macro);
}

int ETMacroListOfCommands::doCoreAction()
{
    myExecuted = true;
    // Each counter advances only on its own tag: the tags command, macro, command take command 0,
    // macro 0 and command 1.
    qsizetype nextCommand = 0;
    qsizetype nextMacro = 0;
    for (int kind : std::as_const(myKinds)) {
        if (kind == CommandEntry) {
            ETUndoCommand* command = myCommands.value(nextCommand++);
            if (!command)
                continue;
            if (command->text().isEmpty())
                command->setText(text());
            push(command);
        } else if (kind == MacroEntry) {
            if (ETMacro* macro = myMacros.value(nextMacro++))
                macro->execute();
        }
    }
    return 1;
}
