// The program's cart as the editor puts products into it: an orderable item
// becomes a line (amount 1) of the order of its product's key account.
// Installed by the composition root at start (tests through their shared
// set-up).
#pragma once

#include "ETCartIntake.h"

class ETApplicationCartIntake : public ETCartIntake
{
public:
    // Installs the one intake of the program.
    static void install();

    bool putIntoCart(ETOrderableItem* item) override;
};
