#pragma once

#include "ETMacro.h"

#include <QList>

class ETPhotoFunPage;
class ETTemplate;

// "Templates setzen": what dropping templates on a page does. Page templates
// go to the page the product redirects content to; before they overwrite
// pages with content the user is asked.
class ETMacroDropTemplates : public ETMacro {
public:
    ETMacroDropTemplates(ETUndoStack* stack, ETPhotoFunPage* page, const QList<ETTemplate*>& templates);

    int doCoreAction() override;
    QString text() const override;

private:
    ETPhotoFunPage* myPage;
    QList<ETTemplate*> myTemplates;
};
