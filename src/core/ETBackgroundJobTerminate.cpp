/*
 * Does nothing when executed, so the worker gets straight back to its stop check.
 */
#include "ETBackgroundJobTerminate.h"

ETBackgroundJobTerminate::ETBackgroundJobTerminate()
    : ETBackgroundJob(3)
{
}

void ETBackgroundJobTerminate::run() {}
