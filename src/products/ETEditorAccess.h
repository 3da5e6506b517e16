#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

class ETController;
class ETImage;
class ETPhotoFunArea;
class ETPhotoFunAreaList;
class ETPhotoFunBackground;
class ETPhotoFunController;
class ETPhotoFunModel;
class ETPhotoFunPage;
class ETPhotoFunPageList;
class ETProductType;
class ETTemplate;
class QDate;
class QUndoStack;

// The text settings the editor offers for a new text: size, colours,
// family and the states of the bold, italic and underline actions.
struct ETEditorTextDefaults
{
    int fontSize = 0;
    QColor textColor;
    QString fontFamily;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor textboxColor;
};

// What the product conversions, the product panel, the document and the
// panels below the editor ask of it: its controller (the panel's choices,
// the edited product type), the edited document, its shown pages, its
// theme's bindings, its tool bars and undo stack, the undoable steps a conversion or a document change
// is made of (the undo manager's steps of the same names), and the text
// settings a new text takes. The editor installs its access at the program
// start (tests through their shared set-up); until one is installed there is
// no edited document and a new text takes no editor settings. The document
// then makes its steps itself (ETDocumentDirectSteps); the fallback here
// changes nothing for the products that ask it.
class ETEditorAccess
{
public:
    virtual ~ETEditorAccess();

    // The editor's controller, or null.
    virtual ETController* controller() const = 0;
    // The document open in the editor, or null.
    virtual ETPhotoFunModel* currentModel() const = 0;
    // Refills the page-count choice for the edited document.
    virtual void refillPageCounts() = 0;
    // The pages the editor shows; none while the editor is not made (asking
    // does not make it).
    virtual QList<ETPhotoFunPage*> currentPages() const = 0;
    // The bindings the edited product's theme allows (a mask); all (~0)
    // while the editor holds no product.
    virtual int themeBindings() const = 0;
    // Fills the editor's tool bars anew (after the menued actions changed).
    virtual void refillToolBars() = 0;
    // The stack of the editor's undoable steps, or null.
    virtual QUndoStack* undoStack() const = 0;
    // "Seitenanzahl ändern" as one undoable step: the normal pages grown or
    // shrunk to the wanted number (asks before removing filled pages unless
    // doNotAsk); 0 when nothing was added or removed.
    virtual int changePageCount(ETPhotoFunModel* model, int wanted, int doNotAsk) = 0;
    // The templates on the page as one undoable step; 0 when nothing changed.
    virtual int setPageTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates) = 0;

    // The document's undoable steps; 0 when nothing changed.
    virtual int removeAreas(ETPhotoFunPage* page, int typeMask, int relationMask, int force) = 0;
    virtual int removeContent(ETPhotoFunPage* page, int sideMask) = 0;
    virtual int setTemplate(ETPhotoFunPage* page, ETTemplate* templ, int flags) = 0;
    virtual int setPageLocked(ETPhotoFunPage* page, int state) = 0;
    virtual int setLayout(ETPhotoFunPage* page, const ETPhotoFunAreaList& areas, int flags) = 0;
    virtual int setETImage(ETPhotoFunArea* area, ETImage* image) = 0;
    virtual int setBackgroundTemplate(ETPhotoFunBackground* background, ETTemplate* templ) = 0;
    virtual int removePages(ETPhotoFunModel* model, const ETPhotoFunPageList& pages) = 0;
    virtual int setCalendarDate(ETPhotoFunModel* model, const QDate& date) = 0;
    // The document converted to another product type as one undoable step.
    virtual int convertModel(ETPhotoFunModel* model, const ETProductType& type) = 0;
    // Connects the document's changes to the editor controller that adopts it, and undoes that.
    virtual void connectModel(ETPhotoFunModel* model, ETPhotoFunController* controller) = 0;
    virtual void disconnectModel(ETPhotoFunModel* model, ETPhotoFunController* controller) = 0;
    // The editor's settings for a new text; none without an editor.
    virtual std::optional<ETEditorTextDefaults> textDefaults() const = 0;

    // The installed access, or one without editor.
    static ETEditorAccess* instance();
    // The installed access, or null while no editor is installed.
    static ETEditorAccess* installed();
    // Installs the access (not owned; it must outlive its use); null
    // restores the one without editor. May be called from any thread.
    static void install(ETEditorAccess* access);
};
