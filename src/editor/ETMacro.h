#pragma once

#include <QString>

class ETPhotoFunArea;
class ETPhotoFunController;
class ETUndoCommand;
class ETUndoStack;

// One user operation that changes the document. A macro is created with its
// arguments, run once through execute() and deleted by its creator; its
// doCoreAction() pushes undo commands and may run further macros. execute()
// brackets the whole run as one entry of the undo history under text().
class ETMacro {
public:
    explicit ETMacro(ETUndoStack* stack);
    virtual ~ETMacro();
    ETMacro(const ETMacro&) = delete;
    ETMacro& operator=(const ETMacro&) = delete;

    // The area the macro created; null unless it creates one.
    virtual ETPhotoFunArea* createdArea() const { return nullptr; }
    // Whether the macro runs without a bracket of its own.
    virtual bool isNested() const { return false; }
    // Performs the operation; non-zero when it was done.
    virtual int doCoreAction() = 0;
    // The undo text.
    virtual QString text() const { return QString(); }

    // Runs doCoreAction() inside one undo-stack macro unless nested; the
    // bracket is closed whatever the result. Answers doCoreAction()'s result.
    int execute();
    // Hands the command to the stack, which runs it and keeps it.
    void push(ETUndoCommand* command);

    ETUndoStack* stack() const { return myStack; }

    // The product kind bit of the controller's current product type
    // (1 photo book, 2 calendar, 4 gift, 8 second gift kind, 16 decoration, 32 other).
    static int productKind(ETPhotoFunController* controller);
    static int currentProductKind();
    // Whether picture frames follow the proportions of a newly set photo
    // (the editor preference for the current product kind).
    static bool adjustFramesToPhotos();

private:
    ETUndoStack* myStack;
};
