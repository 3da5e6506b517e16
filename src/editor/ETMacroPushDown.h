#pragma once

#include "ETMacro.h"

// "Bereich weiter nach hinten": moves the area one step back, below the
// overlapping area of its kind just beneath it; the areas in between move up
// by one. Picture frames and cliparts count as one kind.
class ETMacroPushDown : public ETMacro {
public:
    ETMacroPushDown(ETUndoStack* stack, ETPhotoFunArea* area);

    // 0 when nothing overlapping lies below (an area tied with the lowest
    // one still swaps with it).
    int doCoreAction() override;
    QString text() const override;

    // The kinds an area is stacked among.
    static unsigned int stackingKinds(const ETPhotoFunArea* area);

private:
    ETPhotoFunArea* myArea;
};
