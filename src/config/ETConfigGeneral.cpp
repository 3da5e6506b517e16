/*
 * Keeps the program's general preferences and works out the folders for content and user data.
 * instance() builds the object once: the constructor derives the content root from the program's
 * folder, then load() reads the store and, while no distribution channel is stored, writes the
 * starting values through save(). Some setters save at once, others only change a member and emit
 * a signal; as save() writes its whole set, the next one stores those pending changes too. The
 * folder methods start from the content root or the platform's folders, and several create the
 * folder they return.
 */
#include "ETConfigGeneral.h"

#include "ETAppearanceDefaults.h"
#include "ETPlatformIndependent.h"
#include "ETVersionConfig.h"
#include "ETLogInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QWidget>

#include <mutex>

namespace {

const QString KeyDirectorySave = QStringLiteral("DirectorySave");
const QString KeyPicturesHome = QStringLiteral("picturesHome");
const QString KeyShowWarningLastUpdate = QStringLiteral("showWarningLastUpdate");
const QString KeyDateOfLastUpdate = QStringLiteral("dateOfLastUpdate");
const QString KeyDateOfFirstInstallation = QStringLiteral("dateOfFirstInstallation");
const QString KeyFilterController = QStringLiteral("filtercontroller");
const QString KeySoftwareSource = QStringLiteral("softwaresource");
const QString KeyDistributionChannel = QStringLiteral("distributionchannel");
const QString KeyLastDataDirectory = QStringLiteral("lastDataDirectory");
const QString KeyLastIsoDirectory = QStringLiteral("lastIsoDirectory");
const QString KeyIconSizeLeft = QStringLiteral("IconSizeLeft");
const QString KeyIconSizeRight = QStringLiteral("IconSizeRight");
const QString KeyIconSizeWizard = QStringLiteral("IconSizeWizard");
const QString KeyShowFilenamesInBrowser = QStringLiteral("showFilenamesInBrowser");
const QString KeyShowTipOfTheDay = QStringLiteral("showTipOfTheDay");
const QString KeyDoubleClickAction = QStringLiteral("doubleClickActionIsStartBestShow");
const QString KeyAnimatedWindows = QStringLiteral("animatedWindows");
const QString KeyLockDockWidgets = QStringLiteral("lockDockWidgets");
// Spelt so in the store.
const QString KeyDockWidgetVerticalTitleBar = QStringLiteral("dockWidgetVericalTitleBar");
const QString KeyDownloadPictures = QStringLiteral("downloadPicturesFromInternet");
// Spelt so in the store.
const QString KeySaveInBackground = QStringLiteral("saveInBackround");
const QString KeySaveInBackgroundValue = QStringLiteral("saveInBackgroundValue");
const QString KeySaveInBackgroundFolder = QStringLiteral("saveInBackgroundFolder");
const QString KeyEnableLocrWizardScreen = QStringLiteral("enableLocrWizardScreen");
const QString KeyGenericMasterKeyAccount = QStringLiteral("GenericMasterKeyAccount");
const QString KeyLastPayment = QStringLiteral("lastPayment");

// The content folders of an add-on, each also with its "v1" sub-folder.
const QStringList AddOnContentFolders = {QStringLiteral("backgrounds"), QStringLiteral("cliparts"),
                                         QStringLiteral("tc"),          QStringLiteral("designs"),
                                         QStringLiteral("masks"),       QStringLiteral("translations")};

} // namespace

ETConfigGeneral* ETConfigGeneral::instance()
{
    // Recursive: code that runs while the store is read may ask for the
    // object again and then gets it as far as it is loaded.
    static std::recursive_mutex mutex;
    static ETConfigGeneral* config = nullptr;
    std::scoped_lock lock(mutex);
    if (!config) {
        config = new ETConfigGeneral();
        // Only the thread an object lives in can move it away, here the creating one. load() still
        // runs in the calling thread.
        if (QCoreApplication* app = QCoreApplication::instance(); app && app->thread() != QThread::currentThread())
            config->moveToThread(app->thread());
        config->load();
    }
    return config;
}

