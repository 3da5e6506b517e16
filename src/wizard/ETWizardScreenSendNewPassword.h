#pragma once

#include "ETWizardScreenNetSecurityBranch.h"

// The page after "Passwort vergessen!" when the lab simply mails a new
// password: showing it asks the lab to send one to the login e-mail, and
// tells the user to go back to the login page. It never lets the user on.
class ETWizardScreenSendNewPassword : public ETWizardScreenNetSecurityBranch
{
    Q_OBJECT

public:
    explicit ETWizardScreenSendNewPassword(ETWizard* wizard);
    ~ETWizardScreenSendNewPassword() override;

    // Never on: the user goes back to the login page.
    bool checkIntegrity() override;
    // Shown whatever the lab answered.
    bool atShow() override;
};
