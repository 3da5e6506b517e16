/*
 * Gathers reports of changed files and announces them as one batch once no further report has come
 * for the quiet period. Reports come from the poller's thread through queued signals, from folder
 * scans and from direct callers; they meet in a locked pending list, and each restarts the timer
 * whose timeout empties it. A changed folder is scanned again with its stored flags, which is how
 * new files in it are found.
 */
#include "ETFileSystemWatcher.h"

#include "ETFileSystemWatcherMac.h"

#include <QCoreApplication>
#include <QThread>

namespace {

struct WatcherGlobals
{
    std::mutex mutex;
    ETFileSystemWatcher* watcher = nullptr;
    std::function<QString()> startFolder;
};

WatcherGlobals& globals()
{
    static WatcherGlobals g;
    return g;
}

// Announcements wait for this quiet period after the last change.
constexpr int kQuietPeriodMs = 2000;

void stopProgramWatcher()
{
    // Runs when the application object goes: the polling thread must not
    // outlive the event dispatcher it reports to.
    std::scoped_lock lock(globals().mutex);
    delete globals().watcher;
    globals().watcher = nullptr;
}

} // namespace

ETFileSystemWatcher* ETFileSystemWatcher::instance()
{
    WatcherGlobals& g = globals();
    std::scoped_lock lock(g.mutex);
    if (!g.watcher) {
        // The provider runs while the mutex is held, so it must not call instance() or
        // setStartFolderProvider(): the mutex is not recursive and the call would deadlock.
        const QString folder = g.startFolder ? g.startFolder() : QString();
        g.watcher = new ETFileSystemWatcher(folder);
        if (QCoreApplication* app = QCoreApplication::instance()) {
            if (g.watcher->thread() != app->thread())
                g.watcher->moveToThread(app->thread());
            qAddPostRoutine(stopProgramWatcher);
        }
    }
    return g.watcher;
}

void ETFileSystemWatcher::setStartFolderProvider(std::function<QString()> provider)
{
    std::scoped_lock lock(globals().mutex);
    // Read only when instance() creates the watcher; a provider set later leaves an existing
    // watcher as it is.
    globals().startFolder = std::move(provider);
}

ETFileSystemWatcher::ETFileSystemWatcher(const QString& startFolder, QObject* parent)
    : QObject(parent)
    , m_timer(this)   // a child, so that it moves with the watcher
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kQuietPeriodMs);
    connect(&m_timer, &QTimer::timeout, this, &ETFileSystemWatcher::emitFilesChanged);

    m_poller = new ETFileSystemWatcherMac();
    // The poller emits on its own thread. Queued delivery runs the slots on this object's thread,
    // which keeps the polling thread away from the unlocked path containers.
    connect(m_poller, &ETFileSystemWatcherMac::fileChanged, this, &ETFileSystemWatcher::fileChanged,
            Qt::QueuedConnection);
    connect(m_poller, &ETFileSystemWatcherMac::directoryChanged, this, &ETFileSystemWatcher::directoryChanged,
            Qt::QueuedConnection);

    if (!startFolder.isEmpty())
        addDirectory(startFolder, Recursive);
    // Until here fileChanged() drops every report, so the start folder's files are registered but
    // not announced.
    m_initialising = false;
}

ETFileSystemWatcher::~ETFileSystemWatcher()
{
    delete m_poller;   // stops the polling thread (see ETFileSystemWatcherMac::stopPolling)
}

void ETFileSystemWatcher::addDirectory(const QString& path, int flags)
{
    const QString absolute = QDir(path).absolutePath();
    // The first registration's flags stay: adding a folder again with Recursive does not extend
    // the watch.
    if (m_watchedDirectories.contains(absolute))
        return;
    m_watchedDirectories.insert(absolute, flags);
    m_poller->addPath(absolute);
    scanDirectory(absolute, flags);
}

void ETFileSystemWatcher::addDirectory(const QDir& dir, int flags)
{
    addDirectory(dir.absolutePath(), flags);
}

void ETFileSystemWatcher::addPath(const QString& path, int flags)
{
    // Compared as written, without the normalising that folders get, so a relative and an absolute
    // spelling count as two paths.
    if (m_watchedPaths.contains(path))
        return;
    m_watchedPaths.insert(path);
    if (flags & WatchFiles)
        m_poller->addPath(path);
    fileChanged(path);
}

void ETFileSystemWatcher::addPath(const QFileInfo& file, int flags)
{
    addPath(file.absoluteFilePath(), flags);
}

void ETFileSystemWatcher::addPath(const QStringList& paths, int flags)
{
    for (const QString& path : paths)
        addPath(path, flags);
}

void ETFileSystemWatcher::reportChangedFiles(const QStringList& paths)
{
    for (const QString& path : paths)
        fileChanged(path);
}

bool ETFileSystemWatcher::isWatchedDirectory(const QString& path) const
{
    return m_watchedDirectories.contains(QDir(path).absolutePath());
}

bool ETFileSystemWatcher::isWatchedPath(const QString& path) const
{
    return m_watchedPaths.contains(path);
}

void ETFileSystemWatcher::directoryChanged(const QString& dirname)
{
    const auto it = m_watchedDirectories.constFind(dirname);
    if (it == m_watchedDirectories.constEnd())
        return;
    // Paths already registered return early, so if c.xml joins a.xml and b.xml, only c.xml is
    // reported.
    scanDirectory(dirname, it.value());
}

void ETFileSystemWatcher::fileChanged(const QString& path)
{
    if (m_initialising)
        return;
    {
        std::scoped_lock lock(m_mutex);
        if (!m_pending.contains(path))
            m_pending.append(path);
    }
    // Restarts even for a path already pending: reports at 0 s and 1.5 s are announced at 3.5 s.
    restartTimer();
}

void ETFileSystemWatcher::emitFilesChanged()
{
    QStringList changed;
    {
        std::scoped_lock lock(m_mutex);
        // Swapped out under the lock but emitted after its release, so a directly connected
        // receiver may report files again without deadlock.
        changed.swap(m_pending);
    }
    if (!changed.isEmpty())
        emit filesChanged(changed);
}

void ETFileSystemWatcher::scanDirectory(const QString& path, int flags)
{
    const QDir dir(path);
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& file : files)
        addPath(file.absoluteFilePath(), flags);
    if (!(flags & Recursive))
        return;
    // Linked folders are not followed: a link to a parent would never end.
    const QFileInfoList folders =
        dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& folder : folders)
        addDirectory(folder.absoluteFilePath(), flags);
}

// The start() without arguments keeps the interval set in the constructor.
void ETFileSystemWatcher::restartTimer()
{
    // Every report restarts the quiet period. A timer can only be started on
    // its own thread; reports from other threads are passed there.
    if (QThread::currentThread() == thread())
        m_timer.start();
    else
        QMetaObject::invokeMethod(&m_timer, qOverload<>(&QTimer::start), Qt::QueuedConnection);
}
