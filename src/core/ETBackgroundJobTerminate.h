#pragma once

#include "ETBackgroundJob.h"

// An empty job of the highest priority that wakes a worker at shutdown.
class ETBackgroundJobTerminate : public ETBackgroundJob
{
    Q_OBJECT
public:
    ETBackgroundJobTerminate();

protected:
    void run() override;
};
