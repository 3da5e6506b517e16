#include "ETApplicationCloseSteps.h"

#include "ETApplicationController.h"
#include "ETOrderGroup.h"
#include "ETOrderSaver.h"
#include "ETProgramMode.h"

bool ETApplicationCloseSteps::leaveCurrentMode()
{
    ETProgramMode* current = ETApplicationController::instance()->currentMode();
    return !current || current->deactivate(nullptr);
}

int ETApplicationCloseSteps::cartItemCount()
{
    return ETOrderGroup::instance()->count();
}

void ETApplicationCloseSteps::saveCart()
{
    ETOrderSaver::instance()->saveLastOrder();
}

void ETApplicationCloseSteps::prepareQuit()
{
    ETApplicationController::instance()->prepareQuit();
}

void ETApplicationCloseSteps::install()
{
    static ETApplicationCloseSteps steps;
    ETMainWindow::setCloseSteps(&steps);
}
