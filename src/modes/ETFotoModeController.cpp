#include "ETFotoModeController.h"

ETFotoModeController* ETFotoModeController::instance()
{
    static ETFotoModeController* controller = new ETFotoModeController;
    return controller;
}

ETFotoModeController::ETFotoModeController()
    : ETController(0, nullptr, "ETFotoModeController")
{
}

void ETFotoModeController::setProductGroup(int group)
{
    if (group == m_productGroup)
        return;
    m_productGroup = group;
    emit productGroupChanged(group);
}
