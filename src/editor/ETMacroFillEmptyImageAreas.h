#pragma once

#include "ETMacroImageAreaFilling.h"

// "Bilder einfügen": the pictures into the empty picture frames from the
// start area (or the start page's first empty frame) on, in page order;
// first offers to add pages when the frames are too few.
class ETMacroFillEmptyImageAreas : public ETMacroImageAreaFilling {
public:
    ETMacroFillEmptyImageAreas(ETUndoStack* stack, ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
                               const QList<ETImage*>& pictures, ETProgressDialogController* progress);

    int doCoreAction() override;
};
