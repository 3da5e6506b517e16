/*
 * Sends the closing mode chosen by the flag and drops the stored session id once a reply without
 * error has come; after a failed request the id stays.
 */
#include "ETNetworkingActionEndSessionRequest.h"

#include "ETLabSession.h"
#include "ETOrderXMLBuilder.h"

ETNetworkingActionEndSessionRequest::ETNetworkingActionEndSessionRequest(int keyAccount, bool normal)
    : ETNetworkingAction(keyAccount, QStringLiteral("endsession_request"),
                         ETOrderXMLBuilder().buildEndSessionRequest(normal ? QStringLiteral("normal")
                                                                           : QStringLiteral("abort")),
                         QString())
{
}

void ETNetworkingActionEndSessionRequest::handleResult(ETNetworkingResult&)
{
    // keyAccount() is the resolved number, so a 0 given to the constructor clears the master key
    // account here.
    labSession().clearSession(keyAccount());
}
