// The program's cart as the editor puts products into it: an orderable item
// becomes a line of the order of its product's key account: one copy, or
// as many as the cart line had that the editor's product was taken from.
// Installed by the composition root at start (tests through their shared
// set-up).
#pragma once

#include "ETCartIntake.h"

class ETPhotoFunModel;

class ETApplicationCartIntake : public ETCartIntake
{
public:
    // Installs the one intake of the program.
    static void install();

    bool putIntoCart(ETOrderableItem* item) override;

    // The document of a cart line of amount copies went to the editor: the
    // product it becomes there goes back into the cart with as many.
    static void rememberCopies(const ETPhotoFunModel* model, int amount);
};
