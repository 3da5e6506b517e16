/*
 * Specialises the template chooser for frames, with one shared object that the inherited
 * connections keep up to date.
 */
#pragma once

#include "ETTemplateSelectionController.h"

// The frame chooser: frames of the chosen categories for every page type.
class ETTemplateSelectionControllerFrames : public ETTemplateSelectionController
{
    Q_OBJECT

public:
    static ETTemplateSelectionControllerFrames* instance();

    // The key for looking up a theme's default category; the model's template category for frames
    // is a different number, 0.
    int categoryKind() const override { return 6; }
    void updatePageType(uint pageType) override { setPageType(pageType); }
    ETThematicCategorySet availableCategories() const override;

public slots:
    void setPageType(uint pageType) override;
    void setSelectedCategories(const ETThematicCategorySet& categories) override;

private:
    ETTemplateSelectionControllerFrames();
};
