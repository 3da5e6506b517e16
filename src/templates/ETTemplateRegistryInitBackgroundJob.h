#pragma once

#include "ETBackgroundJob.h"

// Creates the template registry on a worker thread. The registry watcher
// ties the registry's reload notice to itself when the job is done, on the
// GUI thread: a connection is made on the thread that uses it.
class ETTemplateRegistryInitBackgroundJob : public ETBackgroundJob
{
    Q_OBJECT

public:
    ETTemplateRegistryInitBackgroundJob();

protected:
    void run() override;
};
