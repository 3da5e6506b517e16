#include "ETTemplateRegistryWatcher.h"

#include "ETTemplateRegistry.h"
#include "ETTemplateRegistryInitBackgroundJob.h"

#include <algorithm>

ETTemplateRegistryWatcher* ETTemplateRegistryWatcher::instance()
{
    static ETTemplateRegistryWatcher watcher;
    return &watcher;
}

ETTemplateRegistryWatcher::ETTemplateRegistryWatcher() = default;
ETTemplateRegistryWatcher::~ETTemplateRegistryWatcher()
{
    // The watcher ends with the program, while the workers may still run a
    // job or take a queued one: only jobs whose thread has let go of them
    // are deleted, the others are left to the workers.
    for (std::unique_ptr<ETTemplateRegistryInitBackgroundJob>& job : myJobs) {
        if (!job->executionEnded())
            (void)job.release();
    }
}

void ETTemplateRegistryWatcher::initTemplateRegistry()
{
    // Jobs whose thread has let go of them are finished with.
    myJobs.erase(std::remove_if(myJobs.begin(), myJobs.end(),
                                [](const auto& job) { return job->executionEnded(); }),
                 myJobs.end());
    myJobs.push_back(std::make_unique<ETTemplateRegistryInitBackgroundJob>());
    // The job ends on its worker; the connection is made here, on the
    // watcher's (GUI) thread, where the notices are sent on.
    connect(myJobs.back().get(), &ETBackgroundJob::jobDone, this, &ETTemplateRegistryWatcher::connectRegistry,
            Qt::QueuedConnection);
    myJobs.back()->enqueue();
}

void ETTemplateRegistryWatcher::connectRegistry()
{
    connect(ETTemplateRegistry::instance(), &ETTemplateRegistry::templatesReloaded, this,
            &ETTemplateRegistryWatcher::templatesReloaded, Qt::UniqueConnection);
}
