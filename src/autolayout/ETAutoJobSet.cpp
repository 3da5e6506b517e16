#include "ETAutoJobSet.h"

#include "ETBackgroundJob.h"
#include "ETBackgroundJobRunner.h"
#include "ETPlatformIndependent.h"
#include "ETProgressDisplay.h"

#include <QCoreApplication>
#include <QString>

#include <thread>

namespace {

// Stands between the runner and the user's display: a cancel is turned into
// the stop of the jobs, and the runner goes on waiting until they ended.
class ETAutoJobSetDisplay : public ETProgressDisplay
{
public:
    ETAutoJobSetDisplay(ETProgressDisplay* display, const QList<ETBackgroundJob*>& jobs, std::atomic<bool>* stop)
        : m_display(display)
        , m_jobs(jobs)
        , m_stop(stop)
    {
    }
    void setProgress(int value) override { m_display->setProgress(value); }
    void increaseProgress(int steps) override { m_display->increaseProgress(steps); }
    void setLabelText(const QString& text) override { m_display->setLabelText(text); }
    void setMaximum(int maximum) override { m_display->setMaximum(maximum); }
    bool wasCanceled() override
    {
        if (!m_stop->load() && m_display->wasCanceled()) {
            m_stop->store(true);
            // A running job stops after its current item. A job that has not
            // started is left alone: it skips its work when a worker takes
            // it, and so still ends like every other job.
            for (ETBackgroundJob* job : std::as_const(m_jobs))
                if (job->state() == ETBackgroundJob::Running)
                    job->markCancelled();
        }
        return false;
    }

private:
    ETProgressDisplay* const m_display;
    const QList<ETBackgroundJob*> m_jobs;
    std::atomic<bool>* const m_stop;
};

} // namespace

ETAutoJobSet::~ETAutoJobSet()
{
    deleteJobs();
}

void ETAutoJobSet::add(ETBackgroundJob* job)
{
    if (job)
        m_jobs.append(job);
}

bool ETAutoJobSet::wait(ETProgressDisplay* progress)
{
    {
        ETAutoJobSetDisplay display(progress, m_jobs, &m_stop);
        ETBackgroundJobRunner runner(progress ? &display : nullptr, true);
        for (ETBackgroundJob* job : std::as_const(m_jobs))
            runner.addJob(job);
        runner.waitForAll();
        // The runner also lets go of a job that was marked cancelled while
        // it still runs: wait for its end too. A job that is done ends a
        // moment later, so the wait only yields at first.
        for (ETBackgroundJob* job : std::as_const(m_jobs)) {
            for (int round = 0; !job->executionEnded(); ++round) {
                if (round < 100)
                    std::this_thread::yield();
                else
                    ETPlatformIndependent::msleep(1);
            }
        }
        if (progress) {
            // Progress a job reported just before it ended.
            QCoreApplication::processEvents();
            display.wasCanceled();
        }
    }
    const bool completed = !m_stop.load();
    deleteJobs();
    return completed;
}

void ETAutoJobSet::deleteJobs()
{
    qDeleteAll(m_jobs);
    m_jobs.clear();
}
