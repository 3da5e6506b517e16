/*
 * Offers the theme-content categories for the current page type, filters the list by those chosen
 * and passes download requests to the editor.
 */
#include "ETTemplateSelectionControllerThemeContents.h"

#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerCommands.h"
#include "ETTemplateListModel.h"
#include "ETTemplateRegistry.h"

namespace {
constexpr int ThemeContentsCategory = 3;
} // namespace

ETTemplateSelectionControllerThemeContents* ETTemplateSelectionControllerThemeContents::instance()
{
    // The first call creates the chooser and with it the connections to the editor and the
    // template registry, so page type changes before that call are not seen.
    static ETTemplateSelectionControllerThemeContents* chooser = new ETTemplateSelectionControllerThemeContents;
    return chooser;
}

ETTemplateSelectionControllerThemeContents::ETTemplateSelectionControllerThemeContents()
{
    templateModel()->setTemplateCategory(ThemeContentsCategory);
    templateModel()->setAnyOrientation(true);
    followCategories();
}

ETThematicCategorySet ETTemplateSelectionControllerThemeContents::availableCategories() const
{
    // Only the page type enters this query; unlike for backgrounds and frames, the product type
    // plays no part.
    return categoriesOf(ETTemplateRegistry::instance()->themeContentSubcategories(templateModel()->pageType()));
}

void ETTemplateSelectionControllerThemeContents::setPageType(uint type)
{
    ETTemplateSelectionController::setPageType(type);
    // Runs even when the base found the type unchanged, so a repeated call still renews the offer.
    updateCategoriesNow();
    updateActionVisibility();
}

void ETTemplateSelectionControllerThemeContents::setSelectedCategories(const ETThematicCategorySet& categories)
{
    templateModel()->setThematicCategories(categories);
}

void ETTemplateSelectionControllerThemeContents::downloadMore()
{
    // The editor opens the add-on download dialog on the matching page.
    ETPhotoFunController::instance()->commands()->downloadMoreContent();
}
