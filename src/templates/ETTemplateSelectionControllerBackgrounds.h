#pragma once

#include "ETTemplateSelectionController.h"

// The background chooser (backgrounds of the pages).
class ETTemplateSelectionControllerBackgrounds : public ETTemplateSelectionController
{
    Q_OBJECT

public:
    static ETTemplateSelectionControllerBackgrounds* instance();

private:
    ETTemplateSelectionControllerBackgrounds() = default;
};
