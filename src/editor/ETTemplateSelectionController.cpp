/*
 * Keeps a template list model in step with the editor's product and page type and turns the
 * selected template into page commands. A product change reaches the model at once, while the
 * combo box is refilled later, from a single-shot timer that template reloads start too. Menu
 * commands read the selection when they run and pass it to the controller that is current at that
 * moment. Subclasses supply categories and combo box contents through virtual methods, which here
 * do nothing or return an empty set.
 */
#include "ETTemplateSelectionController.h"

#include "ETActionContext.h"
#include "ETActionRegistry.h"
#include "ETController.h"
#include "ETMacroDropTemplates.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerCommands.h"
#include "ETPhotoFunPageList.h"
#include "ETRequesterController.h"
#include "ETTemplate.h"
#include "ETTemplateList.h"
#include "ETTemplateListModel.h"
#include "ETTemplateListView.h"
#include "ETTemplateRegistry.h"
#include "ETTemplateRegistryWatcher.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"

#include <QItemSelectionModel>

namespace {
// The value the plain updateSubCategories() passes as its mode.
constexpr ETProgramModeID ChooserAnyRefresh = static_cast<ETProgramModeID>(6);
} // namespace

// The model is a child of the chooser, so Qt deletes the two together.
ETTemplateSelectionController::ETTemplateSelectionController(QObject* parent)
    : QObject(parent)
    , myModel(new ETTemplateListModel(this))
{
    myUpdateTimer.setSingleShot(true);
    myUpdateTimer.setInterval(100);
    connect(ETTemplateRegistryWatcher::instance(), &ETTemplateRegistryWatcher::templatesReloaded, this,
            qOverload<>(&ETTemplateSelectionController::updateSubCategories));
    // fillComboBox() is virtual, so the timer runs a subclass's override although the connection
    // is made here. The same holds for setProductType() and setPageType() below.
    connect(&myUpdateTimer, &QTimer::timeout, this, &ETTemplateSelectionController::fillComboBox);
    ETPhotoFunController* editor = ETPhotoFunController::instance();
    connect(editor, &ETPhotoFunController::productTypeChanged, this, &ETTemplateSelectionController::setProductType);
    connect(editor, &ETPhotoFunController::layoutAndBackgroundPageTypeChanged, this,
            &ETTemplateSelectionController::setPageType);
    // The editor puts an activated template on the current page.
    connect(this, &ETTemplateSelectionController::templateSelected, editor->commands(),
            &ETPhotoFunControllerCommands::changeTemplateByDoubleClick);
}

ETTemplateSelectionController::~ETTemplateSelectionController() = default;

// Call this before reading the view's selection model for setSelectionModel(): Qt's views create a
// new selection model when they are given a model, and the earlier one is no longer used.
void ETTemplateSelectionController::setView(QAbstractItemView* view)
{
    myView = view;
    if (view)
        view->setModel(myModel);
}

void ETTemplateSelectionController::setSelectionModel(QItemSelectionModel* selection)
{
    // Without this, moving the index in the previous selection would still switch the template
    // commands on and off.
    if (mySelectionModel)
        disconnect(mySelectionModel, &QItemSelectionModel::currentChanged, this,
                   &ETTemplateSelectionController::currentChanged);
    mySelectionModel = selection;
    if (selection)
        connect(selection, &QItemSelectionModel::currentChanged, this, &ETTemplateSelectionController::currentChanged);
}

// textActivated is sent only when the user picks an entry, not by setCurrentIndex(). Code that
// changes the entry itself must therefore apply the matching filter too.
void ETTemplateSelectionController::setComboBox(QComboBox* box)
{
    if (myComboBox)
        disconnect(myComboBox, nullptr, this, nullptr);
    myComboBox = box;
    if (box)
        connect(box, &QComboBox::textActivated, this, &ETTemplateSelectionController::activeSubCategoryChanged);
}

void ETTemplateSelectionController::setComboBoxPurpose(ComboBoxPurpose purpose)
{
    myPurpose = purpose;
}

void ETTemplateSelectionController::setProductType(const ETProductType& type)
{
    if (type == myProductType)
        return;
    myProductType = type;
    myModel->setProductType(type, true);
    startUpdateTimer();
}

void ETTemplateSelectionController::setTheme(const ETTheme& theme)
{
    emit changeToCategory(theme.defaultCategory(categoryKind()));
}

