#pragma once

#include "ETFactory.h"

class ETTemplateListView;
class ETTemplateSelectionController;
class ETThematicCategoryComboBox;
class QComboBox;
class QPushButton;
class QToolBar;
class QVBoxLayout;

// Base of the factories of the template chooser panels (layouts,
// backgrounds, theme contents, frames). A panel only assembles widgets and
// connects them to its chooser, which filters, shows and applies the
// templates. The factory's controller is the left-side controller.
class ETDockWidgetFactoryTemplatesAbstract : public ETFactory
{
    Q_OBJECT

public:
    ETDockWidgetFactoryTemplatesAbstract();
    ~ETDockWidgetFactoryTemplatesAbstract() override;

    // Builds the panel; the caller keeps it.
    virtual QWidget* createWidget(QWidget* parent) = 0;
    // The one chooser the panel drives.
    virtual ETTemplateSelectionController* selectionController() = 0;

protected:
    // A template view that the chooser takes as its view; its activation
    // reaches the chooser.
    ETTemplateListView* createTemplateListView(QWidget* parent);
    // A box the chooser keeps for its sub-categories.
    QComboBox* createSubCategoryComboBox(QWidget* parent);
    // A tool bar with the actions of the group.
    QToolBar* createToolBar(QWidget* parent, int actionGroup);
    // A template view showing the chooser's model; its activation is not
    // connected.
    ETTemplateListView* createFollowerListView(QWidget* parent);
    ETThematicCategoryComboBox* createCategoryBox(QWidget* parent);
    QPushButton* createDownloadButton(QWidget* parent);
    // A plain panel with the gradient from start to stop and a vertical
    // layout (margin 5, spacing 5).
    QWidget* createPanel(QWidget* parent, const QPoint& start, const QPoint& stop, QVBoxLayout** layout);
};
