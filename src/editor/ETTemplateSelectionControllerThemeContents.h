/*
 * Declares a shared-instance controller for choosing theme contents, which differs from its base
 * in category kind, available categories and the handling of page type, selection and downloads.
 */
#pragma once

#include "ETTemplateSelectionController.h"

// The chooser of the current theme's contents, by category.
class ETTemplateSelectionControllerThemeContents : public ETTemplateSelectionController
{
    Q_OBJECT

public:
    static ETTemplateSelectionControllerThemeContents* instance();

    int categoryKind() const override { return 3; }
    // Hands over to the slot, so both entry points take the same path.
    void updatePageType(uint pageType) override { setPageType(pageType); }
    ETThematicCategorySet availableCategories() const override;

public slots:
    void setPageType(uint pageType) override;
    void setSelectedCategories(const ETThematicCategorySet& categories) override;
    void downloadMore() override;

private:
    ETTemplateSelectionControllerThemeContents();
};
