#pragma once

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QNetworkProxy>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// The one place where the program asks the operating system for what the
// toolkit does not give uniformly: sleeping, processor and memory figures,
// the program's folders, opening addresses in the browser, the system proxy.
// One platform object exists per process (an ETPlatformUnix on Linux).
class ETPlatformIndependent
{
public:
    ETPlatformIndependent();
    virtual ~ETPlatformIndependent();

    // The process-wide platform object, created on first use.
    static ETPlatformIndependent* instance();

    // Forwarders to the instance.
    static void sleep(unsigned int seconds);
    static void msleep(unsigned int milliseconds);
    static int processorCount();
    static void startBrowser(const QUrl& url);

    static bool setResourceDir(const QString& dir);
    static bool setWriteableResourceDir(const QString& dir);
    static QString toNativeSeparators(const QString& path);
    static int minimumScreenHeight();
    // The smallest available width and the largest full width over all
    // screens; 20000 without screens.
    static int narrowestScreenWidth();
    static int widestScreenWidth();
    static bool canWriteFile(const QFileInfo& file);
    static bool writeTextFile(const QString& path, const QString& text);
    static QString platformName();
    static void logSystemInfo();

    // The word of this build in per-platform switches ("windows,linux,mac").
    static QString platformWord() { return QStringLiteral("linux"); }

    // Operating-system operations; the static forwarders above call the
    // first three.
    virtual void sleepSeconds(unsigned int seconds);
    virtual void sleepMilliseconds(unsigned int milliseconds);
    virtual int onlineProcessorCount();

    virtual QString resourcePath(const QString& name, bool writeable = false);
    virtual QString resourceDir();
    virtual QString writeableResourceDir();
    virtual QString addOnDir();
    virtual bool establishConnection();
    virtual bool userFolderCreated(const QDir& folder, bool created);
    virtual void startBrowser(const QString& url);
    virtual QString homeDir();
    virtual QStringList findFiles(const QDir& folder, const QStringList& nameFilters,
                                  bool recursive, bool relative);
    virtual int installedMemoryKB();
    virtual int addressSpaceLimitKB();
    virtual QString osName();
    virtual QString processorName();
    virtual int processorSpeedMHz();
    virtual QString systemId();
    virtual QDir userDataDir();
    virtual void setUseWriteableResourceDir(bool use);
    virtual bool useWriteableResourceDir();
    virtual bool makeWritable(const QFileInfo& file);
    virtual QNetworkProxy systemProxy(const QUrl& url);
    virtual QDir tempDir();
    // The private work folder on disk for large files: the order folders
    // and the order CD's image (a runtime folder in memory may be too
    // small for them). The temporary folder unless the platform has one.
    virtual QDir orderWorkDir();
    // "downloads" inside the private work folder (created 0700): where
    // pictures fetched from addresses are kept.
    virtual QDir downloadFolder();
    virtual QList<QDir> subDirs(const QDir& folder);

    // The key-account number that names the per-user folders ("kvb/<n>/").
    // Set by the program start once the key accounts are known.
    static void setMasterKeyAccountProvider(std::function<int()> provider);
    static int masterKeyAccountNumber();

    // Test seams: the desktop handler that opens addresses, what happens when
    // it fails, and the screen heights used by minimumScreenHeight().
    using UrlOpener = std::function<bool(const QUrl&)>;
    static void setUrlOpener(UrlOpener opener);
    static void setBrowserFailureHandler(std::function<void(const QString& url)> handler);
    static void setScreenHeightsOverride(const QList<int>& heights);
    // Replaces sleep() and msleep() (given milliseconds); an empty function
    // sleeps for real again.
    static void setSleepOverride(std::function<void(unsigned int milliseconds)> sleeper);
    // The screen widths used by narrowestScreenWidth() and
    // widestScreenWidth(); an empty list asks the screens again.
    static void setScreenWidthsOverride(const QList<int>& widths);

    // Characters that systemId() keeps; every other one becomes "_".
    static QString cleanSystemId(const QString& raw);

protected:
    static bool openUrl(const QUrl& url);
    static void reportBrowserFailure(const QString& url);

private:
    bool m_useWriteableResourceDir = true;
};
