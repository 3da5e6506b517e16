#pragma once

#include "ETBackgroundJob.h"

class ETBackgroundJobDeleteData;

// Frees a large object on a worker thread. The job owns the object from its
// construction; when it is never run, its own destruction frees the object.
class ETBackgroundJobDelete : public ETBackgroundJob
{
    Q_OBJECT
public:
    ETBackgroundJobDelete(ETBackgroundJobDeleteData* data, int priority);
    ~ETBackgroundJobDelete() override;

protected:
    void run() override;

private:
    ETBackgroundJobDeleteData* m_data;
};
