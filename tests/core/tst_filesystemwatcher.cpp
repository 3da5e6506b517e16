#include "ZelkTest.h"

#include "ETFileSystemWatcher.h"
#include "ETFileSystemWatcherMac.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <atomic>
#include <thread>

#include <sched.h>
#include <sys/resource.h>
#include <sys/types.h>

namespace {

// Collects every announced path until the wanted ones have come.
bool waitForPaths(QSignalSpy& spy, const QStringList& wanted, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        QStringList seen;
        for (const QList<QVariant>& emission : std::as_const(spy))
            seen << emission.at(0).toStringList();
        bool all = true;
        for (const QString& path : wanted)
            all = all && seen.contains(path);
        if (all)
            return true;
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0)
            return false;
        spy.wait(int(left));
    }
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The ids of this process's polling threads, found by their name.
QSet<pid_t> fileSystemWatcherPollers()
{
    QSet<pid_t> ids;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.absoluteFilePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "File Watcher")
            ids.insert(pid_t(task.toInt()));
    }
    return ids;
}

// The one polling thread made since the set was taken; 0 when none or more.
pid_t fileSystemWatcherNewPoller(const QSet<pid_t>& before)
{
    const QSet<pid_t> made = fileSystemWatcherPollers() - before;
    return made.size() == 1 ? *made.begin() : 0;
}

// The first processor this process may run on, as a set of one.
cpu_set_t fileSystemWatcherOneProcessor()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    (void)sched_getaffinity(0, sizeof allowed, &allowed);
    int processor = 0;
    while (processor < CPU_SETSIZE - 1 && !CPU_ISSET(processor, &allowed))
        ++processor;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    return one;
}

// A thread of the normal class that keeps the processor of the set busy
// until it is told to stop (at most 20 seconds).
class FileSystemWatcherSpinner
{
public:
    explicit FileSystemWatcherSpinner(const cpu_set_t& one)
        : m_thread([this, one] {
            (void)sched_setaffinity(0, sizeof one, &one);
            QElapsedTimer limit;
            limit.start();
            while (m_busy.load() && limit.elapsed() < 20000) {
            }
        })
    {
        QThread::msleep(300);   // the spinner holds the processor
    }
    ~FileSystemWatcherSpinner()
    {
        m_busy.store(false);
        m_thread.join();
    }

private:
    std::atomic<bool> m_busy{true};
    std::thread m_thread;
};

} // namespace

class TestFileSystemWatcher : public QObject
{
    Q_OBJECT
private slots:
    // The tests below time the polling: a poller at the low priority
    // promises little time on a busy machine. The tests of the priority
    // switch it on again.
    void initTestCase() { ETFileSystemWatcherMac::setLowPriority(false); }
    void cleanup() { ETFileSystemWatcherMac::setLowPriority(false); }

    void burstOfNewFilesIsAnnouncedOnce()
    {
        const QString dir = ZelkTest::makeTempDir();
        ETFileSystemWatcher watcher;
        watcher.addDirectory(dir, 0);
        QSignalSpy spy(&watcher, &ETFileSystemWatcher::filesChanged);
        QStringList written;
        for (const char* name : {"a.xml", "b.xml", "c.xml"}) {
            written << dir + "/" + name;
            QVERIFY(ZelkTest::writeFile(written.last(), "x"));
        }
        QElapsedTimer sinceLast;
        sinceLast.start();
        QVERIFY(spy.wait(8000));
        QVERIFY2(sinceLast.elapsed() >= 1900, qPrintable(QString::number(sinceLast.elapsed())));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(sorted(spy.at(0).at(0).toStringList()), written);
        QVERIFY(!spy.wait(2500));   // nothing more
    }

    void pathReportedTwiceIsAnnouncedOnce()
    {
        const QString dir = ZelkTest::makeTempDir();
        const QString f = dir + "/f.xml";
        const QString g = dir + "/g.xml";
        QVERIFY(ZelkTest::writeFile(f, "f"));
        ETFileSystemWatcher watcher;
        QSignalSpy spy(&watcher, &ETFileSystemWatcher::filesChanged);
        watcher.addPath(f, 0);     // new: reported
        watcher.addPath(f, 0);     // already watched: nothing
        watcher.reportChangedFiles({g});
        watcher.reportChangedFiles({g, f});
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toStringList(), QStringList({f, g}));
        QVERIFY(watcher.isWatchedPath(f));

