#pragma once

#include "ETMacro.h"

// "Bereich weiter nach vorne": moves the area one step forward, above the
// overlapping area of its kind just over it; the areas in between move down
// by one. Picture frames and cliparts count as one kind.
class ETMacroPullUp : public ETMacro {
public:
    ETMacroPullUp(ETUndoStack* stack, ETPhotoFunArea* area);

    // 0 when nothing overlapping lies above (an area tied with the highest
    // one still swaps with it).
    int doCoreAction() override;
    QString text() const override;

private:
    ETPhotoFunArea* myArea;
};
