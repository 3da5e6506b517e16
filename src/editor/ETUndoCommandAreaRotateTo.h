/*
 * Declares the undoable setting of one area's rotation to an absolute angle.
 */
#pragma once

#include "ETUndoCommandArea.h"

// Sets the area's rotation (signals not suspended).
class ETUndoCommandAreaRotateTo : public ETUndoCommandArea {
public:
    ETUndoCommandAreaRotateTo(
        ETPhotoFunArea* area, int angle, const QString& text = QString(), QUndoCommand* parent = nullptr);

    // The relative turn returns 5, so the two kinds share no id.
    int id() const override { return 4; }
    void doCoreAction() override;

    int angle() const { return myAngle; }

private:
    int myAngle;
};
