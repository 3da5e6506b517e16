#pragma once

#include "ETUndoCommandArea.h"

// Zooms the picture so that it fills the area and centres it (zoom 1.0 without a picture).
class ETUndoCommandAreaOptiFillContent : public ETUndoCommandArea {
public:
    ETUndoCommandAreaOptiFillContent(
        ETPhotoFunArea* area, const QString& text = QString(), QUndoCommand* parent = nullptr);

    void doCoreAction() override;
};
