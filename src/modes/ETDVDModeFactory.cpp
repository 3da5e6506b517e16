#include "ETDVDModeFactory.h"

#include "ETDockWidgetManager.h"
#include "ETDVDModeController.h"

#include <QStackedWidget>
#include <QWidget>

ETDVDModeFactory::ETDVDModeFactory()
    : ETModeFactory(ETDVDModeController::instance())
{
}

ETDVDModeFactory::~ETDVDModeFactory() = default;

void ETDVDModeFactory::buildMode()
{
    auto* page = new QWidget(modeStack());
    page->setObjectName(QStringLiteral("dvdmode"));
    addModePage(ProgramModeDVD, page, controller(), {File_Selection});
}
