#pragma once

#include "ETWizardScreen.h"

// A screen of the order wizard: the common base of the order paths' screens.
class ETWizardScreenOrder : public ETWizardScreen
{
    Q_OBJECT

public:
    explicit ETWizardScreenOrder(ETWizard* wizard);
    ~ETWizardScreenOrder() override;

};
