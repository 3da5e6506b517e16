#pragma once

#include "ETNetworkingAction.h"

// Logs the customer in: the action's key account is logged in after a
// reply without error, and the reply's sub sessions are taken.
class ETNetworkingActionLogin : public ETNetworkingAction
{
    Q_OBJECT

public:
    ETNetworkingActionLogin(int keyAccount, const QString& requestName, const QString& document);

protected:
    void handleResult(ETNetworkingResult& result) override;
};
