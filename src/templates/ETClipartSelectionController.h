/*
 * Declares the clipart chooser, whose private constructor makes instance() the way to get it.
 */
#pragma once

#include "ETDecorationSelectionController.h"

// The clipart chooser.
class ETClipartSelectionController : public ETDecorationSelectionController
{
    Q_OBJECT

public:
    static ETClipartSelectionController* instance();

private:
    ETClipartSelectionController() = default;
};
