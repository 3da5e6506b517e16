/*
 * Forwards the requests of products, document and panels to the objects that answer them.
 * Questions about the state go to the one editor controller, editing steps to the undo manager or
 * its pages() part, and results come back unchanged. Most answers call instance() and so may bring
 * the editor into being; currentPages and refillToolBars use instanceIfMade and leave an unbuilt
 * editor unbuilt. connectModel and disconnectModel tie a document to a controller and belong
 * together. install must have run before callers reach this object through ETEditorAccess.
 */
#include "ETPhotoFunEditorAccess.h"

#include "ETActionRegistry.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerPageCount.h"
#include "ETPhotoFunControllerTextSettings.h"
#include "ETPhotoFunFactory.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelGift.h"
#include "ETPhotoFunPageListModel.h"
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"

#include <QAction>

namespace {

// An action type the registry does not know counts as unchecked, so callers need no null test.
bool editorAccessActionChecked(int type)
{
    QAction* action = ETActionRegistry::instance()->getAction(type);
    return action && action->isChecked();
}

} // namespace

ETController* ETPhotoFunEditorAccess::controller() const
{
    return ETPhotoFunController::instance();
}

ETPhotoFunModel* ETPhotoFunEditorAccess::currentModel() const
{
    return ETPhotoFunController::instance()->photoFunModel();
}

void ETPhotoFunEditorAccess::refillPageCounts()
{
    ETPhotoFunController::instance()->initPageAdjustCombobox();
}

// Asks without making the controller: with no editor yet there are no current pages, and the
// question alone must not build one.
QList<ETPhotoFunPage*> ETPhotoFunEditorAccess::currentPages() const
{
    ETPhotoFunController* editor = ETPhotoFunController::instanceIfMade();
    return editor ? editor->currentPages() : QList<ETPhotoFunPage*>();
}

int ETPhotoFunEditorAccess::themeBindings() const
{
    // The default theme of an editor without document allows no binding.
    ETPhotoFunController* editor = ETPhotoFunController::instance();
    // ~0 has every bit set, so a test of any single binding bit succeeds while the editor holds no
    // product.
    return editor->holdsProduct() ? editor->theme().bindings() : ~0;
}

void ETPhotoFunEditorAccess::refillToolBars()
{
    // Before the editor's page is built there is nothing to refill: it
    // fills its bars from the groups in force when it is built.
    if (ETPhotoFunFactory* factory = ETPhotoFunFactory::instanceIfMade())
        factory->refillToolBars();
}

// The stack of the same undo manager that the editing methods below go through.
QUndoStack* ETPhotoFunEditorAccess::undoStack() const
{
    return ETUndoManager::instance()->undoStack();
}

int ETPhotoFunEditorAccess::changePageCount(ETPhotoFunModel* model, int wanted, int doNotAsk)
{
    return ETUndoManager::instance()->pages()->changePageCount(model, wanted, doNotAsk);
}

int ETPhotoFunEditorAccess::setPageTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates)
{
    // The two trailing arguments are fixed at 0, as the access interface gives its callers no way
    // to set them.
    return ETUndoManager::instance()->pages()->setPageTemplates(page, templates, 0, 0);
}

int ETPhotoFunEditorAccess::removeAreas(ETPhotoFunPage* page, int typeMask, int relationMask, int force)
{
    return ETUndoManager::instance()->removeAreas(page, typeMask, relationMask, force);
}

int ETPhotoFunEditorAccess::removeContent(ETPhotoFunPage* page, int sideMask)
{
    return ETUndoManager::instance()->removeContent(page, sideMask);
}

int ETPhotoFunEditorAccess::setTemplate(ETPhotoFunPage* page, ETTemplate* templ, int flags)
{
    return ETUndoManager::instance()->pages()->setTemplate(page, templ, flags);
}

int ETPhotoFunEditorAccess::setPageLocked(ETPhotoFunPage* page, int state)
{
    return ETUndoManager::instance()->setPageLocked(page, state);
}

int ETPhotoFunEditorAccess::setLayout(ETPhotoFunPage* page, const ETPhotoFunAreaList& areas, int flags)
{
    return ETUndoManager::instance()->pages()->setLayout(page, areas, flags);
}

int ETPhotoFunEditorAccess::setETImage(ETPhotoFunArea* area, ETImage* image)
{
    return ETUndoManager::instance()->setETImage(area, image);
}

