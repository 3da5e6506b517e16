#include "ETApplicationCloseSteps.h"

#include "ETApplicationController.h"
#include "ETOrderGroup.h"
#include "ETOrderSaver.h"
#include "ETPhotoFunController.h"
#include "ETProgramMode.h"
#include "ETRequesterController.h"

bool ETApplicationCloseSteps::leaveCurrentMode()
{
    ETProgramMode* current = ETApplicationController::instance()->currentMode();
    return !current || current->deactivate(nullptr);
}

namespace {

// The editor holds a product taken out of the cart with "(Bearbeiten)":
// at the close it still counts as a line of the cart.
ETPhotoFunController* closeStepsEditorWithCartProduct()
{
    ETPhotoFunController* editor = ETPhotoFunController::instanceIfMade();
    return editor && editor->holdsProduct() && editor->documentFromCart() ? editor : nullptr;
}

} // namespace

int ETApplicationCloseSteps::cartItemCount()
{
    return ETOrderGroup::instance()->count() + (closeStepsEditorWithCartProduct() ? 1 : 0);
}

bool ETApplicationCloseSteps::saveCart()
{
    // The product from the cart goes back with the changes made to it, and
    // is saved with the cart.
    if (ETPhotoFunController* editor = closeStepsEditorWithCartProduct(); editor && !editor->addToCart()) {
        ETRequesterController::instance()->cartNotWritten(ETOrderSaver::lastOrderFile().absoluteFilePath(), true);
        return false;
    }
    // A cart that could not be written (a full disk) is not given up: the
    // user is told and the program stays open with the cart.
    if (!ETOrderSaver::instance()->saveLastOrder()) {
        ETRequesterController::instance()->cartNotWritten(ETOrderSaver::lastOrderFile().absoluteFilePath(), true);
        return false;
    }
    m_cartSaved = true;
    return true;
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
