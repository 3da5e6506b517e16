/*
 * Gives the program its platform services: sleeping, screen sizes, resource paths, file checks,
 * system facts and opening URLs. Static functions forward to one ETPlatformUnix object behind
 * instance(), while the members defined here supply plain defaults, such as sleeps that return at
 * once. Folders, callbacks and test overrides live in two process-wide structures, each with its
 * own mutex. Callbacks are copied under the lock and called after it is released, so they may call
 * back into this class.
 */
#include "ETPlatformIndependent.h"

#include "ETBrowserProcess.h"
#include "ETLogInfo.h"
#include "ETPlatformUnix.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDirIterator>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>

#include <mutex>

#include <unistd.h>

namespace {

// Every access to these members goes through the mutex. It is not recursive: code that holds it
// must not call a function here that locks it again, so getters copy a value and let go at once.
struct PlatformState
{
    std::mutex mutex;
    QString resourceDir;
    QString writeableResourceDir;
    std::function<int()> masterKeyAccountProvider;
    ETPlatformIndependent::UrlOpener urlOpener;
    std::function<void(const QString&)> browserFailureHandler;
    QString browserProgram;
    QList<int> screenHeightsOverride;
    bool hasScreenHeightsOverride = false;
    std::function<void(unsigned int)> sleeper;
};

// Built on first use, which C++ makes thread-safe, so setters also work while other static objects
// are still being constructed.
PlatformState& state()
{
    static PlatformState s;
    return s;
}

QString joinPath(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

} // namespace

ETPlatformIndependent::ETPlatformIndependent() = default;
ETPlatformIndependent::~ETPlatformIndependent() = default;

ETPlatformIndependent* ETPlatformIndependent::instance()
{
    // Never deleted, so the object stays usable for code that runs while the program exits.
    static ETPlatformUnix* platform = new ETPlatformUnix();
    return platform;
}

namespace {

// Hands out a copy, so that the sleeper runs without the lock; a long sleep under it would block
// every setter and getter of the shared state.
std::function<void(unsigned int)> etPlatformSleeper()
{
    std::scoped_lock lock(state().mutex);
    return state().sleeper;
}

} // namespace

void ETPlatformIndependent::sleep(unsigned int seconds)
{
    // The override counts in milliseconds, so sleep(2) hands it 2000. With an override set, the
    // platform's own sleep is not called.
    if (const auto sleeper = etPlatformSleeper())
        sleeper(seconds * 1000U);
    else
        instance()->sleepSeconds(seconds);
}

void ETPlatformIndependent::msleep(unsigned int milliseconds)
{
    if (const auto sleeper = etPlatformSleeper())
        sleeper(milliseconds);
    else
        instance()->sleepMilliseconds(milliseconds);
}

// An empty function removes the override and brings the platform's sleep back.
void ETPlatformIndependent::setSleepOverride(std::function<void(unsigned int milliseconds)> sleeper)
{
    std::scoped_lock lock(state().mutex);
    state().sleeper = std::move(sleeper);
}

int ETPlatformIndependent::processorCount()
{
    return instance()->onlineProcessorCount();
}

// Passes the address as text to the instance's overload, which takes a QString.
void ETPlatformIndependent::startBrowser(const QUrl& url, BrowserFailure onFailure)
{
    instance()->startBrowser(url.toString(), std::move(onFailure));
}

// The folder is stored before it is checked: after an answer of false, resourceDir() still returns
// it.
bool ETPlatformIndependent::setResourceDir(const QString& dir)
{
    {
        std::scoped_lock lock(state().mutex);
        state().resourceDir = dir;
    }
    if (QFileInfo(dir).isDir()) {
        logInfo(QStringLiteral("ETPlatformIndependent::setResourceDir(%1)").arg(dir));
        return true;
    }
    qWarning().noquote() << QStringLiteral("ETPlatformIndependent::setResourceDir(%1) does not exist").arg(dir);
    return false;
}

bool ETPlatformIndependent::setWriteableResourceDir(const QString& dir)
{
    {
        std::scoped_lock lock(state().mutex);
        state().writeableResourceDir = dir;
    }
    // mkpath() creates missing parents too and succeeds when the folder already exists. An empty
    // path is refused here, though it has already been stored.
    if (!dir.isEmpty() && QDir().mkpath(dir)) {
        logInfo(QStringLiteral("ETPlatformIndependent::setWriteableResourceDir(%1)").arg(dir));
        return true;
    }
    qWarning().noquote() << QStringLiteral("ETPlatformIndependent::setWriteableResourceDir(%1) could not be created").arg(dir);
    return false;
}

QString ETPlatformIndependent::toNativeSeparators(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The override comes first, then the space each screen leaves free of panels. Without either, as
// in a program with no GUI application, the answer is 20000.
int ETPlatformIndependent::minimumScreenHeight()
{
    QList<int> heights;
    {
        std::scoped_lock lock(state().mutex);
        if (state().hasScreenHeightsOverride)
            heights = state().screenHeightsOverride;
    }
    if (heights.isEmpty() && qGuiApp) {
        const auto screens = QGuiApplication::screens();
        for (const QScreen* screen : screens)
            heights << screen->availableGeometry().height();
    }
    if (heights.isEmpty())
        return 20000;
    return *std::min_element(heights.cbegin(), heights.cend());
}

namespace {

// Kept apart from PlatformState with its own lock. It needs no flag, since an empty list means
// that no override is set.
struct ScreenWidths
{
    std::mutex mutex;
    QList<int> override;
};

ScreenWidths& screenWidths()
{
    static ScreenWidths widths;
    return widths;
}

// The override, else the screens' widths (available or full geometry).
QList<int> currentScreenWidths(bool available)
{
    {
        std::scoped_lock lock(screenWidths().mutex);
        if (!screenWidths().override.isEmpty())
            return screenWidths().override;
    }
    QList<int> widths;
    // Without a GUI application there are no screens to ask; the list stays empty and the callers
    // answer 20000.
    if (qGuiApp) {
        const auto screens = QGuiApplication::screens();
        for (const QScreen* screen : screens)
            widths << (available ? screen->availableGeometry().width() : screen->geometry().width());
    }
    return widths;
}

} // namespace

// Uses the available width while widestScreenWidth() uses the full one. With screens of 1920 and
// 1280 pixels, the smaller with a 60 pixel side panel, this gives 1220 and the other 1920. An
// override replaces both kinds of width.
int ETPlatformIndependent::narrowestScreenWidth()
{
    const QList<int> widths = currentScreenWidths(true);
    return widths.isEmpty() ? 20000 : *std::min_element(widths.cbegin(), widths.cend());
}

int ETPlatformIndependent::widestScreenWidth()
{
    const QList<int> widths = currentScreenWidths(false);
    return widths.isEmpty() ? 20000 : *std::max_element(widths.cbegin(), widths.cend());
}

void ETPlatformIndependent::setScreenWidthsOverride(const QList<int>& widths)
{
    std::scoped_lock lock(screenWidths().mutex);
    screenWidths().override = widths;
}

bool ETPlatformIndependent::canWriteFile(const QFileInfo& file)
{
    // Never open the file for writing: that would empty an existing file.
    const QByteArray path = QFile::encodeName(file.absoluteFilePath());
    // An existing file needs write permission itself. A new one needs a folder that may be written
    // and entered, so a missing folder gives false.
    if (file.exists())
        return ::access(path.constData(), W_OK) == 0;
    const QByteArray folder = QFile::encodeName(file.absolutePath());
    return ::access(folder.constData(), W_OK | X_OK) == 0;
}

bool ETPlatformIndependent::writeTextFile(const QString& path, const QString& text)
{
    // The text goes to a temporary file that commit() puts in place of the target, so a failure on
    // the way leaves the old content intact.
    QSaveFile file(path);
    // Unbuffered, so that a write the disk refuses fails here and not
    // silently in commit() (ETFileHandler::writeFile).
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Unbuffered))
        return false;
    const QByteArray bytes = text.toUtf8();
    // A short write counts as a failure; cancelWriting() discards the temporary file.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString ETPlatformIndependent::platformName()
{
    return QStringLiteral("linux");
}

// logInfo() writes debug lines, so these show only when the debug level of the category "zelk" is
// switched on.
void ETPlatformIndependent::logSystemInfo()
{
    ETPlatformIndependent* p = instance();
    logInfo(QStringLiteral("OSVersion :%1").arg(p->osName()));
    // Whole division: 8000000 KB are logged as 7812 MB.
    logInfo(QStringLiteral("RAM installed: %1 MB").arg(p->installedMemoryKB() / 1024));
    logInfo(QStringLiteral("Processor Name: %1 ").arg(p->processorName()));
    logInfo(QStringLiteral("Processor Speed: %1 MHz").arg(p->processorSpeedMHz()));
    logInfo(QStringLiteral("Processor Cores: %1 ").arg(p->onlineProcessorCount()));
    QString screens = QStringLiteral("Screens:");
    if (qGuiApp) {
        const auto all = QGuiApplication::screens();
        for (const QScreen* screen : all)
            screens += QStringLiteral(" [%1x%2]").arg(screen->geometry().width()).arg(screen->geometry().height());
    }
    logInfo(screens);
}

void ETPlatformIndependent::sleepSeconds(unsigned int) {}
void ETPlatformIndependent::sleepMilliseconds(unsigned int) {}

int ETPlatformIndependent::onlineProcessorCount()
{
    return 1;
}

// Chooses between the shipped file and its writeable copy. With the writeable folder switched off,
// the writeable argument has no effect and the shipped path is the answer. The path is returned
// whether or not a file exists there.
QString ETPlatformIndependent::resourcePath(const QString& name, bool writeable)
{
    QString resources;
    QString writeables;
    {
        std::scoped_lock lock(state().mutex);
        resources = state().resourceDir;
        writeables = state().writeableResourceDir;
    }
    const QString resourceCopy = joinPath(resources, name);
    if (!useWriteableResourceDir())
        return QFileInfo(resourceCopy).absoluteFilePath();
    const QString writeableCopy = joinPath(writeables, name);
    // For writing, the copy's path is returned even when no copy exists yet.
    if (writeable)
        return writeableCopy;
    const QFileInfo writeableInfo(writeableCopy);
    if (writeableInfo.exists()) {
        const QFileInfo resourceInfo(resourceCopy);
        // For reading, the newer file wins: a copy saved at 10:00 loses to a resource file dated
        // 12:00. With equal times the writeable copy is kept.
        if (resourceInfo.exists() && resourceInfo.lastModified() > writeableInfo.lastModified())
            return resourceInfo.absoluteFilePath();
        return writeableInfo.absoluteFilePath();
    }
    // No copy exists, so the shipped path is returned without checking it.
    return resourceCopy;
}

QString ETPlatformIndependent::resourceDir()
{
    std::scoped_lock lock(state().mutex);
    return state().resourceDir;
}

QString ETPlatformIndependent::writeableResourceDir()
{
    std::scoped_lock lock(state().mutex);
    return state().writeableResourceDir;
}

QString ETPlatformIndependent::addOnDir()
{
    // Each account number has its own folder: 7 gives kvb/7/addons/ under the user data folder,
    // and without a provider the number is 0. Nothing is created here.
    const QString relative = QStringLiteral("kvb/%1/addons/").arg(masterKeyAccountNumber());
    // absolutePath() drops the trailing slash, so exactly one is put back for callers that append
    // a file name.
    return QDir(userDataDir().absoluteFilePath(relative)).absolutePath() + QLatin1Char('/');
}

bool ETPlatformIndependent::establishConnection()
{
    return false;
}

bool ETPlatformIndependent::userFolderCreated(const QDir&, bool)
{
    return true;
}

// This default opens nothing and does not call the failure callback.
void ETPlatformIndependent::startBrowser(const QString&, BrowserFailure) {}

QString ETPlatformIndependent::homeDir()
{
    return QDir::homePath();
}

QStringList ETPlatformIndependent::findFiles(const QDir& folder, const QStringList& nameFilters,
                                             bool recursive, bool relative)
{
    const QString root = folder.absolutePath();
    QStringList result;
    QDirIterator it(root, nameFilters, QDir::Files,
                    recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        QString path = it.next();
        // With the root /data, /data/a/b.txt becomes /a/b.txt and then a/b.txt. For the root / the
        // first step already takes the slash, hence the second check.
        if (relative) {
            if (path.startsWith(root))
                path = path.mid(root.length());
            if (path.startsWith(QLatin1Char('/')))
                path = path.mid(1);
        }
        result << path;
    }
    // The iterator promises no order; sorting makes the result repeatable.
    result.sort();
    return result;
}

int ETPlatformIndependent::installedMemoryKB()
{
    return 0;
}

int ETPlatformIndependent::addressSpaceLimitKB()
{
    return 2147483647;
}

QString ETPlatformIndependent::osName()
{
    return QStringLiteral("unknown");
}

QString ETPlatformIndependent::processorName()
{
    return QStringLiteral("unknown");
}

int ETPlatformIndependent::processorSpeedMHz()
{
    return 1;
}

// Replaces each character outside the list with one underscore, so the length stays the same:
// "Intel(R) Core" becomes "Intel_R__Core". Changing the list changes the ids made from the same
// hardware.
QString ETPlatformIndependent::cleanSystemId(const QString& raw)
{
    static const QString allowed = QStringLiteral(
        "ABCDEFGHIJKMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-_.@");
    QString out = raw;
    for (QChar& c : out) {
        if (!allowed.contains(c))
            c = QLatin1Char('_');
    }
    return out;
}

// Joins processor, speed, memory and system name with "@", which cleanSystemId() lets through.
// With the defaults of this class the id is "unknown@1@0@unknown"; a change in one of the four
// values gives another id.
QString ETPlatformIndependent::systemId()
{
    const QString raw = QStringLiteral("%1@%2@%3@%4")
                            .arg(processorName())
                            .arg(processorSpeedMHz())
                            .arg(installedMemoryKB())
                            .arg(osName());
    return cleanSystemId(raw);
}

QDir ETPlatformIndependent::userDataDir()
{
    return QDir(QDir::homePath());
}

void ETPlatformIndependent::setUseWriteableResourceDir(bool use)
{
    m_useWriteableResourceDir = use;
}

bool ETPlatformIndependent::useWriteableResourceDir()
{
    return m_useWriteableResourceDir;
}

// The given set replaces the old permissions rather than adding to them, so an executable file
// loses that right. A missing file gives false.
bool ETPlatformIndependent::makeWritable(const QFileInfo& file)
{
    if (!file.exists())
        return false;
    // Read and write for the owner, read for everybody else: files of the
    // program are never made world-writable.
    return QFile::setPermissions(file.absoluteFilePath(),
                                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                                     | QFile::ReadGroup | QFile::ReadOther);
}

QNetworkProxy ETPlatformIndependent::systemProxy(const QUrl&)
{
    // A default-constructed proxy has the type DefaultProxy, which makes Qt use the proxy set for
    // the application.
    return QNetworkProxy();
}

QDir ETPlatformIndependent::tempDir()
{
    return QDir(QDir::tempPath());
}

QDir ETPlatformIndependent::orderWorkDir()
{
    return tempDir();
}

QDir ETPlatformIndependent::downloadFolder()
{
    const QString path = tempDir().filePath(QStringLiteral("downloads"));
    QDir().mkpath(path);
    // Set on every call, also for a folder that was there before, so that only the owner can list
    // or enter it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QDir(path);
}

// Lists direct subfolders only, in no particular order, and leaves out those the user cannot read.
QList<QDir> ETPlatformIndependent::subDirs(const QDir& folder)
{
    logInfo(QStringLiteral("ETPlatformIndependent::subDirs(%1)").arg(folder.absolutePath()));
    QList<QDir> result;
    const QFileInfoList entries = folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable,
                                                       QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        logInfo(entry.absoluteFilePath());
        result << QDir(entry.absoluteFilePath());
    }
    return result;
}

