#pragma once

#include "ETEvent.h"

// The order declaration is about to be sent (type 1006).
class ETUploadOrderDataEvent : public ETEvent
{
public:
    static constexpr int Type = 1006;

    ETUploadOrderDataEvent();
};
