#pragma once

#include "ETMacro.h"

class ETPhotoFunArea;
class ETPhotoFunModel;
class ETProgressDialogController;

// "Anzahl der Bereiche überprüfen": makes sure that enough areas of the kind
// and content follow the start area, offering to add pages when there are
// too few, and tells how many pictures will be left out. Always answers 1.
class ETMacroCheckAvailableAreas : public ETMacro {
public:
    ETMacroCheckAvailableAreas(ETUndoStack* stack, ETPhotoFunModel* model, ETPhotoFunArea* startArea, int needed,
                               int typeMask, int contentMask, ETProgressDialogController* progress);

    int doCoreAction() override;
    QString text() const override;

private:
    int available() const;

    ETPhotoFunModel* myModel;
    ETPhotoFunArea* myStartArea;
    int myNeeded;
    int myTypeMask;
    int myContentMask;
    ETProgressDialogController* myProgress;
};
