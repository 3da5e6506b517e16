#pragma once

#include "ETMacroImageAreaFilling.h"

// "Bilder einfügen": the start frame's own picture is replaced, then the
// pictures go into the empty frames from there on (a picture dropped on a
// filled frame takes its place, further ones fill the empty frames).
class ETMacroOverwriteFirstImageAreaAndFillEmpty : public ETMacroImageAreaFilling {
public:
    ETMacroOverwriteFirstImageAreaAndFillEmpty(ETUndoStack* stack, ETPhotoFunModel* model, int startPage,
                                               ETPhotoFunArea* startArea, const QList<ETImage*>& pictures,
                                               ETProgressDialogController* progress);

    // Always 1, whatever the filling answered.
    int doCoreAction() override;
};
