#include "ETNetworking.h"

#include "ETApplicationConfig.h"
#include "ETConfigNetwork.h"
#include "ETLogInfo.h"
#include "ETNetworkingCurl.h"
#include "ETNetworkingRedaction.h"
#include "ETPlatformIndependent.h"
#include "ETUploadProgressEvent.h"
#include "ETXMLFileReaders.h"

#include <QDebug>
#include <QRegularExpression>
#include <QTextStream>

#include <memory>

namespace {

constexpr int kNetworkingProbeTimeout = 10;
// A 2xx answer that is not XML.
constexpr int kNetworkingProtocolError = 3899;

std::mutex& networkingHookMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::function<bool()>& networkingConnectionHook()
{
    static std::function<bool()> hook;
    return hook;
}

bool networkingEstablishConnection()
{
    std::function<bool()> hook;
    {
        std::scoped_lock lock(networkingHookMutex());
        hook = networkingConnectionHook();
    }
    return hook ? hook() : ETPlatformIndependent::instance()->establishConnection();
}

} // namespace

ETNetworking* ETNetworking::instance()
{
    static ETNetworking* networking = new ETNetworking;
    return networking;
}

void ETNetworking::setConnectionHook(std::function<bool()> hook)
{
    std::scoped_lock lock(networkingHookMutex());
    networkingConnectionHook() = std::move(hook);
}

void ETNetworking::reset()
{
    m_transmittedBytes = 0;
    emit baseBytesTransmitted(0);
    m_error = ETNetworkingError(0);
}

bool ETNetworking::hasError() const
{
    return m_error.errorClass() != 0;
}

bool ETNetworking::askRetry(QWidget* parent)
{
    return m_error.askRetry(parent);
}

QString ETNetworking::xmlHeader(const QString& requestName) const
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE ") + requestName + QStringLiteral(" SYSTEM \"")
        + ETConfigNetwork::instance()->serverDTD() + QLatin1Char('/') + requestName + QStringLiteral(".dtd\">\n\n");
}

QString ETNetworking::protocolVersionOf(const QString& protocol)
{
    static const QRegularExpression version(QStringLiteral(R"((\d+\.\d+))"));
    const QRegularExpressionMatch match = version.match(protocol);
    return match.hasMatch() ? match.captured(1) : protocol;
}

QString ETNetworking::protocolVersion() const
{
    static const QString version = protocolVersionOf(ETApplicationConfig::instance()->protocol());
    return version;
}

QString ETNetworking::serverURL(const QString& server, const QString& suffix) const
{
    QString url;
    if (server.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || server.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        url = server;
    } else {
        QString domain;
        const QString labDomain = ETApplicationConfig::instance()->labDomain();
        if (!server.contains(QLatin1Char('.')) && !labDomain.isEmpty())
            domain = QLatin1Char('.') + labDomain;
        url = QStringLiteral("http://") + server + domain + QStringLiteral("/xtci%p/") + suffix;
    }
    return url.replace(QLatin1String("%p"), protocolVersion());
}

ETNetworkingCurl* ETNetworking::createCurlConnection(const QString& url)
{
    QString address = url;
    if (address.isEmpty())
        address = ETConfigNetwork::instance()->serverURL();
    logInfo(QStringLiteral("ETNetworking::createCurlConnection: baseServerURL(%1)").arg(ETNetworkingRedaction::redact(address)));
    auto* connection = new ETNetworkingCurl(address);
    const QString proxy = ETConfigNetwork::instance()->proxyAddressFor(QUrl(address));
    if (!proxy.isEmpty())
        connection->setProxy(proxy);
    return connection;
}

void ETNetworking::setCurrentConnection(ETNetworkingCurl* connection)
{
    std::scoped_lock lock(m_connectionMutex);
    m_connection = connection;
}