void ETPlatformIndependent::setMasterKeyAccountProvider(std::function<int()> provider)
{
    std::scoped_lock lock(state().mutex);
    state().masterKeyAccountProvider = std::move(provider);
}

int ETPlatformIndependent::masterKeyAccountNumber()
{
    // The provider is copied out and called without the lock, since it may itself ask this class
    // for something.
    std::function<int()> provider;
    {
        std::scoped_lock lock(state().mutex);
        provider = state().masterKeyAccountProvider;
    }
    return provider ? provider() : 0;
}

void ETPlatformIndependent::setUrlOpener(UrlOpener opener)
{
    std::scoped_lock lock(state().mutex);
    state().urlOpener = std::move(opener);
}

void ETPlatformIndependent::setBrowserFailureHandler(std::function<void(const QString&)> handler)
{
    std::scoped_lock lock(state().mutex);
    state().browserFailureHandler = std::move(handler);
}

void ETPlatformIndependent::setScreenHeightsOverride(const QList<int>& heights)
{
    std::scoped_lock lock(state().mutex);
    state().screenHeightsOverride = heights;
    // An empty list switches the override off, and the real screens count again.
    state().hasScreenHeightsOverride = !heights.isEmpty();
}

void ETPlatformIndependent::setBrowserProgram(const QString& program)
{
    std::scoped_lock lock(state().mutex);
    state().browserProgram = program;
}

