#pragma once

#include "ETConfig.h"

#include <QDate>
#include <QDir>
#include <QString>
#include <QStringList>

#include <mutex>

class QWidget;

// The general preferences: folders, update dates, distribution data, icon
// sizes, browser and side-panel options, saving in the background and the
// chosen retail partner; also a few values of the running program that are
// never stored, and the program's content and working folders. Other parts
// keep their own keys in the same store through openSettings()/settings().
class ETConfigGeneral : public ETConfig
{
    Q_OBJECT

public:
    // The one object; the first call creates it and reads the store.
    static ETConfigGeneral* instance();

    // Reads every stored member. On the first start (no distribution channel
    // stored) it copies channel and source from the version configuration and
    // saves everything.
    void load();
    // Writes the members of the preferences dialog (not the icon sizes, the
    // retail partner or the installation date).
    void save();

    QString directorySave() const { return m_directorySave; }
    // Member only; the caller saves.
    void setDirectorySave(const QString& folder) { m_directorySave = folder; }
    QString picturesHome() const { return m_picturesHome; }
    void setPicturesHome(const QString& folder) { m_picturesHome = folder; }
    // Where the folder tree and the folder dialogs for pictures start: the
    // pictures folder made absolute, or the home folder while the pictures
    // folder is not there (a tree would show the file system's root).
    QString picturesStartFolder() const;

    bool showWarningLastUpdate() const { return m_showWarningLastUpdate; }
    void setShowWarningLastUpdate(bool show) { m_showWarningLastUpdate = show; }
    QDate dateOfLastUpdate() const { return m_dateOfLastUpdate; }
    void setDateOfLastUpdate(const QDate& date) { m_dateOfLastUpdate = date; }
    QDate dateOfFirstInstallation() const { return m_dateOfFirstInstallation; }
    // False when the warning is off; otherwise whether more than 28 days lie
    // between the last update and today.
    bool isLastUpdateOverdue() const;

    // The similar-pictures filter, "look,occasion,slider"; the setter saves.
    QString filterController() const { return m_filterController; }
    void setFilterController(const QString& value);

    QString softwareSource() const { return m_softwareSource; }
    QString distributionChannel() const { return m_distributionChannel; }

    // Start folders of the file dialogs; the setters save.
    QString lastDataDirectory() const { return m_lastDataDirectory; }
    void setLastDataDirectory(const QString& folder);
    QString lastIsoDirectory() const { return m_lastIsoDirectory; }
    void setLastIsoDirectory(const QString& folder);

    int defaultIconSizeLeft() const { return m_iconSizeLeft; }
    int defaultIconSizeRight() const { return m_iconSizeRight; }
    int defaultIconSizeWizard() const { return m_iconSizeWizard; }

    // Run-time values set by the program start.
    bool retailStartMode() const { return m_retailStartMode; }
    void setRetailStartMode(bool on) { m_retailStartMode = on; }
    bool startScreenLayoutTest() const { return m_startScreenLayoutTest; }
    void setStartScreenLayoutTest(bool on) { m_startScreenLayoutTest = on; }
    QString photoShowFolder() const { return m_photoShowFolder; }
    void setPhotoShowFolder(const QString& folder) { m_photoShowFolder = folder; }
    // The read-only content folder ("photofun" in the resources), computed
    // from the program's folder at construction.
    QString photoFunRootPath() const { return m_photoFunRootPath; }
    void setPhotoFunRootPath(const QString& path) { m_photoFunRootPath = path; }
    // The content root for a program folder: Debug/Release folders stand for
    // their parent; then one folder up, "Resources", "photofun", each step
    // skipped when the folder does not exist.
    static QString photoFunRootPathFor(const QString& applicationDir);

    bool showFilenamesInBrowser() const { return m_showFilenamesInBrowser; }
    // Member only; emit the signals when the value changed.
    bool showTipOfTheDay() const { return m_showTipOfTheDay; }
    void setShowTipOfTheDay(bool show);
    bool doubleClickActionIsStartBestShow() const { return m_doubleClickActionIsStartBestShow; }
    void setDoubleClickActionIsStartBestShow(bool on);
    bool lockDockWidgets() const { return m_lockDockWidgets; }
    void setLockDockWidgets(bool lock);
    bool dockWidgetVerticalTitleBar() const { return m_dockWidgetVerticalTitleBar; }
    void setDockWidgetVerticalTitleBar(bool vertical);

