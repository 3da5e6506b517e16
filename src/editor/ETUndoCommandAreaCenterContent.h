#pragma once

#include "ETUndoCommandArea.h"

// Centres the picture in the area.
class ETUndoCommandAreaCenterContent : public ETUndoCommandArea {
public:
    ETUndoCommandAreaCenterContent(
        ETPhotoFunArea* area, const QString& text = QString(), QUndoCommand* parent = nullptr);

    void doCoreAction() override;
};
