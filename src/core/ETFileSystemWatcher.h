#pragma once

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <mutex>

class ETFileSystemWatcherMac;

// Collects changes of the watched resource folders and files and announces
// them in one batch, 2 seconds after the last change, so that the registries
// reload once. Lives on the GUI thread.
class ETFileSystemWatcher : public QObject
{
    Q_OBJECT
public:
    // Registration flags.
    enum Flag {
        WatchFiles = 1,   // poll every file found as well (otherwise folders only)
        Recursive = 2     // descend into sub-folders
    };

    // The one watcher of the program, created on first use; it starts by
    // watching the start folder (recursively) without reporting its files.
    static ETFileSystemWatcher* instance();
    // The folder the program's watcher starts with (the thematic-categories
    // folder of the resources); default: none.
    static void setStartFolderProvider(std::function<QString()> provider);

    explicit ETFileSystemWatcher(const QString& startFolder = QString(), QObject* parent = nullptr);
    ~ETFileSystemWatcher() override;

    // Watches a folder not yet watched and scans it: its files (and with
    // Recursive its sub-folders) are registered and reported.
    void addDirectory(const QString& path, int flags);
    void addDirectory(const QDir& dir, int flags);
    // Registers and reports a path not yet registered.
    void addPath(const QString& path, int flags);
    void addPath(const QFileInfo& file, int flags);
    void addPath(const QStringList& paths, int flags);

    // Reports each path as changed (e.g. every file an add-on installed).
    // Callable from any thread.
    void reportChangedFiles(const QStringList& paths);

    bool isWatchedDirectory(const QString& path) const;
    bool isWatchedPath(const QString& path) const;

public slots:
    void directoryChanged(const QString& dirname);
    void fileChanged(const QString& path);
    void emitFilesChanged();

signals:
    void filesChanged(const QStringList& filenames);

private:
    void scanDirectory(const QString& path, int flags);
    void restartTimer();

    QMap<QString, int> m_watchedDirectories;   // absolute path -> flags
    QSet<QString> m_watchedPaths;              // only grows
    ETFileSystemWatcherMac* m_poller = nullptr;
    QTimer m_timer;
    std::mutex m_mutex;                            // guards m_pending
    QStringList m_pending;
    bool m_initialising = true;
};
