#pragma once

#include "ETEvent.h"

// An event carrying one progress step (the order optimizer's type 1002 with
// step -1; the upload's bytes in ETUploadProgressEvent).
class ETProgressEvent : public ETEvent
{
public:
    // The optimizer's progress event.
    static constexpr int OptimizerProgress = 1002;

    ETProgressEvent(int type, int step);

    int step() const { return m_step; }

private:
    int m_step;
};
