#include "ETTemplateSelectionControllerBackgrounds.h"

ETTemplateSelectionControllerBackgrounds* ETTemplateSelectionControllerBackgrounds::instance()
{
    static ETTemplateSelectionControllerBackgrounds* chooser = new ETTemplateSelectionControllerBackgrounds;
    return chooser;
}