        watcher.addPath(f, 0);
        QVERIFY(!spy.wait(2500));
    }

    void polledFileChange_data()
    {
        QTest::addColumn<bool>("changeSize");
        QTest::addColumn<int>("secondsLater");
        QTest::newRow("only the seconds of the time") << false << 5;
        QTest::newRow("only the size") << true << 0;
    }
    void polledFileChange()
    {
        QFETCH(bool, changeSize);
        QFETCH(int, secondsLater);
        const QString f = ZelkTest::makeTempDir() + "/watched.xml";
        const QDateTime stamp = QDateTime::currentDateTime().addSecs(-60);
        QVERIFY(ZelkTest::writeFile(f, "1234"));
        QVERIFY(ZelkTest::setModificationTime(f, stamp));
        ETFileSystemWatcher watcher;
        QSignalSpy spy(&watcher, &ETFileSystemWatcher::filesChanged);
        watcher.addPath(f, ETFileSystemWatcher::WatchFiles);
        QVERIFY(spy.wait(5000));   // the new path itself
        spy.clear();

        if (changeSize)
            QVERIFY(ZelkTest::writeFile(f, "12345"));
        QVERIFY(ZelkTest::setModificationTime(f, stamp.addSecs(secondsLater)));
        // The poll may see the change between the two steps above, before
        // a wait for the next announcement would begin.
        QTRY_VERIFY_WITH_TIMEOUT(!spy.isEmpty(), 8000);
        QCOMPARE(spy.at(0).at(0).toStringList(), QStringList({f}));
    }

    void nothingIsAnnouncedDuringConstruction()
    {
        const QString dir = ZelkTest::makeTempDir();
        QVERIFY(ZelkTest::writeFile(dir + "/a.xml", "a"));
        QVERIFY(ZelkTest::writeFile(dir + "/sub/b.xml", "b"));
        ETFileSystemWatcher watcher(dir);
        QSignalSpy spy(&watcher, &ETFileSystemWatcher::filesChanged);
        QVERIFY(watcher.isWatchedDirectory(dir + "/sub"));
        QVERIFY(watcher.isWatchedPath(dir + "/sub/b.xml"));
        QVERIFY(!spy.wait(2500));

        QVERIFY(ZelkTest::writeFile(dir + "/sub/c.xml", "c"));
        QVERIFY(spy.wait(8000));
        QCOMPARE(spy.at(0).at(0).toStringList(), QStringList({dir + "/sub/c.xml"}));
    }

    void newSubFolderIsPickedUp()
    {
        const QString dir = ZelkTest::makeTempDir();
        ETFileSystemWatcher watcher;
        watcher.addDirectory(dir, ETFileSystemWatcher::Recursive);
        QSignalSpy spy(&watcher, &ETFileSystemWatcher::filesChanged);
        QVERIFY(QDir(dir).mkdir("new"));
        QVERIFY(ZelkTest::writeFile(dir + "/new/inside.xml", "x"));
        QVERIFY(waitForPaths(spy, {dir + "/new/inside.xml"}, 10000));
        QVERIFY(watcher.isWatchedDirectory(dir + "/new"));
    }

    void folderWithoutRecursionIgnoresSubFolders()
    {
        const QString dir = ZelkTest::makeTempDir();
        QVERIFY(ZelkTest::writeFile(dir + "/sub/b.xml", "b"));
        ETFileSystemWatcher watcher;
        watcher.addDirectory(dir, ETFileSystemWatcher::WatchFiles);
        QVERIFY(!watcher.isWatchedDirectory(dir + "/sub"));
        QVERIFY(!watcher.isWatchedPath(dir + "/sub/b.xml"));
    }

    void reportFromAnotherThread()
    {
        ETFileSystemWatcher watcher;
        QSignalSpy spy(&watcher, &ETFileSystemWatcher::filesChanged);
        std::thread other([&watcher] { watcher.reportChangedFiles({QStringLiteral("/x/installed.xml")}); });
        other.join();
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.at(0).at(0).toStringList(), QStringList({"/x/installed.xml"}));
    }

    void deletingStopsThePollerAtOnce()
    {
        const QString dir = ZelkTest::makeTempDir();
        QVERIFY(ZelkTest::writeFile(dir + "/a.xml", "a"));
        auto* watcher = new ETFileSystemWatcher(dir);
        QElapsedTimer timer;
        timer.start();
        delete watcher;
        // Well below the poller's pause of a second, which a deletion that
        // did not wake it would wait out; with room for a loaded machine.
        QVERIFY2(timer.elapsed() < 800, qPrintable(QString::number(timer.elapsed())));
    }

    void thePollerRunsAtALowPriority()
    {
        ETFileSystemWatcherMac::setLowPriority(true);
        const QSet<pid_t> before = fileSystemWatcherPollers();
        ETFileSystemWatcherMac poller;
        pid_t id = 0;
        QTRY_VERIFY_WITH_TIMEOUT((id = fileSystemWatcherNewPoller(before)) != 0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(getpriority(PRIO_PROCESS, id_t(id)), ETFileSystemWatcherMac::PollerNiceValue, 10000);
        QCOMPARE(sched_getscheduler(id), SCHED_OTHER);
    }

    // The poller given only a small share of the one processor it may use
    // by a busy thread of the normal class: stopping it waits only its short
    // bound, not until the busy thread lets it run, and the thread still
    // ends soon after.
    void stoppingAStarvedPollerWaitsOnlyBriefly()
    {
        const cpu_set_t one = fileSystemWatcherOneProcessor();

        ETFileSystemWatcherMac::setLowPriority(true);
        const QSet<pid_t> before = fileSystemWatcherPollers();
        auto* poller = new ETFileSystemWatcherMac;
        pid_t id = 0;
        QTRY_VERIFY_WITH_TIMEOUT((id = fileSystemWatcherNewPoller(before)) != 0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(getpriority(PRIO_PROCESS, id_t(id)), ETFileSystemWatcherMac::PollerNiceValue, 10000);
        QCOMPARE(sched_setaffinity(id, sizeof one, &one), 0);

        qint64 stopped = 0;
        qint64 ended = 0;
        {
            const FileSystemWatcherSpinner spinner(one);
            QElapsedTimer timer;
            timer.start();
            delete poller;
            stopped = timer.elapsed();
            // The thread itself ends soon after, beside the busy thread: the
            // program's process does not end before every thread of it has.
            const QString task = QStringLiteral("/proc/self/task/%1").arg(id);
            while (QFileInfo::exists(task) && timer.elapsed() < 20000)
                QThread::msleep(5);
            ended = timer.elapsed();
        }
        // The bound is a tenth of a second; the rest is room for a loaded
        // machine. Waiting for the starved thread takes seconds.
        QVERIFY2(stopped < 1500, qPrintable(QString::number(stopped)));
        // Well under a second here, with room for a machine whose every
        // processor is busy; a poller of the idle class takes seconds.
        QVERIFY2(ended < 2000, qPrintable(QString::number(ended)));
    }

    void programWatcherStartsWithItsFolder()
    {
        const QString dir = ZelkTest::makeTempDir();
        QVERIFY(ZelkTest::writeFile(dir + "/tc/t.xml", "t"));
        ETFileSystemWatcher::setStartFolderProvider([dir] { return dir; });
        ETFileSystemWatcher* watcher = ETFileSystemWatcher::instance();
        QCOMPARE(ETFileSystemWatcher::instance(), watcher);
        QVERIFY(watcher->isWatchedDirectory(dir + "/tc"));
        QVERIFY(watcher->isWatchedPath(dir + "/tc/t.xml"));
    }
};

ZELK_TEST_MAIN(TestFileSystemWatcher)
#include "tst_filesystemwatcher.moc"
