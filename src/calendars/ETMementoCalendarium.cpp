/*
 * Keeps a calendar area's state as fixed values, set once at construction, so that two snapshots
 * can be compared.
 */
#include "ETMementoCalendarium.h"

ETMementoCalendarium::ETMementoCalendarium(ETPhotoFunArea* area, const ETPhotoFunPosition& position,
                                           ETPhotoFunPage* page, int resizable, int flags, int year, int month,
                                           const ETCalendariumParameters& parameters)
    : ETMementoArea(area, position, page, resizable, flags)
    , myYear(year)
    , myMonth(month)
    , myParameters(parameters)
{
}

// A null pointer or another kind of memento fails the cast and counts as different, before the
// base class compares its part.
bool ETMementoCalendarium::equals(const ETMemento* other) const
{
    const auto* o = dynamic_cast<const ETMementoCalendarium*>(other);
    return o && ETMementoArea::equals(other) && myYear == o->myYear && myMonth == o->myMonth
        && myParameters == o->myParameters;
}
