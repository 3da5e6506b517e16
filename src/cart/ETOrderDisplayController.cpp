#include "ETOrderDisplayController.h"

ETOrderDisplayController* ETOrderDisplayController::instance()
{
    static ETOrderDisplayController* controller = new ETOrderDisplayController;
    return controller;
}

ETOrderDisplayController::ETOrderDisplayController()
    : ETController(0, nullptr, "ETOrderDisplayController")
{
}

void ETOrderDisplayController::updateContent()
{
    emit contentUpdated();
}
