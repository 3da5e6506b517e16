#include "ETProductUpdateWizard.h"

#include "ETApplicationConfig.h"
#include "ETNetworkingController.h"
#include "ETNetworkingFactory.h"
#include "ETOrderGroup.h"
#include "ETProductRegistry.h"
#include "ETProductUpdater.h"
#include "ETRequesterController.h"

#include <cstdio>

namespace {

// The update behind the seam through which the configuration (the
// retail-partner choice) reaches it; installed when the library loads, so
// it is there before the program start configures a partner.
class ETProductUpdateWizardUpdater final : public ETProductUpdater
{
public:
    ETProductUpdateWizardUpdater() { ETProductUpdater::install(this); }
    bool exec() override { return ETProductUpdateWizard::instance()->exec(); }
    void reloadProducts() override { ETProductUpdateWizard::instance()->reloadProducts(); }
};

const ETProductUpdateWizardUpdater g_updater;

} // namespace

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
    ETNetworkingController networking(factory.createPriceUpdateActions());
    // The window stays a second with its full bar: the user who asked for
    // the update sees that it went through (also after a retry).
    networking.setPauseWhenDone(1);
    // A run without user shows no window, not even the request's error.
    if (m_automatic ? networking.executeWithoutUser() : networking.execute()) {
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
