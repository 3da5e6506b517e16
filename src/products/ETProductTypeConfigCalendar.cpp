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
