// What the editor asks of the cart when the user puts the edited product
// into it: the product's orderable item becomes a line of its order. The
// composition root installs the cart's intake (tests through their shared
// set-up); until one is installed nothing goes into the cart: the item is
// deleted and the request fails.
#pragma once

class ETOrderableItem;

class ETCartIntake
{
public:
    virtual ~ETCartIntake();

    // Takes the item over: true when it became a line (amount 1) of the
    // order of its product; an item that found no place is deleted.
    virtual bool putIntoCart(ETOrderableItem* item);

    // The installed intake, or the one that takes nothing.
    static ETCartIntake* instance();
    // Installs the intake (not owned; it must outlive its use); null
    // restores the one that takes nothing.
    static void install(ETCartIntake* intake);
};
