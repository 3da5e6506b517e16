#include "ETTemplateRegistryWatcher.h"

#include "ETTemplateRegistryInitBackgroundJob.h"

#include <algorithm>

ETTemplateRegistryWatcher* ETTemplateRegistryWatcher::instance()
{
    static ETTemplateRegistryWatcher watcher;
    return &watcher;
}

ETTemplateRegistryWatcher::ETTemplateRegistryWatcher() = default;
ETTemplateRegistryWatcher::~ETTemplateRegistryWatcher() = default;

void ETTemplateRegistryWatcher::initTemplateRegistry()
{
    // Jobs whose thread has let go of them are finished with.
    myJobs.erase(std::remove_if(myJobs.begin(), myJobs.end(),
                                [](const auto& job) { return job->executionEnded(); }),
                 myJobs.end());
    myJobs.push_back(std::make_unique<ETTemplateRegistryInitBackgroundJob>());
    myJobs.back()->enqueue();
}
