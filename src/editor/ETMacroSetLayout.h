#pragma once

#include "ETMacro.h"
#include "ETPhotoFunAreaList.h"

class ETPhotoFunPage;

// "Layout setzen": new areas replace the page's layout areas. Pictures and
// texts of the old areas move into the new ones of their kind in order
// (pictures turned upright when the frames' rotations differ by about a
// quarter or half turn); page numbers and spine texts stay. Flag 128 keeps
// calendar areas; flag 2 with a layout that brings no texts keeps the texts.
class ETMacroSetLayout : public ETMacro {
public:
    ETMacroSetLayout(ETUndoStack* stack, ETPhotoFunPage* page, const ETPhotoFunAreaList& areas, int flags);

    int doCoreAction() override;
    QString text() const override;

    // Quarter turns that bring a donor picture upright in a frame whose
    // rotation differs by the degrees (0..359): 0 none, 1 clockwise,
    // -1 counter-clockwise, 2 half.
    static int donorTurns(int degrees);

private:
    ETPhotoFunPage* myPage;
    ETPhotoFunAreaList myAreas;
    int myFlags;
};
