#include "ETDVDModeController.h"

ETDVDModeController* ETDVDModeController::instance()
{
    static ETDVDModeController* controller = new ETDVDModeController;
    return controller;
}

ETDVDModeController::ETDVDModeController()
    : ETController(0, nullptr, "ETDVDModeController")
{
}

void ETDVDModeController::turnMarkedCCW() {}
void ETDVDModeController::turnMarkedCW() {}
void ETDVDModeController::makeMarkedCover() {}
