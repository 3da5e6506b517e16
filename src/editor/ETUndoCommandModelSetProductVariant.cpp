#include "ETUndoCommandModelSetProductVariant.h"

#include "ETPhotoFunModel.h"

ETUndoCommandModelSetProductVariant::ETUndoCommandModelSetProductVariant(
    ETPhotoFunModel* model, const QString& variant, const QString& text, QUndoCommand* parent)
    : ETUndoCommand(text, parent, nullptr)
    , myModel(model)
    , myVariant(variant)
{
}

void ETUndoCommandModelSetProductVariant::createStartMemento()
{
    if (myModel)
        myPreviousVariant = myModel->productVariant();
}

void ETUndoCommandModelSetProductVariant::restoreStartMemento()
{
    if (myModel)
        myModel->setProductVariant(myPreviousVariant);
}

void ETUndoCommandModelSetProductVariant::doCoreAction()
{
    if (myModel)
        myModel->setProductVariant(myVariant);
}
