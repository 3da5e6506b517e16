/*
 * Makes a screen apply while isLoginPath() holds; the derived branch screens replace that test.
 */
#include "ETWizardScreenNetBranch.h"

ETWizardScreenNetBranch::ETWizardScreenNetBranch(ETWizard* wizard)
    : ETWizardScreenOrder(wizard)
{
}

ETWizardScreenNetBranch::~ETWizardScreenNetBranch() = default;

bool ETWizardScreenNetBranch::appropriate()
{
    return isLoginPath();
}
