#include "ETPhotoFunFactory.h"

#include "ETDockWidgetManager.h"
#include "ETPhotoFunController.h"

#include <QListView>
#include <QStackedWidget>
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
