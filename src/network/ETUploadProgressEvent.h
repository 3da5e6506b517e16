#pragma once

#include "ETProgressEvent.h"

// The bytes of the order transmitted so far (type 1003).
class ETUploadProgressEvent : public ETProgressEvent
{
public:
    static constexpr int Type = 1003;

    explicit ETUploadProgressEvent(int step);
};
