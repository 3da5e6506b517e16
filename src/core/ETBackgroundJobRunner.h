#pragma once

#include <QList>
#include <QObject>

class ETBackgroundJob;
class ETProgressDisplay;

// Lets GUI code wait for a set of jobs: it queues them, sleeps in 200 ms
// steps (a step ends early once every job is done) until each is done or
// cancelled, and with a progress display shows
// their progress, keeps the interface alive and honours its cancel button.
// Without a display the GUI thread processes no events while it waits.
// The runner never deletes a job.
class ETBackgroundJobRunner : public QObject
{
    Q_OBJECT
public:
    // With foreground true the manager serves priority 0 first until the wait
    // has ended.
    ETBackgroundJobRunner(ETProgressDisplay* dialog, bool foreground);
    ~ETBackgroundJobRunner() override;

    // Connects the job's progress to the display, remembers and enqueues it.
    void addJob(ETBackgroundJob* job);

    // Returns when every job is done or cancelled, or, after the user
    // cancelled, once every job was marked cancelled.
    void waitForAll();

    bool isFinished();
    void cancelAll();
    void waitStep();

    int pendingCount() const { return m_jobs.size(); }

private:
    void endForeground();

    const bool m_hasDialog;
    bool m_foreground;
    ETProgressDisplay* const m_dialog;
    QList<ETBackgroundJob*> m_jobs;
};
