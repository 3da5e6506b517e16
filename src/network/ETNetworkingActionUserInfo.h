#pragma once

#include "ETNetworkingAction.h"

// Asks the lab for the logged-in customer's data ("userinfo_request"); the
// customer record reads the reply's content.
class ETNetworkingActionUserInfo : public ETNetworkingAction
{
    Q_OBJECT

public:
    explicit ETNetworkingActionUserInfo(int keyAccount);

protected:
    void handleResult(ETNetworkingResult& result) override;
};
