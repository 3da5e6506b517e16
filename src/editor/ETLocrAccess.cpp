/*
 * Keeps instance() and install() on one shared service slot, whose fallback answers every user
 * with an empty key, so callers need no separate case before installation.
 */
#include "ETLocrAccess.h"

#include "ETInstalledService.h"

namespace {

class ETLocrAccessFallback : public ETLocrAccess
{
public:
    QString specialApiKey(const QString&) override { return QString(); }
};

using ETLocrAccessSlot = ETInstalledService<ETLocrAccess, ETLocrAccessFallback>;

} // namespace

ETLocrAccess::~ETLocrAccess() = default;

ETLocrAccess* ETLocrAccess::instance()
{
    return ETLocrAccessSlot::instance();
}

void ETLocrAccess::install(ETLocrAccess* access)
{
    ETLocrAccessSlot::install(access);
}
