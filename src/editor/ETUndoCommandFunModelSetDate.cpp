/*
 * Passes the kept date to the model's setCalendarYear; the base class's document snapshots serve
 * undo.
 */
#include "ETUndoCommandFunModelSetDate.h"

#include "ETLogger.h"
#include "ETPhotoFunModel.h"

ETUndoCommandFunModelSetDate::ETUndoCommandFunModelSetDate(
    ETPhotoFunModel* model, const QDate& date, const QString& text, QUndoCommand* parent)
    : ETUndoCommandFunModel(model, text, parent)
    , myDate(date)
{
}

void ETUndoCommandFunModelSetDate::doCoreAction()
{
    // Only a null model ends up here: it is logged and nothing changes.
    if (!myModel) {
        ETLogger::instance()->log(QStringLiteral("ETUndoCommandFunModelSetDate::doCoreAction() kein Kalender"));
        return;
    }
    myModel->setCalendarYear(myDate);
}
