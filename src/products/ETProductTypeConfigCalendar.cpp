/*
 * Tells the page counts and the printing side of calendar types, all decided by the binding of the
 * type.
 */
#include "ETProductTypeConfigCalendar.h"

ETProductTypeConfigCalendar::ETProductTypeConfigCalendar()
    : ETProductTypeConfig(QStringLiteral("calendar.xml"))
{
}

ETProductTypeConfigCalendar* ETProductTypeConfigCalendar::instance()
{
    // Created once, also when several threads ask first; lives to the end.
    static ETProductTypeConfigCalendar* const config = new ETProductTypeConfigCalendar();
    return config;
}

QList<int> ETProductTypeConfigCalendar::pageCounts(const ETProductType& type) const
{
    const int bound = binding(type);
    if (bound == 64)
        return {1};
    if (bound == 16)
        return {12};
    return {24};
}

bool ETProductTypeConfigCalendar::onePage(const ETProductType& type) const
{
    // The same test gives the page count {1} in pageCounts(), so the two must change together, or
    // a one-page calendar would report several pages.
    return binding(type) == 64;
}

bool ETProductTypeConfigCalendar::singleSided(const ETProductType& type) const
{
    return hasOneSidedBinding(type);
}
