#pragma once

#include "ETMacro.h"

#include <QList>

class ETPhotoFunPage;
class ETTemplate;

// "Templates setzen": what dropping templates on a page does. Page templates
// go to the page the product redirects content to; before they overwrite
// pages with content the user is asked, unless the caller asked already.
class ETMacroDropTemplates : public ETMacro {
public:
    ETMacroDropTemplates(ETUndoStack* stack, ETPhotoFunPage* page, const QList<ETTemplate*>& templates,
                         bool overwriteAgreed = false);

    int doCoreAction() override;
    QString text() const override;

    // How many pages the question before the drop names; 0 when the drop
    // overwrites nothing and asks nothing.
    static int pagesToAskAbout(ETPhotoFunPage* page, const QList<ETTemplate*>& templates);

private:
    ETPhotoFunPage* myPage;
    QList<ETTemplate*> myTemplates;
    bool myOverwriteAgreed;
};
