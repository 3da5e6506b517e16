#pragma once

#include "ETEditorAccess.h"

// The editor's answers to the products, the document and the panels below
// it: its controller, document, pages and theme are the editor controller's,
// its tool bars the editor factory's, its steps and undo stack the undo
// manager's, the text settings the controller's and the text actions'.
class ETPhotoFunEditorAccess : public ETEditorAccess
{
public:
    ETController* controller() const override;
    ETPhotoFunModel* currentModel() const override;
    void refillPageCounts() override;
    QList<ETPhotoFunPage*> currentPages() const override;
    int themeBindings() const override;
    void refillToolBars() override;
    QUndoStack* undoStack() const override;
    int changePageCount(ETPhotoFunModel* model, int wanted, int doNotAsk) override;
    int setPageTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates) override;
    int removeAreas(ETPhotoFunPage* page, int typeMask, int relationMask, int force) override;
    int removeContent(ETPhotoFunPage* page, int sideMask) override;
    int setTemplate(ETPhotoFunPage* page, ETTemplate* templ, int flags) override;
    int setPageLocked(ETPhotoFunPage* page, int state) override;
    int setLayout(ETPhotoFunPage* page, const ETPhotoFunAreaList& areas, int flags) override;
    int setETImage(ETPhotoFunArea* area, ETImage* image) override;
    int setBackgroundTemplate(ETPhotoFunBackground* background, ETTemplate* templ) override;
    int removePages(ETPhotoFunModel* model, const ETPhotoFunPageList& pages) override;
    int setCalendarDate(ETPhotoFunModel* model, const QDate& date) override;
    int convertModel(ETPhotoFunModel* model, const ETProductType& type) override;
    void connectModel(ETPhotoFunModel* model, ETPhotoFunController* controller) override;
    void disconnectModel(ETPhotoFunModel* model, ETPhotoFunController* controller) override;
    std::optional<ETEditorTextDefaults> textDefaults() const override;

    // Installs the editor's access for the products (one for the process).
    static void install();
};
