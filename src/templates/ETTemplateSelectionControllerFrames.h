#pragma once

#include "ETTemplateSelectionController.h"

// The frame chooser (frames around picture areas).
class ETTemplateSelectionControllerFrames : public ETTemplateSelectionController
{
    Q_OBJECT

public:
    static ETTemplateSelectionControllerFrames* instance();

private:
    ETTemplateSelectionControllerFrames() = default;
};