ETConfigGeneral::ETConfigGeneral()
{
    // Computed at each start and not stored, so a moved installation finds its new root.
    m_photoFunRootPath = photoFunRootPathFor(QCoreApplication::applicationDirPath());
    logInfo(QStringLiteral("ETConfigGeneral::ETConfigGeneral() has myPhotoFunRootPath=%1").arg(m_photoFunRootPath));
}

// Example: "c:/app/bin/Release" becomes "C:/app/bin/Release", leaves the build folder for
// "C:/app/bin", steps up to "C:/app" and ends at "C:/app/Resources/photofun". If photofun does not
// exist, the result is "C:/app/Resources".
QString ETConfigGeneral::photoFunRootPathFor(const QString& applicationDir)
{
    QString start = applicationDir;
    // With the letter raised, c: and C: give the same root text, which contentDirectories()
    // compares as text. The size test guards at(1) against an empty or one-letter path.
    if (start.size() > 1 && start.at(1) == QLatin1Char(':'))
        start[0] = start.at(0).toUpper();
    QDir dir(start);
    // A build folder lies one level deeper and needs an extra step up. The test is case-sensitive
    // and looks only at the end of the path.
    if (start.endsWith(QLatin1String("Debug")) || start.endsWith(QLatin1String("Release")))
        dir.cdUp();
    // A step into a folder that does not exist is skipped.
    dir.cdUp();
    dir.cd(QStringLiteral("Resources"));
    dir.cd(QStringLiteral("photofun"));
    return dir.absolutePath();
}

// Uses the home folder when the remembered one is empty or gone. The member keeps its value, so
// the folder counts again once it is back.
QString ETConfigGeneral::picturesStartFolder() const
{
    if (!m_picturesHome.isEmpty()) {
        const QFileInfo pictures(m_picturesHome);
        if (pictures.isDir())
            return pictures.absoluteFilePath();
    }
    return QDir::homePath();
}

void ETConfigGeneral::load()
{
    ETPlatformIndependent* platform = ETPlatformIndependent::instance();
    const QString home = QDir::homePath();

    openSettings();
    m_directorySave = stringValue(KeyDirectorySave, QDir(home).absolutePath());
    m_picturesHome = stringValue(KeyPicturesHome, home + QStringLiteral("/Pictures"));
    m_showWarningLastUpdate = boolValue(KeyShowWarningLastUpdate, true);
    // The true writes the default when the key is missing or empty: the first start stores the
    // build date, and later starts read that date until another one is saved.
    m_dateOfLastUpdate = dateValue(KeyDateOfLastUpdate, ETVersionConfig::instance()->buildDate().date(), true);
    // The first start records its day.
    m_dateOfFirstInstallation = dateValue(KeyDateOfFirstInstallation, QDate::currentDate(), true);
    m_filterController = stringValue(KeyFilterController, QStringLiteral("1,1,8"));
    m_softwareSource = stringValue(KeySoftwareSource, QString());
    m_lastDataDirectory = stringValue(KeyLastDataDirectory, platform->homeDir());
    m_lastIsoDirectory = stringValue(KeyLastIsoDirectory, platform->homeDir());
    m_iconSizeLeft = intValue(KeyIconSizeLeft, 70);
    m_iconSizeRight = intValue(KeyIconSizeRight, 200);
    m_iconSizeWizard = intValue(KeyIconSizeWizard, 70);
    m_showFilenamesInBrowser = boolValue(KeyShowFilenamesInBrowser, false);
    m_showTipOfTheDay = boolValue(KeyShowTipOfTheDay, true);
    m_doubleClickActionIsStartBestShow = boolValue(KeyDoubleClickAction, true);
    m_animatedWindows = boolValue(KeyAnimatedWindows, false);
    m_lockDockWidgets = boolValue(KeyLockDockWidgets, true);
    m_dockWidgetVerticalTitleBar =
        boolValue(KeyDockWidgetVerticalTitleBar, !ETAppearanceDefaults::current().dockTabsOnTop);
    m_downloadPicturesFromInternet = stringValue(KeyDownloadPictures, QString());
    m_saveInBackground = boolValue(KeySaveInBackground, false);
    m_saveInBackgroundValue = intValue(KeySaveInBackgroundValue, 15);
    // Goes through the setter because a mutex guards the folder.
    setSaveInBackgroundFolder(stringValue(KeySaveInBackgroundFolder, platform->homeDir() + QStringLiteral("/restore")));
    m_enableLocrWizardScreen = boolValue(KeyEnableLocrWizardScreen, false);
    m_genericMasterKeyAccount = intValue(KeyGenericMasterKeyAccount, 0);
    m_distributionChannel = stringValue(KeyDistributionChannel, QString());

    // The store is still open here; save() writes its batch and closes it, so only the other
    // branch has to close. The save also turns the other defaults it covers, such as "1,1,8" for
    // the filter controller, into stored values. If the version information gives an empty channel
    // too, the next start does all this again.
    if (m_distributionChannel.isEmpty()) {
        // First start: record where this installation came from.
        ETVersionConfig* version = ETVersionConfig::instance();
        m_distributionChannel = version->distributionChannel();
        m_softwareSource = version->softwareSource();
        save();
    } else {
        closeSettings();
    }
}

