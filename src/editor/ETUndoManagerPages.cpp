/*
 * Builds and runs the undoable operations that affect whole pages: templates and layouts, page
 * count, clearing, and placing many pictures. The create forms only assemble a macro or a list on
 * the shared undo stack, so they can be nested in larger lists, as clearing a spread nests
 * clearing a page. The run forms hand a macro to ETUndoManager::run, which runs it, deletes it and
 * answers its result. Four run forms build the inner macro directly instead of calling their
 * create form: setPageTemplates, dropTemplates, moveEmptyDoublePagesToFront and doModifications. A
 * change to one of those create forms therefore has to be repeated in its run form.
 */
#include "ETUndoManagerPages.h"

#include "ETMacro.h"
#include "ETMacroChangePageCount.h"
#include "ETMacroCheckAvailableAreas.h"
#include "ETMacroDoModifications.h"
#include "ETMacroDropTemplates.h"
#include "ETMacroFillEmptyImageAreas.h"
#include "ETMacroFillEmptyImageAreasOrCreateNew.h"
#include "ETMacroListOfCommands.h"
#include "ETMacroMoveEmptyDoublePagesToFront.h"
#include "ETMacroOverwriteFirstImageAreaAndFillEmpty.h"
#include "ETMacroOverwriteImageAreas.h"
#include "ETMacroSetLayout.h"
#include "ETMacroSetPageTemplates.h"
#include "ETMacroSetTemplate.h"
#include "ETMacroSetTemplates.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETTemplate.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"

#include <QObject>
#include <QString>

// The stack pointer is fetched once, here, so the manager must already have its stack when it
// creates this object. The manager itself is kept too, because clearing a page builds on its
// createRemoveAreas and createRemoveContent, and setTemplate and setPageTemplates note themselves
// with it.
ETUndoManagerPages::ETUndoManagerPages(ETUndoManager& manager)
    : myManager(manager)
    , myUndoStack(manager.undoStack())
{
}

// ---------------------------------------------------------------------------
// Template and layout operations

ETMacro* ETUndoManagerPages::createSetTemplate(ETPhotoFunPage* page, ETTemplate* templ, int flags)
{
    return new ETMacroSetTemplate(myUndoStack, page, templ, flags);
}
int ETUndoManagerPages::setTemplate(ETPhotoFunPage* page, ETTemplate* templ, int flags)
{
    // The note needs templ for its name, so a call with a null page or template is not recorded,
    // though it still goes on to the macro below. The note is written before the run and stays in
    // the list even when the run answers 0.
    if (page && templ)
        myManager.notePageOperation(QStringLiteral("setTemplate %1").arg(templ->name()));
    return ETUndoManager::run(createSetTemplate(page, templ, flags));
}

ETMacro* ETUndoManagerPages::createSetTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates, int flags)
{
    return new ETMacroSetTemplates(myUndoStack, page, templates, flags);
}
int ETUndoManagerPages::setTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates, int flags)
{
    return ETUndoManager::run(createSetTemplates(page, templates, flags));
}

ETMacro* ETUndoManagerPages::createSetLayout(ETPhotoFunPage* page, const ETPhotoFunAreaList& areas, int flags)
{
    return new ETMacroSetLayout(myUndoStack, page, areas, flags);
}
int ETUndoManagerPages::setLayout(ETPhotoFunPage* page, const ETPhotoFunAreaList& areas, int flags)
{
    return ETUndoManager::run(createSetLayout(page, areas, flags));
}

