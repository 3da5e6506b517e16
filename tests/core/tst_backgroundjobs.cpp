/*
 * Drives the background-job manager, its worker threads, single jobs and the runner that waits for
 * a group of jobs. The manager is shared by the whole process, so tests that use workers rebuild
 * it with the thread count they need, and the cleanup tears it down before the jobs are freed. To
 * make the order of work visible, several tests block the only worker on a gate, fill the queues,
 * and then open the gate. Results come back through atomics, job states and a locked recorder;
 * many checks poll, because a worker finishes at its own pace.
 */
#include "ZelkTest.h"

#include "ETBackgroundJobDelete.h"
#include "ETBackgroundJobDeleteData.h"
#include "ETBackgroundJobManager.h"
#include "ETBackgroundJobRunner.h"
#include "ETPlatformIndependent.h"
#include "ETProgressDisplay.h"
#include "backgroundjobs_support.h"

#include <QElapsedTimer>

#include <memory>
#include <thread>
#include <vector>

namespace {

// Progress display whose cancel answer the test decides. Its fields are plain, not atomic, so
// calls have to arrive on the thread that reads them.
class ScriptedProgress : public ETProgressDisplay
{
public:
    void setProgress(int value) override { progress = value; ++setCalls; }
    void increaseProgress(int steps) override { progress += steps; }
    bool wasCanceled() override { return canceled; }

    // Starts at -1, so that a later 0 proves that setProgress(0) was called.
    int progress = -1;
    int setCalls = 0;
    bool canceled = false;
};

// Payload that counts its own destruction in a counter outside itself, which stays readable after
// the object is gone. The counter must outlive the payload, and it is atomic because a worker may
// do the deleting.
class FlaggedData : public ETBackgroundJobDeleteData
{
public:
    explicit FlaggedData(std::atomic<int>* deleted) : m_deleted(deleted) {}
    ~FlaggedData() override { ++*m_deleted; }

private:
    std::atomic<int>* m_deleted;
};

} // namespace

// Owns the gates and jobs of the running test. Jobs point to gates and the manager's queues point
// to jobs, all with raw pointers, so teardown has to go manager, jobs, gates.
class TestBackgroundJobs : public QObject
{
    Q_OBJECT

private:
    // Gates opened before every manager goes, so that a failed test cannot
    // leave a worker blocked.
    std::vector<std::unique_ptr<Gate>> m_gates;
    std::vector<std::unique_ptr<RecordingJob>> m_jobs;

    // The gate is held by pointer, so its address stays valid when the vector grows; a Gate holds
    // a mutex and could not be moved anyway.
    Gate* gate()
    {
        m_gates.push_back(std::make_unique<Gate>());
        return m_gates.back().get();
    }
    // Creates the job without queuing it. Callers set started, gate, pings and sleepMs before they
    // enqueue it, because run() reads these plain fields on the worker. The job lives until
    // cleanup(), past the end of the test function.
    RecordingJob* job(int priority, const QString& name, Recorder* recorder = nullptr)
    {
        m_jobs.push_back(std::make_unique<RecordingJob>(priority, name, recorder));
        return m_jobs.back().get();
    }
    // The system threads of this process that carry the workers' name.
    static int workerThreadCount()
    {
        // On Linux each thread of the process has a directory here, and its comm file holds the
        // thread's name followed by a newline, hence the prefix comparison below.
        const QDir tasks(QStringLiteral("/proc/self/task"));
        int count = 0;
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
            // A thread can end between the listing and this open; it is then simply not counted.
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("Background Job"))
                ++count;
        }
        return count;
    }
    // Removes the old manager first, so that the new count applies to the one created afterwards.
    // A count of -1 selects the default.
    static ETBackgroundJobManager* freshManager(int threads)
    {
        ETBackgroundJobManager::instance(false);
        ETBackgroundJobManager::setThreadCount(threads);
        return ETBackgroundJobManager::instance(true);
    }
    // One worker, busy with a job that waits for the returned gate.
    Gate* occupySingleWorker(Recorder* recorder = nullptr)
    {
        freshManager(1);
        RecordingJob* blocker = job(3, QStringLiteral("blocker"), recorder);
        // Both gates are set before enqueue(), since the idle worker may start the job at once.
        blocker->started = gate();
        blocker->gate = gate();
        blocker->enqueue();
        // Once the blocker has started it has left the queue, so jobs queued from here on compete
        // only with each other. A failure ends the process because QVERIFY expands to a plain
        // return, which does not fit a function that returns a pointer.
        if (!blocker->started->wait())
            qFatal("the worker did not start");
        return blocker->gate;
    }

