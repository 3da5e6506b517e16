/*
 * Counts the queue entries of each job and lets purge() decide by that count when a retired job
 * may be deleted. Both retire() and the destructor end in purge().
 */
#include "ETQueuedJobKeeper.h"

#include "ETBackgroundJob.h"
#include "ETBackgroundJobManager.h"

ETQueuedJobKeeper::~ETQueuedJobKeeper()
{
    purge();
}

void ETQueuedJobKeeper::enqueue(ETBackgroundJob* job)
{
    const quint32 before = job->enqueueStamp();
    job->enqueue();
    // An unchanged stamp means the job was not queued, so it is not counted.
    if (job->enqueueStamp() != before)
        ++m_timesQueued[job];
}

void ETQueuedJobKeeper::retire(ETBackgroundJob* job)
{
    if (job)
        m_retired.append(job);
    purge();
}

void ETQueuedJobKeeper::withdraw(ETBackgroundJob* job)
{
    if (!job)
        return;
    auto it = m_timesQueued.find(job);
    if (it != m_timesQueued.end()) {
        // Every entry a worker took is out of the queues; the rest go now.
        it.value() -= ETBackgroundJobManager::instance()->removeJob(job);
        // With two entries counted and one removed, 1 remains, and purge() waits for the execution
        // to end.
        if (it.value() <= 0)
            m_timesQueued.erase(it);
    }
    retire(job);
}

void ETQueuedJobKeeper::purge()
{
    // Going backwards keeps the remaining indexes valid after removeAt().
    for (qsizetype i = m_retired.size() - 1; i >= 0; --i) {
        ETBackgroundJob* job = m_retired.at(i);
        const int queued = m_timesQueued.value(job);
        const bool unreachable = (queued == 1 && job->executionEnded()) || queued == 0;
        if (!unreachable)
            continue;
        m_retired.removeAt(i);
        m_timesQueued.remove(job);
        delete job;
    }
}
