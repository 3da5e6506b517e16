#pragma once

#include "ETModeFactory.h"

// Builds the page of the DVD slideshow product (mode 1) with the pictures dock.
class ETDVDModeFactory : public ETModeFactory
{
    Q_OBJECT

public:
    ETDVDModeFactory();
    ~ETDVDModeFactory() override;

    void buildMode() override;
};
