#pragma once

#include "ETPhotoFunPosition.h"
#include "ETUndoCommandAreaList.h"

#include <QList>
#include <QPoint>

// Gives area i position i, its current size taken as the reference (signals not suspended). Each value list holds one
// entry per area; a shorter list applies only the entries it has.
class ETUndoCommandAreaListSetPosition : public ETUndoCommandAreaList {
public:
    ETUndoCommandAreaListSetPosition(const ETPhotoFunAreaList& areas, const QList<ETPhotoFunPosition>& positions,
        const QString& text = QString(), QUndoCommand* parent = nullptr);

    int id() const override { return 11; }
    void doCoreAction() override;

    QList<ETPhotoFunPosition> positions() const { return myPositions; }

private:
    QList<ETPhotoFunPosition> myPositions;
};
