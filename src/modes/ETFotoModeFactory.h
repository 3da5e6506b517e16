#pragma once

#include "ETModeFactory.h"

// Builds the page of the prints mode (mode 4) with the pictures dock.
class ETFotoModeFactory : public ETModeFactory
{
    Q_OBJECT

public:
    ETFotoModeFactory();
    ~ETFotoModeFactory() override;

    void buildMode() override;
};
