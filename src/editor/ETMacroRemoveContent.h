#pragma once

#include "ETMacro.h"

class ETPhotoFunPage;

// "Inhalt entfernen": removes the page's background templates of the sides in
// the side mask. A template that belongs to a chain over several pages is
// removed with its whole chain, from the chain's first template on; a
// template with a layout also takes the areas of its page with it (spine
// texts stay). A page outside a page list loses only its own templates
// (its areas stay).
class ETMacroRemoveContent : public ETMacro {
public:
    ETMacroRemoveContent(ETUndoStack* stack, ETPhotoFunPage* page, int sideMask);

    int doCoreAction() override;
    QString text() const override;

private:
    ETPhotoFunPage* myPage;
    int mySideMask;
};
