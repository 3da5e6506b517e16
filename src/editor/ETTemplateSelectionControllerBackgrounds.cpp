/*
 * Offers the background categories available for the current product and page type and filters the
 * list by those chosen. Each page type change renews the offer and tells the panel whether the
 * special cover backgrounds apply. The colour configuration is kept here and passed on to the
 * model.
 */
#include "ETTemplateSelectionControllerBackgrounds.h"

#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerCommands.h"
#include "ETTemplateList.h"
#include "ETTemplateListModel.h"
#include "ETTemplateRegistry.h"

namespace {
constexpr int BackgroundsCategory = 2;
constexpr int BackgroundsClampBinding = 1;
} // namespace

ETTemplateSelectionControllerBackgrounds* ETTemplateSelectionControllerBackgrounds::instance()
{
    // Created on first use and never deleted, so the pointer stays valid until the program ends.
    static ETTemplateSelectionControllerBackgrounds* chooser = new ETTemplateSelectionControllerBackgrounds;
    return chooser;
}

ETTemplateSelectionControllerBackgrounds::ETTemplateSelectionControllerBackgrounds()
{
    templateModel()->setTemplateCategory(BackgroundsCategory);
    templateModel()->setAnyOrientation(false);
    followCategories();
}

ETThematicCategorySet ETTemplateSelectionControllerBackgrounds::availableCategories() const
{
    const ETTemplateListModel* model = templateModel();
    // The query passes a fixed (-1, -1) instead of myColorConfig, so the colour chosen does not
    // change which categories are offered.
    const ETTemplateList backgrounds = ETTemplateRegistry::instance()->templates(
        BackgroundsCategory, model->productType(), false, 0, QString(), model->pageType(), ETTemplateConfig(-1, -1));
    return categoriesOf(backgrounds.subcategories());
}

void ETTemplateSelectionControllerBackgrounds::setPageType(uint type)
{
    // Runs on every call: the cover backgrounds depend on the product too.
    ETTemplateSelectionController::setPageType(type);
    updateCategoriesNow();
    emit specialCoverBackgroundsVisible((type & ETTemplateListModel::CoverPageTypes)
                                        && productType().binding() == BackgroundsClampBinding);
    updateActionVisibility();
}

void ETTemplateSelectionControllerBackgrounds::setSelectedCategories(const ETThematicCategorySet& categories)
{
    templateModel()->setThematicCategories(categories);
    // The size test must come first, because constFirst() needs a non-empty list. "Multicolor"
    // alone gives true; together with a second category, or with none chosen, the result is false.
    emit enableColorSelection(categories.size() == 1
                              && categories.names().constFirst() == QLatin1String("Multicolor"));
}

void ETTemplateSelectionControllerBackgrounds::downloadMore()
{
    // The editor opens the add-on download dialog on the matching page.
    ETPhotoFunController::instance()->commands()->downloadMoreBackgrounds();
}

void ETTemplateSelectionControllerBackgrounds::setColorConfig(const ETTemplateConfig& config)
{
    myColorConfig = config;
    templateModel()->templateConfigChanged(config);
}
