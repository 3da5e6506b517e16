/*
 * Fills an order wizard with its pages, one stretch of the user's path per method.
 * addCustomerScreens places the payment screens inside its own sequence, and a subclass then adds
 * one tail, while the CD burnt here has a shorter list of its own. The customer configuration, the
 * sign-on options and the cart are read while the wizard is being filled, so changing them later
 * does not alter its list of screens. enableFinishOnLastPage belongs after the last addScreen,
 * since it takes whichever page is last at that moment.
 */
#include "ETWizardFactory.h"

#include "ETAppearanceConfig.h"
#include "ETCustomerConfig.h"
#include "ETOrderGroup.h"
#include "ETOrderWizard.h"
#include "ETSignOnOptions.h"
#include "ETStore.h"
#include "ETWizardScreenAGB.h"
#include "ETWizardScreenAddress.h"
#include "ETWizardScreenBankAccountExternal.h"
#include "ETWizardScreenBurnParameter.h"
#include "ETWizardScreenCDFinal.h"
#include "ETWizardScreenCDMailOrderBurn.h"
#include "ETWizardScreenChangePassword.h"
#include "ETWizardScreenLogin.h"
#include "ETWizardScreenLoyaltyPartner.h"
#include "ETWizardScreenNetFinal.h"
#include "ETWizardScreenPayment.h"
#include "ETWizardScreenProcessOrder.h"
#include "ETWizardScreenRegistration.h"
#include "ETWizardScreenSecurityQuestion.h"
#include "ETWizardScreenSecurityQuestionInfo.h"
#include "ETWizardScreenSelectKeyAccount.h"
#include "ETWizardScreenSendNewPassword.h"
#include "ETWizardScreenShippingAddress.h"
#include "ETWizardScreenStoreSelection.h"

#include <QCheckBox>

ETWizardFactory::ETWizardFactory(QObject* parent)
    : QObject(parent)
{
}

ETWizardFactory::~ETWizardFactory() = default;

void ETWizardFactory::enableFinishOnLastPage(ETOrderWizard* wizard)
{
    // Pages count from zero: with 12 pages the last is page(11). An empty wizard is skipped, as
    // the index would be -1.
    if (wizard->pageCount() > 0)
        wizard->setFinishEnabled(wizard->page(wizard->pageCount() - 1), true);
}

void ETWizardFactory::addPaymentScreens(ETOrderWizard* wizard)
{
    wizard->addScreen(new ETWizardScreenPayment(wizard));
    wizard->addScreen(new ETWizardScreenBankAccountExternal(wizard, nullptr));
    // A parcel by mail needs no store to pick it up from.
    if (ETOrderGroup::instance()->deliveryType() != 1)
        wizard->addScreen(new ETWizardScreenStoreSelection(wizard));
    wizard->addScreen(new ETWizardScreenLoyaltyPartner(wizard));
    // The text is set by a static call and so outlives a single wizard. It is reset here even when
    // the store page was left out, so that no choice from an earlier order is carried over.
    ETStore::setSelectedText(QString());
}

void ETWizardFactory::addCustomerScreens(ETOrderWizard* wizard)
{
    if (ETCustomerConfig::instance()->modifyEnabled()) {
        wizard->addScreen(new ETWizardScreenLogin(wizard, false));
        // The flags mean no extras, a login data box and editable fields. The pointer is kept
        // because the box is connected further down.
        auto* address = new ETWizardScreenAddress(wizard, nullptr, false, true, true);
        wizard->addScreen(address);
        wizard->addScreen(new ETWizardScreenRegistration(wizard, nullptr));
        switch (ETSignOnOptions::current().passwordStrategy()) {
        case ETSignOnOptions::StrategyUnknown:
            wizard->addScreen(new ETWizardScreenSecurityQuestion(wizard));
            wizard->addScreen(new ETWizardScreenSecurityQuestionInfo(wizard));
            break;
        case ETSignOnOptions::JustPressButton:
            wizard->addScreen(new ETWizardScreenSendNewPassword(wizard));
            break;
        default:
            break;
        }
        // Added whatever the password strategy is. The address page makes its login data box only
        // when the configuration allows it; without the box nothing is connected here.
        auto* changePassword = new ETWizardScreenChangePassword(wizard);
        wizard->addScreen(changePassword);
        // Changing the login data is the password-change page's business.
        if (QCheckBox* loginData = address->loginDataBox())
            connect(loginData, &QCheckBox::toggled, changePassword, &ETWizardScreenChangePassword::activateThisScreen);
    } else {
        // Without modification the registration and password pages are left out, and the address
        // page is built with its fields disabled.
        wizard->addScreen(new ETWizardScreenLogin(wizard, true));
        wizard->addScreen(new ETWizardScreenAddress(wizard, nullptr, false, false, false));
    }
    addPaymentScreens(wizard);
    if (ETAppearanceConfig::instance()->enableAlternativeShippingAddress())
        wizard->addScreen(new ETWizardScreenShippingAddress(wizard, nullptr, true));
    wizard->addScreen(new ETWizardScreenSelectKeyAccount(wizard));
    // The terms close the shared part, so they come before the processing page that each tail
    // brings.
    wizard->addScreen(new ETWizardScreenAGB(wizard));
}

void ETWizardFactory::addOnlineTail(ETOrderWizard* wizard)
{
    wizard->addScreen(new ETWizardScreenProcessOrder(wizard));
    wizard->addScreen(new ETWizardScreenNetFinal(wizard));
}

void ETWizardFactory::addCDMailTail(ETOrderWizard* wizard)
{
    // The same page class serves both CD paths: true for the disc sent by mail, false for the one
    // burnt here.
    wizard->addScreen(new ETWizardScreenBurnParameter(wizard, true));
    wizard->addScreen(new ETWizardScreenProcessOrder(wizard));
    // The order is declared and the disc written: there is no way back.
    wizard->addScreen(new ETWizardScreenCDMailOrderBurn(wizard), false);
    wizard->addScreen(new ETWizardScreenNetFinal(wizard));
}

void ETWizardFactory::addCDBurnScreens(ETOrderWizard* wizard)
{
    // This path has no login page, so the address page is built with the extras: e-mail, coupon,
    // save box and recent addresses.
    wizard->addScreen(new ETWizardScreenAddress(wizard, nullptr, true, false, true));
    wizard->addScreen(new ETWizardScreenBurnParameter(wizard, false));
    wizard->addScreen(new ETWizardScreenProcessOrder(wizard));
    wizard->addScreen(new ETWizardScreenCDFinal(wizard));
}
