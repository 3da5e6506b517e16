#include "ETDVDModeController.h"

ETDVDModeController* ETDVDModeController::instance()
{
    static ETDVDModeController* controller = new ETDVDModeController;
    return controller;
}

void ETDVDModeController::turnMarkedCCW() {}
void ETDVDModeController::turnMarkedCW() {}
void ETDVDModeController::makeMarkedCover() {}
