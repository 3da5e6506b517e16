/*
 * Keeps the address and the subscribe value as public members beside a finished document. Neither
 * is written into the document here, so changing them later does not alter what is sent.
 */
#include "ETNetworkingActionGenericNewsletterRequest.h"

ETNetworkingActionGenericNewsletterRequest::ETNetworkingActionGenericNewsletterRequest(int keyAccount,
                                                                                       const QString& document,
                                                                                       const QString& email,
                                                                                       int subscribe)
    : ETNetworkingAction(keyAccount, QStringLiteral("genericnewsletter_request"), document,
                         tr("Zelk Newsletter anfordern"))
    , email(email)
    , subscribe(subscribe)
{
}
