#include "ETPhotoFunFactory.h"

#include "ETActionRegistry.h"
#include "ETDockWidgetManager.h"
#include "ETPhotoFunController.h"

#include <QListView>
#include <QStackedWidget>
#include <QToolBar>
#include <QWidget>

ETPhotoFunFactory* ETPhotoFunFactory::instance()
{
    static ETPhotoFunFactory* factory = new ETPhotoFunFactory;
    return factory;
}

ETPhotoFunFactory::ETPhotoFunFactory()
    : ETModeFactory(ETPhotoFunController::instance())
{
}

void ETPhotoFunFactory::buildMode()
{
    auto* page = new QWidget(modeStack());
    page->setObjectName(QStringLiteral("editor"));
    addModePage(ProgramModeEditor, page, controller(),
                {File_Selection, Storyboard, Layout_Selection, Background_Selection, Frame_Selection,
                 Product_Properties});
}

QWidget* ETPhotoFunFactory::createStoryboardWidget(QWidget* parent)
{
    auto* storyboard = new QListView(parent);
    storyboard->setObjectName(QStringLiteral("storyboardview"));
    storyboard->setFlow(QListView::LeftToRight);
    storyboard->setViewMode(QListView::IconMode);
    storyboard->setMinimumHeight(80);
    return storyboard;
}

void ETPhotoFunFactory::addEditorToolBar(int actionGroup, QToolBar* toolBar)
{
    m_toolBars.append({actionGroup, toolBar});
}

void ETPhotoFunFactory::refillToolBars()
{
    for (const auto& [group, toolBar] : std::as_const(m_toolBars)) {
        if (!toolBar)
            continue;
        toolBar->clear();
        ETActionRegistry::instance()->fillToolBar(group, toolBar);
    }
    emit toolBarsRefilled();
}
