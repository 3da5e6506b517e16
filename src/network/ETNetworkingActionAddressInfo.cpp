/*
 * Sends the address request without a progress text and passes the content of an error-free reply
 * to the shared customer record, keeping nothing in the action.
 */
#include "ETNetworkingActionAddressInfo.h"

#include "ETCustomerAccess.h"
#include "ETOrderXMLBuilder.h"

ETNetworkingActionAddressInfo::ETNetworkingActionAddressInfo(int keyAccount)
    : ETNetworkingAction(keyAccount, QStringLiteral("addressinfo_request"),
                         ETOrderXMLBuilder().buildAddressInfoRequest(), QString())
{
}

void ETNetworkingActionAddressInfo::handleResult(ETNetworkingResult& result)
{
    ETCustomerAccess::instance()->readAddressInfo(result.content());
}
