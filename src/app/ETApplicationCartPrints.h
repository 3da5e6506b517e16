// The prints mode's current product, amount and cropping that pictures
// dropped on the cart page or the prints mode's grid get. Installed by the
// composition root at start.
#pragma once

#include "ETCartPrintsAccess.h"

class ETApplicationCartPrints : public ETCartPrintsAccess
{
public:
    // Installs the one access of the program.
    static void install();

    ETProductAbstract* printsProduct() override;
    int printsAmount() override;
    int printsCropType() override;
};
