/*
 * Gives the CD pages one shared condition, which derived pages may override.
 */
#include "ETWizardScreenCDBranch.h"

ETWizardScreenCDBranch::ETWizardScreenCDBranch(ETWizard* wizard)
    : ETWizardScreenOrder(wizard)
{
}

ETWizardScreenCDBranch::~ETWizardScreenCDBranch() = default;

bool ETWizardScreenCDBranch::appropriate()
{
    return isCDOrder();
}
