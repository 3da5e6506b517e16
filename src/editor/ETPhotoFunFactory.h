#pragma once

#include "ETModeFactory.h"

#include <QList>
#include <QPair>
#include <QPointer>

class ETPhotoFunController;
class QToolBar;
class QWidgetAction;

// Builds the editor's page (mode 2): eight tool bars (six of them kept for
// refilling), the canvas view, the zoom slider and the font controls, wired
// to the editor controller; and the storyboard of the "Storyboard" dock.
// Made once and kept.
class ETPhotoFunFactory : public ETModeFactory
{
    Q_OBJECT

public:
    static ETPhotoFunFactory* instance();
    // The factory when it was made (the editor's page built), else null.
    static ETPhotoFunFactory* instanceIfMade();

    void buildMode() override;
    // The editor page with its tool bars and canvas.
    virtual QWidget* createEditorWidget(QWidget* parent);
    // The canvas view, wired to the controller.
    virtual QWidget* createGraphicsView(QWidget* parent);
    virtual ETPhotoFunController* photoFunController() const;
    // The storyboard: the spreads of the edited product in a row.
    QWidget* createPageListView(QWidget* parent);
    QWidget* createStoryboardWidget(QWidget* parent) { return createPageListView(parent); }

    // Files a tool bar of the editor with the action group it shows
    // (a group of 0 is only cleared).
    void addEditorToolBar(int actionGroup, QToolBar* toolBar);
    // Clears the editor's tool bars and fills them again from their action
    // groups, so that a changed choice of groups folded into menus shows at
    // once. The text tool bar gets the font controls first.
    void refillToolBars();

signals:
    void toolBarsRefilled();

private:
    ETPhotoFunFactory();
    // The font family box and the font size box in one widget.
    QWidget* createTextControls(QWidget* parent);

    QList<QPair<int, QPointer<QToolBar>>> m_toolBars;
    QPointer<QToolBar> m_textToolBar;
    QPointer<QWidgetAction> m_textControls;
};
