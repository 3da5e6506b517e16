#pragma once

#include "ETWizardScreenNetBranch.h"

// A screen of the login path once the customer logged in or registered (not with a forgotten
// password).
class ETWizardScreenNetOrderBranch : public ETWizardScreenNetBranch
{
    Q_OBJECT

public:
    explicit ETWizardScreenNetOrderBranch(ETWizard* wizard);
    ~ETWizardScreenNetOrderBranch() override;

    bool appropriate() override;
};
