// What the cart asks of the DVD mode: its current slideshow, which a
// restored DVD line fills and orders. The composition root installs the
// program's access; until then there is no slideshow and DVD lines are not
// restored.
#pragma once

class ETItemDVD;

class ETCartSlideshowAccess
{
public:
    virtual ~ETCartSlideshowAccess();

    // The installed access, or the one that knows no slideshow.
    static ETCartSlideshowAccess* instance();
    // Not owned; null removes it again.
    static void install(ETCartSlideshowAccess* access);

    // The DVD mode's slideshow (not owned); null when there is none.
    virtual ETItemDVD* currentSlideshow() = 0;
};
