#pragma once

#include <QList>

class ETNetworkingAction;

// Runs a sequence of lab requests in order; true when all succeeded. Owns
// the actions.
class ETNetworkingController
{
public:
    explicit ETNetworkingController(const QList<ETNetworkingAction*>& actions);
    // A controller holding just the one action.
    explicit ETNetworkingController(ETNetworkingAction* action);
    ~ETNetworkingController();

    bool execute();

private:
    QList<ETNetworkingAction*> m_actions;
};
