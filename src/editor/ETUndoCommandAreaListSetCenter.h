#pragma once

#include "ETUndoCommandAreaList.h"

#include <QList>
#include <QPoint>

// Moves the centre of area i onto centre i. Each value list holds one entry per area; a
// shorter list applies only the entries it has.
class ETUndoCommandAreaListSetCenter : public ETUndoCommandAreaList {
public:
    ETUndoCommandAreaListSetCenter(const ETPhotoFunAreaList& areas, const QList<QPoint>& centres,
        const QString& text = QString(), QUndoCommand* parent = nullptr);

    int id() const override { return 15; }
    void doCoreAction() override;

    QList<QPoint> centres() const { return myCentres; }

private:
    QList<QPoint> myCentres;
};
