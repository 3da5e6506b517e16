/*
 * Carries one search to a worker: the constructor copies the parameters, and run() passes the job
 * to the service, which reads them back.
 */
#include "ETGeonamesBackgroundThread.h"

#include "ETGeonamesAPI.h"

ETGeonamesBackgroundThread::ETGeonamesBackgroundThread(ETGeonamesAPI* service, const ETSearchParameters& parameters)
    : ETBackgroundJob(1)
    , m_service(service)
    , m_parameters(parameters)
{
}

ETGeonamesBackgroundThread::~ETGeonamesBackgroundThread() = default;

void ETGeonamesBackgroundThread::run()
{
    m_service->searchInBackground(this);
}
