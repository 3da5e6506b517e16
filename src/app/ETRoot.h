#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class ETAppearanceFactory;
class ETApplicationFactory;
class ETCheckBox;
class ETFactoryButtonsAbstract;
class ETWizardFactoryApplication;
class QAction;
class QMainWindow;
class QWidget;

// The composition root: decides which factories the program uses. It creates
// the appearance, button, application and wizard factory once each, on first
// demand, and keeps them for the rest of the run. It also installs the
// translations, starts the main window and makes the buttons of all dialogs
// through its button factory.
//
// GUI thread only.
class ETRoot : public QObject
{
    Q_OBJECT

public:
    ETRoot();
    ~ETRoot() override;

    // The composition root, created on first use.
    static ETRoot* instance();
    // Installs another composition root (not owned; it must outlive its use)
    // whose creators make other factories; call before the first factory is
    // asked for. Null restores the standard one.
    static void setInstance(ETRoot* root);

    // The factories; each is created on the first call and kept. The
    // appearance factory is also installed as the one dialogs use, the
    // button factory as the one of the shell's factories and dialog headers.
    static ETAppearanceFactory* appearanceFactory();
    static ETFactoryButtonsAbstract* buttonFactory();
    static ETApplicationFactory* applicationFactory();
    static ETWizardFactoryApplication* wizardFactory();

    static QMainWindow* mainWindow();
    static void showMainWindowMaximized();
    // Builds the main window (hidden unless show), makes closing the last
    // window end the program and reports "Lade Startkonfiguration".
    static void start(bool show);
    // Connects the program-wide commands (the top bar's update) once.
    static void connectProgramCommands();

    // Installs every "*.qm" file of the resource folder's "international/"
    // (whatever the language; a file that does not load is installed all
    // the same), after those of the program's own translation folder.
    static void installTranslators(const QString& language);
    // The folder of the translations built with the program (empty: none).
    static void setProgramTranslationsDir(const QString& folder);
    static QString programTranslationsDir();
    // The folders the translations are installed from, in that order: the
    // program's own (when set), then the resource folder's "international/".
    static QStringList translationFolders();

    // A check box for the action; the caller owns it through its parent.
    static ETCheckBox* createCheckBox(QWidget* parent, QAction* action);

protected:
    // Each makes a new factory on every call; the accessors call each once.
    virtual ETAppearanceFactory* createAppearanceFactory();
    virtual ETFactoryButtonsAbstract* createButtonFactory();
    virtual ETApplicationFactory* createApplicationFactory();
    virtual ETWizardFactoryApplication* createWizardFactory();
};
