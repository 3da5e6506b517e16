/*
 * Adds a date range to the document snapshot and passes the calendar kind flag to the base
 * constructor, which takes the remaining values.
 */
#include "ETMementoCalendarModel.h"

ETMementoCalendarModel::ETMementoCalendarModel(ETPhotoFunModel* model, const ETProductType& productType,
                                               const ETMementoTheme& theme, ETMementoPageListModel* pageListMemento,
                                               ETTemplate* firstTemplate, ETTemplate* secondTemplate,
                                               const QDate& startDate, const QDate& endDate)
    : ETMementoModel(model, productType, theme, pageListMemento, firstTemplate, secondTemplate, CalendarModel)
    , myStartDate(startDate)
    , myEndDate(endDate)
{
    Q_UNUSED(myReserved);
}

bool ETMementoCalendarModel::equals(const ETMemento* other) const
{
    // The static_cast below needs a calendar snapshot, so the base comparison has to come first
    // and a mismatch returns before the cast.
    if (!ETMementoModel::equals(other))
        return false;
    const auto* calendar = static_cast<const ETMementoCalendarModel*>(other);
    return calendar->myStartDate == myStartDate && calendar->myEndDate == myEndDate;
}
