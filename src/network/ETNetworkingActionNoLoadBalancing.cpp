/*
 * Answers the server choice locally: send derives the controller and DTD addresses from one
 * configured server name and stores both in ETConfigNetwork.
 */
#include "ETNetworkingActionNoLoadBalancing.h"

#include "ETApplicationConfig.h"
#include "ETConfigNetwork.h"
#include "ETNetworking.h"

#include <QDomDocument>

ETNetworkingActionNoLoadBalancing::ETNetworkingActionNoLoadBalancing(int keyAccount)
    : ETNetworkingAction(keyAccount, QStringLiteral("nothing"), QStringLiteral("nothing"),
                         tr("Automatische Serverwahl..."))
{
}

QString ETNetworkingActionNoLoadBalancing::serverAddress(const QString& name, const QString& kind)
{
    return ETNetworking::instance()->serverURL(name, kind);
}

ETNetworkingResult ETNetworkingActionNoLoadBalancing::send()
{
    const QString server = ETApplicationConfig::instance()->server();
    ETConfigNetwork* network = ETConfigNetwork::instance();
    // Both addresses come from the same name and are set together, so they point to the same
    // server.
    network->setServerURL(serverAddress(server, QStringLiteral("controller")));
    network->setServerDTD(serverAddress(server, QStringLiteral("dtd")));
    QDomDocument dummy;
    // No reply exists, so a one-element document stands in as the content of the result.
    dummy.appendChild(dummy.createElement(QStringLiteral("dummy")));
    return ETNetworkingResult(dummy);
}
