/*
 * Turns the cart's input source and delivery type into a filled wizard, or into null when no order
 * can be placed. The online and mail paths share createLoginPathWizard and differ in title and
 * tail; the burn path is assembled separately. In each path the finish button is enabled after all
 * screens have been added.
 */
#include "ETWizardFactoryApplication.h"

#include "ETCustomer.h"
#include "ETKeyAccountManager.h"
#include "ETNetworking.h"
#include "ETOrderGroup.h"
#include "ETOrderWizard.h"
#include "ETRequesterController.h"

ETWizardFactoryApplication::ETWizardFactoryApplication(QObject* parent)
    : ETWizardFactory(parent)
{
}

ETWizardFactoryApplication::~ETWizardFactoryApplication() = default;

ETOrderWizard* ETWizardFactoryApplication::createWizard()
{
    const ETKeyAccountManager* keyAccounts = ETKeyAccountManager::instance();
    // Both conditions must hold for a refusal: a generic edition with account 0 is turned away,
    // one with account 5 goes on, and so does an edition that is not generic.
    if (keyAccounts->isGeneric() && keyAccounts->knownMasterKeyAccount() <= 0) {
        ETRequesterController::instance()->warning(
            tr("Keine Bestellung möglich"),
            tr("Es ist ein Fehler aufgetreten. Bei diesem Partner sind aktuell keine Bestellungen möglich."));
        return nullptr;
    }
    // Screens of an earlier wizard must not hear the customer record.
    ETCustomer::instance()->disconnect();
    const ETOrderGroup* cart = ETOrderGroup::instance();
    switch (cart->inputSource()) {
    case 0:
        return createOnlineWizard();
    case 1:
        // Delivery type 1 is the parcel by mail; any other value with this input source leads to
        // burning here.
        return cart->deliveryType() == 1 ? createCDMailWizard() : createCDBurnWizard();
    default:
        // A cart file may carry any number: no order, but no end of the
        // program either.
        qWarning("unknown ETInputSource in ETOrderTable");
        return nullptr;
    }
}

ETOrderWizard* ETWizardFactoryApplication::createLoginPathWizard(const QString& title)
{
    // Repeated here because the create methods can be called without createWizard. It has to come
    // before the screens are added, as it would also cut connections that the new screens make to
    // the record.
    ETCustomer::instance()->disconnect();
    auto* wizard = new ETOrderWizard;
    wizard->setUpdateCheckAfterAccept(true);
    wizard->setLoginPath(true);
    wizard->setWindowTitle(title);
    addCustomerScreens(wizard);
    return wizard;
}

ETOrderWizard* ETWizardFactoryApplication::createOnlineWizard()
{
    ETOrderWizard* wizard = createLoginPathWizard(tr("Assistent für die Onlinebestellung"));
    addOnlineTail(wizard);
    enableFinishOnLastPage(wizard);
    ETNetworking::instance()->reset();
    wizard->setMinimumHeight(700);
    return wizard;
}

ETOrderWizard* ETWizardFactoryApplication::createCDMailWizard()
{
    ETOrderWizard* wizard = createLoginPathWizard(tr("Assistent für die CD-Bestellung"));
    addCDMailTail(wizard);
    enableFinishOnLastPage(wizard);
    ETNetworking::instance()->reset();
    return wizard;
}

ETOrderWizard* ETWizardFactoryApplication::createCDBurnWizard()
{
    ETCustomer::instance()->disconnect();
    auto* wizard = new ETOrderWizard;
    wizard->setUpdateCheckAfterAccept(false);
    // Screens ask for this state through isCDOrder; the address page, for one, then loads the
    // stored customer record instead of asking the lab.
    wizard->setCDOrder(true);
    wizard->setWindowTitle(tr("Assistent für die CD-Bestellung"));
    addCDBurnScreens(wizard);
    enableFinishOnLastPage(wizard);
    return wizard;
}
