/*
 * Stacks a category box, a download button and a list showing the theme content chooser's model,
 * all made by base class helpers.
 */
#include "ETDockWidgetFactoryThemes.h"

#include "ETTemplateSelectionControllerThemeContents.h"
#include "ETTemplateListView.h"
#include "ETThematicCategoryComboBox.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

ETTemplateSelectionController* ETDockWidgetFactoryThemes::selectionController()
{
    return ETTemplateSelectionControllerThemeContents::instance();
}

QWidget* ETDockWidgetFactoryThemes::createWidget(QWidget* parent)
{
    QVBoxLayout* layout = nullptr;
    QWidget* panel = createPanel(parent, QPoint(0, 300), QPoint(0, 0), &layout);
    layout->addWidget(createCategoryBox(panel));
    layout->addWidget(createDownloadButton(panel));
    // A follower list: it shares its selection with the chooser, but activating an entry is not
    // connected.
    layout->addWidget(createFollowerListView(panel), 1);
    return panel;
}
