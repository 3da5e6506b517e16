/*
 * Records a successful login in the action's lab session and lets a set refusal code take the
 * place of the server's answer.
 */
#include "ETNetworkingActionLogin.h"

#include "ETLabSession.h"
#include "ETNetworkingActionSessionRequest.h"

ETNetworkingActionLogin::ETNetworkingActionLogin(int keyAccount, const QString& requestName, const QString& document)
    : ETNetworkingAction(keyAccount, requestName, document, QString())
{
}

ETNetworkingResult ETNetworkingActionLogin::send()
{
    // 0 means not refused; a retry of a refused login gets the same code again.
    if (m_refusal != 0)
        return ETNetworkingResult(m_refusal);
    return ETNetworkingAction::send();
}

void ETNetworkingActionLogin::handleResult(ETNetworkingResult& result)
{
    labSession().setLoggedIn(keyAccount());
    ETNetworkingActionSessionRequest::takeSubSessions(labSession(), result.content());
}