    QString downloadPicturesFromInternet() const { return m_downloadPicturesFromInternet; }
    void setDownloadPicturesFromInternet(const QString& folder) { m_downloadPicturesFromInternet = folder; }

    bool saveInBackground() const { return m_saveInBackground; }
    void setSaveInBackground(bool on) { m_saveInBackground = on; }
    int saveInBackgroundValue() const { return m_saveInBackgroundValue; }
    void setSaveInBackgroundValue(int minutes) { m_saveInBackgroundValue = minutes; }
    // Read by the background-save job on a worker thread.
    QString saveInBackgroundFolder() const;
    void setSaveInBackgroundFolder(const QString& folder);

    bool enableLocrWizardScreen() const { return m_enableLocrWizardScreen; }
    void setEnableLocrWizardScreen(bool on) { m_enableLocrWizardScreen = on; }
    int genericMasterKeyAccount() const { return m_genericMasterKeyAccount; }
    // Member, then stored at once.
    void setGenericMasterKeyAccount(int number);
    bool animatedWindows() const { return m_animatedWindows; }
    void setAnimatedWindows(bool on) { m_animatedWindows = on; }

    // Stores the payment kind chosen last under "lastPayment".
    void setLastPayment(int payment);

    // content root + "/" + name (the root itself for an empty name), created
    // when missing.
    QString photoFunSubDirectory(const QString& name) const;
    QString categoriesDirectory() const;
    QString iconsDirectory() const;
    QString categoriesFile(const QString& fileName) const;
    // The existing folders "<base>/<name>/" of every content base folder: the
    // content root, the "photofun" folder of the writable resource folder,
    // then the content folders of the installed add-ons.
    QStringList contentDirectories(const QString& name) const;
    // The sub-folder of the program's resource folder, created when missing.
    QDir resourceSubDirectory(const QString& name) const;
    // "decorations" of the resource folder: the pictures drawn around pages
    // (binding shadow, calendar hook, hole and spiral loops).
    QDir decorationsDirectory() const;
    // A per-user working folder under the platform's private temporary
    // folder, created when missing.
    QString userDataDirectory(const QString& name) const;

    // Stores prefix/size and prefix/pos (when not maximised) and
    // prefix/maximized; leaves the store open.
    void saveWindowGeometry(QWidget* widget, const QString& prefix);

public slots:
    void setShowFilenamesInBrowser(bool show);
    void setDefaultIconSizeLeft(int size);
    void setDefaultIconSizeRight(int size);
    void setDefaultIconSizeWizard(int size);

signals:
    void showTextInBrowserChanged();
    void showTipOfTheDayChanged();
    void doubleClickActionChanged();
    void dockWidgetConfiguationChanged();
    // The picture browser's start folder was changed in the options.
    void picturesHomeChanged();

private:
    ETConfigGeneral();

    QString m_directorySave;
    QString m_picturesHome;
    bool m_showWarningLastUpdate = true;
    QDate m_dateOfLastUpdate;
    QDate m_dateOfFirstInstallation;
    QString m_filterController;
    QString m_softwareSource;
    QString m_distributionChannel;
    QString m_lastDataDirectory;
    QString m_lastIsoDirectory;
    int m_iconSizeLeft = 70;
    int m_iconSizeRight = 200;
    int m_iconSizeWizard = 70;
    bool m_retailStartMode = false;
    bool m_startScreenLayoutTest = false;
    bool m_showFilenamesInBrowser = false;
    bool m_showTipOfTheDay = true;
    bool m_doubleClickActionIsStartBestShow = true;
    QString m_photoFunRootPath;
    QString m_photoShowFolder;
    bool m_lockDockWidgets = true;
    bool m_dockWidgetVerticalTitleBar = false;
    QString m_downloadPicturesFromInternet;
    bool m_saveInBackground = false;
    int m_saveInBackgroundValue = 15;
    mutable std::mutex m_saveInBackgroundFolderMutex;
    QString m_saveInBackgroundFolder;
    bool m_enableLocrWizardScreen = false;
    int m_genericMasterKeyAccount = 0;
    bool m_animatedWindows = false;
};
