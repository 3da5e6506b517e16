#pragma once

#include "ETNetworkingAction.h"

// Asks the lab for the customer's known addresses ("addressinfo_request");
// the customer record reads the reply's content.
class ETNetworkingActionAddressInfo : public ETNetworkingAction
{
    Q_OBJECT

public:
    explicit ETNetworkingActionAddressInfo(int keyAccount);

protected:
    void handleResult(ETNetworkingResult& result) override;
};
