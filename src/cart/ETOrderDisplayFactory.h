#pragma once

#include "ETModeFactory.h"

// Builds the cart page (mode 3); the headline's cart button is the mode's
// button.
class ETOrderDisplayFactory : public ETModeFactory
{
    Q_OBJECT

public:
    ETOrderDisplayFactory();
    ~ETOrderDisplayFactory() override;

    void buildMode() override;
};
