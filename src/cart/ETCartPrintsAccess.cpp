/*
 * Answers the cart's questions about the prints mode with defaults until an access is installed.
 * The fallback inherits all three answers, and a null product is the one that says nothing can be
 * added.
 */
#include "ETCartPrintsAccess.h"

#include "ETInstalledService.h"

namespace {

class ETCartPrintsAccessNone final : public ETCartPrintsAccess
{
};

using ETCartPrintsAccessService = ETInstalledService<ETCartPrintsAccess, ETCartPrintsAccessNone>;

} // namespace

ETCartPrintsAccess::~ETCartPrintsAccess() = default;

ETProductAbstract* ETCartPrintsAccess::printsProduct()
{
    return nullptr;
}

int ETCartPrintsAccess::printsAmount()
{
    // One copy is a usable number, not a sign that a product exists.
    return 1;
}

int ETCartPrintsAccess::printsCropType()
{
    return 1;
}

ETCartPrintsAccess* ETCartPrintsAccess::instance()
{
    return ETCartPrintsAccessService::instance();
}

void ETCartPrintsAccess::install(ETCartPrintsAccess* access)
{
    ETCartPrintsAccessService::install(access);
}
