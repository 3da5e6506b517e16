#pragma once

#include "ETUndoCommandArea.h"

// Turns the picture a quarter turn counter-clockwise.
class ETUndoCommandAreaRotateContentCCW : public ETUndoCommandArea {
public:
    ETUndoCommandAreaRotateContentCCW(
        ETPhotoFunArea* area, const QString& text = QString(), QUndoCommand* parent = nullptr);

    void doCoreAction() override;
};
