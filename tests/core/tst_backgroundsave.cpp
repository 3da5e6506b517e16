/*
 * Tests the saver that copies the open document to a restore file at timer ticks. A tick asks the
 * settings and document providers, takes a snapshot on the calling thread and queues a job; a
 * worker writes the snapshot, and the saver then records the file name and drops the job back on
 * the first thread. Most tests call onTimer() directly instead of waiting for the interval. The
 * manager's thread count steers them: with 0 a job stays queued and can be inspected, with 1 it is
 * written.
 */
#include "ZelkTest.h"

#include "ETBackgroundJobManager.h"
#include "ETBackgroundJobSaveInBackground.h"
#include "ETPlatformIndependent.h"
#include "ETProjectFileLock.h"
#include "ETRestoreCopySource.h"
#include "ETRestoreSnapshot.h"
#include "ETSaveInBackground.h"

#include <QFileInfo>
#include <QSaveFile>

#include <atomic>
#include <memory>

namespace {

// Holds its own copy of the content and of the failure flag, so the worker never reads the
// document's changing fields. Only the thread mark goes back, through a pointer into the document,
// which must therefore outlive the snapshot.
class FakeSnapshot : public ETRestoreSnapshot
{
public:
    FakeSnapshot(const QByteArray& content, bool fail, std::atomic<QThread*>* writtenOn)
        : m_content(content)
        , m_fail(fail)
        , m_writtenOn(writtenOn)
    {
    }
    bool writeRestoreCopy(const QFileInfo& file) override
    {
        // Noted before the failure check, so that a failing write leaves its mark too.
        m_writtenOn->store(QThread::currentThread());
        if (m_fail)
            return false;
        // QSaveFile writes to a temporary file and replaces the target only in commit(), so a
        // failed or short write leaves an earlier copy as it was.
        QSaveFile out(file.absoluteFilePath());
        return out.open(QIODevice::WriteOnly) && out.write(m_content) == m_content.size() && out.commit();
    }

private:
    const QByteArray m_content;
    const bool m_fail;
    std::atomic<QThread*>* m_writtenOn;
};

// A document as the background save sees it: it can only hand out copies.
class FakeDocument : public ETRestoreCopySource
{
public:
    QString projectFileSuffix() const override { return QStringLiteral("qpt"); }
    // Counts the call and notes its thread in plain fields, which is enough as long as snapshots
    // are taken on the test's thread; the tests check that. writtenOn is atomic because the worker
    // sets it.
    std::unique_ptr<ETRestoreSnapshot> createRestoreSnapshot() override
    {
        ++snapshots;
        snapshotThread = QThread::currentThread();
        return std::make_unique<FakeSnapshot>(content, fail, &writtenOn);
    }

    QByteArray content = "<project/>";
    // Copied into each snapshot when it is made, so a change takes effect from the next tick on.
    bool fail = false;
    int snapshots = 0;
    QThread* snapshotThread = nullptr;
    std::atomic<QThread*> writtenOn{nullptr};
};

} // namespace

// The tests declare each saver after the variables its lambdas refer to, so the saver is destroyed
// first and never calls into dead locals.
class TestBackgroundSave : public QObject
{
    Q_OBJECT

private:
    // With 0 threads nothing takes jobs from the queues, so a queued save stays there to be
    // counted.
    static void freshManager(int threads)
    {
        ETBackgroundJobManager::instance(false);
        ETBackgroundJobManager::setThreadCount(threads);
        ETBackgroundJobManager::instance(true);
    }
    static qsizetype queuedSaves()
    {
        // Background saves have priority 1, which one of the tests below checks, so this queue is
        // the one to count.
        return ETBackgroundJobManager::instance(true)->queuedJobs(1).size();
    }
    // The saver, switched on to keep its copies in the folder, copies the
    // document at two ticks, each copy written before the next tick; the
    // copies it records go to recorded. False when a copy was not done in
    // time.
    static bool saveTwice(ETSaveInBackground& saver, const QString& folder, FakeDocument& document,
                          QStringList& recorded)
    {
        // The folder is captured by value because the saver keeps the provider after this function
        // returns; the document and the list belong to the caller and are captured by reference.
        saver.setSettingsProvider([folder] {
            ETSaveInBackground::Settings s;
            s.enabled = true;
            s.folder = folder;
            return s;
        });
        saver.setDocumentProvider([&document]() -> ETRestoreCopySource* { return &document; });
        saver.setRestoreCopyRecorder([&recorded](const QString& file) { recorded << file; });
        // The second tick shows whether the saver stays with the name it chose at the first,
        // although its own lock is in place by then.
        for (int tick = 0; tick < 2; ++tick) {
            saver.onTimer();
            // Waiting runs the event loop, which the saver needs to notice the end of the job. A
            // tick while a job is outstanding would queue nothing.
            if (!QTest::qWaitFor([&saver] { return saver.outstandingJob() == nullptr; }, 5000))
                return false;
        }
        return true;
    }

private slots:
    void cleanup()
    {
        ETBackgroundJobManager::instance(false);
        ETBackgroundJobManager::setThreadCount(-1);
    }

