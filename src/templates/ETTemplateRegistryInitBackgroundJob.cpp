/*
 * Runs as a background job that requests the registry's instance once and ignores the pointer.
 */
#include "ETTemplateRegistryInitBackgroundJob.h"

#include "ETTemplateRegistry.h"

ETTemplateRegistryInitBackgroundJob::ETTemplateRegistryInitBackgroundJob()
    : ETBackgroundJob(1)
{
}

void ETTemplateRegistryInitBackgroundJob::run()
{
    ETTemplateRegistry::instance();
}
