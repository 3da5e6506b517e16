/*
 * Passes the product and the photo area straight to the shared picture job.
 */
#include "ETOptimizeJobImageArea.h"

#include "ETPhotoFunImage.h"

ETOptimizeJobImageArea::ETOptimizeJobImageArea(ETProductAbstract* product, ETPhotoFunImage* area)
    : ETOptimizeJobImageAbstractArea(product, area)
{
}

ETOptimizeJobImageArea::~ETOptimizeJobImageArea() = default;
