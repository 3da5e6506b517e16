#pragma once

#include <QList>

class ETController;
class ETPhotoFunModel;
class ETPhotoFunPage;
class ETTemplate;

// What the product conversions and the product panel ask of the editor: its
// controller (the panel's choices, the edited product type), the edited
// document, and the undoable steps a conversion is made of. The editor
// installs its access at the program start; until one is installed there is
// no edited document and no step changes anything.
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
    // "Seitenanzahl ändern" as one undoable step: the normal pages grown or
    // shrunk to the wanted number (asks before removing filled pages unless
    // doNotAsk); 0 when nothing was added or removed.
    virtual int changePageCount(ETPhotoFunModel* model, int wanted, int doNotAsk) = 0;
    // The templates on the page as one undoable step; 0 when nothing changed.
    virtual int setPageTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates) = 0;

    // The installed access, or one without editor.
    static ETEditorAccess* instance();
    // Installs the access (not owned; it must outlive its use); null
    // restores the one without editor. May be called from any thread.
    static void install(ETEditorAccess* access);
};
