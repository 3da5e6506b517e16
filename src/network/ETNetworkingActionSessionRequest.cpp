/*
 * Fetches a session for a key account and spreads the ids of the reply over the lab session. send
 * skips the request when a session is already there; otherwise handleResult stores the account's
 * own ids and then calls takeSubSessions. That method is static and works on a given session and
 * node, so the login action uses it too.
 */
#include "ETNetworkingActionSessionRequest.h"

#include "ETLabSession.h"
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
    // Code 0 is a success without content, so a list of actions goes on to its next request.
    if (labSession().hasSession(keyAccount()))
        return ETNetworkingResult(0);
    return ETNetworkingAction::send();
}

void ETNetworkingActionSessionRequest::handleResult(ETNetworkingResult& result)
{
    const QDomNode content = result.content();
    const QString id = textElement(content, QStringLiteral("ocsid"));
    const QString remote = textElement(content, QStringLiteral("remote_session_id"));
    ETLabSession& session = labSession();
    // An id missing from the reply leaves the stored one untouched.
    if (!id.isEmpty())
        session.setSessionID(keyAccount(), id);
    if (!remote.isEmpty())
        session.setRemoteSessionId(remote);
    // Comes after the own id is stored, because sub sessions fill only accounts whose state is
    // still 0.
    takeSubSessions(session, content);
}

void ETNetworkingActionSessionRequest::takeSubSessions(ETLabSession& session, const QDomNode& content)
{
    if (!content.isElement())
        return;
    // Finds the elements at any depth, not just direct children.
    const QDomNodeList subSessions = content.toElement().elementsByTagName(QStringLiteral("sub_session"));
    for (int i = 0; i < subSessions.count(); ++i) {
        const QDomElement subSession = subSessions.at(i).toElement();
        const QString id = subSession.attribute(QStringLiteral("sub_session_id"));
        bool numeric = false;
        // A missing attribute reads as "none", which fails the conversion just as "12a" does.
        const int number = subSession.attribute(QStringLiteral("keyacc_id"), QStringLiteral("none")).toInt(&numeric, 10);
        if (!numeric || id.isEmpty())
            continue;
        if (session.sessionState(number) == 0) {
            session.setSessionID(number, id);
            session.setLoggedIn(number);
        } else {
            qCDebug(zelkLog).noquote()
                << QStringLiteral("ETNetworkingActionSessionRequest: key account %1 keeps its session").arg(number);
        }
    }
}
