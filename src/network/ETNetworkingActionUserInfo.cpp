/*
 * Builds the request when the action is made and gives the reply's content to the shared customer
 * record; its empty progress text leaves the window's label unchanged.
 */
#include "ETNetworkingActionUserInfo.h"

#include "ETCustomerAccess.h"
#include "ETOrderXMLBuilder.h"

ETNetworkingActionUserInfo::ETNetworkingActionUserInfo(int keyAccount)
    : ETNetworkingAction(keyAccount, QStringLiteral("userinfo_request"), ETOrderXMLBuilder().buildUserInfoRequest(),
                         QString())
{
}

void ETNetworkingActionUserInfo::handleResult(ETNetworkingResult& result)
{
    ETCustomerAccess::instance()->readUserInfo(result.content());
}
