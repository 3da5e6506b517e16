#pragma once

#include "ETUndoCommandFunModel.h"

#include <QDate>

// Lets a calendar start at the date and end one year later, a day before.
// For any other document it only logs.
class ETUndoCommandFunModelSetDate : public ETUndoCommandFunModel {
public:
    ETUndoCommandFunModelSetDate(
        ETPhotoFunModel* model, const QDate& date, const QString& text = QString(), QUndoCommand* parent = nullptr);

    void doCoreAction() override;

    QDate date() const { return myDate; }

private:
    QDate myDate;
};
