/*
 * Switches one of two settings of the document, variant or size, and remembers the old value for
 * undo.
 */
#include "ETUndoCommandModelSetProductVariant.h"

#include "ETPhotoFunModel.h"

ETUndoCommandModelSetProductVariant::ETUndoCommandModelSetProductVariant(
    ETPhotoFunModel* model, const QString& variant, const QString& text, QUndoCommand* parent, Setting setting)
    : ETUndoCommand(text, parent, nullptr)
    , myModel(model)
    , myVariant(variant)
    , mySetting(setting)
{
}

void ETUndoCommandModelSetProductVariant::createStartMemento()
{
    // Reads the same setting that give writes: changing the size from "standard" to "xl" stores
    // "standard", and undo writes that back as the size, not as the variant.
    if (myModel)
        myPreviousVariant = mySetting == Size ? myModel->productParameter() : myModel->productVariant();
}

void ETUndoCommandModelSetProductVariant::restoreStartMemento()
{
    give(myPreviousVariant);
}

void ETUndoCommandModelSetProductVariant::doCoreAction()
{
    give(myVariant);
}

void ETUndoCommandModelSetProductVariant::give(const QString& value)
{
    if (!myModel)
        return;
    if (mySetting == Size)
        myModel->setProductParameter(value);
    else
        myModel->setProductVariant(value);
}
