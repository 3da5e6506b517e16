#pragma once

#include "ETNetworkingAction.h"

// Ends the key account's session ("endsession_request", mode "normal" or
// "abort") and forgets its session id.
class ETNetworkingActionEndSessionRequest : public ETNetworkingAction
{
    Q_OBJECT

public:
    ETNetworkingActionEndSessionRequest(int keyAccount, bool normal);

protected:
    void handleResult(ETNetworkingResult& result) override;
};
