#include "ETBackgroundJobRunner.h"

#include "ETBackgroundJob.h"
#include "ETBackgroundJobManager.h"
#include "ETPlatformIndependent.h"
#include "ETProgressDisplay.h"

#include <QCoreApplication>

#include <algorithm>

ETBackgroundJobRunner::ETBackgroundJobRunner(ETProgressDisplay* dialog, bool foreground)
    : QObject(nullptr)
    , m_hasDialog(dialog != nullptr)
    , m_foreground(foreground)
    , m_dialog(dialog)
{
    if (m_dialog)
        m_dialog->setProgress(0);
    if (m_foreground)
        ETBackgroundJobManager::instance(true)->setForegroundMode(true);
}

ETBackgroundJobRunner::~ETBackgroundJobRunner()
{
    // A runner left without waiting must not keep the manager in foreground
    // mode.
    endForeground();
}

void ETBackgroundJobRunner::addJob(ETBackgroundJob* job)
{
    if (m_dialog) {
        // Delivered on this (the GUI) thread, from the event processing of
        // waitStep().
        ETProgressDisplay* dialog = m_dialog;
        connect(job, &ETBackgroundJob::ping, this, [dialog](int pings) { dialog->increaseProgress(pings); });
    }
    m_jobs.append(job);
    job->enqueue();
}

void ETBackgroundJobRunner::waitForAll()
{
    while (!isFinished())
        waitStep();
    if (m_hasDialog && m_dialog->wasCanceled()) {
        cancelAll();
        while (!m_jobs.isEmpty())
            waitStep();
    }
    endForeground();
}

bool ETBackgroundJobRunner::isFinished()
{
    if (m_jobs.isEmpty())
        return true;
    return m_hasDialog && m_dialog->wasCanceled();
}

void ETBackgroundJobRunner::cancelAll()
{
    for (ETBackgroundJob* job : std::as_const(m_jobs))
        job->markCancelled();
}

void ETBackgroundJobRunner::waitStep()
{
    // A step lasts 200 ms unless every job is done before: jobs of a few
    // milliseconds (a product's templates) must not cost the wait a whole step.
    // Cancelled jobs still wait out the step, which a cancelled wait ends on.
    constexpr unsigned StepMs = 200;
    constexpr unsigned PollMs = 2;
    for (unsigned waited = 0; waited < StepMs; waited += PollMs) {
        const bool allDone = std::all_of(m_jobs.cbegin(), m_jobs.cend(), [](const ETBackgroundJob* job) {
            return job->state() == ETBackgroundJob::Done;
        });
        if (allDone)
            break;
        ETPlatformIndependent::msleep(PollMs);
    }
    if (m_hasDialog)
        QCoreApplication::processEvents();
    m_jobs.removeIf([](ETBackgroundJob* job) {
        const int state = job->state();
        return state == ETBackgroundJob::Done || state == ETBackgroundJob::Cancelled;
    });
}

void ETBackgroundJobRunner::endForeground()
{
    if (!m_foreground)
        return;
    m_foreground = false;
    if (ETBackgroundJobManager* manager = ETBackgroundJobManager::instance(true))
        manager->setForegroundMode(false);
}
