#pragma once

#include "ETProductTypeConfig.h"

// The configuration of the calendar family, read from "calendar.xml".
class ETProductTypeConfigCalendar : public ETProductTypeConfig
{
public:
    // The one object of the family, created on the first call.
    static ETProductTypeConfigCalendar* instance();

    // [1] for one-page calendars (binding 64), [12] for single-sided ones
    // (16), [24] otherwise.
    QList<int> pageCounts(const ETProductType& type) const override;
    // One-page calendars have the binding 64.
    bool onePage(const ETProductType& type) const override;
    // The bindings 16 and 64 print on one side.
    bool singleSided(const ETProductType& type) const override;

protected:
    ETProductTypeConfigCalendar();
};
