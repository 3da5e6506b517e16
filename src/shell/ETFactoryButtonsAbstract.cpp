/*
 * Both static functions forward to one instantiation of the service template, which names
 * ETFactoryButtons as the plain class; callers of the abstract header need not include it.
 */
#include "ETFactoryButtonsAbstract.h"

#include "ETFactoryButtons.h"
#include "ETInstalledService.h"

namespace {

using ETFactoryButtonsService = ETInstalledService<ETFactoryButtonsAbstract, ETFactoryButtons>;

} // namespace

ETFactoryButtonsAbstract::~ETFactoryButtonsAbstract() = default;

ETFactoryButtonsAbstract* ETFactoryButtonsAbstract::instance()
{
    return ETFactoryButtonsService::instance();
}

void ETFactoryButtonsAbstract::install(ETFactoryButtonsAbstract* factory)
{
    ETFactoryButtonsService::install(factory);
}
