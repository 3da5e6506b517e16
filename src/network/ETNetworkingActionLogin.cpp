#include "ETNetworkingActionLogin.h"

#include "ETKeyAccountManager.h"
#include "ETNetworkingActionSessionRequest.h"

ETNetworkingActionLogin::ETNetworkingActionLogin(int keyAccount, const QString& requestName, const QString& document)
    : ETNetworkingAction(keyAccount, requestName, document, QString())
{
}

ETNetworkingResult ETNetworkingActionLogin::send()
{
    if (m_refusal != 0)
        return ETNetworkingResult(m_refusal);
    return ETNetworkingAction::send();
}

void ETNetworkingActionLogin::handleResult(ETNetworkingResult& result)
{
    ETKeyAccountManager::instance()->setLoggedIn(keyAccount());
    ETNetworkingActionSessionRequest::takeSubSessions(result.content());
}