// Starts no timer, and returns early for an unchanged type. Overrides that need fresh categories
// or command visibility on every call must update them themselves.
void ETTemplateSelectionController::setPageType(uint pageType)
{
    if (pageType == myPageType)
        return;
    myPageType = pageType;
    myModel->setPageType(pageType);
}

void ETTemplateSelectionController::activeSubCategoryChanged(const QString&) {}
void ETTemplateSelectionController::aboutToShow() {}
void ETTemplateSelectionController::fillComboBox() {}
void ETTemplateSelectionController::setSelectedCategories(const ETThematicCategorySet&) {}
void ETTemplateSelectionController::downloadMore() {}

ETThematicCategorySet ETTemplateSelectionController::availableCategories() const
{
    return {};
}

// The selection model has precedence even when its current index is invalid; the view's index
// counts only while no selection model is set or after it was destroyed.
ETTemplate* ETTemplateSelectionController::selectedTemplate() const
{
    if (mySelectionModel)
        return myModel->templateAt(mySelectionModel->currentIndex());
    if (myView)
        return myModel->templateAt(myView->currentIndex());
    return nullptr;
}

void ETTemplateSelectionController::activated(const QModelIndex& index)
{
    emit templateSelected(myModel->templateAt(index));
}

void ETTemplateSelectionController::currentChanged(const QModelIndex& current, const QModelIndex&)
{
    ETActionRegistry::instance()->setGroupEnabled(TemplateCommandGroup, myModel->templateAt(current) != nullptr);
}

void ETTemplateSelectionController::updateSubCategories(ETProgramModeID mode)
{
    if (mode == ProgramModeEditor || mode == ChooserAnyRefresh)
        startUpdateTimer();
}

void ETTemplateSelectionController::updateSubCategories()
{
    updateSubCategories(ChooserAnyRefresh);
}

void ETTemplateSelectionController::startUpdateTimer()
{
    // A running timer is left alone, not restarted, so the delay counts from the first request:
    // requests at 0, 40 and 90 ms lead to one run at about 100 ms. Restarting would let a steady
    // stream of requests postpone the refresh again and again.
    std::scoped_lock lock(myMutex);
    if (!myUpdateTimer.isActive())
        myUpdateTimer.start();
}

// The strategy goes to the controller unchanged; the slots below fix its values, from 3 for all
// pages to 7 for bottom pages.
void ETTemplateSelectionController::putOnAllPages(int strategy)
{
    ETController* controller = ETActionContext::instance()->currentController();
    if (controller)
        controller->setTemplateOnAllPages(selectedTemplate(), false, strategy);
}

// Leaves out the third argument of setTemplatesOnPage(), which setTemplateOnBothPages() sets to
// true after asking its own questions.
void ETTemplateSelectionController::putOnPage(int alignment)
{
    ETController* controller = ETActionContext::instance()->currentController();
    if (controller)
        controller->setTemplatesOnPage(static_cast<ETPhotoFunPageAlignment>(alignment),
                                       ETTemplateList(selectedTemplate()));
}

void ETTemplateSelectionController::setTemplateOnAllPages() { putOnAllPages(3); }
void ETTemplateSelectionController::setTemplateOnLeftPages() { putOnAllPages(4); }
void ETTemplateSelectionController::setTemplateOnRightPages() { putOnAllPages(5); }
void ETTemplateSelectionController::setTemplateOnTopPages() { putOnAllPages(6); }
void ETTemplateSelectionController::setTemplateOnBottomPages() { putOnAllPages(7); }
void ETTemplateSelectionController::setTemplateOnLeftPage() { putOnPage(ALIGNLEFT); }
void ETTemplateSelectionController::setTemplateOnRightPage() { putOnPage(ALIGNRIGHT); }
void ETTemplateSelectionController::setTemplateOnTopPage() { putOnPage(ALIGNTOP); }
void ETTemplateSelectionController::setTemplateOnBottomPage() { putOnPage(ALIGNBOTTOM); }

