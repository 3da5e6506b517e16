/*
 * Offers the categories of the frame templates that match the model's settings and filters the
 * list by those chosen, renewing the offer whenever a page type is set.
 */
#include "ETTemplateSelectionControllerFrames.h"

#include "ETTemplateConfig.h"
#include "ETTemplateList.h"
#include "ETTemplateListModel.h"
#include "ETTemplateRegistry.h"

namespace {
constexpr int FramesCategory = 0;
// Every page type, templates without a page type included.
constexpr uint FramesAllPageTypes = 0x3F7F;
} // namespace

ETTemplateSelectionControllerFrames* ETTemplateSelectionControllerFrames::instance()
{
    static ETTemplateSelectionControllerFrames* chooser = new ETTemplateSelectionControllerFrames;
    return chooser;
}

ETTemplateSelectionControllerFrames::ETTemplateSelectionControllerFrames()
{
    templateModel()->setTemplateCategory(FramesCategory);
    templateModel()->setAnyOrientation(true);
    templateModel()->setPageType(FramesAllPageTypes);
    followCategories();
}

ETThematicCategorySet ETTemplateSelectionControllerFrames::availableCategories() const
{
    // Category, orientation and page type are read back from the model, so the offer follows the
    // same settings as the list.
    const ETTemplateListModel* model = templateModel();
    return categoriesOf(ETTemplateRegistry::instance()
                            ->templates(model->templateCategory(), model->productType(), model->anyOrientation(), 0,
                                        QString(), model->pageType(), ETTemplateConfig(-1, -1))
                            .subcategories());
}

void ETTemplateSelectionControllerFrames::setPageType(uint type)
{
    // Must come first: availableCategories() reads the page type from the model, and
    // updateActionVisibility() reads the one stored in the base.
    ETTemplateSelectionController::setPageType(type);
    updateCategoriesNow();
    updateActionVisibility();
}

void ETTemplateSelectionControllerFrames::setSelectedCategories(const ETThematicCategorySet& categories)
{
    templateModel()->setThematicCategories(categories);
}
