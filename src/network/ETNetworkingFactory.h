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
};
