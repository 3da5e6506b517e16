/*
 * Requests the new password as a side effect of being shown: atShow() takes the login e-mail from
 * the order wizard, runs the request and then lets the page appear, so each further show sends
 * another request. The page itself is fixed text built in the constructor.
 */
#include "ETWizardScreenSendNewPassword.h"

#include "ETNetworkingController.h"
#include "ETNetworkingFactory.h"
#include "ETOrderWizard.h"

#include <QGridLayout>
#include <QLabel>

ETWizardScreenSendNewPassword::ETWizardScreenSendNewPassword(ETWizard* wizard)
    : ETWizardScreenNetSecurityBranch(wizard)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("sendNewPasswordPage"));
    auto* grid = new QGridLayout(page);
    grid->setSpacing(5);
    grid->setContentsMargins(15, 15, 15, 15);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(6, 2);
    auto* text = new QLabel(tr("<qt>Es wird Ihnen ein neues Passwort per Email zugeschickt. Bitte gehen Sie "
                               "zurück auf die Anmeldemaske, und kontrollieren Ihr Email Postfach.</qt>"),
                            page);
    text->setWordWrap(true);
    grid->addWidget(text, 1, 0);
    setWidget(page);
    setLayout(grid);
}

ETWizardScreenSendNewPassword::~ETWizardScreenSendNewPassword() = default;

bool ETWizardScreenSendNewPassword::checkIntegrity()
{
    return false;
}

bool ETWizardScreenSendNewPassword::atShow()
{
    const ETOrderWizard* order = orderWizard();
    // The factory is a temporary that is gone once the controller is built, so the action must not
    // depend on it. Without an order wizard the address passed is empty.
    ETNetworkingController controller(
        ETNetworkingFactory(labSession()).createSendNewPasswordAction(0, order ? order->loginEmail() : QString()));
    controller.execute();
    return true;
}
