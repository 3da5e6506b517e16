#pragma once

#include "ETDecorationSelectionController.h"

// The passe-partout chooser (fadings over picture areas).
class ETFadingSelectionController : public ETDecorationSelectionController
{
    Q_OBJECT

public:
    static ETFadingSelectionController* instance();

private:
    ETFadingSelectionController() = default;
};