// Writes a fixed set of members. Icon sizes and the master key account number are left to their
// setters, which store them at once, and the first installation date to load(). The store is
// closed on return, so a caller cannot go on writing without opening it again.
void ETConfigGeneral::save()
{
    openSettings();
    setValue(KeyDirectorySave, m_directorySave);
    setValue(KeyPicturesHome, m_picturesHome);
    setValue(KeyShowWarningLastUpdate, m_showWarningLastUpdate);
    // An invalid date becomes empty text; the next load() treats that as a missing date and stores
    // the build date.
    setValue(KeyDateOfLastUpdate, m_dateOfLastUpdate.toString(Qt::ISODate));
    setValue(KeyFilterController, m_filterController);
    setValue(KeySoftwareSource, m_softwareSource);
    setValue(KeyDistributionChannel, m_distributionChannel);
    setValue(KeyLastDataDirectory, m_lastDataDirectory);
    setValue(KeyLastIsoDirectory, m_lastIsoDirectory);
    setValue(KeyShowFilenamesInBrowser, m_showFilenamesInBrowser);
    setValue(KeyShowTipOfTheDay, m_showTipOfTheDay);
    setValue(KeyDoubleClickAction, m_doubleClickActionIsStartBestShow);
    setValue(KeyLockDockWidgets, m_lockDockWidgets);
    setValue(KeyDockWidgetVerticalTitleBar, m_dockWidgetVerticalTitleBar);
    setValue(KeyDownloadPictures, m_downloadPicturesFromInternet);
    setValue(KeySaveInBackground, m_saveInBackground);
    setValue(KeySaveInBackgroundValue, m_saveInBackgroundValue);
    setValue(KeySaveInBackgroundFolder, saveInBackgroundFolder());
    setValue(KeyEnableLocrWizardScreen, m_enableLocrWizardScreen);
    setValue(KeyAnimatedWindows, m_animatedWindows);
    closeSettings();
}

// More than 28 days must have passed: an update on 1 March is not overdue on 29 March (28 days)
// but is on 30 March (29). A date in the future gives a negative count and is not overdue.
bool ETConfigGeneral::isLastUpdateOverdue() const
{
    if (!m_showWarningLastUpdate || !m_dateOfLastUpdate.isValid())
        return false;
    return m_dateOfLastUpdate.daysTo(QDate::currentDate()) > 28;
}

// Saves the whole set, so changes left unsaved by setters such as setShowTipOfTheDay() reach the
// store as well.
void ETConfigGeneral::setFilterController(const QString& value)
{
    m_filterController = value;
    save();
}

