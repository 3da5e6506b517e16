#pragma once

#include "ETUndoCommandPage.h"

// Takes an area off the given page; the area stays alive (the undo stack
// keeps it for undo).
class ETUndoCommandPageRemoveArea : public ETUndoCommandPage {
public:
    ETUndoCommandPageRemoveArea(
        ETPhotoFunPage* page, ETPhotoFunArea* area, const QString& text = QString(), QUndoCommand* parent = nullptr);

    void doCoreAction() override;

    ETPhotoFunArea* removedArea() const { return myRemovedArea; }

private:
    ETPhotoFunArea* myRemovedArea;
};
