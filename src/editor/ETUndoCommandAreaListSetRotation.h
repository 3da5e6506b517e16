#pragma once

#include "ETUndoCommandAreaList.h"

#include <QList>
#include <QPoint>

// Sets the rotation of area i to rotation i; the centres are kept, not applied. Each value list holds one entry per
// area; a shorter list applies only the entries it has.
class ETUndoCommandAreaListSetRotation : public ETUndoCommandAreaList {
public:
    ETUndoCommandAreaListSetRotation(const ETPhotoFunAreaList& areas, const QList<QPoint>& centres,
        const QList<int>& rotations, const QString& text = QString(), QUndoCommand* parent = nullptr);

    int id() const override { return 11; }
    void doCoreAction() override;

    QList<QPoint> centres() const { return myCentres; }
    QList<int> rotations() const { return myRotations; }

private:
    QList<QPoint> myCentres;
    QList<int> myRotations;
};
