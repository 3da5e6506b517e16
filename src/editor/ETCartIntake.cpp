/*
 * The base class serves as its own fallback, which refuses and deletes each item, while the shared
 * service template keeps the installed intake.
 */
#include "ETCartIntake.h"

#include "ETInstalledService.h"
#include "ETLogger.h"
#include "ETOrderableItem.h"

#include <QString>

namespace {

using ETCartIntakeService = ETInstalledService<ETCartIntake, ETCartIntake>;

} // namespace

ETCartIntake::~ETCartIntake() = default;

bool ETCartIntake::putIntoCart(ETOrderableItem* item)
{
    if (!item)
        return false;
    ETLogger::instance()->log(QStringLiteral("ETPhotoFunController::addToCart: no cart for the item"));
    // The item was handed over with the call; after false the caller must not use it.
    delete item;
    return false;
}

ETCartIntake* ETCartIntake::instance()
{
    return ETCartIntakeService::instance();
}

void ETCartIntake::install(ETCartIntake* intake)
{
    ETCartIntakeService::install(intake);
}
