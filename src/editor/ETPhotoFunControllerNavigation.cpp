/*
 * Keeps the spread overview's current row and the editor's active bundle in step. The selection
 * model leads: gotoDoublePage() sets its current index, the currentChanged signal leads to
 * currentDoublePageChanged(), and that stores the new bundle and tells the editor's listeners.
 * followActiveSpread() covers the other case, in which the row stays but the bundle behind it is
 * replaced. makeSpreads() has to run first, since the other methods use the overview and its
 * selection without testing for null.
 */
#include "ETPhotoFunControllerNavigation.h"

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsPagesView.h"
#include "ETLogInfo.h"
#include "ETLogger.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunDoublePageListModel.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageList.h"
#include "ETPhotoFunPageListModel.h"
#include "ETSaveInBackground.h"
#include "ETZoomScrollArea.h"

#include <QItemSelectionModel>
#include <QModelIndex>
#include <QPointF>
#include <QRect>
#include <QSize>

ETPhotoFunControllerNavigation::ETPhotoFunControllerNavigation(ETPhotoFunController& editor) : myEditor(editor) {}

// The connected lambda uses this object, while the connection lives as long as the selection model
// and the editor; this object must therefore stay alive as long as signals can arrive.
void ETPhotoFunControllerNavigation::makeSpreads(ETPhotoFunPageListModel* pages)
{
    mySpreadModel = new ETPhotoFunDoublePageListModel(pages, &myEditor);
    mySpreadSelection = new QItemSelectionModel(mySpreadModel, &myEditor);
    mySpreadModel->setSelectionModel(mySpreadSelection);
    QObject::connect(mySpreadSelection, &QItemSelectionModel::currentChanged, &myEditor,
                     [this](const QModelIndex& current, const QModelIndex& previous) {
                         currentPageNumberChanged(current, previous);
                     });
}

int ETPhotoFunControllerNavigation::spreadCount() const
{
    return mySpreadModel->rowCount();
}

void ETPhotoFunControllerNavigation::forgetActiveBundle()
{
    if (myActiveBundle) {
        // Cleared before the signal, so a listener that asks for activeBundle() already gets null.
        myActiveBundle = nullptr;
        emit myEditor.activePageBundleChanged(nullptr);
    }
}

int ETPhotoFunControllerNavigation::currentDoublePageRow() const
{
    return mySpreadSelection->currentIndex().row();
}

ETPhotoFunDoublePage ETPhotoFunControllerNavigation::currentDoublePage() const
{
    return mySpreadModel->doublePage(currentDoublePageRow());
}

void ETPhotoFunControllerNavigation::gotoDoublePage(int index)
{
    if (index < 0 || index >= mySpreadModel->rowCount())
        return;
    // For a new row the signal runs the whole change of spread before this call returns, so the
    // actions below see the new bundle. For the row already current no signal comes, and only the
    // actions and the background save are touched.
    mySpreadSelection->setCurrentIndex(mySpreadModel->index(index),
                                       QItemSelectionModel::Clear | QItemSelectionModel::Select);
    myEditor.toggleActions();
    ETSaveInBackground::instance()->startIfEnabled();
}

void ETPhotoFunControllerNavigation::gotoDoublePage(const ETPhotoFunDoublePage& spread)
{
    const ETPhotoFunPageList pages = spread.pages();
    if (!pages.isEmpty())
        gotoDoublePage(mySpreadModel->rowOfPage(pages.first()));
}

void ETPhotoFunControllerNavigation::gotoPageBundle(ETFotoBookPageBundle* bundle)
{
    if (bundle && bundle != myActiveBundle && bundle->firstPage())
        gotoDoublePage(mySpreadModel->rowOfPage(bundle->firstPage()));
}

void ETPhotoFunControllerNavigation::gotoArea(const ETPhotoFunArea* area)
{
    if (!area || !area->page() || !myEditor.pageListModel())
        return;
    ETFotoBookPageBundle* bundle = myEditor.pageListModel()->bundleOf(area->page());
    if (bundle != myActiveBundle)
        gotoPageBundle(bundle);
}

void ETPhotoFunControllerNavigation::gotoPage(int index)
{
    if (ETPhotoFunPageListModel* pages = myEditor.pageListModel())
        myEditor.gotoPage(pages->page(index));
}

void ETPhotoFunControllerNavigation::currentPageNumberChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The row is already current here, so this nested call emits no second currentChanged and the
    // recursion ends. For row -1 it returns at once.
    gotoDoublePage(current.row());
    currentDoublePageChanged(current, previous);
}

