// The picture job of photo areas: layer base 3000, with border.
#pragma once

#include "ETOptimizeJobImageAbstractArea.h"

class ETPhotoFunImage;

class ETOptimizeJobImageArea : public ETOptimizeJobImageAbstractArea
{
    Q_OBJECT

public:
    ETOptimizeJobImageArea(ETProductAbstract* product, ETPhotoFunImage* area);
    ~ETOptimizeJobImageArea() override;

    int layerBase() const override { return 3000; }
    bool writesBorder() const override { return true; }
};
