#pragma once

#include "ETTemplateSelectionController.h"

// The chooser of a theme's contents (full-page pictures of the theme).
class ETTemplateSelectionControllerThemeContents : public ETTemplateSelectionController
{
    Q_OBJECT

public:
    static ETTemplateSelectionControllerThemeContents* instance();

private:
    ETTemplateSelectionControllerThemeContents() = default;
};
