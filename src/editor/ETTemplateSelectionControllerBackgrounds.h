#pragma once

#include "ETTemplateConfig.h"
#include "ETTemplateSelectionController.h"

// The background chooser: backgrounds of the chosen categories, in the colour
// chosen for multicolour backgrounds. The colour choice is offered only for
// the category "Multicolor"; on covers of clamp-bound products the panel
// hides its category box and download button.
class ETTemplateSelectionControllerBackgrounds : public ETTemplateSelectionController
{
    Q_OBJECT

public:
    static ETTemplateSelectionControllerBackgrounds* instance();

    int categoryKind() const override { return 2; }
    void updatePageType(uint pageType) override { setPageType(pageType); }
    ETThematicCategorySet availableCategories() const override;
    ETTemplateConfig colorConfig() const { return myColorConfig; }

signals:
    void enableColorSelection(bool enabled);
    void specialCoverBackgroundsVisible(bool visible);

public slots:
    void setPageType(uint pageType) override;
    void setSelectedCategories(const ETThematicCategorySet& categories) override;
    void downloadMore() override;
    void setColorConfig(const ETTemplateConfig& config);

private:
    ETTemplateSelectionControllerBackgrounds();

    ETTemplateConfig myColorConfig {-1, -1};
};