int ETPhotoFunEditorAccess::setBackgroundTemplate(ETPhotoFunBackground* background, ETTemplate* templ)
{
    return ETUndoManager::instance()->setBackgroundTemplate(background, templ);
}

int ETPhotoFunEditorAccess::removePages(ETPhotoFunModel* model, const ETPhotoFunPageList& pages)
{
    return ETUndoManager::instance()->removePages(model, pages);
}

int ETPhotoFunEditorAccess::setCalendarDate(ETPhotoFunModel* model, const QDate& date)
{
    return ETUndoManager::instance()->setCalendarDate(model, date);
}

int ETPhotoFunEditorAccess::convertModel(ETPhotoFunModel* model, const ETProductType& type)
{
    return ETUndoManager::instance()->convertModel(model, type);
}

// The controller is the receiver or the context of each connection made here. disconnectModel
// relies on that: it names the controller alone and still finds them all, lambdas included.
void ETPhotoFunEditorAccess::connectModel(ETPhotoFunModel* model, ETPhotoFunController* controller)
{
    if (!model || !controller)
        return;
    QObject::connect(model, &ETPhotoFunModel::dataChanged, controller, &ETPhotoFunController::pageDataChanged);
    QObject::connect(model, &ETPhotoFunModel::productTypeChanged, controller, &ETPhotoFunController::productTypeChanged);
    // Only a gift offers product sets.
    if (auto* gift = qobject_cast<ETPhotoFunModelGift*>(model)) {
        QObject::connect(gift, &ETPhotoFunModelGift::newProductSet, controller, &ETPhotoFunController::setProductSet);
        // The variant box and the product's picture follow the gift's variant.
        QObject::connect(gift, &ETPhotoFunModelGift::productVariantChanged, controller,
                         [controller] { controller->pageCount()->followProductVariant(); });
        // The controller is passed as context object, so the lambda is no longer called once the
        // controller is gone.
        QObject::connect(gift, &ETPhotoFunModelGift::productParameterChanged, controller,
                         [controller] { controller->pageCount()->followProductParameter(); });
    }
    QObject::connect(model, &ETPhotoFunModel::productTypeChanged, controller, &ETPhotoFunController::productTypeChanged);
    QObject::connect(model, &ETPhotoFunModel::themeChanged, controller, &ETPhotoFunController::initPageAdjustCombobox);
    // The page list is a sender of its own: disconnecting the model would leave these two
    // connections standing.
    QObject::connect(model->pageListModel(), &ETPhotoFunPageListModel::numOfPagesChanged, controller,
            &ETPhotoFunController::numOfPagesChanged);
    QObject::connect(model->pageListModel(), &ETPhotoFunPageListModel::pageChanged, controller,
            &ETPhotoFunController::pageChanged);
}

void ETPhotoFunEditorAccess::disconnectModel(ETPhotoFunModel* model, ETPhotoFunController* controller)
{
    if (!model || !controller)
        return;
    // The null signal and slot match every connection from the model to this controller, also
    // those made outside connectModel.
    QObject::disconnect(model, nullptr, controller, nullptr);
    // Works on the list the model holds now, so call it before the model's page list is exchanged.
    QObject::disconnect(model->pageListModel(), nullptr, controller, nullptr);
}

// Font, size and colours come from the controller's text settings, while bold, italic and
// underline are the checked states of their actions. The optional is filled on each call.
std::optional<ETEditorTextDefaults> ETPhotoFunEditorAccess::textDefaults() const
{
    ETPhotoFunController* controller = ETPhotoFunController::instance();
    ETEditorTextDefaults defaults;
    defaults.fontSize = controller->textSettings()->fontSize();
    defaults.textColor = controller->textSettings()->currentTextColor();
    defaults.fontFamily = controller->textSettings()->fontFamily();
    defaults.bold = editorAccessActionChecked(17);
    defaults.italic = editorAccessActionChecked(18);
    defaults.underline = editorAccessActionChecked(19);
    defaults.textboxColor = controller->textSettings()->currentTextboxColor();
    return defaults;
}

// The static object is made on the first call and lasts until the process ends, so the pointer
// handed over stays valid; a later call hands over the same object.
void ETPhotoFunEditorAccess::install()
{
    static ETPhotoFunEditorAccess access;
    ETEditorAccess::install(&access);
}
