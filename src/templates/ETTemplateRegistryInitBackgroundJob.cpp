#include "ETTemplateRegistryInitBackgroundJob.h"

#include "ETTemplateRegistry.h"
#include "ETTemplateRegistryWatcher.h"

ETTemplateRegistryInitBackgroundJob::ETTemplateRegistryInitBackgroundJob()
    : ETBackgroundJob(1)
{
}

void ETTemplateRegistryInitBackgroundJob::run()
{
    connect(ETTemplateRegistry::instance(), &ETTemplateRegistry::templatesReloaded,
            ETTemplateRegistryWatcher::instance(), &ETTemplateRegistryWatcher::templatesReloaded,
            Qt::UniqueConnection);
}
