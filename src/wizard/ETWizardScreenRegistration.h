#pragma once

#include "ETWizardScreenNetOrderBranch.h"

class QWidget;

// Registration of a new customer on the login path: e-mail, password (with
// its confirmation), the security question when the lab handles forgotten
// passwords that way, the contact e-mail when registration asks for it, the
// address and the newsletter consent. Going on registers the customer at
// the lab ("useradd") and logs in with the typed e-mail and password; from
// then on the customer is no new user and the address screen applies.
class ETWizardScreenRegistration : public ETWizardScreenNetOrderBranch
{
    Q_OBJECT

public:
    ETWizardScreenRegistration(ETWizard* wizard, QWidget* parent);
    ~ETWizardScreenRegistration() override;

    bool checkIntegrity() override;
    bool atNext() override;
    bool atShow() override;
    bool appropriate() override;
};
