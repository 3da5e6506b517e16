/*
 * Executes jobs from the manager one after another on its own thread; the stop flag is checked
 * only between jobs.
 */
#include "ETBackgroundJobThread.h"

#include "ETBackgroundJob.h"
#include "ETBackgroundJobManager.h"
#include "ETThreadSanitizer.h"

ETBackgroundJobThread::ETBackgroundJobThread(ETBackgroundJobManager* manager)
    : QThread(nullptr)
    , m_manager(manager)
{
    setObjectName(QStringLiteral("Background Job Thread"));
}

void ETBackgroundJobThread::run()
{
    while (!m_stop.load()) {
        // A null job is skipped, which leads straight back to the stop flag.
        if (ETBackgroundJob* job = m_manager->nextJob())
            job->execute();
    }
    ETThreadSanitizer::release(this);
}
