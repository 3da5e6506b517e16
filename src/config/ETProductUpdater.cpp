/*
 * Supplies the defaults that do nothing, while instance() and install() go through the same
 * ETInstalledService, with this class as both template arguments.
 */
#include "ETProductUpdater.h"

#include "ETInstalledService.h"

ETProductUpdater::~ETProductUpdater() = default;

bool ETProductUpdater::exec()
{
    return false;
}

void ETProductUpdater::reloadProducts() {}

ETProductUpdater* ETProductUpdater::instance()
{
    return ETInstalledService<ETProductUpdater, ETProductUpdater>::instance();
}

void ETProductUpdater::install(ETProductUpdater* updater)
{
    ETInstalledService<ETProductUpdater, ETProductUpdater>::install(updater);
}
