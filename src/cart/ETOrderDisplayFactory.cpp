#include "ETOrderDisplayFactory.h"

#include "ETApplicationControl.h"
#include "ETHeadlineController.h"
#include "ETOrderDisplayController.h"

#include <QStackedWidget>
#include <QWidget>

ETOrderDisplayFactory::ETOrderDisplayFactory()
    : ETModeFactory(ETOrderDisplayController::instance())
{
}

ETOrderDisplayFactory::~ETOrderDisplayFactory() = default;

void ETOrderDisplayFactory::buildMode()
{
    auto* page = new QWidget(modeStack());
    page->setObjectName(QStringLiteral("cart"));
    addModePage(ProgramModeCart, page, controller(), {}, ETHeadlineController::instance()->cartButton());
    ETOrderDisplayController* cart = ETOrderDisplayController::instance();
    ETApplicationControl::instance()->forwardAboutToShow(ProgramModeCart, cart, [cart] { cart->aboutToShow(); });
}
