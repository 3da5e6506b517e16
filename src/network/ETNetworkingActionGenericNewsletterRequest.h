#pragma once

#include "ETNetworkingAction.h"

// Subscribes an e-mail address to the newsletter of the generic edition, or
// cancels it ("genericnewsletter_request"). Only sends: the reply changes
// nothing here.
class ETNetworkingActionGenericNewsletterRequest : public ETNetworkingAction
{
    Q_OBJECT

public:
    ETNetworkingActionGenericNewsletterRequest(int keyAccount, const QString& document, const QString& email,
                                               int subscribe);

    QString email;
    int subscribe;
};