bool ETNetworking::transfer(TransferKind kind, const QString& body, const QString& url, const QString& login,
                            QByteArray* reply)
{
    m_error.clear();
    bool askedForConnection = false;
    for (;;) {
        std::unique_ptr<ETNetworkingCurl> connection(createCurlConnection(url));
        connection->setRetryOnReceiveFailure(m_retryOnReceiveFailure);
        if (kind == TransferKind::GetWithLogin)
            connection->setProxyAuth(login);
        setCurrentConnection(connection.get());
        const int result = kind == TransferKind::GetWithLogin ? connection->get()
                                                              : connection->postString(body, postTimeout());
        setCurrentConnection(nullptr);
        if (result == 0) {
            const long status = connection->httpCode();
            if (status > 299) {
                m_error.raiseHttpStatus(status);
                return false;
            }
            if (kind != TransferKind::PostData && !connection->replyIsXml()) {
                m_error.raise(kNetworkingProtocolError, QString());
                return false;
            }
            *reply = connection->replyData();
            return true;
        }
        const bool unreachable = result == 5 || result == 6 || result == 7;
        if (unreachable && !askedForConnection) {
            askedForConnection = true;
            if (networkingEstablishConnection())
                continue;
        }
        m_error.raise(3000 + result, QString());
        return false;
    }
}

QDomDocument* ETNetworking::postRequest(const QString& body, const QString& url)
{
    QByteArray reply;
    if (!transfer(TransferKind::PostXml, body, url, QString(), &reply))
        return nullptr;
    auto* document = new QDomDocument;
    setXmlContentWithinLimits(*document, reply);
    return document;
}

ETNetworkingResult ETNetworking::sendRequest(const QString& requestName, const QString& document, const QString& url)
{
    // A declaration or finish that may have reached the lab is not sent twice.
    m_retryOnReceiveFailure = requestName != QLatin1String("orderdeclaration_request")
        && requestName != QLatin1String("orderfinish_request");
    std::unique_ptr<QDomDocument> reply(postRequest(xmlHeader(requestName) + document, url));
    m_retryOnReceiveFailure = true;
    if (reply)
        return ETNetworkingResult(*reply);
    ETNetworkingResult result(m_error.code());
    result.setError(m_error);
    return result;
}

QByteArray ETNetworking::postData(const QString& body, const QString& url)
{
    QByteArray reply;
    if (!transfer(TransferKind::PostData, body, url, QString(), &reply))
        return QByteArray();
    return reply;
}

QDomDocument* ETNetworking::getWithLogin(const QString& url, const QString& user, const QString& password)
{
    QByteArray reply;
    if (!transfer(TransferKind::GetWithLogin, QString(), url, user + QLatin1Char(':') + password, &reply))
        return nullptr;
    auto* document = new QDomDocument;
    setXmlContentWithinLimits(*document, reply);
    return document;
}

QDomDocument* ETNetworking::postMultipart(const QUrl& url, const QPair<QString, QString>& fileField)
{
    std::unique_ptr<ETNetworkingCurl> connection(createCurlConnection(url.adjusted(QUrl::RemoveQuery).toString()));
    setCurrentConnection(connection.get());
    const int result = connection->postForm(url, fileField);
    setCurrentConnection(nullptr);
    if (result != 0)
        return nullptr;
    const long status = connection->httpCode();
    if (status > 299) {
        m_error.raiseHttpStatus(status);
        return nullptr;
    }
    auto* document = new QDomDocument(connection->replyDocument());
    QString text;
    QTextStream stream(&text);
    document->save(stream, 1);
    logInfo(ETNetworkingRedaction::redact(text.left(8000)));
    return document;
}

bool ETNetworking::testConnection()
{
    QStringList addresses;
    const QString server = ETConfigNetwork::instance()->serverURL();
    if (!server.isEmpty())
        addresses << server;
    addresses << ETApplicationConfig::instance()->probeAddresses();
    for (const QString& address : addresses) {
        std::unique_ptr<ETNetworkingCurl> connection(createCurlConnection(address));
        setCurrentConnection(connection.get());
        const int result = connection->postString(QString(), kNetworkingProbeTimeout);
        setCurrentConnection(nullptr);
        if (result == 0)
            return true;
    }
    return false;
}

void ETNetworking::curlProgress(int step)
{
    // No receiver is set in the program: no event is made.
    if (QObject* receiver = m_eventReceiver.data())
        (new ETUploadProgressEvent(m_transmittedBytes + step))->post(receiver);
}

void ETNetworking::abort()
{
    std::scoped_lock lock(m_connectionMutex);
    if (m_connection)
        m_connection->cancel();
}

void ETNetworking::setCancelled(bool isCancelled)
{
    m_cancelled.store(isCancelled);
    if (isCancelled)
        abort();
}

void ETNetworking::setCancelled()
{
    setCancelled(true);
}
