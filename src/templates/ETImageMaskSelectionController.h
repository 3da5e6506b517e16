#pragma once

#include "ETDecorationSelectionController.h"

// The image-mask chooser. No panel shows it and no decoration file makes an image mask, so its list stays empty.
class ETImageMaskSelectionController : public ETDecorationSelectionController
{
    Q_OBJECT

public:
    // Made on first use (any thread), never destroyed.
    static ETImageMaskSelectionController* instance();

private:
    ETImageMaskSelectionController();
};