// Tries in turn the installed opener, the program that was set, the desktop's handler and finally
// the toolkit; the first one available decides alone. The failed callback must hold a function, as
// it is called here without a check.
void ETPlatformIndependent::openUrl(const QUrl& url, std::function<void()> failed)
{
    UrlOpener opener;
    QString program;
    {
        std::scoped_lock lock(state().mutex);
        opener = state().urlOpener;
        program = state().browserProgram;
    }
    if (opener) {
        // An opener that answers false ends the attempt: failed() runs and no browser is tried.
        if (!opener(url))
            failed();
        return;
    }
    // On a desktop the toolkit would start xdg-open too, but could not tell
    // that it found no browser.
    if (program.isEmpty())
        program = ETBrowserProcess::desktopHandler();
    if (!program.isEmpty()) {
        // From here on the failure callback belongs to ETBrowserProcess.
        ETBrowserProcess::start(program, url, std::move(failed));
        return;
    }
    // Reached only when no program was set and no desktop handler was found.
    if (!QDesktopServices::openUrl(url))
        failed();
}

void ETPlatformIndependent::reportBrowserFailure(const QString& url)
{
    std::function<void(const QString&)> handler;
    {
        std::scoped_lock lock(state().mutex);
        handler = state().browserFailureHandler;
    }
    // Without a handler the failure goes to the log as a warning, so it does not pass unnoticed.
    if (handler)
        handler(url);
    else
        qWarning().noquote() << QStringLiteral("ETPlatformIndependent::startBrowser() could not open %1").arg(url);
}
