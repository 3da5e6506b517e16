#pragma once

#include "ETModeFactory.h"

#include <QList>
#include <QPair>
#include <QPointer>

class QToolBar;

// Builds the editor's page (mode 2) and the storyboard widget of the
// storyboard dock; made once and kept.
class ETPhotoFunFactory : public ETModeFactory
{
    Q_OBJECT

public:
    static ETPhotoFunFactory* instance();

    void buildMode() override;
    // The storyboard: the spreads of the edited product in a row.
    QWidget* createStoryboardWidget(QWidget* parent);

    // Files a tool bar of the editor with the action group it shows.
    void addEditorToolBar(int actionGroup, QToolBar* toolBar);
    // Clears the editor's tool bars and fills them again from their action
    // groups, so that a changed choice of groups folded into menus shows at
    // once.
    void refillToolBars();

signals:
    void toolBarsRefilled();

private:
    ETPhotoFunFactory();

    QList<QPair<int, QPointer<QToolBar>>> m_toolBars;
};
