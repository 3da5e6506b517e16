#pragma once

#include <QList>

class ETNetworkingAction;

// Builds the sequences of lab requests.
class ETNetworkingFactory
{
public:
    ETNetworkingFactory();
    ~ETNetworkingFactory();

    // Opens the connection to the lab's servers.
    ETNetworkingAction* createConnectionAction(int keyAccount);
    // Price lists and ordering details of the master and every key account.
    QList<ETNetworkingAction*> createUpdateRequests();
    // The partner list of a generic edition, for the generic master number:
    // server choice, session, the list download ("generic_keyaccounts.xml")
    // and the end of the session.
    QList<ETNetworkingAction*> createGenericKeyAccountsActions();
    // Subscribes (true) or cancels the newsletter of the generic edition for
    // the address ("genericnewsletter_request" for the generic master
    // number). The caller owns the action.
    ETNetworkingAction* createNewsletterAction(bool subscribe, const QString& email);
};
