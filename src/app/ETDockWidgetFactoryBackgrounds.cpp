/*
 * Puts together the background chooser: category box, download button, colour selection, template
 * list and tool bar, from top to bottom. All of them sit in one panel, and the shared backgrounds
 * controller links them through signals: it hides or enables controls, and the colour selection
 * reports the chosen configuration back to it.
 */
#include "ETDockWidgetFactoryBackgrounds.h"

#include "ETColorSelectionWidget.h"
#include "ETTemplateSelectionControllerBackgrounds.h"
#include "ETTemplateListView.h"
#include "ETThematicCategoryComboBox.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The actions that put the chosen background on pages.
constexpr int BackgroundActionGroup = 12;
} // namespace

// Gives the same instance that createWidget() connects the controls to.
ETTemplateSelectionController* ETDockWidgetFactoryBackgrounds::selectionController()
{
    return ETTemplateSelectionControllerBackgrounds::instance();
}

QWidget* ETDockWidgetFactoryBackgrounds::createWidget(QWidget* parent)
{
    ETTemplateSelectionControllerBackgrounds* chooser = ETTemplateSelectionControllerBackgrounds::instance();
    QVBoxLayout* layout = nullptr;
    // createPanel() hands the panel's layout back through the last argument; it is null until
    // then.
    QWidget* panel = createPanel(parent, QPoint(0, 300), QPoint(0, 0), &layout);
    ETThematicCategoryComboBox* categories = createCategoryBox(panel);
    QPushButton* download = createDownloadButton(panel);
    // The cover's own backgrounds come without categories and downloads.
    connect(chooser, &ETTemplateSelectionControllerBackgrounds::specialCoverBackgroundsVisible, categories,
            &QWidget::setHidden);
    // The signal's bool goes straight into setHidden(), so true hides the button and false shows
    // it again.
    connect(chooser, &ETTemplateSelectionControllerBackgrounds::specialCoverBackgroundsVisible, download,
            &QWidget::setHidden);
    auto* colors = new ETColorSelectionWidget(panel);
    connect(chooser, &ETTemplateSelectionControllerBackgrounds::enableColorSelection, colors,
            &ETColorSelectionWidget::enableColorSelection);
    connect(colors, &ETColorSelectionWidget::configSelected, chooser,
            &ETTemplateSelectionControllerBackgrounds::setColorConfig);
    layout->addWidget(categories);
    layout->addWidget(download);
    layout->addWidget(colors);
    // The stretch of 1 gives the list the spare height, as the other rows have none.
    layout->addWidget(createFollowerListView(panel), 1);
    layout->addWidget(createToolBar(panel, BackgroundActionGroup));
    return panel;
}