void ETPhotoFunControllerNavigation::currentDoublePageChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (current == previous)
        return;
    if (current.row() < 0) {
        // Without a current row the last active bundle is kept; followActiveSpread() drops it if
        // the page list no longer has it.
        logInfo(QStringLiteral("ETPhotoFunController::currentDoublePageChanged() hat newIndex==-1"));
        return;
    }
    ETLogger::instance()->log(QStringLiteral("PC: %1").arg(current.row()));
    ETPhotoFunPage* first = mySpreadModel->doublePage(current.row()).pages().value(0, nullptr);
    // Must be set before the signals below: shownRotation() reads the active bundle, and listeners
    // may do so too. A spread without pages gives a null bundle.
    myActiveBundle = first && myEditor.pageListModel() ? myEditor.pageListModel()->bundleOf(first) : nullptr;
    emit myEditor.activePageBundleChanged(myActiveBundle);
    emit myEditor.displayRotationChanged(shownRotation());
    mySpreadModel->currentRowChanged(current.row(), previous.row());
    myEditor.emitLayoutAndBackgroundPageTypeChanged();
    // The actions that depend on the spread ("Neues Bild", "Neuer Text")
    // follow the spread now shown: a click on the Storyboard chooses it
    // without going through the editor's own navigation, which checks them
    // before the new spread is the active one.
    myEditor.toggleActions();
}

void ETPhotoFunControllerNavigation::followActiveSpread()
{
    const int row = currentDoublePageRow();
    if (row < 0) {
        // A page list put back as a whole (undo, redo) has no current spread
        // until the editor shows one again; the spread shown before may be
        // gone with its bundle, which nothing may use meanwhile.
        ETPhotoFunPageListModel* pages = myEditor.pageListModel();
        // The old bundle may already be deleted, so its pointer is only compared with the list and
        // never followed.
        if (myActiveBundle && !(pages && pages->bundles().contains(myActiveBundle)))
            forgetActiveBundle();
        return;
    }
    ETPhotoFunPage* first = mySpreadModel->doublePage(row).pages().value(0, nullptr);
    ETFotoBookPageBundle* bundle = first && myEditor.pageListModel() ? myEditor.pageListModel()->bundleOf(first) : nullptr;
    if (bundle == myActiveBundle)
        return;
    myActiveBundle = bundle;
    emit myEditor.activePageBundleChanged(myActiveBundle);
    // The row is passed as both new and previous, because only the bundle behind it changed.
    mySpreadModel->currentRowChanged(row, row);
    myEditor.emitLayoutAndBackgroundPageTypeChanged();
}

// Without an active bundle or page list the rotation is worked out for page index 0; without a
// document the stored turn is returned as it is.
int ETPhotoFunControllerNavigation::shownRotation() const
{
    const ETPhotoFunPage* first = myActiveBundle ? myActiveBundle->firstPage() : nullptr;
    const int index = first && myEditor.pageListModel() ? myEditor.pageListModel()->indexOf(const_cast<ETPhotoFunPage*>(first)) : 0;
    const ETPhotoFunModel* document = myEditor.photoFunModel();
    return document ? document->productType().effectiveRotation(index, myDisplayRotation) : myDisplayRotation;
}

void ETPhotoFunControllerNavigation::setDisplayRotation(int degrees)
{
    myDisplayRotation = degrees;
    emit myEditor.displayRotationChanged(shownRotation());
}

// Centres the view on the selected areas, if there are some, before zooming.
void ETPhotoFunControllerNavigation::setEditorZoomFactor(int percent)
{
    ETPhotoFunPage* page = myEditor.currentPage();
    ETFotoBookPageBundle* bundle = page && myEditor.pageListModel() ? myEditor.pageListModel()->bundleOf(page) : nullptr;
    const ETPhotoFunAreaList selected = myEditor.selectedAreas();
    if (!selected.isEmpty() && myView && bundle) {
        QRect bounds;
        // Starts as a null rectangle, which a union leaves out, so the result encloses just the
        // selected areas.
        for (ETPhotoFunArea* area : selected)
            bounds |= area->firstBuddyPosition().rect();
        const QSize size = bundle->size();
        // The centre is given as a fraction of the spread's size: bounds from x 100 with width 50
        // on a spread 500 wide give 125 / 500 = 0.25. The size test above prevents a division by
        // zero.
        if (size.width() > 0 && size.height() > 0)
            myView->setViewCenter(QPointF((bounds.x() + bounds.width() / 2.0) / size.width(),
                                          (bounds.y() + bounds.height() / 2.0) / size.height()));
    }
    // Listeners and the zoom area get a factor, not a percentage: 150 becomes 1.5.
    emit myEditor.editorZoomFactorChanged(percent / 100.0);
    if (myZoomScrollArea)
        myZoomScrollArea->setZoomFactor(percent / 100.0);
}
