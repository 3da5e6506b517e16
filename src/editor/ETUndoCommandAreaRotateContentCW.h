#pragma once

#include "ETUndoCommandArea.h"

// Turns the picture a quarter turn clockwise.
class ETUndoCommandAreaRotateContentCW : public ETUndoCommandArea {
public:
    ETUndoCommandAreaRotateContentCW(
        ETPhotoFunArea* area, const QString& text = QString(), QUndoCommand* parent = nullptr);

    void doCoreAction() override;
};
