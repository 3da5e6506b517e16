#pragma once

#include "ETPlatformIndependent.h"

// The platform object of this build: POSIX and Linux forms of the operating
// system queries (sysconf, getrlimit, /proc), private per-user folders and
// the desktop's URL handler.
class ETPlatformUnix : public ETPlatformIndependent
{
public:
    ETPlatformUnix();
    ~ETPlatformUnix() override;

    void sleepSeconds(unsigned int seconds) override;
    void sleepMilliseconds(unsigned int milliseconds) override;
    int onlineProcessorCount() override;
    bool establishConnection() override;
    void startBrowser(const QString& url, BrowserFailure onFailure = {}) override;
    int installedMemoryKB() override;
    int addressSpaceLimitKB() override;
    QString osName() override;
    QString processorName() override;
    int processorSpeedMHz() override;
    QDir userDataDir() override;
    // A folder of this run of the program (runFolder) in "zelk" of the
    // runtime folder, else in "zelk/tmp" of the user's cache folder.
    QDir tempDir() override;
    // A folder of this run of the program (runFolder) in "zelk/work" of the
    // user's cache folder (on disk), private like the temporary folder; the
    // temporary folder when it cannot be made.
    QDir orderWorkDir() override;
    QDir downloadFolder() override;
    // The desktop's proxy for the URL: the http_proxy, https_proxy and
    // no_proxy environment (or the desktop settings) as the toolkit reads
    // them; "no proxy" when none applies.
    QNetworkProxy systemProxy(const QUrl& url) override;

    // Makes sure a folder is a private directory of this user (mode 0700,
    // owned by the user, not a symbolic link); creates it when missing.
    static bool ensurePrivateDir(const QString& path);
    // A new private folder "run-XXXXXX" in the private folder base that
    // belongs to this process alone: two copies of the program running at
    // once never share their work files, and neither empties the other's.
    // The process holds a lock on the folder while it runs; folders of runs
    // that have ended (a crash leaves its files behind) are removed first.
    // Empty when base cannot take it.
    static QString runFolder(const QString& base);

private:
    static QString cpuInfoField(const QString& field);
};