// Wraps the macro in a list so that createSetTemplatesOnPages can nest one such list per page.
ETMacroListOfCommands* ETUndoManagerPages::createSetPageTemplates(ETPhotoFunPage* page,
                                                             const QList<ETTemplate*>& templates,
                                                             int insertionStrategy, int flags)
{
    // The text is translated at the moment the list is built, and in the translation context
    // "QObject". Calling tr through another class would look it up in a different context and miss
    // the existing translations.
    auto* list = new ETMacroListOfCommands(myUndoStack, QObject::tr("Templates festlegen"));
    list->addMacro(new ETMacroSetPageTemplates(myUndoStack, page, templates, insertionStrategy, flags));
    return list;
}
int ETUndoManagerPages::setPageTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates, int insertionStrategy,
                                    int flags)
{
    // Records the number of templates, not their names: three templates give "setPageTemplates 3",
    // and an empty list gives "setPageTemplates 0". As in setTemplate, the note precedes the run
    // and does not depend on its result.
    if (page)
        myManager.notePageOperation(QStringLiteral("setPageTemplates %1").arg(templates.size()));
    // The list of one macro runs it without a bracket of its own; running the
    // macro itself answers its result instead of the list's constant 1.
    return ETUndoManager::run(new ETMacroSetPageTemplates(myUndoStack, page, templates, insertionStrategy, flags));
}

// Builds one list with an entry per pair, in the order given, so the whole assignment forms a
// single operation. A page that occurs in two pairs gets two entries, and no pairs give a list
// without entries. Because the entries come from the create form, no "setPageTemplates" note is
// made for the single pages.
ETMacroListOfCommands* ETUndoManagerPages::createSetTemplatesOnPages(
    const QList<QPair<ETPhotoFunPage*, QList<ETTemplate*>>>& pages, int insertionStrategy, int flags)
{
    auto* list = new ETMacroListOfCommands(myUndoStack, QObject::tr("Templates auf Seiten legen"));
    for (const auto& entry : pages)
        list->addMacro(createSetPageTemplates(entry.first, entry.second, insertionStrategy, flags));
    return list;
}
int ETUndoManagerPages::setTemplatesOnPages(const QList<QPair<ETPhotoFunPage*, QList<ETTemplate*>>>& pages,
                                       int insertionStrategy, int flags)
{
    // The result is that of the outer list and does not tell which pages took their templates.
    return ETUndoManager::run(createSetTemplatesOnPages(pages, insertionStrategy, flags));
}

ETMacroListOfCommands* ETUndoManagerPages::createDropTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates)
{
    auto* list = new ETMacroListOfCommands(myUndoStack, QObject::tr("Templates anwenden"));
    // No overwriteAgreed is passed here, so the macro's own default applies; dropTemplates passes
    // the caller's choice instead.
    list->addMacro(new ETMacroDropTemplates(myUndoStack, page, templates));
    return list;
}
int ETUndoManagerPages::dropTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates, bool overwriteAgreed)
{
    // The history shows the drop as "Templates anwenden" (also when the user
    // declines overwriting); the answer is the drop's own.
    myUndoStack->beginMacro(QObject::tr("Templates anwenden"));
    // The result is held in a local because endMacro must still follow. Returning straight from
    // here would leave the bracket open, and later commands would land inside this history entry.
    const int result = ETUndoManager::run(new ETMacroDropTemplates(myUndoStack, page, templates, overwriteAgreed));
    myUndoStack->endMacro();
    return result;
}

// ---------------------------------------------------------------------------
// Page count, spreads and clearing

ETMacro* ETUndoManagerPages::createChangePageCount(ETPhotoFunModel* model, int wanted, int doNotAsk)
{
    // wanted is the total number of normal pages to reach, not a difference; createAddPageStep
    // does the addition before it calls this.
    return new ETMacroChangePageCount(myUndoStack, model, wanted, doNotAsk);
}
int ETUndoManagerPages::changePageCount(ETPhotoFunModel* model, int wanted, int doNotAsk)
{
    return ETUndoManager::run(createChangePageCount(model, wanted, doNotAsk));
}

ETMacro* ETUndoManagerPages::createAddPageStep(ETPhotoFunModel* model, int doNotAsk)
{
    // The target is worked out when the macro is built, not when it runs: 26 normal pages with a
    // page step of 4 give a wanted count of 30. If the page count changes between building and
    // running, the macro still aims at 30. A null model gives 0 and is passed on as it is.
    const int wanted = model ? model->numberOfNormalPages() + model->productType().pageStep() : 0;
    return createChangePageCount(model, wanted, doNotAsk);
}
int ETUndoManagerPages::addPageStep(ETPhotoFunModel* model, int doNotAsk)
{
    return ETUndoManager::run(createAddPageStep(model, doNotAsk));
}

