#pragma once

#include "ETWizardScreenOrder.h"

// A screen of the path that burns the order on a CD on this computer: it applies only to a CD
// order.
class ETWizardScreenCDBranch : public ETWizardScreenOrder
{
    Q_OBJECT

public:
    explicit ETWizardScreenCDBranch(ETWizard* wizard);
    ~ETWizardScreenCDBranch() override;

    bool appropriate() override;
};
