#include "ETOrderDisplayController.h"

#include "ETGenericKeyAccountController.h"
#include "ETKeyAccountManager.h"
#include "ETOrderSourceChoiceWidget.h"
#include "ETOrderingDetails.h"

ETOrderDisplayController* ETOrderDisplayController::instance()
{
    static ETOrderDisplayController* controller = new ETOrderDisplayController;
    return controller;
}

ETOrderDisplayController::ETOrderDisplayController()
    : ETController(0, nullptr, "ETOrderDisplayController")
{
}

void ETOrderDisplayController::aboutToShow()
{
    updateContent();
}

void ETOrderDisplayController::updateContent()
{
    emit contentUpdated();
}

ETOrderSourceChoiceWidget* ETOrderDisplayController::orderSourceChoiceWidget()
{
    // The cart page takes the widget into its layout when it is built.
    if (!m_orderSourceChoice)
        m_orderSourceChoice = new ETOrderSourceChoiceWidget;
    return m_orderSourceChoice;
}

void ETOrderDisplayController::updatePartnerButtons()
{
    const ETOrderingDetails* details = ETOrderingDetails::instance();
    const bool onlinePOS = details->isOrderSourceAvailable(0, 0);
    const bool onlineMail = details->isOrderSourceAvailable(0, 1);
    const bool cdMail = details->isOrderSourceAvailable(1, 1);
    const bool cdPOS = details->isOrderSourceAvailable(1, 0);
    const bool generic = ETKeyAccountManager::instance()->isGeneric();
    ETGenericKeyAccountController* partners = ETGenericKeyAccountController::instance();
    const bool selected = partners->hasPartnerSelected();
    // Only a CD handed in at a shop: no prices to update.
    const bool showUpdate = (onlinePOS || onlineMail || cdMail) && (!generic || selected);
    const bool showPartners = generic && !selected && cdPOS && !onlinePOS && !onlineMail && !cdMail;
    if (!showUpdate) {
        partners->emitShowPriceListUpdateButtonInOrderDisplay(false);
        partners->emitShowPartnerListButtonInOrderDisplay(showPartners);
    } else {
        partners->emitShowPartnerListButtonInOrderDisplay(showPartners);
        partners->emitShowPriceListUpdateButtonInOrderDisplay(true);
    }
}
