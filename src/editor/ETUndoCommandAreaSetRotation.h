/*
 * Carries a centre and a rotation for the area, of which the run uses the rotation alone.
 */
#pragma once

#include "ETUndoCommandArea.h"

#include <QPoint>

// Sets the area's rotation; the centre is kept, not applied.
class ETUndoCommandAreaSetRotation : public ETUndoCommandArea {
public:
    ETUndoCommandAreaSetRotation(ETPhotoFunArea* area, const QPoint& centre, int rotation,
        const QString& text = QString(), QUndoCommand* parent = nullptr);

    // The same id as ETUndoCommandAreaSetCenterAndRotation; in Qt, equal ids make commands
    // candidates for merging.
    int id() const override { return 5; }
    void doCoreAction() override;

    QPoint centre() const { return myCentre; }
    int rotation() const { return myRotation; }

private:
    QPoint myCentre;
    int myRotation;
};
