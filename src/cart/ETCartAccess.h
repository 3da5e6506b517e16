// What the cart asks of the program modes above it: the DVD mode's current
// slideshow, which a restored DVD line fills and orders. The composition
// root installs the program's access; until then there is no slideshow and
// DVD lines are not restored.
#pragma once

class ETItemDVD;

class ETCartAccess
{
public:
    virtual ~ETCartAccess();

    // The installed access, or the one that knows no slideshow.
    static ETCartAccess* instance();
    // Not owned; null removes it again.
    static void install(ETCartAccess* access);

    // The DVD mode's slideshow (not owned); null when there is none.
    virtual ETItemDVD* currentSlideshow() = 0;
};
