#pragma once

#include "ETWizardScreenNetSecurityBranch.h"

class QLabel;

// The last page of the security-question path: the lab has made a new
// password and sent it to the login e-mail, which the page names. Only the
// finish button remains, which ends the wizard.
class ETWizardScreenSecurityQuestionInfo : public ETWizardScreenNetSecurityBranch
{
    Q_OBJECT

public:
    explicit ETWizardScreenSecurityQuestionInfo(ETWizard* wizard);
    ~ETWizardScreenSecurityQuestionInfo() override;

    // Never on: the user leaves through the finish button.
    bool checkIntegrity() override;
    bool atShow() override;

private:
    QLabel* m_addressLabel = nullptr;
};