void ETConfigGeneral::setLastDataDirectory(const QString& folder)
{
    m_lastDataDirectory = folder;
    save();
}

void ETConfigGeneral::setLastIsoDirectory(const QString& folder)
{
    m_lastIsoDirectory = folder;
    save();
}

// Saves even when nothing changed, but signals only a real change. The signal goes out before
// save(), so a directly connected slot has to ask this object and not the store.
void ETConfigGeneral::setShowFilenamesInBrowser(bool show)
{
    const bool changed = show != m_showFilenamesInBrowser;
    m_showFilenamesInBrowser = show;
    if (changed)
        emit showTextInBrowserChanged();
    save();
}

// Changes only the member; the value reaches the store with the next save().
void ETConfigGeneral::setShowTipOfTheDay(bool show)
{
    if (show == m_showTipOfTheDay)
        return;
    m_showTipOfTheDay = show;
    emit showTipOfTheDayChanged();
}

void ETConfigGeneral::setDoubleClickActionIsStartBestShow(bool on)
{
    if (on == m_doubleClickActionIsStartBestShow)
        return;
    m_doubleClickActionIsStartBestShow = on;
    emit doubleClickActionChanged();
}

// Shares its signal with setDockWidgetVerticalTitleBar(). The signal carries no value, so a slot
// has to read both settings.
void ETConfigGeneral::setLockDockWidgets(bool lock)
{
    if (lock == m_lockDockWidgets)
        return;
    m_lockDockWidgets = lock;
    emit dockWidgetConfiguationChanged();
}

void ETConfigGeneral::setDockWidgetVerticalTitleBar(bool vertical)
{
    if (vertical == m_dockWidgetVerticalTitleBar)
        return;
    m_dockWidgetVerticalTitleBar = vertical;
    emit dockWidgetConfiguationChanged();
}

// The views set their sliders to the stored sizes when they are built: a
// size that did not change is not written to the settings file again.
void ETConfigGeneral::setDefaultIconSizeLeft(int size)
{
    if (size == m_iconSizeLeft)
        return;
    m_iconSizeLeft = size;
    // save() does not cover the icon sizes, so without this call the size would be lost at the end
    // of the session.
    saveValue(KeyIconSizeLeft, size);
}

void ETConfigGeneral::setDefaultIconSizeRight(int size)
{
    if (size == m_iconSizeRight)
        return;
    m_iconSizeRight = size;
    saveValue(KeyIconSizeRight, size);
}

void ETConfigGeneral::setDefaultIconSizeWizard(int size)
{
    if (size == m_iconSizeWizard)
        return;
    m_iconSizeWizard = size;
    saveValue(KeyIconSizeWizard, size);
}

// The copy is made under the lock, so another thread may set the folder at the same time.
QString ETConfigGeneral::saveInBackgroundFolder() const
{
    std::scoped_lock lock(m_saveInBackgroundFolderMutex);
    return m_saveInBackgroundFolder;
}

void ETConfigGeneral::setSaveInBackgroundFolder(const QString& folder)
{
    std::scoped_lock lock(m_saveInBackgroundFolderMutex);
    m_saveInBackgroundFolder = folder;
}

void ETConfigGeneral::setGenericMasterKeyAccount(int number)
{
    m_genericMasterKeyAccount = number;
    saveValue(KeyGenericMasterKeyAccount, number);
}

// Changes no member; the number goes straight to the store.
void ETConfigGeneral::setLastPayment(int payment)
{
    saveValue(KeyLastPayment, payment);
}

// An empty name means the root itself. Asking for a folder creates it, with missing parents,
// although the method is const. The path is returned even when creating it fails, so callers must
// expect file access there to fail.
QString ETConfigGeneral::photoFunSubDirectory(const QString& name) const
{
    const QString path = name.isEmpty() ? m_photoFunRootPath : m_photoFunRootPath + QLatin1Char('/') + name;
    if (!QFileInfo(path).isDir())
        QDir().mkpath(path);
    return path;
}

QString ETConfigGeneral::categoriesDirectory() const
{
    return photoFunSubDirectory(QStringLiteral("categories"));
}

