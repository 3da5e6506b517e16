/*
 * Asks isPasswordForgotten() alone; the inherited isLoginPath() test is not called, so it does not
 * restrict these screens further.
 */
#include "ETWizardScreenNetSecurityBranch.h"

ETWizardScreenNetSecurityBranch::ETWizardScreenNetSecurityBranch(ETWizard* wizard)
    : ETWizardScreenNetBranch(wizard)
{
}

ETWizardScreenNetSecurityBranch::~ETWizardScreenNetSecurityBranch() = default;

bool ETWizardScreenNetSecurityBranch::appropriate()
{
    return isPasswordForgotten();
}
