/*
 * Runs one search page on a worker: the constructor stores copies of the token, paging and search,
 * and run() hands the job to the service's searchInBackground().
 */
#include "ETFlickrBackgroundThread.h"

#include "ETFlickrAPI.h"

ETFlickrBackgroundThread::ETFlickrBackgroundThread(ETFlickrAPI* service, const QString& token,
                                                   const ETResultPaging& paging, const ETSearchParameters& search)
    : ETBackgroundJob(1)
    , m_service(service)
    , m_token(token)
    , m_paging(paging)
    , m_search(search)
{
}

ETFlickrBackgroundThread::~ETFlickrBackgroundThread() = default;

void ETFlickrBackgroundThread::run()
{
    m_service->searchInBackground(this);
}
