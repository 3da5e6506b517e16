#pragma once

#include "ETTemplateSelectionController.h"

// The layout chooser (layouts of the pages).
class ETTemplateSelectionControllerLayouts : public ETTemplateSelectionController
{
    Q_OBJECT

public:
    static ETTemplateSelectionControllerLayouts* instance();

private:
    ETTemplateSelectionControllerLayouts() = default;
};
