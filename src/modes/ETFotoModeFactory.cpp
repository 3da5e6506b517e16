#include "ETFotoModeFactory.h"

#include "ETDockWidgetManager.h"
#include "ETFotoModeController.h"

#include <QStackedWidget>
#include <QWidget>

ETFotoModeFactory::ETFotoModeFactory()
    : ETModeFactory(ETFotoModeController::instance())
{
}

ETFotoModeFactory::~ETFotoModeFactory() = default;

void ETFotoModeFactory::buildMode()
{
    auto* page = new QWidget(modeStack());
    page->setObjectName(QStringLiteral("fotomode"));
    addModePage(ProgramModeFoto, page, controller(), {File_Selection});
}
