#include "ETUndoCommandFunModelSetDate.h"

#include "ETLogger.h"
#include "ETPhotoFunModelCalendar.h"

ETUndoCommandFunModelSetDate::ETUndoCommandFunModelSetDate(
    ETPhotoFunModel* model, const QDate& date, const QString& text, QUndoCommand* parent)
    : ETUndoCommandFunModel(model, text, parent)
    , myDate(date)
{
}

void ETUndoCommandFunModelSetDate::doCoreAction()
{
    ETPhotoFunModelCalendar* calendar = calendarModel();
    if (!calendar) {
        ETLogger::instance()->log(QStringLiteral("ETUndoCommandFunModelSetDate::doCoreAction() kein Kalender"));
        return;
    }
    calendar->setStartDate(myDate);
    calendar->setEndDate(myDate.addYears(1).addDays(-1));
}
