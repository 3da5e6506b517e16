// One run of an assistant that fills the open book or calendar: the
// assistant dialog chooses the pictures, the product type, the page count
// and the settings; the open product is converted to them; a compiler
// selects and distributes the pictures; its page records are applied as
// undoable steps ("Modifikationen durchführen"), the cover first. Damaged
// pictures, pictures too large for the program to decode and pictures
// whose files are no longer there are left out, and the user is told which. A cancel in the
// progress dialog stops the run; steps already applied stay, each undoable
// on its own. The book and the calendar builder differ in their
// question about existing content, their dialog texts and their compiler.
#pragma once

#include "ETAutoBookSettings.h"
#include "ETAutoUnusablePictures.h"
#include "ETImageList.h"
#include "ETProductType.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>

class ETAutoBookCompilerAbstract;
class ETAutoBookDialog;
class ETPhotoFunController;
class ETPhotoFunModel;
class ETPhotoFunPageModification;
class ETProgressDialogController;

class ETAutoBookBuilderAbstract
{
    Q_DECLARE_TR_FUNCTIONS(ETAutoBookBuilder)

public:
    // The editor whose document the run fills.
    explicit ETAutoBookBuilderAbstract(ETPhotoFunController* editor);
    virtual ~ETAutoBookBuilderAbstract();
    ETAutoBookBuilderAbstract(const ETAutoBookBuilderAbstract&) = delete;
    ETAutoBookBuilderAbstract& operator=(const ETAutoBookBuilderAbstract&) = delete;

    virtual ETProductType productType() const;
    // The product type the run converts to (start() sets it, the dialog's
    // choice replaces it).
    void setProductType(const ETProductType& type) { m_productType = type; }
    virtual bool startFromScratch() const;
    // Asked when the product already has content: false when the assistant
    // is not to run; overwrite tells whether the content is overwritten.
    virtual bool askForExistingContent(bool* overwrite) = 0;
    // The assistant dialog (the caller deletes it).
    virtual ETAutoBookDialog* createDialog(bool overwrite) = 0;
    // The compiler of this run's settings (the caller deletes it).
    virtual ETAutoBookCompilerAbstract* createCompiler() = 0;

    // Runs the dialog and, when it is accepted, converts the product and
    // fills it; false (and nothing changed) when the dialog did not run to
    // its end.
    bool start(const ETProductType& productType);
    // The document of the editor.
    ETPhotoFunModel* model() const;
    ETPhotoFunController* editor() const { return m_editor; }

    int pageCount = 0;
    ETImageList images;
    ETAutoBookSettings settings;
    // Open only while build() runs.
    ETProgressDialogController* progress = nullptr;

protected:
    bool runDialog();
    void prepareProduct();
    bool build();
    void buildContent(const QList<ETPhotoFunPageModification*>& modifications);
    void logSettings();
    bool canceled() const;
    // The pictures a run leaves out (damaged, too large, missing).
    using LeftOut = ETAutoUnusablePictures;
    // Takes the pictures the run cannot use out of its pictures and out of
    // the dialog's clusters; answers which they were.
    LeftOut leaveOutUnusablePictures();
    // Tells the user what was left out (nothing when nothing was).
    static void tellLeftOut(const LeftOut& leftOut) { leftOut.tell(); }

private:
    ETPhotoFunController* m_editor;
    ETProductType m_productType;
};
