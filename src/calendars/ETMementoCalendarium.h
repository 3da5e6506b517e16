#pragma once

#include "ETCalendariumParameters.h"
#include "ETMementoArea.h"

// Snapshot of a calendar area: the area part, the year and month of the
// page's calendar month when it was taken, and a copy of the parameters.
class ETMementoCalendarium : public ETMementoArea
{
    Q_OBJECT

public:
    ETMementoCalendarium(ETPhotoFunArea* area, const ETPhotoFunPosition& position, ETPhotoFunPage* page,
                         int resizable, int flags, int year, int month, const ETCalendariumParameters& parameters);

    // Area part, year, month and parameters equal.
    bool equals(const ETMemento* other) const override;

    int year() const { return myYear; }
    int month() const { return myMonth; }
    const ETCalendariumParameters& parameters() const { return myParameters; }

private:
    int myYear;
    int myMonth;
    ETCalendariumParameters myParameters;
};
