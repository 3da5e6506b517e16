// The picture job of full-page background photos: layer base 1000, with border.
#pragma once

#include "ETOptimizeJobImageAbstractArea.h"

class ETPhotoFunImageBackground;

class ETOptimizeJobImageBackgroundArea : public ETOptimizeJobImageAbstractArea
{
    Q_OBJECT

public:
    ETOptimizeJobImageBackgroundArea(ETProductAbstract* product, ETPhotoFunImageBackground* area);
    ~ETOptimizeJobImageBackgroundArea() override;

    int layerBase() const override { return 1000; }
    bool writesBorder() const override { return true; }
};
