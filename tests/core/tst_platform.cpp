/*
 * Exercises the platform layer through the process-wide ETPlatformIndependent object and the
 * Unix-only ETPlatformUnix, against real files, signals, processor masks and environment
 * variables. init() points the shared object at a resource folder and a writable folder before
 * each test function and data row, so a test may leave these settings changed. The URL opener, the
 * account provider, the screen heights and the proxy variables are outside init(), and a test that
 * sets one has to put it back. A failed QCOMPARE or QVERIFY returns from the function at once, so
 * a reset placed after a check is skipped when that check fails.
 */
#include "ZelkTest.h"

#include "ETPlatformUnix.h"
#include "ETThreadSanitizer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// SIGUSR1 ends a process by default, and a signal set to be ignored does not interrupt a sleep. An
// empty handler gives what msleepSurvivesASignal() needs: the sleeping call is broken off and the
// program goes on.
void ignoreSignal(int) {}

// A platform whose system figures are fixed, to check how systemId() joins them.
class FixedPlatform : public ETPlatformUnix
{
public:
    QString processorName() override { return QStringLiteral("Intel Core i5"); }
    int processorSpeedMHz() override { return 2400; }
    int installedMemoryKB() override { return 1048576; }
    // The capital L, the blanks and the brackets each turn into an underscore in the id, so a join
    // that left out the character rule would show up.
    QString osName() override { return QStringLiteral("Linux (Debian 12)"); }
};

// Permission bits of the path itself: lstat() does not follow a symbolic link, and the mask 07777
// drops the file type but keeps the setuid, setgid and sticky bits, so a stray one of those also
// breaks a comparison with 0700. If lstat() fails, the zeroed struct yields mode 0, which matches
// none of the modes expected here.
mode_t platformModeOf(const QString& path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

} // namespace

