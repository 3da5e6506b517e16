#pragma once

#include "ETMacro.h"

class ETImage;

// "Bild setzen": puts a picture into a frame with the editor's defaults: the
// border is reset (or set to the preference border when the frame keeps the
// default border), photo frames get the preference shadow, a resizable
// frame follows the picture's proportions when the preference for the
// product kind says so, the picture fills the frame and automatic
// correction follows the preference and the picture.
class ETMacroSetETImage : public ETMacro {
public:
    ETMacroSetETImage(ETUndoStack* stack, ETPhotoFunArea* area, ETImage* image);

    // Without a picture nothing changes (result 1).
    int doCoreAction() override;
    QString text() const override;

private:
    ETPhotoFunArea* myArea;
    ETImage* myImage;
};