private slots:
    // Qt Test calls this after each test function, also after a failed one. The gates are opened
    // first because removing the manager waits for busy workers, and a closed gate would hold one
    // for up to 20 seconds. The jobs go only when no worker can touch them any more, and the gates
    // they point to go last.
    void cleanup()
    {
        for (auto& g : m_gates)
            g->open();
        ETBackgroundJobManager::instance(false);
        ETBackgroundJobManager::setThreadCount(-1);
        m_jobs.clear();
        m_gates.clear();
    }

    void managerStartsTwiceTheProcessorCount()
    {
        // Must exist before the manager, which logs the message while it is being created. With 8
        // processors the expected text ends in "16 threads".
        ZelkTest::MessageRecorder messages;
        ETBackgroundJobManager* manager = freshManager(-1);
        const int expected = 2 * ETPlatformIndependent::processorCount();
        QCOMPARE(manager->threadCount(), expected);
        QVERIFY(messages.contains(QStringLiteral("ETBackgroundJobManager::createThreads() %1 threads").arg(expected)));
        QCOMPARE(manager->foregroundMode(), false);
    }

    void executeRunsOnce_data()
    {
        QTest::addColumn<bool>("viaWorker");
        QTest::newRow("two plain threads") << false;
        QTest::newRow("a worker and the GUI thread") << true;
    }
    // However many threads call execute(), run() is entered once and jobDone is emitted once. One
    // row lets two plain threads race, the other calls execute() while a worker is inside run().
    void executeRunsOnce()
    {
        QFETCH(bool, viaWorker);
        RecordingJob* j = job(2, QStringLiteral("j"));
        if (viaWorker) {
            freshManager(1);
            j->started = gate();
            j->gate = gate();
            j->enqueue();
            QVERIFY(j->started->wait());
            j->execute();   // already running on the worker: returns at once
            // The worker is still held at the gate, so a zero here shows that the second execute()
            // neither ran the job nor reported it done.
            QCOMPARE(j->doneCount.load(), 0);
            j->gate->open();
        } else {
            // Keeps the winner inside run() long enough for the other thread to arrive while the
            // job is running.
            j->sleepMs = 30;
            Gate go;
            std::thread a([&] { go.wait(); j->execute(); });
            std::thread b([&] { go.wait(); j->execute(); });
            go.open();
            a.join();
            b.join();
        }
        QTRY_COMPARE(j->doneCount.load(), 1);
        // doneCount rises while jobDone is still being emitted, so the worker may not have left
        // the job yet; the end of execution is therefore polled separately.
        QTRY_VERIFY(j->executionEnded());
        QCOMPARE(j->runCount.load(), 1);
        QCOMPARE(j->state(), int(ETBackgroundJob::Done));
        j->execute();   // done is final
        QCOMPARE(j->runCount.load(), 1);
        QCOMPARE(j->doneCount.load(), 1);
    }

    void cancelledJobNeverRuns()
    {
        Recorder recorder;
        Gate* blocker = occupySingleWorker(&recorder);
        RecordingJob* cancelled = job(3, QStringLiteral("cancelled"), &recorder);
        RecordingJob* last = job(0, QStringLiteral("last"), &recorder);
        cancelled->enqueue();
        cancelled->markCancelled();
        last->enqueue();   // priority 0: taken after the cancelled one
        blocker->open();
        // With a single worker, the end of this job means the cancelled entry was already passed
        // over. Without it, the zero counts below could just be too early.
        QTRY_COMPARE(last->doneCount.load(), 1);
        QCOMPARE(cancelled->runCount.load(), 0);
        QCOMPARE(cancelled->doneCount.load(), 0);
        QCOMPARE(cancelled->state(), int(ETBackgroundJob::Cancelled));
        QCOMPARE(recorder.names(), QStringList({"blocker", "last"}));
    }

    // Within one priority the queue works like a stack: a, b, c go in and c, b, a come out.
    void newestFirstWithinPriority()
    {
        Recorder recorder;
        Gate* blocker = occupySingleWorker(&recorder);
        for (const char* name : {"a", "b", "c"})
            job(2, QString::fromLatin1(name), &recorder)->enqueue();
        blocker->open();
        // Four names are the blocker, recorded before its gate opened, and the three queued jobs.
        QTRY_COMPARE(recorder.names().size(), 4);
        QCOMPARE(recorder.names(), QStringList({"blocker", "c", "b", "a"}));
    }

    void foregroundModeServesPriorityZeroFirst_data()
    {
        QTest::addColumn<bool>("foreground");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("normal") << false << QStringList({"blocker", "p3", "p1", "p0"});
        QTest::newRow("foreground") << true << QStringList({"blocker", "p0", "p3", "p1"});
    }
    // Normally the highest priority goes first: 3, 1, 0. Foreground mode moves priority 0 to the
    // front and leaves the rest in order: 0, 3, 1.
    void foregroundModeServesPriorityZeroFirst()
    {
        QFETCH(bool, foreground);
        QFETCH(QStringList, expected);
        Recorder recorder;
        Gate* blocker = occupySingleWorker(&recorder);
        job(0, QStringLiteral("p0"), &recorder)->enqueue();
        job(3, QStringLiteral("p3"), &recorder)->enqueue();
        job(1, QStringLiteral("p1"), &recorder)->enqueue();
        // Set after the jobs are queued and before the worker is released, so the mode has to
        // affect entries that are already waiting.
        ETBackgroundJobManager::instance(true)->setForegroundMode(foreground);
        blocker->open();
        QTRY_COMPARE(recorder.names().size(), 4);
        QCOMPARE(recorder.names(), expected);
    }

    void requeueWindow_data()
    {
        QTest::addColumn<int>("otherEnqueues");
        QTest::addColumn<int>("entries");
        QTest::newRow("twice in a row") << 0 << 1;
        QTest::newRow("after 99 others") << 99 << 1;
        QTest::newRow("after 100 others") << 100 << 2;
    }
    // Queuing a job again adds a second entry only when enough enqueue() calls came in between.
    // With 99 calls the job keeps its one entry and its stamp; with 100 it gets a second entry and
    // a new stamp. All these calls go to one other job, so calls count, not distinct jobs.
    void requeueWindow()
    {
        QFETCH(int, otherEnqueues);
        QFETCH(int, entries);
        Gate* blocker = occupySingleWorker();
        RecordingJob* j = job(1, QStringLiteral("j"));
        RecordingJob* other = job(2, QStringLiteral("other"));
        j->enqueue();
        const quint32 firstStamp = j->enqueueStamp();
        QCOMPARE(firstStamp, ETBackgroundJob::enqueueCounter());
        for (int i = 0; i < otherEnqueues; ++i)
            other->enqueue();
        j->enqueue();
        // The other job has priority 2, so this queue holds entries of j alone.
        QCOMPARE(ETBackgroundJobManager::instance(true)->queuedJobs(1).count(j), qsizetype(entries));
        QCOMPARE(j->enqueueStamp() != firstStamp, entries == 2);
        blocker->open();
        QTRY_COMPARE(j->doneCount.load(), 1);
        // An empty queue means that a second entry has been taken as well; the counts below then
        // show that it did not run the job again.
        QTRY_VERIFY(ETBackgroundJobManager::instance(true)->queuedJobs(1).isEmpty());
        QCOMPARE(j->runCount.load(), 1);
        QCOMPARE(j->doneCount.load(), 1);
    }

    void runnerWaitsForItsJobs()
    {
        freshManager(2);
        ScriptedProgress progress;
        // Creating the runner sets the display to 0 and leaves the manager in foreground mode;
        // waitForAll() has to switch that mode off again.
        ETBackgroundJobRunner runner(&progress, true);
        QCOMPARE(progress.progress, 0);
        QVERIFY(ETBackgroundJobManager::instance(true)->foregroundMode());
        std::vector<RecordingJob*> jobs;
        for (int i = 0; i < 3; ++i) {
            RecordingJob* j = job(i, QStringLiteral("j%1").arg(i));
            // Two pings from each of three jobs bring the display from 0 to 6. They may arrive
            // after waitForAll() has returned, so the total is polled at the end.
            j->pings = 2;
            j->sleepMs = 50;
            jobs.push_back(j);
            runner.addJob(j);
        }
        runner.waitForAll();
        for (RecordingJob* j : jobs)
            QCOMPARE(j->state(), int(ETBackgroundJob::Done));
        QCOMPARE(runner.pendingCount(), 0);
        QVERIFY(!ETBackgroundJobManager::instance(true)->foregroundMode());
        // Pings reach the display on the GUI thread.
        QTRY_COMPARE(progress.progress, 6);
    }

    // Quick jobs do not make the wait last a whole 200 ms step, with or
    // without a progress display.
    void runnerReturnsSoonAfterQuickJobs_data()
    {
        QTest::addColumn<bool>("display");
        QTest::newRow("without display") << false;
        QTest::newRow("with display") << true;
    }
    void runnerReturnsSoonAfterQuickJobs()
    {
        QFETCH(bool, display);
        freshManager(2);
        ScriptedProgress progress;
        ETBackgroundJobRunner runner(display ? &progress : nullptr, true);
        std::vector<RecordingJob*> jobs;
        for (int i = 0; i < 3; ++i) {
            jobs.push_back(job(1, QStringLiteral("quick%1").arg(i)));
            jobs.back()->sleepMs = 5;
            runner.addJob(jobs.back());
        }
        QElapsedTimer timer;
        // Started after the jobs were added, so that only the wait itself is measured.
        timer.start();
        runner.waitForAll();
        const qint64 elapsed = timer.elapsed();
        for (RecordingJob* j : jobs)
            QCOMPARE(j->state(), int(ETBackgroundJob::Done));
        QCOMPARE(runner.pendingCount(), 0);
        // The limit lies below one 200 ms step, so a wait that sleeps through a whole step fails,
        // while three 5 ms jobs on two workers leave ample room.
        QVERIFY2(elapsed < 150, qPrintable(QString::number(elapsed)));
    }

    void runnerWithoutDialogProcessesNoEvents()
    {
        freshManager(1);
        RecordingJob* j = job(1, QStringLiteral("j"));
        // Longer than one 200 ms step, so the wait has to continue past a step and would have a
        // chance to process events.
        j->sleepMs = 250;
        bool delivered = false;
        // This call sits in the event queue of the test's thread, so it is delivered only if
        // something processes events there. The polling at the end does so and proves that the
        // call could have arrived.
        QMetaObject::invokeMethod(this, [&delivered] { delivered = true; }, Qt::QueuedConnection);
        ETBackgroundJobRunner runner(nullptr, false);
        runner.addJob(j);
        runner.waitForAll();
        QCOMPARE(j->state(), int(ETBackgroundJob::Done));
        QVERIFY(!delivered);
        QTRY_VERIFY(delivered);
    }

    void runnerCancelReturnsAfterNextStep()
    {
        freshManager(2);
        ScriptedProgress progress;
        RecordingJob* running = job(1, QStringLiteral("running"));
        running->started = gate();
        running->gate = gate();
        RecordingJob* queued = job(0, QStringLiteral("queued"));
        queued->started = gate();
        queued->gate = gate();   // keeps the second worker busy
        ETBackgroundJobRunner runner(&progress, false);
        runner.addJob(running);
        QVERIFY(running->started->wait());
        runner.addJob(queued);
        QVERIFY(queued->started->wait());
        RecordingJob* waiting = job(2, QStringLiteral("waiting"));
        runner.addJob(waiting);   // no worker free: stays queued

        // Set before the wait begins, yet the wait is expected to react only after its first step.
        progress.canceled = true;
        QElapsedTimer timer;
        timer.start();
        runner.waitForAll();
        const qint64 elapsed = timer.elapsed();
        // The lower bound is one 200 ms step with a little slack. The upper bound is far below the
        // 20 seconds a gate may hold, so the runner cannot have waited for the blocked jobs.
        QVERIFY2(elapsed >= 190 && elapsed < 1500, qPrintable(QString::number(elapsed)));
        QCOMPARE(runner.pendingCount(), 0);
        // The state already says cancelled although the worker is still inside run(), held by the
        // gate.
        QCOMPARE(running->state(), int(ETBackgroundJob::Cancelled));
        QCOMPARE(waiting->state(), int(ETBackgroundJob::Cancelled));

        // A job cancelled while it runs ends as done; a queued one never runs.
        running->gate->open();
        queued->gate->open();
        QTRY_COMPARE(running->state(), int(ETBackgroundJob::Done));
        QTRY_COMPARE(queued->state(), int(ETBackgroundJob::Done));
        QCOMPARE(running->doneCount.load(), 1);
        // Until the queue is empty, zero counts would only mean that no worker had reached the
        // entry.
        QTRY_VERIFY(ETBackgroundJobManager::instance(true)->queuedJobs(2).isEmpty());
        QCOMPARE(waiting->runCount.load(), 0);
        QCOMPARE(waiting->doneCount.load(), 0);
    }

    void shutdownWithQueuedJobs()
    {
        ETBackgroundJobManager::instance(false);
        // Workers of an earlier manager may still be leaving; they would spoil the count of 2
        // below.
        QTRY_COMPARE(workerThreadCount(), 0);
        freshManager(2);
        RecordingJob* blockers[2];
        for (RecordingJob*& blocker : blockers) {
            blocker = job(3, QStringLiteral("blocker"));
            blocker->started = gate();
            blocker->gate = gate();
            blocker->enqueue();
            QVERIFY(blocker->started->wait());
        }
        QVERIFY(blockers[0]->ranOn.load() != blockers[1]->ranOn.load());
        QCOMPARE(workerThreadCount(), 2);
        std::vector<RecordingJob*> queued;
        // One job for each priority from 0 to 3, so that each of these queues has something left
        // at shutdown.
        for (int priority = 0; priority < 4; ++priority) {
            queued.push_back(job(priority, QStringLiteral("queued")));
            queued.back()->enqueue();
        }

        // The gates need a thread of their own, because instance(false) blocks this one until the
        // busy workers are done.
        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            blockers[0]->gate->open();
            blockers[1]->gate->open();
        });
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(ETBackgroundJobManager::instance(false), nullptr);
        // Slightly less than the 150 ms sleep, since the releaser starts before the timer does.
        QVERIFY(timer.elapsed() >= 140);   // it waited for the busy workers
        releaser.join();
        for (RecordingJob* blocker : blockers)
            QCOMPARE(blocker->doneCount.load(), 1);
        for (RecordingJob* j : queued) {
            QCOMPARE(j->runCount.load(), 0);
            // Jobs left in the queues at shutdown end up as new, not as cancelled.
            QCOMPARE(j->state(), int(ETBackgroundJob::New));
        }
        // The workers' system threads are gone (they leave right after the
        // join has returned).
        QTRY_COMPARE(workerThreadCount(), 0);
        QCOMPARE(ETBackgroundJobManager::instance(false), nullptr);
    }

    // Stopping the workers (the end of a test process) waits for the busy
    // one and keeps the manager with what is queued: nothing queued before
    // or after runs, and nothing is left behind in the queues but the jobs.
    void stopWorkersKeepsTheManagerAndItsQueue()
    {
        ETBackgroundJobManager::stopWorkers();   // no manager: nothing to do
        Gate* busy = occupySingleWorker();
        ETBackgroundJobManager* manager = ETBackgroundJobManager::instance(true);
        RecordingJob* queued = job(0, QStringLiteral("queued"));
        queued->enqueue();
        std::thread releaser([busy] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            busy->open();
        });
        ETBackgroundJobManager::stopWorkers();
        releaser.join();
        // occupySingleWorker() created the first job of this test, so the front of the list is the
        // blocker.
        QCOMPARE(m_jobs.front()->doneCount.load(), 1);   // the busy job ended
        QTRY_COMPARE(workerThreadCount(), 0);
        QCOMPARE(ETBackgroundJobManager::instance(true), manager);
        RecordingJob* later = job(3, QStringLiteral("later"));
        later->enqueue();
        // That something does not happen cannot be polled for; this gives a surviving worker time
        // to show itself.
        QTest::qWait(200);
        QCOMPARE(queued->runCount.load(), 0);
        QCOMPARE(later->runCount.load(), 0);
        QCOMPARE(manager->queuedJobs(0), QList<ETBackgroundJob*>{queued});
        QCOMPARE(manager->queuedJobs(3), QList<ETBackgroundJob*>{later});
        QCOMPARE(ETBackgroundJobManager::instance(false), nullptr);
    }

    void deleteJobFreesItsData()
    {
        freshManager(1);
        std::atomic<int> deleted{0};
        auto* ran = new ETBackgroundJobDelete(new FlaggedData(&deleted), 1);
        std::atomic<int> done{0};
        connect(ran, &ETBackgroundJob::jobDone, this, [&done] { ++done; }, Qt::DirectConnection);
        ran->enqueue();
        QTRY_COMPARE(done.load(), 1);
        // Checked without polling: the data has to be freed before jobDone is emitted.
        QCOMPARE(deleted.load(), 1);
        // The manager goes before the job is deleted, so that no worker is still inside it.
        ETBackgroundJobManager::instance(false);
        delete ran;
        // Still 1: after a run the destructor must not free the data a second time.
        QCOMPARE(deleted.load(), 1);

        auto* neverRun = new ETBackgroundJobDelete(new FlaggedData(&deleted), 1);
        delete neverRun;
        // A job that never ran still owns its data, so its destructor frees it and the total
        // becomes 2.
        QCOMPARE(deleted.load(), 2);
    }
};

ZELK_TEST_MAIN(TestBackgroundJobs)
#include "tst_backgroundjobs.moc"
