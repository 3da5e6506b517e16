#pragma once

#include "ETUndoCommandArea.h"

#include <QPoint>

// Moves the area's centre onto the point and sets its rotation.
class ETUndoCommandAreaSetCenterAndRotation : public ETUndoCommandArea {
public:
    ETUndoCommandAreaSetCenterAndRotation(ETPhotoFunArea* area, const QPoint& centre, int rotation,
        const QString& text = QString(), QUndoCommand* parent = nullptr);

    int id() const override { return 5; }
    void doCoreAction() override;

    QPoint centre() const { return myCentre; }
    int rotation() const { return myRotation; }

private:
    QPoint myCentre;
    int myRotation;
};
