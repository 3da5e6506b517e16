/*
 * Gives a test process a private folder tree and points its environment at it, then offers file
 * helpers and log capture on top. prepareEnvironment() has to come first, because it sets the root
 * that makeTempDir() builds on and installs the message handler whose count finish() turns into an
 * exit code. Log capture works on shared state: MessageRecorder objects hold nothing themselves
 * but open and close one list for the whole process.
 */
#include "ZelkTest.h"

#include "ETSecretStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unistd.h>
#include <sys/stat.h>

namespace ZelkTest {

namespace {

QString g_root;
int g_deadConnections = 0;
QtMessageHandler g_previousHandler = nullptr;
// A constant initial value is in place before any static object's constructor runs, so a function
// handed to setProgramSeams() during start-up is not overwritten later.
void (*g_programSeams)() = nullptr;

// Guards the three variables below, since messages may arrive from several threads.
std::mutex g_recordMutex;
QList<QPair<QtMsgType, QString>> g_recorded;
int g_recorders = 0;
QtMessageHandler g_handlerBeforeRecorder = nullptr;

// Installed while a MessageRecorder lives: records, then hands the message on
// to the handler that was active before (the test framework's).
void recordingHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    QtMessageHandler next = nullptr;
    {
        // The lock ends before the next handler is called: std::mutex is not recursive, so a
        // message logged by that handler on this thread would otherwise block here for good.
        std::scoped_lock lock(g_recordMutex);
        g_recorded.append({type, text});
        next = g_handlerBeforeRecorder;
    }
    if (next)
        next(type, context, text);
}

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg
        && (text.contains(QLatin1String("No such signal")) || text.contains(QLatin1String("No such slot")))) {
        ++g_deadConnections;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

void removeRoot()
{
    // The empty check matters because QDir("") means the current directory, which would then be
    // deleted. Setting ZELK_KEEP_TEST_DIR to any value, even an empty one, keeps the folder.
    if (!g_root.isEmpty() && !qEnvironmentVariableIsSet("ZELK_KEEP_TEST_DIR"))
        QDir(g_root).removeRecursively();
}

void setPrivateEnv(const char* name, const QString& path)
{
    // The folder must exist before its mode can be set. Mode 0700 is what the XDG rules demand of
    // a runtime folder; the other folders get it too.
    QDir().mkpath(path);
    ::chmod(QFile::encodeName(path).constData(), 0700);
    qputenv(name, QFile::encodeName(path));
}

} // namespace

void prepareEnvironment(const char* argv0)
{
    // A run that continues another test's run (the program started again in
    // the same home) is given that run's folder, which stays when it ends.
    const QString shared = qEnvironmentVariable("ZELK_TEST_ROOT");
    if (!shared.isEmpty() && QFileInfo(shared).isDir()) {
        g_root = shared;
        // Programs started by this run would otherwise inherit the variable and join the same
        // folder.
        qunsetenv("ZELK_TEST_ROOT");
    } else {
        // Read before TMPDIR is redirected below, so the run's folder is made in the caller's
        // temporary folder.
        QByteArray base = qgetenv("TMPDIR");
        if (base.isEmpty())
            base = "/tmp";
        // mkdtemp() replaces the six X's inside this buffer and returns a pointer into it, so the
        // buffer must be writable and outlive the decoding below.
        QByteArray templ = base + "/zelk-test-XXXXXX";
        char* made = ::mkdtemp(templ.data());
        if (!made) {
            std::fprintf(stderr, "could not create a private test folder\n");
            std::exit(2);
        }
        g_root = QFile::decodeName(made);
        // Registered only for a folder made here; a shared one belongs to the run that created it.
        std::atexit(removeRoot);
    }

    setPrivateEnv("HOME", g_root + QStringLiteral("/home"));
    setPrivateEnv("XDG_CONFIG_HOME", g_root + QStringLiteral("/home/.config"));
    setPrivateEnv("XDG_DATA_HOME", g_root + QStringLiteral("/home/.local/share"));
    setPrivateEnv("XDG_CACHE_HOME", g_root + QStringLiteral("/home/.cache"));
    setPrivateEnv("XDG_RUNTIME_DIR", g_root + QStringLiteral("/runtime"));
    setPrivateEnv("TMPDIR", g_root + QStringLiteral("/tmp"));
    // Proxy settings inherited from the shell would otherwise apply to requests a test makes.
    qunsetenv("http_proxy");
    qunsetenv("https_proxy");
    qunsetenv("HTTP_PROXY");
    qunsetenv("HTTPS_PROXY");
    // A platform chosen by the caller wins, for instance to watch a test on screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's diagnostic lines, off in the program unless asked for:
    // tests read some of them.
    QLoggingCategory::setFilterRules(QStringLiteral("zelk.debug=true"));
    // Test mode moves Qt's standard locations to folders below the home, which is already the
    // private one here.
    QStandardPaths::setTestModeEnabled(true);
    // No test reaches the desktop keyring: secrets stay in this process.
    ETSecretStore::setDefaultBackendKind(ETSecretStore::BackendKind::Memory);
    // An executable that links the whole program runs its tests with the
    // program's seams installed (ZelkProgramSeams.cpp); one of a lower level
    // runs them with that level's own defaults.
    if (g_programSeams)
        g_programSeams();
    g_previousHandler = qInstallMessageHandler(messageHandler);
    Q_UNUSED(argv0);
}

