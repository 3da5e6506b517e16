#pragma once

#include "ETUndoCommandArea.h"

// Fits the frame's proportions to its picture's.
class ETUndoCommandAreaResizeToImage : public ETUndoCommandArea {
public:
    ETUndoCommandAreaResizeToImage(
        ETPhotoFunArea* area, const QString& text = QString(), QUndoCommand* parent = nullptr);

    void doCoreAction() override;
};
