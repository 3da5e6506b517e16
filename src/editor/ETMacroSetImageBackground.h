#pragma once

#include "ETMacro.h"

class ETImage;
class ETPhotoFunPage;

// "Hintergrundbild setzen": replaces the picture background of the page (or,
// with the whole-spread flag, of every page of its spread) by a new one
// showing the picture.
class ETMacroSetImageBackground : public ETMacro {
public:
    ETMacroSetImageBackground(ETUndoStack* stack, ETPhotoFunPage* page, ETImage* image, int wholeSpread);

    // Without a picture nothing changes (result 1).
    int doCoreAction() override;
    QString text() const override;

private:
    ETPhotoFunPage* myPage;
    ETImage* myImage;
    int myWholeSpread;
};
