#include "ETNetworkingAction.h"

#include "ETNetworking.h"

ETNetworkingAction::ETNetworkingAction(const QString& requestName, const QString& progressText, int keyAccount)
    : m_requestName(requestName)
    , m_progressText(progressText)
    , m_keyAccount(keyAccount)
{
}

ETNetworkingAction::~ETNetworkingAction() = default;

bool ETNetworkingAction::run()
{
    QByteArray reply;
    const int code = ETNetworking::instance()->sendRequest(m_requestName, m_keyAccount, m_document, &reply);
    m_error = ETNetworkingError(code);
    if (code != 0)
        return false;
    return readReply(reply);
}

bool ETNetworkingAction::readReply(const QByteArray&)
{
    return true;
}
