/*
 * Reads product, amount and crop type from the prints mode's controller at each call, so a change
 * made there applies to the next pictures without being passed on.
 */
#include "ETApplicationCartPrints.h"

#include "ETFotoModeController.h"

void ETApplicationCartPrints::install()
{
    static ETApplicationCartPrints access;
    ETCartPrintsAccess::install(&access);
}

ETProductAbstract* ETApplicationCartPrints::printsProduct()
{
    return ETFotoModeController::instance()->currentProduct();
}

int ETApplicationCartPrints::printsAmount()
{
    return ETFotoModeController::instance()->currentAmount();
}

int ETApplicationCartPrints::printsCropType()
{
    return ETFotoModeController::instance()->currentCropType();
}
