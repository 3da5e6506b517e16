/*
 * Makes one shared chooser under a lock, so that concurrent first calls agree, and sets its kind
 * to image masks on construction.
 */
#include "ETImageMaskSelectionController.h"


#include <mutex>

ETImageMaskSelectionController* ETImageMaskSelectionController::instance()
{
    static std::mutex creation;
    static ETImageMaskSelectionController* chooser = nullptr;
    std::scoped_lock lock(creation);
    if (!chooser)
        chooser = new ETImageMaskSelectionController;
    return chooser;
}

ETImageMaskSelectionController::ETImageMaskSelectionController()
{
    setType(DECORATION_IMAGEMASK);
}
