/*
 * Passes the template and kind unchanged to the model, which does the choosing by kind; undo rests
 * on the base class's document snapshots.
 */
#include "ETUndoCommandFunModelSetTemplateForAllNormal.h"

#include "ETPhotoFunModel.h"

ETUndoCommandFunModelSetTemplateForAllNormal::ETUndoCommandFunModelSetTemplateForAllNormal(
    ETPhotoFunModel* model, ETTemplate* templ, int kind, const QString& text, QUndoCommand* parent)
    : ETUndoCommandFunModel(model, text, parent)
    , myTemplate(templ)
    , myKind(kind)
{
}

void ETUndoCommandFunModelSetTemplateForAllNormal::doCoreAction()
{
    if (myModel)
        myModel->setTemplateForNormalPages(myTemplate, myKind);
}
