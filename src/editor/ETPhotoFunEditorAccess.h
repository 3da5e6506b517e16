#pragma once

#include "ETEditorAccess.h"

// The editor's answers to the products: its controller and document are the
// editor controller's, its steps the undo manager's.
class ETPhotoFunEditorAccess : public ETEditorAccess
{
public:
    ETController* controller() const override;
    ETPhotoFunModel* currentModel() const override;
    void refillPageCounts() override;
    int changePageCount(ETPhotoFunModel* model, int wanted, int doNotAsk) override;
    int setPageTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates) override;

    // Installs the editor's access for the products (one for the process).
    static void install();
};