ETMacroListOfCommands* ETUndoManagerPages::createMoveEmptyDoublePagesToFront(ETPhotoFunPage* page)
{
    auto* list = new ETMacroListOfCommands(myUndoStack, QObject::tr("Leere Doppelseite nach vorne holen"));
    list->addMacro(new ETMacroMoveEmptyDoublePagesToFront(myUndoStack, page));
    return list;
}
int ETUndoManagerPages::moveEmptyDoublePagesToFront(ETPhotoFunPage* page)
{
    // The list's only entry runs under the same text; running it directly
    // answers its own result.
    return ETUndoManager::run(new ETMacroMoveEmptyDoublePagesToFront(myUndoStack, page));
}

// Empties the page first and then lays the default templates on it. The order matters: with the
// removals last, the freshly set defaults would be subject to them as well.
ETMacroListOfCommands* ETUndoManagerPages::createClearPage(ETPhotoFunPage* page)
{
    auto* list = new ETMacroListOfCommands(myUndoStack, QObject::tr("Seite löschen"));
    // The last argument forces the removal, so spine texts go too, which an unforced removal would
    // keep.
    list->addMacro(myManager.createRemoveAreas(page, ALLAREATYPES, 23, 1));
    list->addMacro(myManager.createRemoveContent(page, 500));
    // The defaults depend on the document's product type and theme, so a page that is not attached
    // to a document gets only the two removals.
    if (page && page->model() && page->model()->model()) {
        ETPhotoFunModel* model = page->model()->model();
        // The lookup happens while the list is built, so theme, page type and alignment are those
        // of that moment, before the removals have run. No matching defaults means that nothing is
        // added and the page ends up merely cleared.
        const QList<ETTemplate*> defaults = model->productType().defaultTemplates(
            model->theme().id(), page->type(), page->model()->alignmentOf(page), 1);
        // Uses the create form so that the templates become part of this list; setTemplate would
        // run them at once, ahead of the removals, and note a page operation for each.
        for (ETTemplate* templ : defaults)
            list->addMacro(createSetTemplate(page, templ, 0));
    }
    return list;
}
int ETUndoManagerPages::clearPage(ETPhotoFunPage* page)
{
    return ETUndoManager::run(createClearPage(page));
}

ETMacroListOfCommands* ETUndoManagerPages::createClearSpread(const ETPhotoFunDoublePage& spread)
{
    auto* list = new ETMacroListOfCommands(myUndoStack, QObject::tr("Doppelseite löschen"));
    if (spread.left())
        list->addMacro(createClearPage(spread.left()));
    // Both sides of a spread can be the same page. Without the comparison that page would be
    // cleared twice and receive its default templates twice.
    if (spread.right() && spread.right() != spread.left())
        list->addMacro(createClearPage(spread.right()));
    return list;
}
int ETUndoManagerPages::clearSpread(const ETPhotoFunDoublePage& spread)
{
    return ETUndoManager::run(createClearSpread(spread));
}

// ---------------------------------------------------------------------------
// Picture filling

ETMacro* ETUndoManagerPages::createCheckAvailableAreas(ETPhotoFunModel* model, ETPhotoFunArea* startArea, int needed,
                                                  int typeMask, int contentMask,
                                                  ETProgressDialogController* progress)
{
    // The macro is built on the same stack as the filling macros below, and its run form hands
    // back the macro's own result.
    return new ETMacroCheckAvailableAreas(myUndoStack, model, startArea, needed, typeMask, contentMask, progress);
}
int ETUndoManagerPages::checkAvailableAreas(ETPhotoFunModel* model, ETPhotoFunArea* startArea, int needed, int typeMask,
                                       int contentMask, ETProgressDialogController* progress)
{
    return ETUndoManager::run(createCheckAvailableAreas(model, startArea, needed, typeMask, contentMask, progress));
}

