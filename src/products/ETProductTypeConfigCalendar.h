#pragma once

#include "ETProductTypeConfig.h"

// The configuration of the calendar family, read from "calendar.xml".
class ETProductTypeConfigCalendar : public ETProductTypeConfig
{
public:
    // The one object of the family, created on the first call.
    static ETProductTypeConfigCalendar* instance();

protected:
    ETProductTypeConfigCalendar();
};
