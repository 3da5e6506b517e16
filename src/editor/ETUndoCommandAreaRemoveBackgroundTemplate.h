#pragma once

#include "ETUndoCommandArea.h"

// Takes the page background's templates of the background type (or type mask) out.
class ETUndoCommandAreaRemoveBackgroundTemplate : public ETUndoCommandArea {
public:
    ETUndoCommandAreaRemoveBackgroundTemplate(
        ETPhotoFunArea* area, int side, const QString& text = QString(), QUndoCommand* parent = nullptr);

    void doCoreAction() override;

    int side() const { return mySide; }

private:
    int mySide;
};
