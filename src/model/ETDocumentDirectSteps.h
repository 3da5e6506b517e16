#pragma once

#include "ETDocumentSteps.h"
#include "ETEditorAccess.h"

#include <QPointer>

// The document's steps when no editor is installed (an order run, the print
// mode, the assistant, a test without the editor): each step changes the
// document at once, as the editor's step does on its first run, with no
// undo history, no controller and no canvas. The step is decided by the same
// document functions the editor's macros call, so a document opened without
// the editor is the document in the file. What only the editor has (its
// controller, the page-count choice, its shown pages, tool bars and undo
// stack, its text settings) is not there, and a question a step would ask
// takes the answer that loses nothing.
//
// Areas and pages a step takes out of the document stay alive until the
// outermost step ends (a later part of it may still name them), then those
// that are in no page or page list any more are deleted.
class ETDocumentDirectSteps : public ETEditorAccess, public ETDocumentSteps
{
public:
    ETDocumentDirectSteps();
    ~ETDocumentDirectSteps() override;

    // The installed editor's access, or the document's own steps while no
    // editor is installed or when called off the GUI thread: what the
    // document calls its steps through.
    static ETEditorAccess* access();

    // While one lives, access() answers the document's own steps on this
    // thread, also on the GUI thread with the editor installed: for a
    // document the editor never shows (the copy an order run works on),
    // whose changes belong in no undo history.
    class OwnStepsScope
    {
    public:
        OwnStepsScope();
        ~OwnStepsScope();
        OwnStepsScope(const OwnStepsScope&) = delete;
        OwnStepsScope& operator=(const OwnStepsScope&) = delete;
    };

    // ETEditorAccess
    ETController* controller() const override { return nullptr; }
    ETPhotoFunModel* currentModel() const override { return nullptr; }
    void refillPageCounts() override {}
    QList<ETPhotoFunPage*> currentPages() const override { return {}; }
    int themeBindings() const override { return ~0; }
    void refillToolBars() override {}
    QUndoStack* undoStack() const override { return nullptr; }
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
    void connectModel(ETPhotoFunModel*, ETPhotoFunController*) override {}
    void disconnectModel(ETPhotoFunModel*, ETPhotoFunController*) override {}
    std::optional<ETEditorTextDefaults> textDefaults() const override { return std::nullopt; }

    // ETDocumentSteps (the steps ETEditorAccess names are shared above)
    int removeAreaList(const ETPhotoFunAreaList& areas) override;
    int removeBackgroundTemplate(ETPhotoFunBackground* background, ETTemplate* templ) override;
    int setTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates, int flags) override;
    int setPageTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates, int insertionStrategy,
                         int flags) override;
    int setTemplateForAllNormalPages(ETPhotoFunModel* model, ETTemplate* templ, int insertionStrategy) override;
    void takeAreaOff(ETPhotoFunPage* page, ETPhotoFunArea* area) override;
    void putAreaOn(ETPhotoFunPage* page, ETPhotoFunArea* area) override;
    void setAreaText(ETPhotoFunArea* area, const QString& html) override;
    void insertPages(ETPhotoFunModel* model, const ETPhotoFunPageList& pages, int position) override;
    void takePagesOut(ETPhotoFunModel* model, const ETPhotoFunPageList& pages) override;
    void setPhoto(ETPhotoFunArea* area, ETImage* image) override;
    void setBorder(ETPhotoFunArea* area, int width, const QColor& colour) override;
    void setShadow(ETPhotoFunArea* area, const ETShadowConfig& shadow) override;
    void resizeToImage(ETPhotoFunArea* area) override;
    void fitContent(ETPhotoFunArea* area) override;
    void setABK(ETPhotoFunArea* area, int on) override;
    void setStackingLevel(ETPhotoFunArea* area, int z) override;
    bool mayRemovePagesWithContent() override { return false; }
    bool adjustsFramesToPhotos(ETPhotoFunArea* area) override;

private:
    // Counts the running steps; the outermost one deletes what it left out.
    class Running;
    void deleteLeftOut();

    int myDepth = 0;
    // What the running steps took out, with the page or page list it left.
    QList<QPair<QPointer<ETPhotoFunArea>, QPointer<ETPhotoFunPage>>> myLeftAreas;
    QList<QPointer<ETPhotoFunPage>> myLeftPages;
};
