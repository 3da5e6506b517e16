/*
 * Declares a document snapshot whose two dates are set at construction and have no setters, so a
 * kept snapshot's range stays as it was taken.
 */
#pragma once

#include "ETMementoModel.h"

#include <QDate>

// Snapshot of a calendar: the document's values and its date range.
class ETMementoCalendarModel : public ETMementoModel
{
    Q_OBJECT

public:
    ETMementoCalendarModel(ETPhotoFunModel* model, const ETProductType& productType, const ETMementoTheme& theme,
                           ETMementoPageListModel* pageListMemento, ETTemplate* firstTemplate,
                           ETTemplate* secondTemplate, const QDate& startDate, const QDate& endDate);

    // A change of either date alone makes two snapshots differ, even when the document values
    // match.
    bool equals(const ETMemento* other) const override;
    QDate startDate() const { return myStartDate; }
    QDate endDate() const { return myEndDate; }

private:
    int myReserved = 0;
    QDate myStartDate;
    QDate myEndDate;
};
