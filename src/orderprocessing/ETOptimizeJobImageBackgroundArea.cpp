/*
 * Passes the product and the background photo area straight to the shared picture job, adding no
 * state or steps here.
 */
#include "ETOptimizeJobImageBackgroundArea.h"

#include "ETPhotoFunImageBackground.h"

ETOptimizeJobImageBackgroundArea::ETOptimizeJobImageBackgroundArea(ETProductAbstract* product,
                                                                   ETPhotoFunImageBackground* area)
    : ETOptimizeJobImageAbstractArea(product, area)
{
}

ETOptimizeJobImageBackgroundArea::~ETOptimizeJobImageBackgroundArea() = default;
