#include "ETNetworkingFactory.h"

#include "ETGenericKeyAccountController.h"
#include "ETKeyAccountManager.h"
#include "ETNetworkingActionGenericKeyAccount.h"
#include "ETNetworkingActionGenericNewsletterRequest.h"
#include "ETNetworkingAction.h"

#include <QCoreApplication>

ETNetworkingFactory::ETNetworkingFactory() = default;
ETNetworkingFactory::~ETNetworkingFactory() = default;

ETNetworkingAction* ETNetworkingFactory::createConnectionAction(int keyAccount)
{
    return new ETNetworkingAction(QStringLiteral("connection_request"),
                                  QCoreApplication::translate("ETNetworkingFactory", "Verbindung zum Server"),
                                  keyAccount);
}

QList<ETNetworkingAction*> ETNetworkingFactory::createUpdateRequests()
{
    ETKeyAccountManager* accounts = ETKeyAccountManager::instance();
    QList<int> numbers = {accounts->masterKeyAccount()};
    for (int number : accounts->keyAccountNumbers()) {
        if (!numbers.contains(number))
            numbers.append(number);
    }
    QList<ETNetworkingAction*> actions;
    for (int number : std::as_const(numbers)) {
        actions.append(new ETNetworkingAction(QStringLiteral("pricelist_request"),
                                              QCoreApplication::translate("ETNetworkingFactory", "Preisliste laden"),
                                              number));
        actions.append(new ETNetworkingAction(QStringLiteral("orderingdetails_request"),
                                              QCoreApplication::translate("ETNetworkingFactory", "Bestelldaten laden"),
                                              number));
    }
    return actions;
}

QList<ETNetworkingAction*> ETNetworkingFactory::createGenericKeyAccountsActions()
{
    const int number = ETGenericKeyAccountController::genericMasterNumber();
    return {createConnectionAction(number),
            new ETNetworkingAction(QStringLiteral("session_request"),
                                   QCoreApplication::translate("ETNetworkingFactory", "Session initialisieren..."),
                                   number),
            new ETNetworkingActionGenericKeyAccount(number, QStringLiteral("generickeyaccounts_request")),
            new ETNetworkingAction(QStringLiteral("endsession_request"), QString(), number)};
}

ETNetworkingAction* ETNetworkingFactory::createNewsletterAction(bool subscribe, const QString& email)
{
    const int number = ETGenericKeyAccountController::genericMasterNumber();
    const int flag = subscribe ? 1 : 0;
    return new ETNetworkingActionGenericNewsletterRequest(
        number, ETNetworkingActionGenericNewsletterRequest::buildDocument(number, flag, email), email, flag);
}
