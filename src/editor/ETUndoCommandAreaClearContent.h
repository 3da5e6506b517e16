/*
 * Declares the undoable clearing of one area's content, inheriting its snapshots and merge id.
 */
#pragma once

#include "ETUndoCommandArea.h"

// Removes the area's content.
class ETUndoCommandAreaClearContent : public ETUndoCommandArea {
public:
    ETUndoCommandAreaClearContent(
        ETPhotoFunArea* area, const QString& text = QString(), QUndoCommand* parent = nullptr);

    void doCoreAction() override;
};
