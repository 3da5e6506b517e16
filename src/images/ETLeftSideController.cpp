#include "ETLeftSideController.h"

#include "ETImageListView.h"
#include "ETImageLoader.h"

#include <QAbstractItemView>
#include <QDir>
#include <QStandardItemModel>

ETLeftSideController* ETLeftSideController::instance()
{
    static ETLeftSideController* controller = new ETLeftSideController;
    return controller;
}

ETLeftSideController::ETLeftSideController()
    : ETController(0, nullptr, "ETLeftSideController")
    , m_model(new QStandardItemModel(this))
{
    m_currentList = imageListNames().constFirst();
    connect(this, &ETLeftSideController::resizeIcons, this, [this](int size) {
        if (m_currentView)
            m_currentView->setIconSize(QSize(size, size));
    });
}

void ETLeftSideController::setItemViews(QAbstractItemView* first, QAbstractItemView* second)
{
    m_firstItemView = first;
    m_secondItemView = second;
}

void ETLeftSideController::setCurrentImageListView(ETImageListView* view)
{
    m_currentView = view;
    m_secondItemView = view;
}

QStringList ETLeftSideController::imageListNames() const
{
    return {tr("Bilder im Ordner")};
}

void ETLeftSideController::showCurrentImageList()
{
    if (m_currentView)
        m_currentView->setModel(m_model);
}

void ETLeftSideController::addSelectedItems() {}

void ETLeftSideController::loadDirectory(const QString& folder)
{
    m_directory = folder;
    m_model->clear();
    const QFileInfoList files = QDir(folder).entryInfoList(ETImageLoader::fileFilters(), QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        auto* item = new QStandardItem(file.fileName());
        item->setData(file.absoluteFilePath(), Qt::UserRole);
        m_model->appendRow(item);
    }
}

void ETLeftSideController::setImageListModel(const QString& name)
{
    if (imageListNames().contains(name))
        m_currentList = name;
    showCurrentImageList();
}

void ETLeftSideController::imageListViewActivated(ETImageListView* view)
{
    if (view)
        setCurrentImageListView(view);
}

void ETLeftSideController::checkActionVisibility(const ETProductType&) {}

void ETLeftSideController::checkActionAvailabilityPageChange() {}

void ETLeftSideController::checkActionVisibilityAfterProgramModeChange(ETProgramModeID mode)
{
    m_programMode = mode;
}
