#include "ETOrderAccess.h"

#include "ETInstalledService.h"

namespace {

class ETOrderAccessNone : public ETOrderAccess
{
};

using ETOrderAccessService = ETInstalledService<ETOrderAccess, ETOrderAccessNone>;

} // namespace

ETOrderAccess::~ETOrderAccess() = default;

ETOrderAccess* ETOrderAccess::instance()
{
    return ETOrderAccessService::instance();
}

void ETOrderAccess::install(ETOrderAccess* access)
{
    ETOrderAccessService::install(access);
}

void ETOrderAccess::applyCoupon(const QDomNode&, const QString&)
{
}
