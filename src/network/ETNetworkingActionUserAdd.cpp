/*
 * Builds the registration document while the action is made, not when it is sent.
 */
#include "ETNetworkingActionUserAdd.h"

#include "ETOrderXMLBuilder.h"

ETNetworkingActionUserAdd::ETNetworkingActionUserAdd(int keyAccount)
    : ETNetworkingAction(keyAccount, QStringLiteral("useradd_request"), ETOrderXMLBuilder().buildUserAddRequest(),
                         tr("Neuen Benutzer anlegen..."))
{
}
