#include "ETPlatformUnix.h"

#include "ETLogInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkProxyFactory>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTextStream>
#include <QThread>

#include <cerrno>
#include <ctime>
#include <mutex>
#include <sched.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

ETPlatformUnix::ETPlatformUnix() = default;
ETPlatformUnix::~ETPlatformUnix() = default;

void ETPlatformUnix::sleepSeconds(unsigned int seconds)
{
    sleepMilliseconds(seconds * 1000u);
}

void ETPlatformUnix::sleepMilliseconds(unsigned int milliseconds)
{
    struct timespec request;
    request.tv_sec = milliseconds / 1000;
    request.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    struct timespec remaining {};
    // A signal interrupts nanosleep; go on with the time that is left.
    while (::nanosleep(&request, &remaining) == -1 && errno == EINTR)
        request = remaining;
}

int ETPlatformUnix::onlineProcessorCount()
{
#ifdef __linux__
    // The processors this process may run on (a process pinned to a few
    // cores, e.g. with taskset, gets workers for those only).
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
        const int usable = CPU_COUNT(&allowed);
        if (usable >= 1)
            return usable;
    }
#endif
    const long count = ::sysconf(_SC_NPROCESSORS_ONLN);
    return count < 1 ? 1 : static_cast<int>(count);
}

bool ETPlatformUnix::establishConnection()
{
    return false;
}

void ETPlatformUnix::startBrowser(const QString& url, BrowserFailure onFailure)
{
    // The desktop is asked, and a failure told, on the GUI thread.
    QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() != application->thread()) {
        QMetaObject::invokeMethod(
            application, [this, url, onFailure = std::move(onFailure)] { startBrowser(url, onFailure); },
            Qt::QueuedConnection);
        return;
    }
    const QString lower = url.trimmed().toLower();
    QUrl target;
    // What the user is told when no browser opens: the address given, or
    // for a local page the file that was tried.
    QString tried = url;
    if (lower.startsWith(QLatin1String("http:")) || lower.startsWith(QLatin1String("https:"))) {
        target = QUrl::fromEncoded(url.trimmed().toLatin1());
    } else if (lower.startsWith(QLatin1String("mailto:"))) {
        target = QUrl(url.trimmed());
    } else {
        // Local pages are opened only from the program's resource folders:
        // the file itself must lie inside one, links followed.
        QString path = url;
        if (lower.startsWith(QLatin1String("file:")))
            path = QUrl(url).toLocalFile();
        const QString canonical = QFileInfo(path).canonicalFilePath();
        bool inside = false;
        for (const QString& folder : {resourceDir(), writeableResourceDir()}) {
            const QString root = QFileInfo(folder).canonicalFilePath();
            if (!root.isEmpty() && !canonical.isEmpty() && canonical.startsWith(root + QLatin1Char('/')))
                inside = true;
        }
        if (!inside) {
            qWarning().noquote() << QStringLiteral("ETPlatformUnix::startBrowser() -- refused to open %1").arg(url);
            return;
        }
        // The page is opened where the resources in use hold it, not where a
        // link of the resource folder leads (the build's "Resources" is a
        // link to the source tree).
        target = QUrl::fromLocalFile(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
        tried = target.toString();
    }
    if (!target.isValid()) {
        qWarning().noquote() << QStringLiteral("ETPlatformUnix::startBrowser() -- invalid address %1").arg(url);
        return;
    }
    qCDebug(zelkLog).noquote() << QStringLiteral("ETPlatformUnix::startBrowser() -- ") + target.toString();
    openUrl(target, [tried, onFailure = std::move(onFailure)] {
        if (onFailure)
            onFailure(tried);
        else
            reportBrowserFailure(tried);
    });
}

int ETPlatformUnix::installedMemoryKB()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 2605;
    const qint64 kb = static_cast<qint64>(pages) * pageSize / 1024;
    return kb > 2147483647 ? 2147483647 : static_cast<int>(kb);
}

int ETPlatformUnix::addressSpaceLimitKB()
{
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 2147483647;
    const rlim_t kb = limit.rlim_cur / 1024;
    return kb > 2147483647 ? 2147483647 : static_cast<int>(kb);
}

QString ETPlatformUnix::osName()
{
    const QString name = QSysInfo::prettyProductName();
    return name.isEmpty() ? QStringLiteral("unknown") : name;
}

QString ETPlatformUnix::cpuInfoField(const QString& field)
{
    QFile file(QStringLiteral("/proc/cpuinfo"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line)) {
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0 && line.left(colon).trimmed() == field)
            return line.mid(colon + 1).trimmed();
    }
    return QString();
}

QString ETPlatformUnix::processorName()
{
    const QString name = cpuInfoField(QStringLiteral("model name"));
    return name.isEmpty() ? QStringLiteral("unknown") : name;
}

