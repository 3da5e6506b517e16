/*
 * Creates the chooser for theme contents on first request and returns that object thereafter.
 */
#include "ETTemplateSelectionControllerThemeContents.h"

ETTemplateSelectionControllerThemeContents* ETTemplateSelectionControllerThemeContents::instance()
{
    static ETTemplateSelectionControllerThemeContents* chooser = new ETTemplateSelectionControllerThemeContents;
    return chooser;
}
