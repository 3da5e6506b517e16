// The search job of the Flickr connector: runs one result page on a worker
// with the token, paging and search copied when the job was made, so that
// the worker never reads the login record or the dialog's state.
#pragma once

#include "ETBackgroundJob.h"
#include "ETResultPaging.h"
#include "ETSearchParameters.h"

#include <QString>

class ETFlickrAPI;

class ETFlickrBackgroundThread : public ETBackgroundJob
{
    Q_OBJECT

public:
    ETFlickrBackgroundThread(ETFlickrAPI* service, const QString& token, const ETResultPaging& paging,
                             const ETSearchParameters& search);
    ~ETFlickrBackgroundThread() override;

    QString token() const { return m_token; }
    ETResultPaging paging() const { return m_paging; }
    ETSearchParameters search() const { return m_search; }

protected:
    void run() override;

private:
    ETFlickrAPI* m_service;
    const QString m_token;
    const ETResultPaging m_paging;
    const ETSearchParameters m_search;
};
