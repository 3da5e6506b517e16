#pragma once

#include <QList>
#include <QMap>
#include <QObject>

#include <mutex>
#include <semaphore>

#include <atomic>

class ETBackgroundJob;
class ETBackgroundJobThread;

// The one pool of worker threads (twice the processor count) that runs
// background jobs from four priority queues. Within a priority the most
// recently queued job runs first.
class ETBackgroundJobManager : public QObject
{
    Q_OBJECT
public:
    // With true: the manager, created with its workers on first use. With
    // false: deletes the manager, if any, once every worker has stopped, and
    // answers null.
    static ETBackgroundJobManager* instance(bool create = true);
    // Stops the workers of the manager, if any, each after its current
    // job, and keeps the manager with what is queued (its jobs belong to
    // their creators): nothing runs any more while a process tears down the
    // objects the jobs use. Later jobs are queued and not run.
    static void stopWorkers();

    // The number of workers of the next manager that instance() creates;
    // a negative count means twice the processor count (the default). A
    // manager without workers only queues (used by tests).
    static void setThreadCount(int count);

    // Puts the job at the front of the queue of its priority (0 to 3) and
    // wakes one worker. Neither the stamp nor the state are looked at.
    void addJob(ETBackgroundJob* job);

    // Takes every entry of the job out of the queues; answers how many there
    // were. A worker that took an entry before still runs it.
    int removeJob(ETBackgroundJob* job);

    // Workers only: blocks until an entry is queued and takes it; null when
    // every queue was found empty.
    ETBackgroundJob* nextJob();

    // While true, priority 0 is served before all others.
    void setForegroundMode(bool on) { m_foregroundMode.store(on); }
    bool foregroundMode() const { return m_foregroundMode.load(); }

    int threadCount() const { return m_threadCount; }
    // A copy of the queue of a priority, front (next to run) first.
    QList<ETBackgroundJob*> queuedJobs(int priority) const;

    // The mutex that guards the queues; it exists before any manager and is
    // never destroyed.
    static std::recursive_mutex& globalJobMutex();

protected:
    explicit ETBackgroundJobManager(int threadCount);
    ~ETBackgroundJobManager() override;

private:
    void createThreads();
    // Stops and deletes every worker (after its current job).
    void stopThreads();

    const int m_threadCount;
    std::counting_semaphore<> m_available{0};   // one per queued entry
    QMap<int, QList<ETBackgroundJob*>> m_queues;
    std::atomic<bool> m_foregroundMode{false};
    QList<ETBackgroundJobThread*> m_threads;
};
