/*
 * Connects the cart to whichever object knows the current slideshow. The fallback has to override
 * currentSlideshow because it is pure virtual, and its null is a normal answer callers must check
 * for.
 */
#include "ETCartSlideshowAccess.h"

#include "ETInstalledService.h"

namespace {

class ETCartSlideshowAccessNone : public ETCartSlideshowAccess
{
public:
    ETItemDVD* currentSlideshow() override { return nullptr; }
};

using ETCartSlideshowAccessService = ETInstalledService<ETCartSlideshowAccess, ETCartSlideshowAccessNone>;

} // namespace

ETCartSlideshowAccess::~ETCartSlideshowAccess() = default;

ETCartSlideshowAccess* ETCartSlideshowAccess::instance()
{
    return ETCartSlideshowAccessService::instance();
}

void ETCartSlideshowAccess::install(ETCartSlideshowAccess* access)
{
    ETCartSlideshowAccessService::install(access);
}