void setProgramSeams(void (*install)())
{
    g_programSeams = install;
}

void failOnDeadConnections()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No such (signal|slot)")));
}

int finish()
{
    // The caller combines this with Qt Test's own result, so a run whose tests passed still fails.
    if (g_deadConnections > 0) {
        std::fprintf(stderr, "FAIL: %d connection(s) to a signal or slot that does not exist\n", g_deadConnections);
        return 1;
    }
    return 0;
}

QString tempRoot()
{
    return g_root;
}

QString makeTempDir(const QString& hint)
{
    // The number keeps folders with the same hint apart within a process: if the first two calls
    // both pass "labtls", they give work/labtls-1 and work/labtls-2.
    static int counter = 0;
    const QString path = QStringLiteral("%1/work/%2-%3")
                             .arg(g_root, hint.isEmpty() ? QStringLiteral("dir") : hint)
                             .arg(++counter);
    QDir().mkpath(path);
    return path;
}

QString fixturesDir()
{
    return QStringLiteral(ZELK_FIXTURES_DIR);
}

QString fixture(const QString& relativePath)
{
    return fixturesDir() + QLatin1Char('/') + relativePath;
}

QString sourceResourcesDir()
{
    return QStringLiteral(ZELK_SOURCE_RESOURCES_DIR);
}

bool copyTree(const QString& from, const QString& to)
{
    QDir source(from);
    if (!source.exists())
        return false;
    QDir().mkpath(to);
    bool ok = true;
    // Hidden entries are listed only on request. With from "/a" and to "/t", the file "/a/b/c.txt"
    // goes to "/t/b/c.txt".
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        const QFileInfo info = it.fileInfo();
        if (info.isDir()) {
            // The work stands left of "&& ok" so that it is still done after an earlier failure;
            // one failure makes the answer false but does not end the copying.
            ok = QDir().mkpath(target) && ok;
        } else {
            QDir().mkpath(QFileInfo(target).absolutePath());
            // QFile::copy() refuses to overwrite an existing file.
            QFile::remove(target);
            ok = QFile::copy(path, target) && ok;
            // A copy takes over the source's permissions, so one made from a read-only fixture
            // could not be changed by the test.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        }
    }
    return ok;
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(content) == content.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // An unreadable file and an empty one give the same answer.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool setModificationTime(const QString& path, const QDateTime& time)
{
    QFile file(path);
    // setFileTime() needs an open file, and ReadWrite leaves the content as it is.
    if (!file.open(QIODevice::ReadWrite))
        return false;
    return file.setFileTime(time, QFileDevice::FileModificationTime);
}

MessageRecorder::MessageRecorder()
{
    std::unique_lock lock(g_recordMutex);
    // Only the first of several living recorders clears the list and installs the handler; a
    // nested one shares the list and sees earlier messages too.
    if (g_recorders++ == 0) {
        g_recorded.clear();
        lock.unlock();
        QtMessageHandler previous = qInstallMessageHandler(recordingHandler);
        lock.lock();
        g_handlerBeforeRecorder = previous;
    }
}

MessageRecorder::~MessageRecorder()
{
    std::unique_lock lock(g_recordMutex);
    // The handler goes back only with the last recorder, so an inner one that ends does not stop
    // the outer one's recording.
    if (--g_recorders == 0) {
        QtMessageHandler previous = g_handlerBeforeRecorder;
        g_recorded.clear();
        lock.unlock();
        qInstallMessageHandler(previous);
    }
}

QStringList MessageRecorder::messages() const
{
    std::scoped_lock lock(g_recordMutex);
    QStringList out;
    for (const auto& entry : g_recorded)
        out << entry.second;
    return out;
}

QStringList MessageRecorder::warnings() const
{
    std::scoped_lock lock(g_recordMutex);
    QStringList out;
    // Debug and info lines are left out; messages() has them.
    for (const auto& entry : g_recorded)
        if (entry.first == QtWarningMsg || entry.first == QtCriticalMsg)
            out << entry.second;
    return out;
}

bool MessageRecorder::contains(const QString& part) const
{
    return count(part) > 0;
}

int MessageRecorder::count(const QString& part) const
{
    int n = 0;
    // messages() takes the lock itself, so it must not be held here. The loop runs over a copy,
    // and a message holding the part twice counts once.
    for (const QString& m : messages())
        if (m.contains(part))
            ++n;
    return n;
}

void MessageRecorder::clear()
{
    std::scoped_lock lock(g_recordMutex);
    g_recorded.clear();
}

} // namespace ZelkTest
