/*
 * Asks isOrderBranch() alone: the override replaces the base's isLoginPath() test rather than
 * adding to it.
 */
#include "ETWizardScreenNetOrderBranch.h"

ETWizardScreenNetOrderBranch::ETWizardScreenNetOrderBranch(ETWizard* wizard)
    : ETWizardScreenNetBranch(wizard)
{
}

ETWizardScreenNetOrderBranch::~ETWizardScreenNetOrderBranch() = default;

bool ETWizardScreenNetOrderBranch::appropriate()
{
    return isOrderBranch();
}
