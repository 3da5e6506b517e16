#pragma once

#include "ETMacro.h"

class ETFotoBookPageBundle;
class ETPhotoFunModel;
class ETPhotoFunPage;

// "Leere Doppelseite nach vorne holen": the next empty spread after the
// page's spread moves in front of it; when there is none the user may have
// pages added first.
class ETMacroMoveEmptyDoublePagesToFront : public ETMacro {
public:
    ETMacroMoveEmptyDoublePagesToFront(ETUndoStack* stack, ETPhotoFunPage* page);

    int doCoreAction() override;
    QString text() const override;

private:
    // The first spread after the page's spread without filled frames or
    // texts, when all its pages are normal pages; else null.
    ETFotoBookPageBundle* emptySpreadAfterPage(ETPhotoFunModel* model) const;

    ETPhotoFunPage* myPage;
};
