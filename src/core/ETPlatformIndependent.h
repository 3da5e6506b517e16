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

    // What a caller does when the system browser could not be started
    // with the address (given as the caller gave it).
    using BrowserFailure = std::function<void(const QString& url)>;

    // Forwarders to the instance.
    static void sleep(unsigned int seconds);
    static void msleep(unsigned int milliseconds);
    static int processorCount();
    static void startBrowser(const QUrl& url, BrowserFailure onFailure = {});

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
    // Opens the address in the system browser. When no browser could be
    // started with it (the desktop has no handler, or its handler gave up,
    // which may be seconds later), onFailure is called on the GUI thread;
    // without one the user is told (the browser-failure message, with the
    // address). An address that may not be opened is refused with a
    // warning.
    virtual void startBrowser(const QString& url, BrowserFailure onFailure = {});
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
    // The program run with an address in place of the desktop's handler
    // (ETBrowserProcess::desktopHandler(), xdg-open); empty restores it.
    // Tests name a script that acts as a desktop without a browser would.
    static void setBrowserProgram(const QString& program);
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
    // Hands the address to the test seam's opener, the browser program, the
    // desktop's handler or the toolkit's desktop services, in this order of
    // choice; failed() when it was not opened (on the GUI thread, at once or
    // when the handler gave up).
    static void openUrl(const QUrl& url, std::function<void()> failed);
    static void reportBrowserFailure(const QString& url);

private:
    bool m_useWriteableResourceDir = true;
};
