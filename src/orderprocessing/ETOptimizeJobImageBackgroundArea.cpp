#include "ETOptimizeJobImageBackgroundArea.h"

#include "ETPhotoFunImageBackground.h"

ETOptimizeJobImageBackgroundArea::ETOptimizeJobImageBackgroundArea(ETItemPrintFun* item, ETPhotoFunImageBackground* area)
    : ETOptimizeJobImageAbstractArea(item, area)
{
}

ETOptimizeJobImageBackgroundArea::~ETOptimizeJobImageBackgroundArea() = default;
