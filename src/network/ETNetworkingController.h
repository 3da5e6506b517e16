#pragma once

#include <QList>

class ETNetworkingAction;

// Runs a sequence of lab requests in order under a progress window; true
// when all succeeded and the user did not cancel. A failing request shows
// its error and is tried again while the user asks for it; the requests
// behind one that fails for good do not run. Owns the actions.
class ETNetworkingController
{
public:
    explicit ETNetworkingController(const QList<ETNetworkingAction*>& actions);
    // A controller holding just the one action.
    explicit ETNetworkingController(ETNetworkingAction* action);
    ~ETNetworkingController();

    bool execute();
    // The same without any window, for runs that have no user (the price
    // update of a scheduled start): the first failing request ends the run.
    bool executeWithoutUser();

private:
    QList<ETNetworkingAction*> m_actions;
};