ETMacro* ETUndoManagerPages::createFillEmptyImageAreas(ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
                                                  const QList<ETImage*>& pictures,
                                                  ETProgressDialogController* progress)
{
    // This and the next three create forms take the same arguments and differ only in the macro
    // class, so the choice of method alone decides how occupied or missing areas are treated.
    return new ETMacroFillEmptyImageAreas(myUndoStack, model, startPage, startArea, pictures, progress);
}
int ETUndoManagerPages::fillEmptyImageAreas(ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
                                       const QList<ETImage*>& pictures, ETProgressDialogController* progress)
{
    return ETUndoManager::run(createFillEmptyImageAreas(model, startPage, startArea, pictures, progress));
}

ETMacro* ETUndoManagerPages::createOverwriteImageAreas(ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
                                                  const QList<ETImage*>& pictures,
                                                  ETProgressDialogController* progress)
{
    return new ETMacroOverwriteImageAreas(myUndoStack, model, startPage, startArea, pictures, progress);
}
int ETUndoManagerPages::overwriteImageAreas(ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
                                       const QList<ETImage*>& pictures, ETProgressDialogController* progress)
{
    return ETUndoManager::run(createOverwriteImageAreas(model, startPage, startArea, pictures, progress));
}

ETMacro* ETUndoManagerPages::createOverwriteFirstImageAreaAndFillEmpty(ETPhotoFunModel* model, int startPage,
                                                                  ETPhotoFunArea* startArea,
                                                                  const QList<ETImage*>& pictures,
                                                                  ETProgressDialogController* progress)
{
    return new ETMacroOverwriteFirstImageAreaAndFillEmpty(myUndoStack, model, startPage, startArea, pictures,
                                                          progress);
}
int ETUndoManagerPages::overwriteFirstImageAreaAndFillEmpty(ETPhotoFunModel* model, int startPage,
                                                       ETPhotoFunArea* startArea, const QList<ETImage*>& pictures,
                                                       ETProgressDialogController* progress)
{
    return ETUndoManager::run(createOverwriteFirstImageAreaAndFillEmpty(model, startPage, startArea, pictures, progress));
}

ETMacro* ETUndoManagerPages::createFillEmptyImageAreasOrCreateNew(ETPhotoFunModel* model, int startPage,
                                                             ETPhotoFunArea* startArea,
                                                             const QList<ETImage*>& pictures,
                                                             ETProgressDialogController* progress)
{
    return new ETMacroFillEmptyImageAreasOrCreateNew(myUndoStack, model, startPage, startArea, pictures, progress);
}
int ETUndoManagerPages::fillEmptyImageAreasOrCreateNew(ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
                                                  const QList<ETImage*>& pictures,
                                                  ETProgressDialogController* progress)
{
    return ETUndoManager::run(createFillEmptyImageAreasOrCreateNew(model, startPage, startArea, pictures, progress));
}

ETMacroListOfCommands* ETUndoManagerPages::createDoModifications(ETPhotoFunPage* startPage,
                                                            const QList<ETPhotoFunPageModification*>& modifications,
                                                            int flags, ETProgressDialogController* progress)
{
    auto* list = new ETMacroListOfCommands(myUndoStack, QObject::tr("Modifikationen durchführen"));
    // Nested in another list, the modifications run through this wrapper; doModifications skips it
    // to get at the macro's result.
    list->addMacro(new ETMacroDoModifications(myUndoStack, startPage, modifications, flags, progress));
    return list;
}
int ETUndoManagerPages::doModifications(ETPhotoFunPage* startPage, const QList<ETPhotoFunPageModification*>& modifications,
                                   int flags, ETProgressDialogController* progress)
{
    // The list's only entry runs under the same text; running it directly
    // answers its own result (0 for a start page outside the document).
    return ETUndoManager::run(new ETMacroDoModifications(myUndoStack, startPage, modifications, flags, progress));
}
