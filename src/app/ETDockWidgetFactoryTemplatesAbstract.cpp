/*
 * Supplies the building blocks from which the derived factories assemble their chooser panels.
 * Each derived class names its chooser through selectionController, and the helpers connect their
 * widgets to that one chooser, so the widgets of a panel work together through it and not
 * directly. Lists come in two kinds: one registered as the chooser's own view, and a follower that
 * merely shows its model and shares its selection.
 */
#include "ETDockWidgetFactoryTemplatesAbstract.h"

#include "ETActionRegistry.h"
#include "ETDockWidgetPanels.h"
#include "ETLeftSideController.h"
#include "ETPhotoFunController.h"
#include "ETTemplateListModel.h"
#include "ETTemplateListView.h"
#include "ETTemplateSelectionController.h"
#include "ETThematicCategoryComboBox.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

ETDockWidgetFactoryTemplatesAbstract::ETDockWidgetFactoryTemplatesAbstract()
    : ETFactory(ETLeftSideController::instance())
{
}

ETDockWidgetFactoryTemplatesAbstract::~ETDockWidgetFactoryTemplatesAbstract() = default;

ETTemplateListView* ETDockWidgetFactoryTemplatesAbstract::createTemplateListView(QWidget* parent)
{
    // The call is virtual, so these helpers belong in createWidget and not in the base
    // constructor, where the derived chooser cannot be reached yet.
    ETTemplateSelectionController* chooser = selectionController();
    auto* view = new ETTemplateListView(parent);
    chooser->setListView(view);
    connect(view, &QAbstractItemView::activated, chooser, &ETTemplateSelectionController::activated);
    connect(chooser->templateModel(), &QAbstractItemModel::modelReset, view, &ETTemplateListView::resizeIcons);
    // Fetched after setListView on purpose: giving a view a model also gives it a new selection
    // model, which would leave the chooser with the old one.
    chooser->setSelectionModel(view->selectionModel());
    connect(ETPhotoFunController::instance(), &ETPhotoFunController::productTypeChanged, chooser,
            &ETTemplateSelectionController::setProductType);
    return view;
}

QComboBox* ETDockWidgetFactoryTemplatesAbstract::createSubCategoryComboBox(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    // No signal is connected here; the box is left to the chooser.
    selectionController()->setComboBox(box);
    return box;
}

QToolBar* ETDockWidgetFactoryTemplatesAbstract::createToolBar(QWidget* parent, int actionGroup)
{
    auto* toolBar = new QToolBar(parent);
    ETActionRegistry::instance()->fillToolBar(actionGroup, toolBar);
    return toolBar;
}

ETTemplateListView* ETDockWidgetFactoryTemplatesAbstract::createFollowerListView(QWidget* parent)
{
    ETTemplateSelectionController* chooser = selectionController();
    auto* view = new ETTemplateListView(parent);
    view->setModel(chooser->templateModel());
    connect(chooser->templateModel(), &QAbstractItemModel::modelReset, view, &ETTemplateListView::resizeIcons);
    // Must follow setModel, which creates the selection model for the chooser's templates.
    chooser->setSelectionModel(view->selectionModel());
    ETPhotoFunController* editor = ETPhotoFunController::instance();
    connect(editor, &ETPhotoFunController::productTypeChanged, chooser, &ETTemplateSelectionController::setProductType);
    // Only the follower list connects the theme; createTemplateListView passes on just the product
    // type.
    connect(editor, &ETPhotoFunController::themeChanged, chooser, &ETTemplateSelectionController::setTheme);
    return view;
}

ETThematicCategoryComboBox* ETDockWidgetFactoryTemplatesAbstract::createCategoryBox(QWidget* parent)
{
    return ETDockWidgetPanels::createCategoryBox(parent, selectionController());
}

QPushButton* ETDockWidgetFactoryTemplatesAbstract::createDownloadButton(QWidget* parent)
{
    // Visibility is not tied to the chooser, unlike the download button of the decoration panel.
    auto* button = new QPushButton(tr("mehr herunterladen..."), parent);
    connect(button, &QPushButton::clicked, selectionController(), &ETTemplateSelectionController::downloadMore);
    return button;
}

QWidget* ETDockWidgetFactoryTemplatesAbstract::createPanel(QWidget* parent, const QPoint& start, const QPoint& stop,
                                                           QVBoxLayout** layout)
{
    // The layout is returned through the pointer, which must not be null; callers add their
    // widgets to it from top to bottom.
    auto* panel = new QWidget(parent);
    setBackgroundGradient(panel, start, stop);
    *layout = new QVBoxLayout(panel);
    (*layout)->setContentsMargins(5, 5, 5, 5);
    (*layout)->setSpacing(5);
    return panel;
}
