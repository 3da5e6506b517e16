#include "ETPhotoFunControllerNavigation.h"

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsPagesView.h"
#include "ETLogInfo.h"
#include "ETLogger.h"
#include "ETPhotoFunArea.h"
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

int ETPhotoFunControllerNavigation::currentDoublePageRow() const
{
    return myEditor.m_spreadSelection->currentIndex().row();
}

ETPhotoFunDoublePage ETPhotoFunControllerNavigation::currentDoublePage() const
{
    return myEditor.m_spreadModel->doublePage(currentDoublePageRow());
}

void ETPhotoFunControllerNavigation::gotoDoublePage(int index)
{
    if (index < 0 || index >= myEditor.m_spreadModel->rowCount())
        return;
    myEditor.m_spreadSelection->setCurrentIndex(myEditor.m_spreadModel->index(index),
                                       QItemSelectionModel::Clear | QItemSelectionModel::Select);
    myEditor.toggleActions();
    ETSaveInBackground::instance()->startIfEnabled();
}

void ETPhotoFunControllerNavigation::gotoDoublePage(const ETPhotoFunDoublePage& spread)
{
    const ETPhotoFunPageList pages = spread.pages();
    if (!pages.isEmpty())
        gotoDoublePage(myEditor.m_spreadModel->rowOfPage(pages.first()));
}

void ETPhotoFunControllerNavigation::gotoPageBundle(ETFotoBookPageBundle* bundle)
{
    if (bundle && bundle != myEditor.m_activeBundle && bundle->firstPage())
        gotoDoublePage(myEditor.m_spreadModel->rowOfPage(bundle->firstPage()));
}

void ETPhotoFunControllerNavigation::gotoArea(const ETPhotoFunArea* area)
{
    if (!area || !area->page() || !myEditor.pageListModel())
        return;
    ETFotoBookPageBundle* bundle = myEditor.pageListModel()->bundleOf(area->page());
    if (bundle != myEditor.m_activeBundle)
        gotoPageBundle(bundle);
}

void ETPhotoFunControllerNavigation::gotoPage(int index)
{
    if (ETPhotoFunPageListModel* pages = myEditor.pageListModel())
        myEditor.gotoPage(pages->page(index));
}

void ETPhotoFunControllerNavigation::currentPageNumberChanged(const QModelIndex& current, const QModelIndex& previous)
{
    gotoDoublePage(current.row());
    currentDoublePageChanged(current, previous);
}

void ETPhotoFunControllerNavigation::currentDoublePageChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (current == previous)
        return;
    if (current.row() < 0) {
        logInfo(QStringLiteral("ETPhotoFunController::currentDoublePageChanged() hat newIndex==-1"));
        return;
    }
    ETLogger::instance()->log(QStringLiteral("PC: %1").arg(current.row()));
    ETPhotoFunPage* first = myEditor.m_spreadModel->doublePage(current.row()).pages().value(0, nullptr);
    myEditor.m_activeBundle = first && myEditor.pageListModel() ? myEditor.pageListModel()->bundleOf(first) : nullptr;
    emit myEditor.activePageBundleChanged(myEditor.m_activeBundle);
    emit myEditor.displayRotationChanged(shownRotation());
    myEditor.m_spreadModel->currentRowChanged(current.row(), previous.row());
    myEditor.emitLayoutAndBackgroundPageTypeChanged();
}

void ETPhotoFunControllerNavigation::followActiveSpread()
{
    const int row = currentDoublePageRow();
    if (row < 0)
        return;
    ETPhotoFunPage* first = myEditor.m_spreadModel->doublePage(row).pages().value(0, nullptr);
    ETFotoBookPageBundle* bundle = first && myEditor.pageListModel() ? myEditor.pageListModel()->bundleOf(first) : nullptr;
    if (bundle == myEditor.m_activeBundle)
        return;
    myEditor.m_activeBundle = bundle;
    emit myEditor.activePageBundleChanged(myEditor.m_activeBundle);
    myEditor.m_spreadModel->currentRowChanged(row, row);
    myEditor.emitLayoutAndBackgroundPageTypeChanged();
}

int ETPhotoFunControllerNavigation::shownRotation() const
{
    const ETPhotoFunPage* first = myEditor.m_activeBundle ? myEditor.m_activeBundle->firstPage() : nullptr;
    const int index = first && myEditor.pageListModel() ? myEditor.pageListModel()->indexOf(const_cast<ETPhotoFunPage*>(first)) : 0;
    return myEditor.m_model ? myEditor.m_model->productType().effectiveRotation(index, myEditor.m_displayRotation) : myEditor.m_displayRotation;
}

void ETPhotoFunControllerNavigation::setDisplayRotation(int degrees)
{
    myEditor.m_displayRotation = degrees;
    emit myEditor.displayRotationChanged(shownRotation());
}

void ETPhotoFunControllerNavigation::setEditorZoomFactor(int percent)
{
    ETPhotoFunPage* page = myEditor.currentPage();
    ETFotoBookPageBundle* bundle = page && myEditor.pageListModel() ? myEditor.pageListModel()->bundleOf(page) : nullptr;
    if (!myEditor.m_selectedAreas.isEmpty() && myEditor.m_view && bundle) {
        QRect bounds;
        for (ETPhotoFunArea* area : myEditor.m_selectedAreas)
            bounds |= area->firstBuddyPosition().rect();
        const QSize size = bundle->size();
        if (size.width() > 0 && size.height() > 0)
            myEditor.m_view->setViewCenter(QPointF((bounds.x() + bounds.width() / 2.0) / size.width(),
                                          (bounds.y() + bounds.height() / 2.0) / size.height()));
    }
    emit myEditor.editorZoomFactorChanged(percent / 100.0);
    if (myEditor.m_zoomScrollArea)
        myEditor.m_zoomScrollArea->setZoomFactor(percent / 100.0);
}
