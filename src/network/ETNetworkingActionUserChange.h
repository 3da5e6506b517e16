#pragma once

#include "ETNetworkingAction.h"

// Changes the customer's account at the lab ("userchange_request"): the
// customer data, the favourite store or the login data, as the document
// says. The reply is handled as any other.
class ETNetworkingActionUserChange : public ETNetworkingAction
{
    Q_OBJECT

public:
    ETNetworkingActionUserChange(int keyAccount, const QString& document, const QString& progressText);
};
