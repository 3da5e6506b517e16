#pragma once

#include <QObject>

// Receiver of the options commands (menu entry, headline button): builds the
// options dialog when it is first asked for, not while the menus are filled
// at start-up.
class ETPreferencesDialogLauncher : public QObject
{
    Q_OBJECT

public:
    static ETPreferencesDialogLauncher* instance();

public slots:
    // Runs the options dialog; its result.
    int exec();

private:
    ETPreferencesDialogLauncher() = default;
};
