// Runs a set of background jobs of one assistant step and waits for them on
// the GUI thread (ETBackgroundJobRunner, foreground mode): with a progress
// display the interface stays alive and the jobs' progress shows. A cancel
// in the display stops the jobs: those still queued skip their work when a
// worker takes them (they ask stopRequested() in mayRun()), running ones are
// marked cancelled and stop after their current item. wait() returns once no
// job runs any more and then deletes the jobs, so a cancelled step leaves
// nothing behind on the workers.
#pragma once

#include <QList>

#include <atomic>

class ETBackgroundJob;
class ETProgressDisplay;

class ETAutoJobSet
{
public:
    ETAutoJobSet() = default;
    ~ETAutoJobSet();
    ETAutoJobSet(const ETAutoJobSet&) = delete;
    ETAutoJobSet& operator=(const ETAutoJobSet&) = delete;

    // Takes the job over; it is queued by wait().
    void add(ETBackgroundJob* job);
    // Queues every job and waits; true unless the user cancelled.
    bool wait(ETProgressDisplay* progress);

    const std::atomic<bool>* stopFlag() const { return &m_stop; }
    bool stopRequested() const { return m_stop.load(); }

private:
    void deleteJobs();

    QList<ETBackgroundJob*> m_jobs;
    std::atomic<bool> m_stop{false};
};
