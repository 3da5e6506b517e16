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
    m_cartSaved = true;
    ETOrderSaver::instance()->saveLastOrder();
}

void ETApplicationCloseSteps::prepareQuit()
{
    // Lines left in the cart and not saved: the user chose "Warenkorb verwerfen".
    const bool discarded = cartItemCount() > 0 && !m_cartSaved;
    m_cartSaved = false;
    ETOrderSaver::instance()->stopKeepingCart(discarded);
    ETApplicationController::instance()->prepareQuit();
}

void ETApplicationCloseSteps::install()
{
    static ETApplicationCloseSteps steps;
    ETMainWindow::setCloseSteps(&steps);
}
