#pragma once

#include "ETUndoCommandArea.h"

#include <QPoint>

// Moves the area's centre onto the point; the rotation is kept, not applied.
class ETUndoCommandAreaSetCenter : public ETUndoCommandArea {
public:
    ETUndoCommandAreaSetCenter(ETPhotoFunArea* area, const QPoint& centre, int rotation,
        const QString& text = QString(), QUndoCommand* parent = nullptr);

    int id() const override { return 6; }
    void doCoreAction() override;

    QPoint centre() const { return myCentre; }
    int rotation() const { return myRotation; }

private:
    QPoint myCentre;
    int myRotation;
};
