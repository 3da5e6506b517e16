#pragma once

#include "ETUndoCommandAreaList.h"

#include <QList>
#include <QPoint>

// Moves the centre of area i onto centre i and sets its rotation to rotation i. Each value list holds one entry per
// area; a shorter list applies only the entries it has.
class ETUndoCommandAreaListSetCenterAndRotation : public ETUndoCommandAreaList {
public:
    ETUndoCommandAreaListSetCenterAndRotation(const ETPhotoFunAreaList& areas, const QList<QPoint>& centres,
        const QList<int>& rotations, const QString& text = QString(), QUndoCommand* parent = nullptr);

    int id() const override { return 11; }
    void doCoreAction() override;

    QList<QPoint> centres() const { return myCentres; }
    QList<int> rotations() const { return myRotations; }

private:
    QList<QPoint> myCentres;
    QList<int> myRotations;
};
