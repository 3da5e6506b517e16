#pragma once

#include "ETWizardScreenNetBranch.h"

// A screen of the login path for a forgotten password (security question and new password).
class ETWizardScreenNetSecurityBranch : public ETWizardScreenNetBranch
{
    Q_OBJECT

public:
    explicit ETWizardScreenNetSecurityBranch(ETWizard* wizard);
    ~ETWizardScreenNetSecurityBranch() override;

    bool appropriate() override;
};
