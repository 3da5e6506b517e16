#pragma once

#include "ETMacroCreateArea.h"

class ETImage;

// "Bildbereich hinzufügen": a new picture frame that shows the picture at once.
class ETMacroCreateAndFillImageArea : public ETMacroCreateArea {
public:
    ETMacroCreateAndFillImageArea(ETUndoStack* stack, const ETPhotoFunPosition& position, ETImage* image);

    // Creates the frame, then sets the picture as a nested "Bild setzen".
    int doCoreAction() override;
    QString text() const override;

private:
    ETImage* myImage;
};
