#include "ETAutoLayoutController.h"

ETAutoLayoutController* ETAutoLayoutController::instance()
{
    static ETAutoLayoutController* controller = new ETAutoLayoutController;
    return controller;
}

void ETAutoLayoutController::activateAutoLayout(bool on)
{
    m_active = on;
}
