/*
 * Passes exec() on to the options dialog, whose instance is first requested when a command
 * arrives.
 */
#include "ETPreferencesDialogLauncher.h"

#include "ETPreferencesDialog.h"

ETPreferencesDialogLauncher* ETPreferencesDialogLauncher::instance()
{
    static ETPreferencesDialogLauncher* const launcher = new ETPreferencesDialogLauncher;
    return launcher;
}

int ETPreferencesDialogLauncher::exec()
{
    return ETPreferencesDialog::instance()->exec();
}
