#include "ETProductUpdateWizard.h"

#include "ETApplicationConfig.h"
#include "ETNetworkingController.h"
#include "ETNetworkingFactory.h"
#include "ETOrderGroup.h"
#include "ETProductRegistry.h"
#include "ETRequesterController.h"

#include <cstdio>

ETProductUpdateWizard* ETProductUpdateWizard::instance()
{
    static ETProductUpdateWizard* wizard = new ETProductUpdateWizard;
    return wizard;
}

bool ETProductUpdateWizard::exec()
{
    if (ETApplicationConfig::instance()->orderWays() == 0 && !m_automatic)
        return true;
    ETNetworkingFactory factory;
    ETNetworkingController networking(factory.createUpdateRequests());
    if (networking.execute()) {
        reloadProducts();
        return true;
    }
    const QString message = tr("Das Programm konnte die Preisliste nicht updaten.");
    if (m_automatic) {
        // A run without user: no box that nobody would close.
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        std::fflush(stderr);
    } else {
        ETRequesterController::instance()->warning(tr("Fehler"), message);
    }
    return false;
}

void ETProductUpdateWizard::reloadProducts()
{
    ETProductRegistry::instance()->loadAllProducts();
    ETOrderGroup::instance()->updateOrders();
    emit productsUpdated();
}
