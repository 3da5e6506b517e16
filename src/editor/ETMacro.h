#pragma once

#include "ETDocumentSteps.h"

#include <QString>

class ETPhotoFunArea;
class ETPhotoFunController;
class ETUndoCommand;
class ETUndoStack;

// One user operation that changes the document. A macro is created with its
// arguments, run once through execute() and deleted by its creator; its
// doCoreAction() pushes undo commands and may run further macros. execute()
// brackets the whole run as one entry of the undo history under text().
//
// A macro is also the parts of the document step it runs: a document
// function that decides the step (ETPhotoFunPage::stepSetTemplate and its
// kin) makes each single change as an undo command of this macro and each
// nested step through the undo manager, so it is undone with the macro.
class ETMacro : public ETDocumentSteps {
public:
    explicit ETMacro(ETUndoStack* stack);
    virtual ~ETMacro();
    ETMacro(const ETMacro&) = delete;
    ETMacro& operator=(const ETMacro&) = delete;

    // The area the macro created; null unless it creates one.
    virtual ETPhotoFunArea* createdArea() const { return nullptr; }
    // Whether the macro runs without a bracket of its own.
    virtual bool isNested() const { return false; }
    // Performs the operation; non-zero when it was done.
    virtual int doCoreAction() = 0;
    // The undo text.
    virtual QString text() const { return QString(); }

    // Runs doCoreAction() inside one undo-stack macro unless nested; the
    // bracket is closed whatever the result. Answers doCoreAction()'s result.
    int execute();
    // Hands the command to the stack, which runs it and keeps it.
    void push(ETUndoCommand* command);

    // ETDocumentSteps: nested steps run through the undo manager; single
    // changes are pushed as this macro's commands.
    int removeAreas(ETPhotoFunPage* page, int typeMask, int relationMask, int force) override;
    int removeAreaList(const ETPhotoFunAreaList& areas) override;
    int removeContent(ETPhotoFunPage* page, int sideMask) override;
    int removeBackgroundTemplate(ETPhotoFunBackground* background, ETTemplate* templ) override;
    int setBackgroundTemplate(ETPhotoFunBackground* background, ETTemplate* templ) override;
    int setLayout(ETPhotoFunPage* page, const ETPhotoFunAreaList& areas, int flags) override;
    int setETImage(ETPhotoFunArea* area, ETImage* image) override;
    int setTemplate(ETPhotoFunPage* page, ETTemplate* templ, int flags) override;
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
    // Asks the user.
    bool mayRemovePagesWithContent() override;
    bool adjustsFramesToPhotos(ETPhotoFunArea* area) override;

    ETUndoStack* stack() const { return myStack; }

    // The product kind bit of the controller's current product type
    // (1 photo book, 2 calendar, 4 gift, 8 second gift kind, 16 decoration, 32 other).
    static int productKind(ETPhotoFunController* controller);
    static int currentProductKind();
    // Whether picture frames follow the proportions of a newly set photo
    // (the editor preference for the current product kind).
    static bool adjustFramesToPhotos();

private:
    ETUndoStack* myStack;
};
