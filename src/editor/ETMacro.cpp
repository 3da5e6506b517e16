/*
 * Runs an operation's doCoreAction() between the opening and closing of one undo-stack macro, and
 * supplies the document steps from which such an operation is built. Steps that are operations
 * themselves go to the undo manager and return its result, while single changes become commands
 * that pass through push() to the stack given at construction. Questions about a step are answered
 * by the requester or by the controller's setting. An operation that needs its own entry in the
 * history has to be started through execute(), because doCoreAction() alone opens no bracket.
 */
#include "ETMacro.h"

#include "ETPhotoFunController.h"
#include "ETRequesterController.h"
#include "ETShadowConfig.h"
#include "ETUndoCommandAreaOptiFillContent.h"
#include "ETUndoCommandAreaResizeToImage.h"
#include "ETUndoCommandAreaSetABK.h"
#include "ETUndoCommandAreaSetBorder.h"
#include "ETUndoCommandAreaSetPhoto.h"
#include "ETUndoCommandAreaSetShadow.h"
#include "ETUndoCommandAreaSetText.h"
#include "ETUndoCommandAreaSetZ.h"
#include "ETUndoCommandInsertPages.h"
#include "ETUndoCommandPageAddArea.h"
#include "ETUndoCommandPageRemoveArea.h"
#include "ETUndoCommandRemovePages.h"
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"
#include "ETUndoStack.h"

ETMacro::ETMacro(ETUndoStack* stack)
    : myStack(stack)
{
}

ETMacro::~ETMacro() = default;

int ETMacro::execute()
{
    // isNested() is asked again after the run, so its answer must not change during
    // doCoreAction(), or beginMacro() and endMacro() would no longer pair. Without a stack the
    // operation still runs, just without a bracket.
    if (!isNested() && myStack)
        myStack->beginMacro(text());
    const int result = doCoreAction();
    // Closes the bracket even when the result is 0, since commands pushed later would otherwise
    // land in this entry.
    if (!isNested() && myStack)
        myStack->endMacro();
    return result;
}

void ETMacro::push(ETUndoCommand* command)
{
    // The stack runs the command as it takes it, so the document has already changed when this
    // returns and the next step can build on it.
    if (myStack)
        myStack->push(command);
}

int ETMacro::productKind(ETPhotoFunController* controller)
{
    // Without a controller the answer is 0, which matches no product kind bit.
    return controller ? controller->currentProductType().productKind() : 0;
}

int ETMacro::currentProductKind()
{
    return productKind(ETPhotoFunController::instance());
}

bool ETMacro::adjustFramesToPhotos()
{
    return ETPhotoFunController::instance()->adjustBoxesInEditor();
}

// ---------------------------------------------------------------------------
// The parts of a document step: nested steps are the undo manager's own,
// single changes this macro's commands (under the texts the macros of these
// changes give them).

int ETMacro::removeAreas(ETPhotoFunPage* page, int typeMask, int relationMask, int force)
{
    return ETUndoManager::instance()->removeAreas(page, typeMask, relationMask, force);
}

int ETMacro::removeAreaList(const ETPhotoFunAreaList& areas)
{
    // Ends in the manager's overload that takes a list, so the areas need not be described by a
    // page and masks.
    return ETUndoManager::instance()->removeAreas(areas);
}

int ETMacro::removeContent(ETPhotoFunPage* page, int sideMask)
{
    return ETUndoManager::instance()->removeContent(page, sideMask);
}

int ETMacro::removeBackgroundTemplate(ETPhotoFunBackground* background, ETTemplate* templ)
{
    return ETUndoManager::instance()->removeBackgroundTemplate(background, templ);
}

int ETMacro::setBackgroundTemplate(ETPhotoFunBackground* background, ETTemplate* templ)
{
    return ETUndoManager::instance()->setBackgroundTemplate(background, templ);
}

int ETMacro::setLayout(ETPhotoFunPage* page, const ETPhotoFunAreaList& areas, int flags)
{
    return ETUndoManager::instance()->pages()->setLayout(page, areas, flags);
}

int ETMacro::setETImage(ETPhotoFunArea* area, ETImage* image)
{
    return ETUndoManager::instance()->setETImage(area, image);
}

int ETMacro::setTemplate(ETPhotoFunPage* page, ETTemplate* templ, int flags)
{
    return ETUndoManager::instance()->pages()->setTemplate(page, templ, flags);
}

int ETMacro::setTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates, int flags)
{
    return ETUndoManager::instance()->pages()->setTemplates(page, templates, flags);
}

int ETMacro::setPageTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates, int insertionStrategy,
                              int flags)
{
    return ETUndoManager::instance()->pages()->setPageTemplates(page, templates, insertionStrategy, flags);
}

int ETMacro::setTemplateForAllNormalPages(ETPhotoFunModel* model, ETTemplate* templ, int insertionStrategy)
{
    // Called on the manager itself, whereas the template steps for a single page go through
    // pages().
    return ETUndoManager::instance()->setTemplateForAllNormalPages(model, templ, insertionStrategy);
}

void ETMacro::takeAreaOff(ETPhotoFunPage* page, ETPhotoFunArea* area)
{
    push(new ETUndoCommandPageRemoveArea(page, area, text()));
}

void ETMacro::putAreaOn(ETPhotoFunPage* page, ETPhotoFunArea* area)
{
    // The empty text leaves the naming to the bracket around the command.
    push(new ETUndoCommandPageAddArea(page, area, QString()));
}

void ETMacro::setAreaText(ETPhotoFunArea* area, const QString& html)
{
    push(new ETUndoCommandAreaSetText(area, html, QString()));
}

void ETMacro::insertPages(ETPhotoFunModel* model, const ETPhotoFunPageList& pages, int position)
{
    push(new ETUndoCommandInsertPages(model, pages, position, QString()));
}

void ETMacro::takePagesOut(ETPhotoFunModel* model, const ETPhotoFunPageList& pages)
{
    // text() is virtual, so the command carries the name of the running operation; for
    // ETMacroChangePageCount that is "Seitenanzahl ändern".
    push(new ETUndoCommandRemovePages(model, pages, text()));
}

void ETMacro::setPhoto(ETPhotoFunArea* area, ETImage* image)
{
    push(new ETUndoCommandAreaSetPhoto(area, image, text()));
}

void ETMacro::setBorder(ETPhotoFunArea* area, int width, const QColor& colour)
{
    push(new ETUndoCommandAreaSetBorder(area, width, colour, text()));
}

void ETMacro::setShadow(ETPhotoFunArea* area, const ETShadowConfig& shadow)
{
    push(new ETUndoCommandAreaSetShadow(area, shadow, text()));
}

void ETMacro::resizeToImage(ETPhotoFunArea* area)
{
    push(new ETUndoCommandAreaResizeToImage(area, text()));
}

void ETMacro::fitContent(ETPhotoFunArea* area)
{
    push(new ETUndoCommandAreaOptiFillContent(area, text()));
}

void ETMacro::setABK(ETPhotoFunArea* area, int on)
{
    push(new ETUndoCommandAreaSetABK(area, on, text()));
}

void ETMacro::setStackingLevel(ETPhotoFunArea* area, int z)
{
    push(new ETUndoCommandAreaSetZ(area, z, text()));
}

bool ETMacro::mayRemovePagesWithContent()
{
    return ETRequesterController::instance()->askDeletePagesWithContent();
}

bool ETMacro::adjustsFramesToPhotos(ETPhotoFunArea*)
{
    // The area is ignored: the setting depends on the current product, so the answer does not
    // differ from one area to another.
    return adjustFramesToPhotos();
}
