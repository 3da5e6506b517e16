#include "ETQueuedJobKeeper.h"

#include "ETBackgroundJob.h"

void ETQueuedJobKeeper::enqueue(ETBackgroundJob* job)
{
    const quint32 before = job->enqueueStamp();
    job->enqueue();
    if (job->enqueueStamp() != before)
        ++m_timesQueued[job];
}

void ETQueuedJobKeeper::retire(ETBackgroundJob* job)
{
    if (job)
        m_retired.append(job);
    purge();
}

void ETQueuedJobKeeper::purge()
{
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
