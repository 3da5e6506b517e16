/*
 * Hands out one shared frame chooser, created without a parent on first use.
 */
#include "ETTemplateSelectionControllerFrames.h"

ETTemplateSelectionControllerFrames* ETTemplateSelectionControllerFrames::instance()
{
    static ETTemplateSelectionControllerFrames* chooser = new ETTemplateSelectionControllerFrames;
    return chooser;
}
