/*
 * Stacks a category box over a list that shows the frame chooser's model, both wired by helpers of
 * the base class.
 */
#include "ETDockWidgetFactoryFrames.h"

#include "ETTemplateSelectionControllerFrames.h"
#include "ETTemplateListView.h"
#include "ETThematicCategoryComboBox.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

ETTemplateSelectionController* ETDockWidgetFactoryFrames::selectionController()
{
    return ETTemplateSelectionControllerFrames::instance();
}

QWidget* ETDockWidgetFactoryFrames::createWidget(QWidget* parent)
{
    QVBoxLayout* layout = nullptr;
    QWidget* panel = createPanel(parent, QPoint(0, 300), QPoint(0, 0), &layout);
    layout->addWidget(createCategoryBox(panel));
    // Stretch 1 against the box's 0 gives the list the spare height.
    layout->addWidget(createFollowerListView(panel), 1);
    return panel;
}
