/*
 * Looks up the DVD mode's slideshow afresh at each call and keeps no pointer to it.
 */
#include "ETApplicationCartSlideshow.h"

#include "ETDVDModeController.h"

void ETApplicationCartSlideshow::install()
{
    static ETApplicationCartSlideshow access;
    ETCartSlideshowAccess::install(&access);
}

ETItemDVD* ETApplicationCartSlideshow::currentSlideshow()
{
    return ETDVDModeController::instance()->slideshow();
}
