#pragma once

#include "ETUndoCommandPage.h"

// Puts an area onto the first page of the given page's spread, on top of its
// kind; a null area changes nothing.
class ETUndoCommandPageAddArea : public ETUndoCommandPage {
public:
    ETUndoCommandPageAddArea(
        ETPhotoFunPage* page, ETPhotoFunArea* area, const QString& text = QString(), QUndoCommand* parent = nullptr);

    void doCoreAction() override;

    ETPhotoFunArea* addedArea() const { return myAddedArea; }

private:
    ETPhotoFunArea* myAddedArea;
};
