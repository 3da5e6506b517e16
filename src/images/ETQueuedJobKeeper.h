// Keeps background jobs that a cache handed to the job manager until no
// worker can reach them any more, and deletes them then. A job queued once
// is safe to delete when its execution has ended: the one queue entry was
// taken by the worker that ran it. A job queued several times may still be
// reached through a stale queue entry by a worker that finds it done, so it
// is kept for the rest of the run.
//
// Not thread-safe: the owning cache calls it under its own mutex.
#pragma once

#include <QHash>
#include <QList>

class ETBackgroundJob;

class ETQueuedJobKeeper
{
public:
    ETQueuedJobKeeper() = default;
    // Deletes the retired jobs no worker can reach any more: a job whose run
    // ended after the last retire would otherwise outlive its keeper (a
    // static keeper's last job at the program's end).
    ~ETQueuedJobKeeper();
    ETQueuedJobKeeper(const ETQueuedJobKeeper&) = delete;
    ETQueuedJobKeeper& operator=(const ETQueuedJobKeeper&) = delete;

    // Hands the job to the manager (ETBackgroundJob::enqueue) and counts the
    // times it really was queued.
    void enqueue(ETBackgroundJob* job);
    // The owner no longer uses the job (may be null); deletes whatever retired
    // job is safe to delete by now.
    void retire(ETBackgroundJob* job);
    // The owner no longer uses the job and nobody waits for it (may be
    // null): its entries still in the manager's queues are taken out, so it
    // runs only when a worker took it already, and it is retired.
    void withdraw(ETBackgroundJob* job);
    // How many retired jobs are still kept.
    int keptCount() const { return m_retired.size(); }

private:
    void purge();

    QHash<ETBackgroundJob*, int> m_timesQueued;
    QList<ETBackgroundJob*> m_retired;
};