// Works in two passes: the first collects the alignments whose pages may be overwritten, the
// second applies the template to them. If the user refuses the first of two pages, only
// ALIGNBOTTOM is collected and the history step holds a single call.
void ETTemplateSelectionController::setTemplateOnBothPages()
{
    ETController* controller = ETActionContext::instance()->currentController();
    ETTemplate* chosen = selectedTemplate();
    if (!controller || !chosen)
        return;
    // Each shown page is asked about first: the step of the history opens
    // only when a page takes the layout, so a "Nein" to every page leaves
    // the history as it was, steps to redo included.
    const ETPhotoFunPageList shown = controller->currentPages();
    QList<ETPhotoFunPageAlignment> taking;
    for (ETPhotoFunPageAlignment alignment : {ALIGNTOP, ALIGNBOTTOM}) {
        // A spread of one page takes the layout once.
        if (alignment == ALIGNBOTTOM && shown.size() == 1)
            continue;
        // With no shown pages the page is null and the count stays 0, so both alignments are taken
        // without a question.
        ETPhotoFunPage* page = shown.isEmpty() ? nullptr : alignment == ALIGNTOP ? shown.first() : shown.last();
        const int asked = page ? ETMacroDropTemplates::pagesToAskAbout(page, {chosen}) : 0;
        if (asked > 0 && !ETRequesterController::instance()->askOverwritePages(asked))
            continue;
        taking << alignment;
    }
    if (taking.isEmpty())
        return;
    // One command of the user, one step of the history for both pages.
    ETUndoStack* history = ETUndoManager::instance()->undoStack();
    history->beginMacro(tr("Templates festlegen"));
    for (ETPhotoFunPageAlignment alignment : std::as_const(taking))
        controller->setTemplatesOnPage(alignment, ETTemplateList(chosen), true);
    history->endMacro();
}

// The first matching rule wins, so the order of the tests matters. A single-sided document with
// horizontal pages gets only the command for all pages, because singleSided is tested before
// horizontalPages. Without a document the last three flags have no effect, and a normal page in
// the current editor gets left and right.
QList<bool> ETTemplateSelectionController::actionVisibility(uint pageType, bool editorIsCurrent, bool hasDocument,
                                                            bool onePage, bool singleSided, bool horizontalPages)
{
    // Upper, lower, left, right, all.
    if ((pageType & ETTemplateListModel::CoverPageTypes) || !editorIsCurrent || (hasDocument && onePage))
        return {false, false, false, false, false};
    if (hasDocument && singleSided)
        return {false, false, false, false, true};
    if (!hasDocument || horizontalPages)
        return {false, false, true, true, false};
    return {true, true, false, false, false};
}

void ETTemplateSelectionController::updateActionVisibility()
{
    const ETTemplateListView::EditorState editor = ETTemplateListView::currentEditorState();
    const QList<bool> visible = actionVisibility(myPageType, editor.editorIsCurrent, editor.hasDocument,
                                                 editor.onePage, editor.singleSided, editor.horizontalPages);
    // The order must match the list actionVisibility() returns, since both are read with the same
    // index.
    const int groups[] = {UpperPageGroup, LowerPageGroup, LeftPageGroup, RightPageGroup, AllPagesGroup};
    for (int i = 0; i < 5; ++i)
        ETActionRegistry::instance()->setGroupVisible(groups[i], visible.at(i));
}

// Belongs in the subclass constructor: updateCategoriesNow() calls the virtual
// availableCategories() and categoryKind(), which do not reach the subclass while the base
// constructor is still running.
void ETTemplateSelectionController::followCategories()
{
    updateCategoriesNow();
    connect(ETTemplateRegistry::instance(), &ETTemplateRegistry::templatesReloaded, this,
            &ETTemplateSelectionController::updateCategories);
    connect(&myUpdateTimer, &QTimer::timeout, this, &ETTemplateSelectionController::updateCategoriesNow);
}

void ETTemplateSelectionController::updateCategories()
{
    startUpdateTimer();
}

// Sends the signal even when the offer has not changed, so receivers must cope with repeats.
void ETTemplateSelectionController::updateCategoriesNow()
{
    // Without a program mode the default theme chooses.
    ETController* controller = ETActionContext::instance()->currentController();
    const ETTheme theme = controller ? controller->theme() : ETTheme();
    emit availableCategoriesChanged(availableCategories(), theme.defaultCategory(categoryKind()));
}

ETThematicCategorySet ETTemplateSelectionController::categoriesOf(const QSet<QString>& names)
{
    // A template without category offers none.
    ETThematicCategorySet categories;
    for (const QString& name : names) {
        if (!name.isEmpty())
            categories.insert(ETThematicCategory(name));
    }
    return categories;
}
