#include "ETNetworkingController.h"

#include "ETNetworkingAction.h"

#include <QDebug>

ETNetworkingController::ETNetworkingController(const QList<ETNetworkingAction*>& actions)
    : m_actions(actions)
{
}

ETNetworkingController::ETNetworkingController(ETNetworkingAction* action)
    : m_actions{action}
{
}

ETNetworkingController::~ETNetworkingController()
{
    qDeleteAll(m_actions);
}

bool ETNetworkingController::execute()
{
    for (ETNetworkingAction* action : std::as_const(m_actions)) {
        if (!action->run()) {
            qWarning().noquote() << QStringLiteral("ETNetworkingController::execute() %1 failed, error %2")
                                        .arg(action->requestName())
                                        .arg(action->error().code());
            return false;
        }
    }
    return true;
}
