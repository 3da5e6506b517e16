#pragma once

#include "ETUndoCommandArea.h"

// Turns the area by the angle about its centre (modulo 360).
class ETUndoCommandAreaRotateBy : public ETUndoCommandArea {
public:
    ETUndoCommandAreaRotateBy(
        ETPhotoFunArea* area, int angle, const QString& text = QString(), QUndoCommand* parent = nullptr);

    int id() const override { return 5; }
    void doCoreAction() override;

    int angle() const { return myAngle; }

private:
    int myAngle;
};
