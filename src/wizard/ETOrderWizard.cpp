#include "ETOrderWizard.h"

#include "ETLabSession.h"
#include "ETNetworkingController.h"
#include "ETNetworkingFactory.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderSaver.h"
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

bool ETOrderWizard::endSessions(bool normal)
{
    bool answered = true;
    {
        // The user's work is done (the thanks for the order read) or given
        // up (told why): a lab that cannot be reached to end the session is
        // no news for them. Only the log says it.
        ETNetworkingController networking(ETNetworkingFactory(m_labSession).createEndSessionActions(normal));
        answered = networking.executeWithoutUser();
    }
    // The wizard closes whatever the lab answered: no session outlives it.
    m_labSession->clearSessions();
    return answered;
}

void ETOrderWizard::accept()
{
    // A lab that did not answer the end of the session is not asked for
    // program updates either: the check would only report it unreachable.
    if (!endSessions(true) && updateCheckAfterAccept()) {
        qWarning("ETOrderWizard the lab did not answer the end of the session: no update check");
        setUpdateCheckAfterAccept(false);
    }
    ETWizard::accept();
}

void ETOrderWizard::reject()
{
    // A cancel that comes too late (the lab has taken the order) is none.
    ETWizardScreen* screen = currentScreen();
    if (screen && !screen->cancel())
        return;
    endSessions(false);
    ETWizard::reject();
}

void ETOrderWizard::addPlacedOrders(const QList<ETOrder*>& orders)
{
    for (ETOrder* order : orders) {
        if (order)
            m_placedOrders.append(order);
    }
    // The saved cart drops them now: a program that ends while the last
    // page shows must not offer them again at its next start.
    QList<ETOrder*> placed;
    for (const QPointer<ETOrder>& order : std::as_const(m_placedOrders)) {
        if (order)
            placed.append(order);
    }
    ETOrderSaver::instance()->setPlacedOrders(placed);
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
    if (!placed.isEmpty())
        ETOrderSaver::instance()->setPlacedOrders({});
}
