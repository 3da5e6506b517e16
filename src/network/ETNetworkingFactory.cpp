#include "ETNetworkingFactory.h"

#include "ETApplicationConfig.h"
#include "ETGenericKeyAccountController.h"
#include "ETKeyAccountManager.h"
#include "ETNetworking.h"
#include "ETNetworkingActionEndSessionRequest.h"
#include "ETNetworkingActionGenericKeyAccount.h"
#include "ETNetworkingActionGenericNewsletterRequest.h"
#include "ETNetworkingActionListRequest.h"
#include "ETNetworkingActionLoadBalancing.h"
#include "ETNetworkingActionNoLoadBalancing.h"
#include "ETNetworkingActionSessionRequest.h"
#include "ETOrderXMLBuilder.h"
#include "ETPlatformIndependent.h"

#include <QCoreApplication>

namespace {

ETNetworkingAction* networkingFactorySession(int keyAccount)
{
    return new ETNetworkingActionSessionRequest(
        keyAccount, ETOrderXMLBuilder().buildSessionRequest(ETNetworking::instance()->protocolVersion(), keyAccount));
}

QFileInfo networkingFactoryListFile(const QString& name)
{
    return QFileInfo(ETPlatformIndependent::instance()->resourcePath(name, true));
}

} // namespace

ETNetworkingFactory::ETNetworkingFactory() = default;
ETNetworkingFactory::~ETNetworkingFactory() = default;

ETNetworkingAction* ETNetworkingFactory::createConnectionAction(int keyAccount)
{
    if (!ETApplicationConfig::instance()->server().isEmpty())
        return new ETNetworkingActionNoLoadBalancing(keyAccount);
    return new ETNetworkingActionLoadBalancing(keyAccount);
}

QList<ETNetworkingAction*> ETNetworkingFactory::createUpdateRequests()
{
    ETKeyAccountManager* accounts = ETKeyAccountManager::instance();
    const int master = accounts->masterKeyAccount();
    QList<int> numbers = {master};
    for (int number : accounts->keyAccountNumbers()) {
        if (!numbers.contains(number))
            numbers.append(number);
    }
    ETOrderXMLBuilder builder;
    QList<ETNetworkingAction*> actions = {createConnectionAction(master), networkingFactorySession(master)};
    for (int number : std::as_const(numbers)) {
        auto* priceList = new ETNetworkingActionListRequest(
            number, QStringLiteral("pricelist_request"), builder.buildPriceListRequest(number),
            networkingFactoryListFile(QStringLiteral("pricelist%1.xml").arg(number)),
            QCoreApplication::translate("ETNetworkingFactory", "Preisliste laden"));
        priceList->setOnlyIfOutdated(!accounts->isGeneric());
        actions.append(priceList);
    }
    actions.append(new ETNetworkingActionListRequest(
        master, QStringLiteral("orderingdetails_request"), builder.buildOrderingDetailsRequest(),
        networkingFactoryListFile(QStringLiteral("orderingdetails%1.xml").arg(master)),
        QCoreApplication::translate("ETNetworkingFactory", "Bestelldaten laden")));
    return actions;
}

QList<ETNetworkingAction*> ETNetworkingFactory::createGenericKeyAccountsActions()
{
    const int number = ETGenericKeyAccountController::genericMasterNumber();
    return {createConnectionAction(number), networkingFactorySession(number),
            new ETNetworkingActionGenericKeyAccount(number, ETOrderXMLBuilder().buildGenericKeyAccountsRequest()),
            new ETNetworkingActionEndSessionRequest(number, true)};
}

ETNetworkingAction* ETNetworkingFactory::createNewsletterAction(bool subscribe, const QString& email)
{
    const int number = ETGenericKeyAccountController::genericMasterNumber();
    const int flag = subscribe ? 1 : 0;
    return new ETNetworkingActionGenericNewsletterRequest(
        number, ETOrderXMLBuilder().buildGenericNewsletterRequest(number, flag, email), email, flag);
}
