#include "ETOptimizeJobImageArea.h"

#include "ETPhotoFunImage.h"

ETOptimizeJobImageArea::ETOptimizeJobImageArea(ETItemPrintFun* item, ETPhotoFunImage* area)
    : ETOptimizeJobImageAbstractArea(item, area)
{
}

ETOptimizeJobImageArea::~ETOptimizeJobImageArea() = default;
