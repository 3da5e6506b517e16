#pragma once

#include "ETMacroImageAreaFilling.h"

// "Bilder einfügen": the pictures into the picture frames from the start
// area (or the start page's first frame) on, over the pictures they show.
class ETMacroOverwriteImageAreas : public ETMacroImageAreaFilling {
public:
    ETMacroOverwriteImageAreas(ETUndoStack* stack, ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
                               const QList<ETImage*>& pictures, ETProgressDialogController* progress);

    int doCoreAction() override;
};
