/*
 * One chooser for the process is set up for cliparts with the registry's categories selected, and
 * its request for more goes to the editor's commands.
 */
#include "ETClipartSelectionController.h"

#include "ETDecorationRegistry.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerCommands.h"

#include <mutex>

ETClipartSelectionController* ETClipartSelectionController::instance()
{
    static std::mutex creation;
    static ETClipartSelectionController* chooser = nullptr;
    // Held over test and creation, so two first callers get the same chooser.
    std::scoped_lock lock(creation);
    if (!chooser)
        chooser = new ETClipartSelectionController;
    return chooser;
}

ETClipartSelectionController::ETClipartSelectionController()
{
    setType(DECORATION_CLIPART);
    setSelectedCategories(ETDecorationRegistry::instance()->allCategories());
}

void ETClipartSelectionController::downloadMore()
{
    ETPhotoFunController::instance()->commands()->downloadMoreCliparts();
}