int ETPlatformUnix::processorSpeedMHz()
{
    bool ok = false;
    const double mhz = cpuInfoField(QStringLiteral("cpu MHz")).toDouble(&ok);
    return ok && mhz >= 1.0 ? static_cast<int>(mhz) : 1;
}

QDir ETPlatformUnix::userDataDir()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString path = base + QStringLiteral("/zelk");
    QDir().mkpath(path);
    return QDir(path);
}

bool ETPlatformUnix::ensurePrivateDir(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0) {
        if (errno != ENOENT)
            return false;
        const QFileInfo parent(QFileInfo(path).absolutePath());
        if (!parent.exists() && !QDir().mkpath(parent.absoluteFilePath()))
            return false;
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            return false;
        if (::lstat(native.constData(), &info) != 0)
            return false;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    if ((info.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return false;
    return true;
}

namespace {
// The lock file of a run folder: locked by its process while it runs.
const char* const etPlatformUnixRunLock = "/.run";
} // namespace

QString ETPlatformUnix::runFolder(const QString& base)
{
    if (!ensurePrivateDir(base))
        return QString();
    // The folders of runs that have ended: their lock is free.
    const QDir baseDir(base);
    const QStringList earlier =
        baseDir.entryList({QStringLiteral("run-*")}, QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QString& name : earlier) {
        const QString path = baseDir.absoluteFilePath(name);
        const int lock = ::open(QFile::encodeName(path + QLatin1String(etPlatformUnixRunLock)).constData(),
                                O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (lock < 0)
            continue;
        if (::flock(lock, LOCK_EX | LOCK_NB) == 0)
            QDir(path).removeRecursively();
        ::close(lock);
    }
    // Made under a name the sweep above does not take, locked, then named:
    // another copy never sees it unlocked.
    QByteArray made = QFile::encodeName(base + QStringLiteral("/.new-XXXXXX"));
    if (!::mkdtemp(made.data()))
        return QString();
    const QString fresh = QFile::decodeName(made);
    const int lock = ::open(QFile::encodeName(fresh + QLatin1String(etPlatformUnixRunLock)).constData(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const QString run = base + QStringLiteral("/run-") + fresh.mid(fresh.lastIndexOf(QLatin1Char('-')) + 1);
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0
        || ::rename(made.constData(), QFile::encodeName(run).constData()) != 0) {
        if (lock >= 0)
            ::close(lock);
        QDir(fresh).removeRecursively();
        return QString();
    }
    // The descriptor stays open, and so the lock held, until the process ends.
    return run;
}

QDir ETPlatformUnix::tempDir()
{
    static QString cached;
    static std::mutex mutex;
    std::scoped_lock lock(mutex);
    if (!cached.isEmpty() && ensurePrivateDir(cached))
        return QDir(cached);

    QStringList candidates;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        candidates << runtime + QStringLiteral("/zelk");
    candidates << QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/zelk/tmp");
    for (const QString& candidate : candidates) {
        const QString run = runFolder(candidate);
        if (!run.isEmpty()) {
            cached = run;
            return QDir(cached);
        }
    }
    // Last resort: a fresh private folder with an unpredictable name.
    QByteArray templ = QFile::encodeName(QDir::tempPath() + QStringLiteral("/zelk-XXXXXX"));
    if (char* made = ::mkdtemp(templ.data())) {
        cached = QFile::decodeName(made);
        return QDir(cached);
    }
    qWarning("ETPlatformUnix::tempDir() no private temporary folder could be created");
    return QDir(QDir::tempPath());
}

QDir ETPlatformUnix::orderWorkDir()
{
    static QString cached;
    static std::mutex mutex;
    {
        std::scoped_lock lock(mutex);
        if (cached.isEmpty())
            cached = runFolder(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                               + QStringLiteral("/zelk/work"));
        if (!cached.isEmpty() && ensurePrivateDir(cached))
            return QDir(cached);
    }
    qWarning("ETPlatformUnix::orderWorkDir() the private work folder could not be made: the temporary folder is used");
    return tempDir();
}

QDir ETPlatformUnix::downloadFolder()
{
    const QString path = tempDir().filePath(QStringLiteral("downloads"));
    if (!ensurePrivateDir(path))
        qWarning("ETPlatformUnix::downloadFolder() the private download folder could not be created");
    return QDir(path);
}

QNetworkProxy ETPlatformUnix::systemProxy(const QUrl& url)
{
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
    // The first answer is the one to use; the list ends with "no proxy" as
    // the fall-back.
    if (proxies.isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    const QNetworkProxy& first = proxies.first();
    if (first.type() == QNetworkProxy::NoProxy || first.type() == QNetworkProxy::DefaultProxy
        || first.hostName().isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    return first;
}