    void startIfEnabled_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("minutes");
        QTest::newRow("off") << false << 5;
        QTest::newRow("on, 5 minutes") << true << 5;
        QTest::newRow("on, default 15 minutes") << true << 15;
    }
    void startIfEnabled()
    {
        QFETCH(bool, enabled);
        QFETCH(int, minutes);
        ETSaveInBackground saver;
        QVERIFY(!saver.isTimerActive());
        // Captures by reference, so the change of minutes further down is what the next call would
        // see.
        saver.setSettingsProvider([&] { ETSaveInBackground::Settings s; s.enabled = enabled; s.intervalMinutes = minutes; return s; });
        saver.startIfEnabled();
        QCOMPARE(saver.isTimerActive(), enabled);
        if (!enabled)
            return;
        QCOMPARE(saver.timerInterval(), minutes * 60000);
        // A running timer is left alone.
        minutes += 1;
        // With 5 minutes the timer runs at 300000 ms; the provider now says 6, and the interval
        // must still be 300000.
        saver.startIfEnabled();
        QCOMPARE(saver.timerInterval(), (minutes - 1) * 60000);
    }

    // Each tick starts the next interval: the copy follows the work also
    // while the editor stays on one spread.
    void tickStartsTheNextInterval_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("document");
        QTest::newRow("on, with a document") << true << true;
        QTest::newRow("on, no document") << true << false;
        QTest::newRow("off") << false << true;
    }
    void tickStartsTheNextInterval()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, document);
        freshManager(1);
        FakeDocument open;
        ETSaveInBackground saver;
        // Makes a minute last 40 ms, so the interval of 2 minutes becomes 80 ms and real ticks fit
        // into a test.
        saver.setMinuteLength(40);
        saver.setSettingsProvider([&] {
            ETSaveInBackground::Settings s;
            s.enabled = enabled;
            s.intervalMinutes = 2;
            s.folder = ZelkTest::tempRoot() + "/ticks";
            return s;
        });
        saver.setDocumentProvider([&]() -> ETRestoreCopySource* { return document ? &open : nullptr; });
        // startIfEnabled() is never called here, so an active timer afterwards was started by the
        // tick itself.
        saver.onTimer();
        QCOMPARE(saver.isTimerActive(), enabled);
        if (enabled) {
            QCOMPARE(saver.timerInterval(), 80);
            // The first snapshot comes from the direct call; the second and third can only come
            // from the timer.
            if (document)
                QTRY_VERIFY(open.snapshots >= 3);
        }
        // No further tick: the last job is waited for and freed.
        saver.quitHook();
        QTRY_COMPARE(saver.outstandingJob(), nullptr);
    }

    // The options change the running timer at once: another interval, or
    // none when saving in background was switched off.
    void settingsChangeTheRunningTimer()
    {
        bool enabled = true;
        int minutes = 15;
        ETSaveInBackground saver;
        saver.setSettingsProvider([&] {
            ETSaveInBackground::Settings s;
            s.enabled = enabled;
            s.intervalMinutes = minutes;
            return s;
        });
        saver.startIfEnabled();
        QCOMPARE(saver.timerInterval(), 15 * 60000);
        minutes = 2;
        // Unlike startIfEnabled(), this applies new settings to a running timer: 900000 ms become
        // 120000 ms.
        saver.settingsChanged();
        QVERIFY(saver.isTimerActive());
        QCOMPARE(saver.timerInterval(), 2 * 60000);
        enabled = false;
        saver.settingsChanged();
        QVERIFY(!saver.isTimerActive());
    }

    // This run's restore copy is locked while the program runs; a copy that
    // another running program holds, or whose lock a killed program left
    // behind, is kept: this run writes the next name.
    void restoreCopyOfAnotherProgramIsKept_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("written");
        QTest::newRow("none") << QString() << QStringLiteral("restore.qpt");
        QTest::newRow("held by a running program") << QStringLiteral("running") << QStringLiteral("restore-2.qpt");
        QTest::newRow("left by a killed program") << QStringLiteral("killed") << QStringLiteral("restore-2.qpt");
    }
    // In the first row nobody holds restore.qpt, so the earlier copy is overwritten. In the other
    // two a lock file stands beside it, so the saver has to move on to restore-2.qpt and leave the
    // earlier content untouched.
    void restoreCopyOfAnotherProgramIsKept()
    {
        QFETCH(QString, other);
        QFETCH(QString, written);
        freshManager(1);
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("restore"));
        const QFileInfo first(folder + QStringLiteral("/restore.qpt"));
        QVERIFY(ZelkTest::writeFile(first.absoluteFilePath(), "<earlier/>"));
        std::unique_ptr<ETProjectFileLock> running;
        if (other == QLatin1String("running")) {
            // A separate lock object in this process plays the other program; it stays in scope,
            // and so keeps the lock, until the test ends.
            running = std::make_unique<ETProjectFileLock>(first);
            QCOMPARE(running->tryLock(), ETProjectFileLock::Result::Locked);
        } else if (other == QLatin1String("killed")) {
            // A lock file written by hand, with no lock object behind it, plays the killed
            // program.
            QVERIFY(ZelkTest::writeFile(ETProjectFileLock::lockFileName(first), "2147483646\nzelk\nanderer\n"));
        }
        FakeDocument document;
        QStringList recorded;
        ETSaveInBackground saver;
        QVERIFY(saveTwice(saver, folder, document, recorded));
        const QString file = folder + QLatin1Char('/') + written;
        // The same name twice: the saver must not take its own lock for a foreign one and move on
        // to another name at the second tick.
        QCOMPARE(recorded, QStringList({file, file}));
        QCOMPARE(ZelkTest::readFile(file), document.content);
        if (!other.isEmpty())
            QCOMPARE(ZelkTest::readFile(first.absoluteFilePath()), QByteArray("<earlier/>"));
        // Locked while the program runs, given back when it quits.
        const QString lock = ETProjectFileLock::lockFileName(QFileInfo(file));
        QVERIFY(QFileInfo::exists(lock));
        // The lock file exists, but it belongs to this run and so does not count as held
        // elsewhere.
        QVERIFY(!ETProjectFileLock::isHeldElsewhere(QFileInfo(file)));
        saver.quitHook();
        QVERIFY(!QFileInfo::exists(lock));
        QVERIFY(!saver.isTimerActive());
    }

    // Every name of the folder holds a copy another program keeps: no copy
    // is written rather than one over theirs.
    void noCopyWhileEveryNameIsKept()
    {
        freshManager(1);
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("restore"));
        // The first name has no number, so the loop covers restore.qpt and restore-2.qpt up to
        // restore-99.qpt.
        for (int number = 1; number <= 99; ++number) {
            const QString base = number == 1 ? QStringLiteral("restore") : QStringLiteral("restore-%1").arg(number);
            const QFileInfo copy(folder + QLatin1Char('/') + base + QStringLiteral(".qpt"));
            QVERIFY(ZelkTest::writeFile(copy.absoluteFilePath(), "<earlier/>"));
            QVERIFY(ZelkTest::writeFile(ETProjectFileLock::lockFileName(copy), "2147483646\nzelk\nanderer\n"));
        }
        FakeDocument document;
        QStringList recorded;
        ETSaveInBackground saver;
        // True here means only that no job was left outstanding in time, not that a copy was
        // written; the empty list shows that none was.
        QVERIFY(saveTwice(saver, folder, document, recorded));
        QVERIFY(recorded.isEmpty());
        QCOMPARE(ZelkTest::readFile(folder + QStringLiteral("/restore.qpt")), QByteArray("<earlier/>"));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/restore.qpt~")));
        saver.quitHook();
    }

    // Without a settings provider the timer stays off, but the restore folder is still defined,
    // below the home directory.
    void defaultsAreOff()
    {
        ETSaveInBackground saver;
        saver.startIfEnabled();
        QVERIFY(!saver.isTimerActive());
        QCOMPARE(saver.restoreFolder(), ETPlatformIndependent::instance()->homeDir() + "/restore");
    }

    void timeoutWithoutDocumentDoesNothing()
    {
        // Without workers, a job queued by mistake would stay in the queue and be counted.
        freshManager(0);
        ETSaveInBackground saver;
        saver.onTimer();
        QCOMPARE(queuedSaves(), 0);
        QCOMPARE(saver.outstandingJob(), nullptr);
    }

    void timeoutWhileJobOutstandingQueuesNothing()
    {
        freshManager(0);   // nothing runs: the first job stays outstanding
        FakeDocument document;
        ETSaveInBackground saver;
        saver.setDocumentProvider([&]() -> ETRestoreCopySource* { return &document; });
        saver.onTimer();
        ETBackgroundJobSaveInBackground* job = saver.outstandingJob();
        QVERIFY(job);
        QCOMPARE(job->priority(), 1);
        QCOMPARE(queuedSaves(), 1);
        saver.onTimer();
        QCOMPARE(queuedSaves(), 1);
        // The second tick has to stop before it reaches the document, so not even a snapshot is
        // taken.
        QCOMPARE(document.snapshots, 1);
        QCOMPARE(saver.outstandingJob(), job);

        // Let it finish here, so that the saver frees it.
        job->execute();
        QTRY_COMPARE(saver.outstandingJob(), nullptr);
    }

    void saveWritesRestoreCopyOnWorker_data()
    {
        QTest::addColumn<bool>("explicitFolder");
        QTest::newRow("preference folder") << true;
        QTest::newRow("default folder in home") << false;
    }
    // The snapshot is taken and the file name recorded on the test's thread, while the writing
    // happens on a worker.
    void saveWritesRestoreCopyOnWorker()
    {
        QFETCH(bool, explicitFolder);
        freshManager(1);
        // The last folder of the path is new in the first row, so the save has to create it.
        const QString folder = explicitFolder ? ZelkTest::makeTempDir() + "/restore-here"
                                              : ETPlatformIndependent::instance()->homeDir() + "/restore";
        FakeDocument document;
        QStringList recorded;
        QThread* recordedOn = nullptr;
        ETSaveInBackground saver;
        saver.setSettingsProvider([&] {
            ETSaveInBackground::Settings s;
            s.enabled = true;
            s.folder = explicitFolder ? folder : QString();
            return s;
        });
        saver.setDocumentProvider([&]() -> ETRestoreCopySource* { return &document; });
        saver.setRestoreCopyRecorder([&](const QString& file) { recorded << file; recordedOn = QThread::currentThread(); });

        // Two rounds with different contents: the second copy must replace the first under the
        // same name.
        for (const QByteArray& content : {QByteArray("<first/>"), QByteArray("<second/>")}) {
            document.content = content;
            saver.onTimer();
            QTRY_COMPARE(saver.outstandingJob(), nullptr);
            QCOMPARE(ZelkTest::readFile(folder + "/restore.qpt"), content);
        }
        QCOMPARE(recorded, QStringList({folder + "/restore.qpt", folder + "/restore.qpt"}));
        QCOMPARE(recordedOn, QThread::currentThread());
        QCOMPARE(document.snapshotThread, QThread::currentThread());
        // Checked first, since a null mark would also differ from the current thread and let the
        // next check pass without any write.
        QVERIFY(document.writtenOn.load() != nullptr);
        QVERIFY(document.writtenOn.load() != QThread::currentThread());
    }

    void failedSaveIsNotRecorded_data()
    {
        QTest::addColumn<bool>("writeFails");
        QTest::addColumn<bool>("missingParent");
        QTest::newRow("write fails") << true << false;
        QTest::newRow("parent folder missing") << false << true;
    }
    void failedSaveIsNotRecorded()
    {
        QFETCH(bool, writeFails);
        QFETCH(bool, missingParent);
        freshManager(1);
        const QString base = ZelkTest::makeTempDir();
        // In the second row two levels are missing. The save may create the last one but not its
        // parent, so the write cannot succeed.
        const QString folder = missingParent ? base + "/missing/restore" : base + "/restore";
        FakeDocument document;
        document.fail = writeFails;
        QStringList recorded;
        ETSaveInBackground saver;
        // Leaves enabled at its default; a direct tick still queues a job, as the check after it
        // shows.
        saver.setSettingsProvider([&] { ETSaveInBackground::Settings s; s.folder = folder; return s; });
        saver.setDocumentProvider([&]() -> ETRestoreCopySource* { return &document; });
        saver.setRestoreCopyRecorder([&](const QString& file) { recorded << file; });
        saver.onTimer();
        // Can be checked right away, even if the worker is already done: the saver drops the job
        // only when events are processed.
        QVERIFY(saver.outstandingJob());
        QTRY_COMPARE(saver.outstandingJob(), nullptr);
        QVERIFY(recorded.isEmpty());
        QVERIFY(!QFileInfo::exists(folder + "/restore.qpt"));
        QCOMPARE(QFileInfo::exists(base + "/missing"), false);
        // The next tick tries again.
        document.fail = false;
        saver.onTimer();
        QTRY_COMPARE(saver.outstandingJob(), nullptr);
        // Once the snapshot no longer fails, the retry records one copy. In the other row the
        // parent folder is still missing, so nothing is recorded.
        QCOMPARE(recorded.size(), missingParent ? 0 : 1);
    }
};

ZELK_TEST_MAIN(TestBackgroundSave)
#include "tst_backgroundsave.moc"
