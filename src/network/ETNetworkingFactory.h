#pragma once

#include <QList>

class ETNetworkingAction;

// Builds the lab requests and the sequences of them that a screen runs.
class ETNetworkingFactory
{
public:
    ETNetworkingFactory();
    ~ETNetworkingFactory();

    // The server choice: the server given on the command line, else the
    // search through the server list.
    ETNetworkingAction* createConnectionAction(int keyAccount);
    // Server choice and session of the master, then per key account (the
    // master first) its price list, sent only when outdated unless the
    // edition is generic, and the master's ordering details.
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
