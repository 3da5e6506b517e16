// The search job of the GeoNames connector: runs one search on a worker
// with the parameters it was made with.
#pragma once

#include "ETBackgroundJob.h"
#include "ETSearchParameters.h"

class ETGeonamesAPI;

class ETGeonamesBackgroundThread : public ETBackgroundJob
{
    Q_OBJECT

public:
    ETGeonamesBackgroundThread(ETGeonamesAPI* service, const ETSearchParameters& parameters);
    ~ETGeonamesBackgroundThread() override;

    // The search as it was when the job was made.
    ETSearchParameters parameters() const { return m_parameters; }

protected:
    void run() override;

private:
    ETGeonamesAPI* m_service;
    const ETSearchParameters m_parameters;
};
