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
    if (!myModel)
        return;
    ETTemplate* first = myModel->mementoValue(0);
    ETTemplate* second = myModel->mementoValue(1);
    switch (myKind) {
    case 3:
        first = second = myTemplate;
        break;
    case 4:
    case 6:
        first = myTemplate;
        break;
    case 5:
    case 7:
        second = myTemplate;
        break;
    default:
        return;
    }
    myModel->setMementoValues(first, second);
}
