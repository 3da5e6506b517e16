/*
 * Makes the one clipart chooser on the first call and keeps it.
 */
#include "ETClipartSelectionController.h"

ETClipartSelectionController* ETClipartSelectionController::instance()
{
    static ETClipartSelectionController* chooser = new ETClipartSelectionController;
    return chooser;
}
