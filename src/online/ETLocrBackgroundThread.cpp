/*
 * Hands the job itself to the service, which does the search on the worker.
 */
#include "ETLocrBackgroundThread.h"

#include "ETLocrAPI.h"

ETLocrBackgroundThread::ETLocrBackgroundThread(ETLocrAPI* service)
    : ETBackgroundJob(1)
    , m_service(service)
{
}

ETLocrBackgroundThread::~ETLocrBackgroundThread() = default;

void ETLocrBackgroundThread::run()
{
    m_service->runSearch(this);
}
