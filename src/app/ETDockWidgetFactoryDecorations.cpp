/*
 * Assembles a decoration chooser panel from top to bottom: category box, download button and icon
 * list. The chooser passed to createWidget supplies the list's model and receives the user's
 * category and download requests, while theme changes of the editor controller go to the chooser
 * and not to the widgets. The class has no fields of its own, so one shared instance can build
 * several panels.
 */
#include "ETDockWidgetFactoryDecorations.h"

#include "ETAppearanceConfig.h"
#include "ETDecorationListModel.h"
#include "ETDecorationSelectionController.h"
#include "ETDockWidgetPanels.h"
#include "ETLeftSideController.h"
#include "ETPhotoFunController.h"

#include <QListView>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// "default-gradient-start": the base colour of the decoration view.
constexpr int DefaultGradientStartRole = 16;
} // namespace

ETDockWidgetFactoryDecorations* ETDockWidgetFactoryDecorations::instance()
{
    static ETDockWidgetFactoryDecorations* factory = new ETDockWidgetFactoryDecorations;
    return factory;
}

ETDockWidgetFactoryDecorations::ETDockWidgetFactoryDecorations()
    : ETFactory(ETLeftSideController::instance())
{
}

QWidget* ETDockWidgetFactoryDecorations::createWidget(QWidget* parent, ETDecorationSelectionController* chooser)
{
    auto* panel = new QWidget(parent);
    setBackgroundGradient(panel, QPoint(0, 300), QPoint(0, 0));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);

    layout->addWidget(ETDockWidgetPanels::createCategoryBox(panel, chooser));
    auto* download = new QPushButton(tr("mehr herunterladen..."), panel);
    connect(download, &QPushButton::clicked, chooser, &ETDecorationSelectionController::downloadMore);
    // A signal sent before this connection is not repeated, so the button keeps its default
    // visibility until the chooser next emits.
    connect(chooser, &ETDecorationSelectionController::enableDownloadMore, download, &QWidget::setVisible);
    layout->addWidget(download);

    auto* view = new QListView(panel);
    view->setModel(chooser->model());
    view->setViewMode(QListView::IconMode);
    view->setIconSize(chooser->model()->iconSize());
    // The call above takes over the present size; this connection follows later changes.
    connect(chooser->model(), &ETDecorationListModel::iconsResized, view, &QListView::setIconSize);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setDragEnabled(true);
    view->setDragDropMode(QAbstractItemView::DragOnly);
    view->setSpacing(10);
    // The view takes one size for all items, so the model must not deliver items of differing
    // sizes.
    view->setUniformItemSizes(true);
    view->setResizeMode(QListView::Adjust);
    QPalette palette = view->palette();
    palette.setColor(QPalette::All, QPalette::Base, ETAppearanceConfig::instance()->color(DefaultGradientStartRole));
    view->setPalette(palette);
    // Made anew on each call: two panels on the same chooser would run setTheme twice per theme
    // change.
    connect(ETPhotoFunController::instance(), &ETPhotoFunController::themeChanged, chooser,
            &ETDecorationSelectionController::setTheme);
    layout->addWidget(view, 1);
    return panel;
}
