#pragma once

#include "ETUndoCommandFunModel.h"

class ETTemplate;

// Sets the document's default templates for new normal pages by kind: 3 both,
// 4 and 6 the first, 5 and 7 the second; any other kind changes nothing.
class ETUndoCommandFunModelSetTemplateForAllNormal : public ETUndoCommandFunModel {
public:
    ETUndoCommandFunModelSetTemplateForAllNormal(ETPhotoFunModel* model, ETTemplate* templ, int kind,
        const QString& text = QString(), QUndoCommand* parent = nullptr);

    void doCoreAction() override;

    ETTemplate* defaultTemplate() const { return myTemplate; }
    int kind() const { return myKind; }

private:
    ETTemplate* myTemplate;
    int myKind;
};
