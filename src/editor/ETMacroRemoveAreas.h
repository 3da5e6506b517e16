#pragma once

#include "ETMacro.h"

class ETPhotoFunPage;

// "Areas löschen": removes the areas of the page's spread that lie on the page
// by a relation of the relation mask and whose kind is in the type mask.
// Spine texts stay unless the removal is forced.
class ETMacroRemoveAreas : public ETMacro {
public:
    ETMacroRemoveAreas(ETUndoStack* stack, ETPhotoFunPage* page, int typeMask, int relationMask, int force);

    int doCoreAction() override;
    QString text() const override;

private:
    ETPhotoFunPage* myPage;
    int myTypeMask;
    int myRelationMask;
    int myForce;
};
