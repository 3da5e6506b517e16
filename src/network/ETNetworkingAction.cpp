/*
 * Runs one request in a fixed order: precondition, sending, then reply handling. All three steps
 * are virtual, so a subclass replaces just the part that differs. The key account settled at
 * construction picks both the session id put into the document and the price-list time the
 * precondition reads. The session is created on first use, so a shared one has to be set before
 * the action runs.
 */
#include "ETNetworkingAction.h"

#include "ETKeyAccountManager.h"
#include "ETLabSession.h"
#include "ETNetworking.h"
#include "ETOrderingDetails.h"
#include "ETXMLBuilder.h"

#include <QDomElement>

ETNetworkingAction::ETNetworkingAction(int keyAccount, const QString& requestName, const QString& requestXml,
                                       const QString& progressText)
    : m_requestName(requestName)
    , m_requestXml(requestXml)
    , m_progressLabel(progressText)
    , m_keyAccount(keyAccount == 0 ? ETKeyAccountManager::instance()->masterKeyAccount() : keyAccount)
{
}

ETNetworkingAction::~ETNetworkingAction() = default;

void ETNetworkingAction::setLabSession(std::shared_ptr<ETLabSession> session)
{
    m_session = std::move(session);
}

ETLabSession& ETNetworkingAction::labSession()
{
    if (!m_session)
        m_session = std::make_shared<ETLabSession>();
    return *m_session;
}

ETNetworkingResult ETNetworkingAction::run()
{
    if (!precondition())
        return ETNetworkingResult(0);
    ETNetworkingResult result = send();
    // handleResult() works on the same object that is returned below, so an error code it sets
    // reaches the caller of run().
    if (!result.hasError())
        handleResult(result);
    return result;
}

QString ETNetworkingAction::textElement(const QDomNode& node, const QString& name)
{
    return node.firstChildElement(name).text();
}

ETNetworkingResult ETNetworkingAction::send()
{
    // The stored document changes: a retried action sends the session id of
    // its first attempt, or, when that had none, the id it holds by then.
    // The id is escaped like any text of a document.
    const QLatin1String placeholder("<ocsid></ocsid>");
    // A document without this exact text goes out unchanged, and no session is asked for an id.
    if (m_requestXml.contains(placeholder)) {
        const QString id = labSession().sessionID(m_keyAccount);
        m_requestXml.replace(placeholder, QStringLiteral("<ocsid>%1</ocsid>").arg(ETXMLBuilder::escape(id)));
    }
    return ETNetworking::instance()->sendRequest(m_requestName, m_requestXml, QString());
}

void ETNetworkingAction::handleResult(ETNetworkingResult&)
{
}

bool ETNetworkingAction::precondition()
{
    if (!m_onlyIfOutdated)
        return true;
    const QDateTime stamp = ETKeyAccountManager::instance()->priceListTimestamp(m_keyAccount);
    if (!stamp.isValid())
        return true;
    // Equal times count as up to date, so nothing is sent then.
    return stamp < ETOrderingDetails::instance()->lastChange();
}