QString ETConfigGeneral::iconsDirectory() const
{
    return photoFunSubDirectory(QStringLiteral("icons"));
}

// Creates the categories folder when it is missing, but not the file.
QString ETConfigGeneral::categoriesFile(const QString& fileName) const
{
    return categoriesDirectory() + QLatin1Char('/') + fileName;
}

// Like photoFunSubDirectory(), but under the platform's resource folder. filePath() returns an
// absolute name unchanged, so the name should be relative.
QDir ETConfigGeneral::resourceSubDirectory(const QString& name) const
{
    const QString path = QDir(ETPlatformIndependent::instance()->resourceDir()).filePath(name);
    if (!QFileInfo(path).isDir())
        QDir().mkpath(path);
    return QDir(path);
}

QDir ETConfigGeneral::decorationsDirectory() const
{
    return resourceSubDirectory(QStringLiteral("decorations"));
}

// Lists the existing folders of that name: first under the content root, then under the writable
// one, then in the add-ons. It creates nothing, and the list may be empty.
QStringList ETConfigGeneral::contentDirectories(const QString& name) const
{
    ETPlatformIndependent* platform = ETPlatformIndependent::instance();
    QStringList bases {m_photoFunRootPath};
    // The writable resource folder's content root holds what the program
    // writes itself (the user's own layouts), where the shipped one may be
    // read-only.
    const QString writable = platform->writeableResourceDir();
    if (!writable.isEmpty()) {
        const QString writableRoot = QDir(writable).absoluteFilePath(QStringLiteral("photofun"));
        // Without this test a writable root equal to the shipped one would list its folder twice.
        // cleanPath() evens out spellings such as "a/../b" and "b" but does not resolve links.
        if (QDir::cleanPath(writableRoot) != QDir::cleanPath(m_photoFunRootPath))
            bases << writableRoot;
    }
    const QDir addOns(platform->addOnDir());
    if (addOns.exists()) {
        const QList<QDir> packages = platform->subDirs(addOns);
        // Each package adds twelve candidates. For a package "/addons/p1" and the name "x", two of
        // them lead to "/addons/p1/masks/x/" and "/addons/p1/masks/v1/x/".
        for (const QDir& package : packages) {
            for (const QString& folder : AddOnContentFolders) {
                bases << package.absoluteFilePath(folder);
                bases << package.absoluteFilePath(folder + QStringLiteral("/v1"));
            }
        }
    }
    QStringList result;
    for (const QString& base : bases) {
        if (!QFileInfo(base).isDir())
            continue;
        // The trailing slash lets callers append a file name directly.
        const QString folder = QDir(base).absolutePath() + QLatin1Char('/') + name + QLatin1Char('/');
        if (QFileInfo(folder).isDir())
            result << folder;
    }
    return result;
}

QString ETConfigGeneral::userDataDirectory(const QString& name) const
{
    ETPlatformIndependent* platform = ETPlatformIndependent::instance();
    const QString path = platform->tempDir().absolutePath() + QLatin1Char('/') + name;
    if (!QFileInfo(path).isDir())
        QDir().mkpath(path);
    // Called on each request, so the platform code also hears of a folder that was already there.
    platform->userFolderCreated(QDir(path), true);
    return path;
}

// Writes through the QSettings object itself: size and position keep their own types instead of
// becoming text, and the check for another copy's changes does not apply.
void ETConfigGeneral::saveWindowGeometry(QWidget* widget, const QString& prefix)
{
    if (!widget)
        return;
    openSettings();
    const bool maximized = widget->isMaximized();
    // A maximized window has the size of the screen. Leaving size and position out keeps the last
    // normal ones in the store.
    if (!maximized) {
        settings()->setValue(prefix + QStringLiteral("/size"), widget->size());
        settings()->setValue(prefix + QStringLiteral("/pos"), widget->pos());
    }
    settings()->setValue(prefix + QStringLiteral("/maximized"), maximized);
}
