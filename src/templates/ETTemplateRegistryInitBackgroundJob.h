#pragma once

#include "ETBackgroundJob.h"

// Creates the template registry on a worker thread and connects its reload
// notice to the registry watcher, which passes it on on the GUI thread.
class ETTemplateRegistryInitBackgroundJob : public ETBackgroundJob
{
    Q_OBJECT

public:
    ETTemplateRegistryInitBackgroundJob();

protected:
    void run() override;
};
