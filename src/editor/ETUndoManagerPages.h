#pragma once

#include "ETPhotoFunAreaList.h"

#include <QList>
#include <QPair>

class ETFotoBookPageBundle;
class ETImage;
class ETMacro;
class ETMacroListOfCommands;
class ETPhotoFunArea;
class ETPhotoFunDoublePage;
class ETPhotoFunModel;
class ETPhotoFunPage;
class ETPhotoFunPageModification;
class ETProgressDialogController;
class ETTemplate;
class ETUndoManager;
class ETUndoStack;

// The undo manager's operations on whole pages: templates and layouts, the
// page count, spreads and clearing, and filling pictures into the frames of
// the document. They follow the manager's two forms (createX builds, X runs)
// and use its stack; the manager owns this part and hands it out through
// ETUndoManager::pages().
class ETUndoManagerPages {
public:
    explicit ETUndoManagerPages(ETUndoManager& manager);

    // ---- Template and layout operations. Flags (passed on unchanged): 2 a
    // template that is no page template brings no texts, 4 keep picture
    // backgrounds, 8 from a drop, 16 even on a locked page, 32 keep the areas
    // for a page template without layout, 64 lay out nothing, 128 keep
    // calendar areas.

    // "Template setzen": the template onto the page with its layout.
    ETMacro* createSetTemplate(ETPhotoFunPage* page, ETTemplate* templ, int flags);
    int setTemplate(ETPhotoFunPage* page, ETTemplate* templ, int flags);
    // "Templates setzen": the templates the page accepts, in order.
    ETMacro* createSetTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates, int flags);
    int setTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates, int flags);
    // "Layout setzen": new areas replace the page's layout areas and take
    // over their pictures and texts; page numbers and spine texts stay.
    ETMacro* createSetLayout(ETPhotoFunPage* page, const ETPhotoFunAreaList& areas, int flags);
    int setLayout(ETPhotoFunPage* page, const ETPhotoFunAreaList& areas, int flags);
    // "Templates festlegen": the templates over the pages of the insertion
    // strategy from the page on, following their chains.
    ETMacroListOfCommands* createSetPageTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates,
                                                  int insertionStrategy, int flags);
    int setPageTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates, int insertionStrategy,
                         int flags);
    // "Templates auf Seiten legen": setPageTemplates for each (page, templates) pair.
    ETMacroListOfCommands* createSetTemplatesOnPages(
        const QList<QPair<ETPhotoFunPage*, QList<ETTemplate*>>>& pages, int insertionStrategy, int flags);
    int setTemplatesOnPages(const QList<QPair<ETPhotoFunPage*, QList<ETTemplate*>>>& pages, int insertionStrategy,
                            int flags);
    // "Templates anwenden": templates dropped on the page (asks before
    // overwriting pages with content, unless the caller asked already).
    ETMacroListOfCommands* createDropTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates);
    int dropTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates, bool overwriteAgreed = false);

    // ---- Page count, spreads and clearing

    // "Seitenanzahl ändern": the normal pages grown or shrunk to the wanted
    // number (asks before removing pages with content unless doNotAsk).
    ETMacro* createChangePageCount(ETPhotoFunModel* model, int wanted, int doNotAsk);
    int changePageCount(ETPhotoFunModel* model, int wanted, int doNotAsk);
    // The same, one page step more than the normal pages now.
    ETMacro* createAddPageStep(ETPhotoFunModel* model, int doNotAsk);
    int addPageStep(ETPhotoFunModel* model, int doNotAsk);
    // "Leere Doppelseite nach vorne holen": the next empty spread in front of
    // the page's spread (asks to add pages when there is none).
    ETMacroListOfCommands* createMoveEmptyDoublePagesToFront(ETPhotoFunPage* page);
    int moveEmptyDoublePagesToFront(ETPhotoFunPage* page);
    // "Seite löschen": every area (spine texts too) and the page's background
    // templates go; the product's default templates for the page come back.
    ETMacroListOfCommands* createClearPage(ETPhotoFunPage* page);
    int clearPage(ETPhotoFunPage* page);
    // "Doppelseite löschen": clearPage for each page of the spread.
    ETMacroListOfCommands* createClearSpread(const ETPhotoFunDoublePage& spread);
    int clearSpread(const ETPhotoFunDoublePage& spread);

    // ---- Picture filling

    // "Anzahl der Bereiche überprüfen": enough areas of the kind and content
    // from the start area on, else offers to add pages and tells how many
    // pictures are left out. The progress dialog (may be null) closes for
    // the question. Always answers 1.
    ETMacro* createCheckAvailableAreas(ETPhotoFunModel* model, ETPhotoFunArea* startArea, int needed, int typeMask,
                                       int contentMask, ETProgressDialogController* progress);
    int checkAvailableAreas(ETPhotoFunModel* model, ETPhotoFunArea* startArea, int needed, int typeMask,
                            int contentMask, ETProgressDialogController* progress);
    // "Bilder einfügen": the pictures into the empty picture frames from the
    // start area (or the start page's first empty frame) on.
    ETMacro* createFillEmptyImageAreas(ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
                                       const QList<ETImage*>& pictures, ETProgressDialogController* progress);
    int fillEmptyImageAreas(ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
                            const QList<ETImage*>& pictures, ETProgressDialogController* progress);

    // "Bilder einfügen": the pictures over the picture frames from the start
    // area (or the start page's first frame) on, in order.
    ETMacro* createOverwriteImageAreas(ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
                                       const QList<ETImage*>& pictures, ETProgressDialogController* progress);
    int overwriteImageAreas(ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
                            const QList<ETImage*>& pictures, ETProgressDialogController* progress);
    // "Bilder einfügen": the start area's picture is replaced, the further
    // pictures fill the empty frames from there on. Answers 1.
    ETMacro* createOverwriteFirstImageAreaAndFillEmpty(ETPhotoFunModel* model, int startPage,
                                                       ETPhotoFunArea* startArea, const QList<ETImage*>& pictures,
                                                       ETProgressDialogController* progress);
    int overwriteFirstImageAreaAndFillEmpty(ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
                                            const QList<ETImage*>& pictures, ETProgressDialogController* progress);
    // "Bilder einfügen": the pictures into the empty frames from the start
    // page's spread on; new frames are made on that spread when it has too
    // few empty ones. The start area is not used.
    ETMacro* createFillEmptyImageAreasOrCreateNew(ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
                                                  const QList<ETImage*>& pictures,
                                                  ETProgressDialogController* progress);
    int fillEmptyImageAreasOrCreateNew(ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
                                       const QList<ETImage*>& pictures, ETProgressDialogController* progress);
    // "Modifikationen durchführen": the prepared page changes from the start
    // page on (flag value 1 adds page steps where the page type differs; the
    // flags go on to the template operations). The records stay the caller's.
    ETMacroListOfCommands* createDoModifications(ETPhotoFunPage* startPage,
                                                 const QList<ETPhotoFunPageModification*>& modifications, int flags,
                                                 ETProgressDialogController* progress);
    int doModifications(ETPhotoFunPage* startPage, const QList<ETPhotoFunPageModification*>& modifications,
                        int flags, ETProgressDialogController* progress);

private:
    ETUndoManager& myManager;
    ETUndoStack* myUndoStack = nullptr;
};
