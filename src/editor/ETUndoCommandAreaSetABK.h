/*
 * Declares the undoable write of a flag to a picture area, keeping the base class's merge id.
 */
#pragma once

#include "ETUndoCommandArea.h"

// Writes the picture area's automatic correction flag.
class ETUndoCommandAreaSetABK : public ETUndoCommandArea {
public:
    ETUndoCommandAreaSetABK(
        ETPhotoFunArea* area, int flag, const QString& text = QString(), QUndoCommand* parent = nullptr);

    void doCoreAction() override;

    int flag() const { return myFlag; }

private:
    int myFlag;
};
