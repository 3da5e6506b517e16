// The DVD mode's slideshow for the cart's restored DVD lines. Installed by
// the composition root at start.
#pragma once

#include "ETCartSlideshowAccess.h"

class ETApplicationCartSlideshow : public ETCartSlideshowAccess
{
public:
    // Installs the one access of the program.
    static void install();

    ETItemDVD* currentSlideshow() override;
};
