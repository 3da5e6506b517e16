#pragma once

#include <QObject>

#include <atomic>
#include <mutex>

// A unit of work that must not block the user interface. The job manager's
// workers run it; any other thread may also run it directly with execute().
// A job runs at most once however many threads try.
//
// Ownership: neither the manager, its workers nor a runner ever delete a job.
// Its creator keeps it alive while it is queued or running.
class ETBackgroundJob : public QObject
{
    Q_OBJECT
public:
    enum State { New = 0, Running = 1, Done = 2, Cancelled = 3 };

    // Priorities 0 to 3 may be queued; 3 is served first, 0 last except while
    // the manager is in foreground mode. Jobs that are only run directly with
    // execute() may carry other values.
    explicit ETBackgroundJob(int priority);
    ~ETBackgroundJob() override;

    int priority() const { return m_priority; }
    int state() const { return m_state.load(); }
    bool isCancelled() const { return state() == Cancelled; }

    // The value of the process-wide enqueue counter at the job's last queuing
    // (0: never queued).
    quint32 enqueueStamp() const;
    // The process-wide enqueue counter.
    static quint32 enqueueCounter();

    // Queues the job with the manager unless it was queued within the last
    // 100 enqueue calls of the program. Callable from any thread.
    void enqueue();

    // Runs the job in the calling thread unless some thread has started it
    // already; then returns at once without a signal.
    void execute();

    // The guarded change from new to running; true for the one caller that
    // wins it.
    bool tryStart();

    // True once the thread that ran the job has left execute(), after its
    // jobDone signal. From then on no thread of the framework touches the
    // job, so its owner may delete it; a receiver of jobDone must not delete
    // the job before.
    bool executionEnded() const { return m_executionEnded.load(); }

    // The number of steps that this job's ping signals add up to.
    virtual int steps() const;
    // Whether the work may be done when the job is executed.
    virtual bool mayRun();

public slots:
    // Asks the job to stop: a queued job is skipped, a running one may check
    // isCancelled() between its items.
    void markCancelled();

signals:
    void ping(int pings = 1);
    void jobDone();

protected:
    // The work; runs on the executing thread.
    virtual void run() = 0;

private:
    mutable std::recursive_mutex m_mutex;        // guards new -> running and the stamp
    std::atomic<int> m_state{New};
    std::atomic<bool> m_executionEnded{false};
    const int m_priority;
    quint32 m_stamp = 0;
};
