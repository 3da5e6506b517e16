#include "ETPreferencesDialog.h"

ETPreferencesDialog* ETPreferencesDialog::instance()
{
    static ETPreferencesDialog* dialog = new ETPreferencesDialog;
    return dialog;
}

ETPreferencesDialog::ETPreferencesDialog()
{
    setWindowTitle(tr("Einstellungen"));
}
