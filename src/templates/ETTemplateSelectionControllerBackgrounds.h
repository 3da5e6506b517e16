#pragma once

#include "ETTemplateConfig.h"
#include "ETTemplateSelectionController.h"

// The background chooser (backgrounds of the pages). While the special
// backgrounds of a cover are offered, its panel hides the category choice.
class ETTemplateSelectionControllerBackgrounds : public ETTemplateSelectionController
{
    Q_OBJECT

public:
    static ETTemplateSelectionControllerBackgrounds* instance();

    ETTemplateConfig colorConfig() const { return m_colorConfig; }
    // Announces whether the cover's own backgrounds are offered.
    void showSpecialCoverBackgrounds(bool visible);

signals:
    void enableColorSelection(bool enabled);
    void specialCoverBackgroundsVisible(bool visible);

public slots:
    void setColorConfig(const ETTemplateConfig& config);

private:
    ETTemplateSelectionControllerBackgrounds() = default;

    ETTemplateConfig m_colorConfig;
};
