#include "ETOrderWizard.h"

#include "ETLabSession.h"
#include "ETNetworkingController.h"
#include "ETNetworkingFactory.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETWizardScreen.h"

#include <utility>

ETOrderWizard::ETOrderWizard()
    : m_labSession(std::make_shared<ETLabSession>())
{
}

ETOrderWizard::~ETOrderWizard() = default;

void ETOrderWizard::setBurnParameters(const QString& burnerName, int speed)
{
    m_burnDevice = burnerName;
    m_burnSpeed = speed;
}

void ETOrderWizard::setLoginPath(bool loginPath)
{
    m_loginPath = loginPath;
    if (!loginPath) {
        m_orderBranch = false;
        m_passwordForgotten = false;
    }
}

void ETOrderWizard::endSessions(bool normal)
{
    {
        ETNetworkingController networking(ETNetworkingFactory(m_labSession).createEndSessionActions(normal));
        // A wizard closed after a failure has told the user why: a lab that
        // cannot be reached to end the session is not asked about again.
        if (normal)
            networking.execute();
        else
            networking.executeWithoutUser();
    }
    // The wizard closes whatever the lab answered: no session outlives it.
    m_labSession->clearSessions();
}

void ETOrderWizard::accept()
{
    endSessions(true);
    ETWizard::accept();
}

void ETOrderWizard::reject()
{
    if (ETWizardScreen* screen = currentScreen())
        screen->cancel();
    endSessions(false);
    ETWizard::reject();
}

void ETOrderWizard::addPlacedOrders(const QList<ETOrder*>& orders)
{
    for (ETOrder* order : orders) {
        if (order)
            m_placedOrders.append(order);
    }
}

void ETOrderWizard::cleanup()
{
    ETOrderGroup::instance()->clearCoupons();
    // Ordered is ordered: not offered again, even when the wizard is closed
    // on its last page without "Fertig".
    const QList<QPointer<ETOrder>> placed = std::exchange(m_placedOrders, {});
    for (const QPointer<ETOrder>& order : placed) {
        if (order)
            order->removeAll();
    }
}
