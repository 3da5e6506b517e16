#pragma once

#include <QDialog>

// The modal preferences dialog (action 156).
class ETPreferencesDialog : public QDialog
{
    Q_OBJECT

public:
    static ETPreferencesDialog* instance();

private:
    ETPreferencesDialog();
};
