/*
 * Counts and drains the job manager's queues of priorities 0 to 3 on the calling thread; counting
 * anew before each job lets jobs queued meanwhile run too.
 */
#include "ZelkJobQueue.h"

#include "ETBackgroundJob.h"
#include "ETBackgroundJobManager.h"

namespace ZelkJobQueue {

int queuedCount()
{
    int count = 0;
    for (int priority = 0; priority < 4; ++priority)
        count += ETBackgroundJobManager::instance()->queuedJobs(priority).size();
    return count;
}

int runQueuedJobs()
{
    int ran = 0;
    while (queuedCount() > 0) {
        if (ETBackgroundJob* job = ETBackgroundJobManager::instance()->nextJob()) {
            job->execute();
            ++ran;
        }
    }
    return ran;
}

} // namespace ZelkJobQueue
