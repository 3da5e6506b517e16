/*
 * Stacks a sub-category box, a template list and a tool bar for the layout chooser, using the base
 * class helpers.
 */
#include "ETDockWidgetFactoryLayouts.h"

#include "ETTemplateSelectionControllerLayouts.h"
#include "ETTemplateListView.h"
#include "ETThematicCategoryComboBox.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The actions that put the chosen layout on pages.
constexpr int LayoutActionGroup = 11;
} // namespace

ETTemplateSelectionController* ETDockWidgetFactoryLayouts::selectionController()
{
    return ETTemplateSelectionControllerLayouts::instance();
}

QWidget* ETDockWidgetFactoryLayouts::createWidget(QWidget* parent)
{
    QVBoxLayout* layout = nullptr;
    QWidget* panel = createPanel(parent, QPoint(0, 0), QPoint(0, 300), &layout);
    layout->addWidget(createSubCategoryComboBox(panel));
    // Not the follower variant: this view is registered with the chooser, and activating an entry
    // reaches it. Stretch 1 gives the list the spare height.
    layout->addWidget(createTemplateListView(panel), 1);
    layout->addWidget(createToolBar(panel, LayoutActionGroup));
    return panel;
}
