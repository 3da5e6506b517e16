/*
 * Passes the wizard on to ETWizardScreen and adds no state or behaviour.
 */
#include "ETWizardScreenOrder.h"

ETWizardScreenOrder::ETWizardScreenOrder(ETWizard* wizard)
    : ETWizardScreen(wizard)
{
}

ETWizardScreenOrder::~ETWizardScreenOrder() = default;

