#include "ETCartAccess.h"

#include "ETInstalledService.h"

namespace {

class ETCartAccessNone : public ETCartAccess
{
public:
    ETItemDVD* currentSlideshow() override { return nullptr; }
};

using ETCartAccessService = ETInstalledService<ETCartAccess, ETCartAccessNone>;

} // namespace

ETCartAccess::~ETCartAccess() = default;

ETCartAccess* ETCartAccess::instance()
{
    return ETCartAccessService::instance();
}

void ETCartAccess::install(ETCartAccess* access)
{
    ETCartAccessService::install(access);
}
