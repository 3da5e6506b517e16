/*
 * Creates one shared chooser on the first call and never deletes it.
 */
#include "ETFadingSelectionController.h"

ETFadingSelectionController* ETFadingSelectionController::instance()
{
    static ETFadingSelectionController* chooser = new ETFadingSelectionController;
    return chooser;
}
