#pragma once

#include "ETMacroImageAreaFilling.h"

class ETFotoBookPageBundle;

// "Bilder einfügen": the pictures into the empty picture frames from the
// start page's spread on; when that spread has fewer empty frames than
// pictures, new frames are made on its first page that takes pictures,
// cascading from (200, 300) by 60 down and to the right. The start frame
// is not used.
class ETMacroFillEmptyImageAreasOrCreateNew : public ETMacroImageAreaFilling {
public:
    ETMacroFillEmptyImageAreasOrCreateNew(ETUndoStack* stack, ETPhotoFunModel* model, int startPage,
                                          ETPhotoFunArea* startArea, const QList<ETImage*>& pictures,
                                          ETProgressDialogController* progress);

    int doCoreAction() override;

private:
    // Makes the spread hold at least needed empty picture frames; false
    // when none of its pages takes pictures.
    bool assureThatEnoughImageAreasAreFreeOnThisBundle(ETFotoBookPageBundle* bundle, int needed);
};
