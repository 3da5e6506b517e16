/*
 * Creates the layout chooser on the first call; later calls return the same object.
 */
#include "ETTemplateSelectionControllerLayouts.h"

ETTemplateSelectionControllerLayouts* ETTemplateSelectionControllerLayouts::instance()
{
    static ETTemplateSelectionControllerLayouts* chooser = new ETTemplateSelectionControllerLayouts;
    return chooser;
}
