#pragma once

#include "ETNetworkingAction.h"

// Registers a new customer with the customer record's fields
// ("useradd_request"). Only sends: the reply changes nothing here.
class ETNetworkingActionUserAdd : public ETNetworkingAction
{
    Q_OBJECT

public:
    explicit ETNetworkingActionUserAdd(int keyAccount);
};
