// What the cart asks of the prints mode: its current product, amount and
// cropping, with which pictures dropped on the cart become lines. The
// composition root installs the program's access; until then there is no
// current product and drops add nothing.
#pragma once

class ETProductAbstract;

class ETCartPrintsAccess
{
public:
    virtual ~ETCartPrintsAccess();

    // The installed access, or the one without a product.
    static ETCartPrintsAccess* instance();
    // Not owned; null removes it again.
    static void install(ETCartPrintsAccess* access);

    // The prints mode's current product (null: none), amount and cropping;
    // without one: none, 1 and 1.
    virtual ETProductAbstract* printsProduct();
    virtual int printsAmount();
    virtual int printsCropType();
};
