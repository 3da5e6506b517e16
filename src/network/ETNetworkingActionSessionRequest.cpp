#include "ETNetworkingActionSessionRequest.h"

#include "ETKeyAccountManager.h"
#include "ETLogInfo.h"

#include <QDebug>
#include <QDomElement>
#include <QDomNodeList>

ETNetworkingActionSessionRequest::ETNetworkingActionSessionRequest(int keyAccount, const QString& document)
    : ETNetworkingAction(keyAccount, QStringLiteral("session_request"), document, tr("Session initialisieren..."))
{
}

ETNetworkingResult ETNetworkingActionSessionRequest::send()
{
    if (ETKeyAccountManager::instance()->hasSession(keyAccount()))
        return ETNetworkingResult(0);
    return ETNetworkingAction::send();
}

void ETNetworkingActionSessionRequest::handleResult(ETNetworkingResult& result)
{
    const QDomNode content = result.content();
    const QString id = textElement(content, QStringLiteral("ocsid"));
    const QString remote = textElement(content, QStringLiteral("remote_session_id"));
    ETKeyAccountManager* accounts = ETKeyAccountManager::instance();
    if (!id.isEmpty())
        accounts->setSessionID(keyAccount(), id);
    if (!remote.isEmpty())
        accounts->setRemoteSessionId(remote);
    takeSubSessions(content);
}

void ETNetworkingActionSessionRequest::takeSubSessions(const QDomNode& content)
{
    if (!content.isElement())
        return;
    ETKeyAccountManager* accounts = ETKeyAccountManager::instance();
    const QDomNodeList subSessions = content.toElement().elementsByTagName(QStringLiteral("sub_session"));
    for (int i = 0; i < subSessions.count(); ++i) {
        const QDomElement subSession = subSessions.at(i).toElement();
        const QString id = subSession.attribute(QStringLiteral("sub_session_id"));
        bool numeric = false;
        const int number = subSession.attribute(QStringLiteral("keyacc_id"), QStringLiteral("none")).toInt(&numeric, 10);
        if (!numeric || id.isEmpty())
            continue;
        if (accounts->sessionState(number) == 0) {
            accounts->setSessionID(number, id);
            accounts->setLoggedIn(number);
        } else {
            qCDebug(zelkLog).noquote()
                << QStringLiteral("ETNetworkingActionSessionRequest: key account %1 keeps its session").arg(number);
        }
    }
}
