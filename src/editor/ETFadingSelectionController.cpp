/*
 * One chooser for the process is set up for fadings with the registry's categories selected, and
 * its request for more goes to the editor's commands.
 */
#include "ETFadingSelectionController.h"

#include "ETDecorationRegistry.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerCommands.h"

#include <mutex>

ETFadingSelectionController* ETFadingSelectionController::instance()
{
    static std::mutex creation;
    static ETFadingSelectionController* chooser = nullptr;
    // Held over test and creation, so two first callers cannot make two choosers.
    std::scoped_lock lock(creation);
    if (!chooser)
        chooser = new ETFadingSelectionController;
    return chooser;
}

ETFadingSelectionController::ETFadingSelectionController()
{
    setType(DECORATION_FADING);
    setSelectedCategories(ETDecorationRegistry::instance()->allCategories());
}

void ETFadingSelectionController::downloadMore()
{
    ETPhotoFunController::instance()->commands()->downloadMoreFadings();
}
