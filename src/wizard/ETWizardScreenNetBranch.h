#pragma once

#include "ETWizardScreenOrder.h"

// A screen of the login path (online and CD by mail): it applies only while the login screens do.
class ETWizardScreenNetBranch : public ETWizardScreenOrder
{
    Q_OBJECT

public:
    explicit ETWizardScreenNetBranch(ETWizard* wizard);
    ~ETWizardScreenNetBranch() override;

    bool appropriate() override;
};