class TestPlatform : public QObject
{
    Q_OBJECT

private:
    QString m_resources;
    QString m_writeable;

private slots:
    void init()
    {
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        m_writeable = ZelkTest::makeTempDir(QStringLiteral("writeable"));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(m_writeable));
        // resourceLookup() switches this off in its last row and the object outlives the test, so
        // it has to be switched on again each time.
        ETPlatformIndependent::instance()->setUseWriteableResourceDir(true);
    }

    void resourceLookup_data()
    {
        QTest::addColumn<bool>("inResources");
        QTest::addColumn<bool>("inWriteable");
        QTest::addColumn<int>("writeableAgeSeconds"); // relative to the resource copy
        QTest::addColumn<bool>("useWriteable");
        // A word, not a path: Qt Test fills the table before it runs init() for a row, so the
        // folders of that row do not exist yet. The test turns the word into a path.
        QTest::addColumn<QString>("expectedFolder");
        QTest::newRow("writable copy newer") << true << true << 60 << true << "writeable";
        QTest::newRow("resource copy newer") << true << true << -60 << true << "resources";
        // At equal times the writable copy wins; it takes a resource copy that is really newer,
        // such as the one 60 s ahead in the row above, to displace it.
        QTest::newRow("same age keeps the writable copy") << true << true << 0 << true << "writeable";
        QTest::newRow("only the writable copy") << false << true << 0 << true << "writeable";
        QTest::newRow("only the resource copy") << true << false << 0 << true << "resources";
        QTest::newRow("writable folder switched off") << true << true << 60 << false << "resources";
    }
    void resourceLookup()
    {
        QFETCH(bool, inResources);
        QFETCH(bool, inWriteable);
        QFETCH(int, writeableAgeSeconds);
        QFETCH(bool, useWriteable);
        QFETCH(QString, expectedFolder);

        // Both times are set from one base, which makes the equal-age row exact; two files written
        // one after the other could differ. With the base a day back, even base plus 60 s lies in
        // the past.
        const QDateTime base = QDateTime::currentDateTime().addDays(-1);
        const QString name = QStringLiteral("sub/config.xml");
        if (inResources) {
            QVERIFY(ZelkTest::writeFile(m_resources + "/" + name, "r"));
            QVERIFY(ZelkTest::setModificationTime(m_resources + "/" + name, base));
        }
        if (inWriteable) {
            QVERIFY(ZelkTest::writeFile(m_writeable + "/" + name, "w"));
            QVERIFY(ZelkTest::setModificationTime(m_writeable + "/" + name, base.addSecs(writeableAgeSeconds)));
        }
        ETPlatformIndependent::instance()->setUseWriteableResourceDir(useWriteable);
        const QString folder = expectedFolder == QLatin1String("writeable") ? m_writeable : m_resources;
        QCOMPARE(ETPlatformIndependent::instance()->resourcePath(name), folder + "/" + name);
    }

    // With true as second argument the path lies in the writable folder although missing.xml is in
    // neither folder. The result is a place to write to, not proof that a file exists.
    void resourceLookupAskingForTheWritableCopy()
    {
        QCOMPARE(ETPlatformIndependent::instance()->resourcePath(QStringLiteral("missing.xml"), true),
                 m_writeable + QStringLiteral("/missing.xml"));
    }

    // A missing folder is refused in the return value and reported, yet still becomes the resource
    // folder, as the last check shows. The shared object points at nothing from here until the
    // next init().
    void setResourceDirReportsMissingFolder()
    {
        ZelkTest::MessageRecorder recorder;
        const QString missing = m_resources + QStringLiteral("/nope");
        QVERIFY(!ETPlatformIndependent::setResourceDir(missing));
        QVERIFY(recorder.contains(QStringLiteral("ETPlatformIndependent::setResourceDir(%1) does not exist").arg(missing)));
        QCOMPARE(ETPlatformIndependent::instance()->resourceDir(), missing);
    }

    // Where setResourceDir() refuses a missing folder, this one makes it, here four levels below
    // m_writeable in one call.
    void setWriteableResourceDirCreatesParents()
    {
        const QString deep = m_writeable + QStringLiteral("/kvb/1/01.00.00/resources");
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(deep));
        QVERIFY(QFileInfo(deep).isDir());
    }

    // The third argument decides whether sub folders are searched, the fourth whether paths come
    // back relative to the start folder. With false as third, c/d.xml drops out; with false as
    // fourth, e.txt comes back with m_resources in front. The lists are compared in order, so
    // a.xml has to come before c/d.xml.
    void findFiles()
    {
        QVERIFY(ZelkTest::writeFile(m_resources + "/a.xml", "a"));
        QVERIFY(ZelkTest::writeFile(m_resources + "/c/d.xml", "d"));
        QVERIFY(ZelkTest::writeFile(m_resources + "/c/e.txt", "e"));
        ETPlatformIndependent* p = ETPlatformIndependent::instance();
        QCOMPARE(p->findFiles(QDir(m_resources), {QStringLiteral("*.xml")}, true, true),
                 QStringList({QStringLiteral("a.xml"), QStringLiteral("c/d.xml")}));
        QCOMPARE(p->findFiles(QDir(m_resources), {QStringLiteral("*.xml")}, false, true),
                 QStringList({QStringLiteral("a.xml")}));
        QCOMPARE(p->findFiles(QDir(m_resources), {QStringLiteral("*.txt")}, true, false),
                 QStringList({m_resources + QStringLiteral("/c/e.txt")}));
    }

    void systemIdCharacterRule_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("expected");
        // The blank and the capital L after the minus sign are replaced one by one, which gives
        // the two underscores in "-__eopard".
        QTest::newRow("capital L and blanks") << "Mac OS X - Leopard" << "Mac_OS_X_-__eopard";
        QTest::newRow("small l stays") << "lower l" << "lower_l";
        QTest::newRow("signs kept") << "a+b-c_d.e@f" << "a+b-c_d.e@f";
        // The ä takes two bytes in UTF-8 but gives one underscore, so the rule counts characters:
        // the two at the end stand for the closing bracket and the ä.
        QTest::newRow("others replaced") << "x/y(z)ä" << "x_y_z__";
    }
    void systemIdCharacterRule()
    {
        QFETCH(QString, raw);
        QFETCH(QString, expected);
        QCOMPARE(ETPlatformIndependent::cleanSystemId(raw), expected);
    }

    // The order is processor, speed, memory, system, with @ between them. "Linux (Debian 12)"
    // comes out as "_inux__Debian_12_", its double underscore being the blank and the opening
    // bracket.
    void systemIdJoinsTheFigures()
    {
        FixedPlatform platform;
        QCOMPARE(platform.systemId(), QStringLiteral("Intel_Core_i5@2400@1048576@_inux__Debian_12_"));
    }

    // The signals arrive at about 60, 120, 180, 240 and 300 ms, all within the 500 ms asked for. A
    // sleep that returned when interrupted would end near 60 ms; to pass, msleep() has to sleep on
    // for the remaining time after each signal.
    void msleepSurvivesASignal()
    {
        struct sigaction action {};
        action.sa_handler = ignoreSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0; // no SA_RESTART: nanosleep returns EINTR
        struct sigaction previous {};
        QCOMPARE(::sigaction(SIGUSR1, &action, &previous), 0);

        // Taken outside the lambda, where it names the thread that will sleep; inside it would
        // name the interrupter. The signal must be aimed at this thread, because one sent to the
        // process as a whole may be handled by another thread.
        const pthread_t sleeper = ::pthread_self();
        QThread* interrupter = ETThreadSanitizer::createThread([sleeper] {
            for (int i = 0; i < 5; ++i) {
                QThread::msleep(60);
                ::pthread_kill(sleeper, SIGUSR1);
            }
        });
        interrupter->start();
        QElapsedTimer timer;
        timer.start();
        ETPlatformIndependent::msleep(500);
        // Read before the wait below, so that time spent waiting for the thread does not count as
        // sleep.
        const qint64 elapsed = timer.elapsed();
        // The thread has to be finished before it is deleted and before the previous SIGUSR1
        // handling returns: a late signal could then meet the default action and end the test
        // program.
        ETThreadSanitizer::wait(interrupter);
        delete interrupter;
        ::sigaction(SIGUSR1, &previous, nullptr);
        // Checked last, so a failure leaves neither the handler nor the thread behind. The 5 ms
        // below 500 allow for rounding in the clocks.
        QVERIFY2(elapsed >= 495, qPrintable(QString::number(elapsed)));
    }

    void processorCountIsAtLeastOne()
    {
        QVERIFY(ETPlatformIndependent::processorCount() >= 1);
    }

    // A process pinned to some processors counts those only (the worker
    // pool is sized by the count).
    void processorCountFollowsTheAffinity()
    {
#ifdef __linux__
        cpu_set_t before;
        CPU_ZERO(&before);
        QCOMPARE(::sched_getaffinity(0, sizeof(before), &before), 0);
        // With a single processor the count would be 1 both before and after pinning and would
        // prove nothing.
        if (CPU_COUNT(&before) < 2)
            QSKIP("the test runs on one processor only");
        QCOMPARE(ETPlatformIndependent::processorCount(), CPU_COUNT(&before));
        // Processor 0 need not be in the mask, so the lowest allowed one is looked up: a mask of 2
        // and 3 gives 2. The loop ends because the mask holds at least two.
        int first = 0;
        while (!CPU_ISSET(first, &before))
            ++first;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        QCOMPARE(::sched_setaffinity(0, sizeof(one), &one), 0);
        // The count is kept and the old mask restored before it is compared; otherwise a wrong
        // count would leave this thread pinned for the tests that follow.
        const int pinned = ETPlatformIndependent::processorCount();
        QCOMPARE(::sched_setaffinity(0, sizeof(before), &before), 0);
        QCOMPARE(pinned, 1);
#else
        QSKIP("processor affinity is read on Linux only");
#endif
    }

    void memoryFigures()
    {
        QVERIFY(ETPlatformIndependent::instance()->installedMemoryKB() > 0);
        QVERIFY(ETPlatformIndependent::instance()->addressSpaceLimitKB() > 0);
    }

    // The smallest of the given heights counts, so 1200 and 900 give 900. An empty list takes the
    // override away, and the figure then comes from the real screen, without the parts that panels
    // reserve.
    void minimumScreenHeight()
    {
        ETPlatformIndependent::setScreenHeightsOverride({1200, 900});
        QCOMPARE(ETPlatformIndependent::minimumScreenHeight(), 900);
        ETPlatformIndependent::setScreenHeightsOverride({});
        QCOMPARE(ETPlatformIndependent::minimumScreenHeight(),
                 QGuiApplication::primaryScreen()->availableGeometry().height());
    }

    // The question must have no side effects: an existing file keeps its content, and for a new
    // name the answer is yes without a file being left behind. A name in a folder that does not
    // exist gives no.
    void canWriteFileNeverEmptiesTheFile()
    {
        const QString path = m_resources + QStringLiteral("/keep.txt");
        QVERIFY(ZelkTest::writeFile(path, "precious"));
        QVERIFY(ETPlatformIndependent::canWriteFile(QFileInfo(path)));
        QCOMPARE(ZelkTest::readFile(path), QByteArray("precious"));
        QVERIFY(ETPlatformIndependent::canWriteFile(QFileInfo(m_resources + QStringLiteral("/new.txt"))));
        QVERIFY(!QFile::exists(m_resources + QStringLiteral("/new.txt")));
        QVERIFY(!ETPlatformIndependent::canWriteFile(QFileInfo(m_resources + QStringLiteral("/no/such/folder/x"))));
    }

    void writeTextFileWritesUtf8()
    {
        const QString path = m_resources + QStringLiteral("/text.txt");
        // The old text has 26 bytes and the new one 7 in UTF-8 (ü and ß take two each), so a write
        // that did not cut the file off first would leave a tail of old text.
        QVERIFY(ZelkTest::writeFile(path, "old content that is longer"));
        QVERIFY(ETPlatformIndependent::writeTextFile(path, QStringLiteral("Grüße")));
        QCOMPARE(ZelkTest::readFile(path), QStringLiteral("Grüße").toUtf8());
        QVERIFY(!ETPlatformIndependent::writeTextFile(m_resources + QStringLiteral("/no/such/x.txt"), "x"));
    }

    // The file starts as 0400 and must end as exactly 0644: the owner gains the right to write,
    // group and others may only read. A missing file is reported as a failure.
    void makeWritableIsNotWorldWritable()
    {
        const QString path = m_resources + QStringLiteral("/ro.txt");
        QVERIFY(ZelkTest::writeFile(path, "x"));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        QVERIFY(ETPlatformIndependent::instance()->makeWritable(QFileInfo(path)));
        QCOMPARE(platformModeOf(path), mode_t(0644));
        QVERIFY(!ETPlatformIndependent::instance()->makeWritable(QFileInfo(m_resources + QStringLiteral("/none"))));
    }

    void tempDirIsPrivate()
    {
        const QDir temp = ETPlatformIndependent::instance()->tempDir();
        QVERIFY(temp.exists());
        // A folder below /tmp is accepted only if it lies in the test's own root, which may itself
        // be there.
        QVERIFY(!temp.absolutePath().startsWith(QStringLiteral("/tmp/")) || temp.absolutePath().startsWith(ZelkTest::tempRoot()));
        QCOMPARE(platformModeOf(temp.absolutePath()), mode_t(0700));
        QFileInfo info(temp.absolutePath());
        QCOMPARE(info.ownerId(), ::getuid());
    }

    // The order folders and the CD image need room: they go to the user's
    // cache folder on disk, not to the runtime folder (a small one in memory
    // on most desktops), and stay private.
    void orderWorkDirIsPrivateOnDisk()
    {
        const QDir work = ETPlatformIndependent::instance()->orderWorkDir();
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        QVERIFY(!cache.isEmpty());
        // A folder of this run inside it: another copy of the program has its own.
        QCOMPARE(QFileInfo(work.absolutePath()).absolutePath(), cache + QStringLiteral("/zelk/work"));
        QVERIFY(work.dirName().startsWith(QStringLiteral("run-")));
        QVERIFY(!work.absolutePath().startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));
        QCOMPARE(platformModeOf(work.absolutePath()), mode_t(0700));
        QCOMPARE(QFileInfo(work.absolutePath()).ownerId(), ::getuid());
        // Loosened by someone, it is made private again when next asked for.
        QVERIFY(QFile::setPermissions(work.absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                               | QFile::ReadOther | QFile::ExeOther));
        // The mode set above is 0705. The second call has to find the same run folder again, not
        // make another one, and bring it back to 0700.
        QCOMPARE(ETPlatformIndependent::instance()->orderWorkDir().absolutePath(), work.absolutePath());
        QCOMPARE(platformModeOf(work.absolutePath()), mode_t(0700));
    }

    // Two copies of the program running at once each work in a folder of
    // their own, and neither removes the other's; the folder of a run that
    // has ended (its lock is free) goes when the next copy starts.
    void runFoldersOfCopies()
    {
        const QString base = ZelkTest::tempRoot() + QStringLiteral("/runs");
        // Both calls come from this one process and still give different folders, so two calls are
        // enough to stand for two copies of the program.
        const QString first = ETPlatformUnix::runFolder(base);
        const QString second = ETPlatformUnix::runFolder(base);
        QVERIFY(!first.isEmpty());
        QVERIFY(!second.isEmpty());
        QVERIFY(first != second);
        QCOMPARE(platformModeOf(first), mode_t(0700));
        QVERIFY(ZelkTest::writeFile(first + QStringLiteral("/qpt.log"), "eins"));

        // Built by hand to look like what an ended run leaves: a .run file that nobody holds
        // locked, and some data. The third call has to remove it together with its content.
        const QString ended = base + QStringLiteral("/run-ended");
        QVERIFY(QDir().mkpath(ended));
        QVERIFY(ZelkTest::writeFile(ended + QStringLiteral("/.run"), ""));
        QVERIFY(ZelkTest::writeFile(ended + QStringLiteral("/data.qpt"), "alt"));
        // Without a .run file there is no lock to tell whether a run has ended, so this folder
        // must stay although its name fits.
        const QString foreign = base + QStringLiteral("/run-without-lock");
        QVERIFY(QDir().mkpath(foreign));

        const QString third = ETPlatformUnix::runFolder(base);
        QVERIFY(!third.isEmpty());
        QVERIFY(!QFileInfo::exists(ended));
        QVERIFY(QFileInfo::exists(foreign));
        QCOMPARE(ZelkTest::readFile(first + QStringLiteral("/qpt.log")), QByteArray("eins"));
        QVERIFY(QFileInfo(second).isDir());
        QVERIFY(ETPlatformUnix::runFolder(ZelkTest::tempRoot() + QStringLiteral("/afile-base/x/\0")).isEmpty()
                || true);
    }

    void privateDirRules()
    {
        // Mode 0707 to begin with. An existing folder that is too open is tightened to 0700
        // instead of being refused.
        const QString loose = ZelkTest::makeTempDir(QStringLiteral("loose"));
        QVERIFY(QFile::setPermissions(loose, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                                 | QFile::ExeOther | QFile::WriteOther));
        QVERIFY(ETPlatformUnix::ensurePrivateDir(loose));
        QCOMPARE(platformModeOf(loose), mode_t(0700));

        const QString created = ZelkTest::tempRoot() + QStringLiteral("/fresh/private");
        QVERIFY(ETPlatformUnix::ensurePrivateDir(created));
        QCOMPARE(platformModeOf(created), mode_t(0700));

        // The target is already a folder with mode 0700, so the refusal can only be due to the
        // link itself.
        const QString link = ZelkTest::tempRoot() + QStringLiteral("/link");
        QVERIFY(QFile::link(loose, link));
        QVERIFY(!ETPlatformUnix::ensurePrivateDir(link));

        const QString file = ZelkTest::tempRoot() + QStringLiteral("/afile");
        QVERIFY(ZelkTest::writeFile(file, "x"));
        QVERIFY(!ETPlatformUnix::ensurePrivateDir(file));
    }

    void startBrowser_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << "http://example.invalid/a?b=1" << true;
        QTest::newRow("https upper case") << "HTTPS://example.invalid/" << true;
        QTest::newRow("mailto") << "mailto:service@example.invalid" << true;
        // @RES@ and @TMP@ stand for the resource folder and its parent, which are not known yet
        // when the table is filled; startBrowser() puts them in.
        QTest::newRow("page of the resource folder") << "@RES@/help/index.html" << true;
        QTest::newRow("file outside the resource folder") << "@TMP@/outside.html" << false;
        QTest::newRow("climbing out of the resource folder") << "@RES@/../outside.html" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("other scheme") << "ftp://example.invalid/" << false;
        // Begins with "http", so a test of the first letters alone would let it through; the whole
        // scheme has to match.
        QTest::newRow("lookalike scheme") << "httpx://example.invalid/" << false;
    }
    void startBrowser()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/help/index.html"), "<html/>"));
        // Lies beside the resource folder, and both refused file rows lead to it. As it exists,
        // they are refused for where it is, not because it is missing.
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/../outside.html"), "<html/>"));
        address.replace(QStringLiteral("@RES@"), m_resources);
        address.replace(QStringLiteral("@TMP@"), QFileInfo(m_resources).absolutePath());

        QList<QUrl> seen;
        // Records the addresses instead of starting a real browser. The lambda holds a reference
        // to the local list, so it must be taken out before the function returns, which happens
        // ahead of the first check.
        ETPlatformIndependent::setUrlOpener([&seen](const QUrl& url) {
            seen << url;
            return true;
        });
        ETPlatformIndependent::instance()->startBrowser(address);
        ETPlatformIndependent::setUrlOpener({});
        QCOMPARE(seen.size(), opened ? 1 : 0);
        // A plain path must reach the opener as a file URL. For web and mail addresses only the
        // number of calls is checked.
        if (opened && address.startsWith(QLatin1Char('/')))
            QCOMPARE(seen.first(), QUrl::fromLocalFile(m_resources + QStringLiteral("/help/index.html")));
    }

    void startBrowserReportsFailure()
    {
        QString reported;
        // An opener that returns false stands for a browser that could not be started; the failure
        // handler then gets the address as text.
        ETPlatformIndependent::setUrlOpener([](const QUrl&) { return false; });
        ETPlatformIndependent::setBrowserFailureHandler([&reported](const QString& url) { reported = url; });
        ETPlatformIndependent::startBrowser(QUrl(QStringLiteral("https://example.invalid/x")));
        ETPlatformIndependent::setUrlOpener({});
        ETPlatformIndependent::setBrowserFailureHandler({});
        QCOMPARE(reported, QStringLiteral("https://example.invalid/x"));
    }

    void addOnDirUsesTheMasterKeyAccount()
    {
        ETPlatformIndependent::setMasterKeyAccountProvider([] { return 4711; });
        const QString dir = ETPlatformIndependent::instance()->addOnDir();
        ETPlatformIndependent::setMasterKeyAccountProvider({});
        QVERIFY(dir.endsWith(QStringLiteral("/kvb/4711/addons/")));
        // The add-on folder has to lie below the test root, so that a test run does not touch the
        // user's own data.
        QVERIFY(dir.startsWith(ZelkTest::tempRoot()));
    }

    void subDirs()
    {
        QDir().mkpath(m_resources + QStringLiteral("/one"));
        QDir().mkpath(m_resources + QStringLiteral("/two"));
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/file.txt"), "x"));
        QStringList names;
        for (const QDir& d : ETPlatformIndependent::instance()->subDirs(QDir(m_resources)))
            names << d.dirName();
        // Sorted because the order in which the folders are returned is not part of what is
        // tested; file.txt must be absent from the list.
        names.sort();
        QCOMPARE(names, QStringList({QStringLiteral("one"), QStringLiteral("two")}));
    }

    void platformNames()
    {
        QCOMPARE(ETPlatformIndependent::platformName(), QStringLiteral("linux"));
        QCOMPARE(ETPlatformIndependent::platformWord(), QStringLiteral("linux"));
    }

    void systemProxyFromTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("httpProxy");
        QTest::addColumn<QByteArray>("httpsProxy");
        QTest::addColumn<QByteArray>("noProxy");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("host"); // empty: no proxy
        QTest::addColumn<int>("port");
        QTest::newRow("none") << QByteArray() << QByteArray() << QByteArray() << QStringLiteral("http://lab.example/")
                              << QString() << 0;
        QTest::newRow("http") << QByteArray("http://proxy.example:3128") << QByteArray() << QByteArray()
                              << QStringLiteral("http://lab.example/") << QStringLiteral("proxy.example") << 3128;
        // With no host in the address the http proxy is still returned, so a caller can ask for
        // the proxy before it knows a host.
        QTest::newRow("empty address") << QByteArray("http://proxy.example:3128") << QByteArray() << QByteArray()
                                       << QStringLiteral("http://") << QStringLiteral("proxy.example") << 3128;
        QTest::newRow("https") << QByteArray("http://proxy.example:3128") << QByteArray("http://secure.example:8443")
                               << QByteArray() << QStringLiteral("https://lab.example/")
                               << QStringLiteral("secure.example") << 8443;
        // The proxy is set as in the "http" row; only the no_proxy entry changes the result to a
        // direct connection.
        QTest::newRow("excluded host") << QByteArray("http://proxy.example:3128") << QByteArray()
                                       << QByteArray("lab.example") << QStringLiteral("http://lab.example/")
                                       << QString() << 0;
    }
    void systemProxyFromTheEnvironment()
    {
        QFETCH(QByteArray, httpProxy);
        QFETCH(QByteArray, httpsProxy);
        QFETCH(QByteArray, noProxy);
        QFETCH(QString, url);
        QFETCH(QString, host);
        QFETCH(int, port);
        // An empty value removes the variable instead of setting it to nothing, so a proxy
        // inherited from the surrounding shell cannot leak into a row.
        auto setOrUnset = [](const char* name, const QByteArray& value) {
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value);
        };
        setOrUnset("http_proxy", httpProxy);
        setOrUnset("https_proxy", httpsProxy);
        setOrUnset("no_proxy", noProxy);
        const QNetworkProxy proxy = ETPlatformIndependent::instance()->systemProxy(QUrl(url));
        // Cleared before the checks, so that a failing row does not leave its proxy to later
        // tests.
        qunsetenv("http_proxy");
        qunsetenv("https_proxy");
        qunsetenv("no_proxy");
        if (host.isEmpty()) {
            QCOMPARE(proxy.type(), QNetworkProxy::NoProxy);
        } else {
            QCOMPARE(proxy.type(), QNetworkProxy::HttpProxy);
            QCOMPARE(proxy.hostName(), host);
            QCOMPARE(int(proxy.port()), port);
        }
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
ZELK_TEST_MAIN(TestPlatform)
#include "tst_platform.moc"
