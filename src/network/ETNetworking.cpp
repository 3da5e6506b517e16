#include "ETNetworking.h"

#include "ETConfigNetwork.h"
#include "ETNetworkingCurl.h"

#include <QDebug>
#include <QUrl>

ETNetworking* ETNetworking::instance()
{
    static ETNetworking* networking = new ETNetworking;
    return networking;
}

void ETNetworking::setTransport(Transport transport)
{
    m_transport = std::move(transport);
}

void ETNetworking::setDocumentTransport(DocumentTransport transport)
{
    m_documentTransport = std::move(transport);
}

int ETNetworking::sendRequest(const QString& requestName, int keyAccount, QByteArray* reply)
{
    return sendRequest(requestName, keyAccount, QString(), reply);
}

int ETNetworking::sendRequest(const QString& requestName, int keyAccount, const QString& document, QByteArray* reply)
{
    if (m_documentTransport)
        return m_documentTransport(requestName, keyAccount, document, reply);
    if (!m_transport)
        return NoConnection;
    return m_transport(requestName, keyAccount, reply);
}

ETNetworkingCurl* ETNetworking::createCurlConnection(const QString& url)
{
    QString address = url;
    if (address.isEmpty())
        address = ETConfigNetwork::instance()->serverURL();
    qDebug().noquote() << QStringLiteral("ETNetworking::createCurlConnection: baseServerURL(%1)").arg(address);
    auto* connection = new ETNetworkingCurl(address);
    const QString proxy = ETConfigNetwork::instance()->proxyAddressFor(QUrl(address));
    if (!proxy.isEmpty())
        connection->setProxy(proxy);
    return connection;
}
