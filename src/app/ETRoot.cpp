/*
 * Creates the program's factories, builds the main window and installs the translations. The
 * static accessors share one ETRootFactories record: on a miss they call a virtual creator of the
 * current root, so a root installed through setInstance() decides what is made, and the result is
 * kept for later calls. start() sets up the action context, close steps, commands and factories
 * before it has the window built. Translations take a separate path, from translationFolders() to
 * one QTranslator per file.
 */
#include "ETRoot.h"

#include "ETAppearanceFactory.h"
#include "ETApplicationActionContext.h"
#include "ETApplicationCloseSteps.h"
#include "ETApplicationFactory.h"
#include "ETCheckBox.h"
#include "ETFactoryButtons.h"
#include "ETHeadlineController.h"
#include "ETPlatformIndependent.h"
#include "ETProductUpdater.h"
#include "ETProductUpdateWizard.h"
#include "ETProgramUpdateController.h"
#include "ETSplashScreen.h"
#include "ETWizardFactoryApplication.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QTranslator>

namespace {

// The factories, created on first demand and kept for the run.
struct ETRootFactories
{
    // Null means that instance() falls back to the standard root.
    ETRoot* installedRoot = nullptr;
    ETAppearanceFactory* appearance = nullptr;
    ETFactoryButtonsAbstract* buttons = nullptr;
    ETApplicationFactory* application = nullptr;
    ETWizardFactoryApplication* wizard = nullptr;
    QString programTranslations;
};

// A local static is constructed on the first call, so the record is ready however early an
// accessor runs.
ETRootFactories& etRootFactories()
{
    static ETRootFactories factories;
    return factories;
}

// Installs the translation files of a folder; the number installed.
int etRootInstallFolder(const QString& folder)
{
    // QDir takes an empty path as the working folder, whose files would otherwise be loaded.
    if (folder.isEmpty())
        return 0;
    // Unsorted: precedence is settled between folders, by the order of the calls, not between the
    // files of one folder.
    const QFileInfoList files = QDir(folder).entryInfoList(QStringList {QStringLiteral("*.qm")}, QDir::Files,
                                                           QDir::Unsorted);
    for (const QFileInfo& file : files) {
        // The application object owns the translators, so it must exist before this runs.
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(file.absoluteFilePath()))
            qWarning("ETRoot::installTranslators: could not load %s", qPrintable(file.absoluteFilePath()));
        QCoreApplication::installTranslator(translator);
    }
    return int(files.size());
}

} // namespace

ETRoot::ETRoot() = default;

ETRoot::~ETRoot() = default;

ETRoot* ETRoot::instance()
{
    if (ETRoot* installed = etRootFactories().installedRoot)
        return installed;
    static ETRoot* root = new ETRoot;
    return root;
}

// Factories already made stay as they are; the new root is asked only for those still missing.
void ETRoot::setInstance(ETRoot* root)
{
    etRootFactories().installedRoot = root;
}

ETAppearanceFactory* ETRoot::appearanceFactory()
{
    ETRootFactories& factories = etRootFactories();
    if (!factories.appearance) {
        // The pointer is kept only after the creator returns: an override that called
        // appearanceFactory() itself would find null and recurse without end.
        factories.appearance = instance()->createAppearanceFactory();
        ETAppearanceFactory::install(factories.appearance);
    }
    return factories.appearance;
}

ETFactoryButtonsAbstract* ETRoot::buttonFactory()
{
    ETRootFactories& factories = etRootFactories();
    if (!factories.buttons) {
        factories.buttons = instance()->createButtonFactory();
        ETFactoryButtonsAbstract::install(factories.buttons);
    }
    return factories.buttons;
}

ETApplicationFactory* ETRoot::applicationFactory()
{
    ETRootFactories& factories = etRootFactories();
    if (!factories.application)
        factories.application = instance()->createApplicationFactory();
    return factories.application;
}

ETWizardFactoryApplication* ETRoot::wizardFactory()
{
    ETRootFactories& factories = etRootFactories();
    if (!factories.wizard)
        factories.wizard = instance()->createWizardFactory();
    return factories.wizard;
}

ETAppearanceFactory* ETRoot::createAppearanceFactory()
{
    return new ETAppearanceFactory;
}

ETFactoryButtonsAbstract* ETRoot::createButtonFactory()
{
    return new ETFactoryButtons;
}

ETApplicationFactory* ETRoot::createApplicationFactory()
{
    return new ETApplicationFactory;
}

ETWizardFactoryApplication* ETRoot::createWizardFactory()
{
    return new ETWizardFactoryApplication;
}

QMainWindow* ETRoot::mainWindow()
{
    return applicationFactory()->mainWindow();
}

// Needs the window that start() builds.
void ETRoot::showMainWindowMaximized()
{
    mainWindow()->showMaximized();
}

void ETRoot::start(bool show)
{
    ETApplicationActionContext::install();
    ETApplicationCloseSteps::install();
    connectProgramCommands();
    ETApplicationFactory* application = applicationFactory();
    // Called for their effect: both factories are made and installed before the window is built.
    appearanceFactory();
    buttonFactory();
    application->buildMainWindow();
    // With show set, the window's visibility is left as buildMainWindow() made it.
    if (!show)
        mainWindow()->setVisible(false);
    // Guards against a second connection when start() is called again.
    static bool quitOnLastWindow = false;
    if (!quitOnLastWindow) {
        quitOnLastWindow = true;
        connect(qGuiApp, &QGuiApplication::lastWindowClosed, qGuiApp, &QCoreApplication::quit);
    }
    // Does nothing when no splash window exists, so a start without one works too.
    ETSplashScreen::instance()->showMessage(tr("Lade Startkonfiguration"));
}

void ETRoot::connectProgramCommands()
{
    // A second pass would connect productsUpdated twice, and each reload would then be reported
    // twice.
    static bool connected = false;
    if (connected)
        return;
    connected = true;
    // The headline's update command: the program update, then the prices;
    // it succeeded only when both did.
    ETHeadlineController::setUpdateRunner([] {
        // A failed program update skips the price update, as && stops at the first false.
        return ETProgramUpdateController::instance()->exec(true) && ETProductUpdateWizard::instance()->exec();
    });
    // The price-list dialog runs the update through the installed updater
    // and hears of a reload there.
    connect(ETProductUpdateWizard::instance(), &ETProductUpdateWizard::productsUpdated, ETProductUpdater::instance(),
            &ETProductUpdater::productsUpdated);
}

void ETRoot::installTranslators(const QString&)
{
    // The language is not consulted: the files present decide. Translators
    // installed later are asked first, so the resource folder's files (the
    // edition's and add-ons') win over the program's own.
    for (const QString& folder : translationFolders())
        etRootInstallFolder(folder);
}

// The list is built anew on each call, so ask once the resource folder is settled, as
// readOptions() does after its loop.
QStringList ETRoot::translationFolders()
{
    QStringList folders;
    if (!programTranslationsDir().isEmpty())
        folders << programTranslationsDir();
    folders << ETPlatformIndependent::instance()->resourcePath(QStringLiteral("international/"));
    return folders;
}

// Only stores the folder: it must be set before installTranslators() to have a part in it.
void ETRoot::setProgramTranslationsDir(const QString& folder)
{
    etRootFactories().programTranslations = folder;
}

QString ETRoot::programTranslationsDir()
{
    return etRootFactories().programTranslations;
}

ETCheckBox* ETRoot::createCheckBox(QWidget* parent, QAction* action)
{
    return buttonFactory()->createCheckBox(parent, action);
}
