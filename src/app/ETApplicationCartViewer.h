// The photo viewer in which the cart page edits a line's picture. Installed
// by the composition root at start.
#pragma once

#include "ETCartViewerAccess.h"

class ETApplicationCartViewer : public ETCartViewerAccess
{
public:
    // Installs the one access of the program.
    static void install();

    QImage editPicture(ETImage* picture) override;
    int editedPictureEffect() override;
};
