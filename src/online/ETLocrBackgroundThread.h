// The search job of the locr connector: runs one public result page and its
// thumbnails on a worker.
#pragma once

#include "ETBackgroundJob.h"

class ETLocrAPI;

class ETLocrBackgroundThread : public ETBackgroundJob
{
    Q_OBJECT

public:
    explicit ETLocrBackgroundThread(ETLocrAPI* service);
    ~ETLocrBackgroundThread() override;

protected:
    void run() override;

private:
    ETLocrAPI* m_service;
};
