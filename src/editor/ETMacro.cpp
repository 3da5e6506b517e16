#include "ETMacro.h"

#include "ETPhotoFunController.h"
#include "ETUndoStack.h"

ETMacro::ETMacro(ETUndoStack* stack)
    : myStack(stack)
{
}

ETMacro::~ETMacro() = default;

int ETMacro::execute()
{
    if (!isNested() && myStack)
        myStack->beginMacro(text());
    const int result = doCoreAction();
    if (!isNested() && myStack)
        myStack->endMacro();
    return result;
}

void ETMacro::push(ETUndoCommand* command)
{
    if (myStack)
        myStack->push(command);
}

int ETMacro::productKind(ETPhotoFunController* controller)
{
    return controller ? controller->currentProductType().productKind() : 0;
}

int ETMacro::currentProductKind()
{
    return productKind(ETPhotoFunController::instance());
}

bool ETMacro::adjustFramesToPhotos()
{
    return ETPhotoFunController::instance()->adjustBoxesInEditor();
}
