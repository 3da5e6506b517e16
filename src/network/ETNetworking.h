#pragma once

#include "ETNetworkingError.h"
#include "ETNetworkingResult.h"

#include <QByteArray>
#include <QDomDocument>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <mutex>

class ETNetworkingCurl;
class QWidget;

// The one client through which the program talks XTCI, the lab's
// XML-over-HTTP order protocol: it wraps a request document in the XTCI
// envelope, posts it to an order server over a fresh transfer connection,
// turns the answer into an ETNetworkingResult and keeps the current network
// error. It also offers plain HTTP posts and GETs for the online services
// and a connectivity probe.
//
// Failures: an HTTP status of 300 or more raises 3000 + status, a transfer
// failure 3000 + libcurl's result, a 2xx answer that is not XML 3899 (a
// proxy's page must not pass for the lab's answer). Nothing follows
// redirects. The client is used by the GUI thread and the order thread, one
// transfer at a time; abort() and setCancelled() may come from any thread.
class ETNetworking : public QObject
{
    Q_OBJECT

public:
    // Error code of a request that found no server: the transfer layer's
    // code, 3000 + libcurl's "could not connect" (7), which the user is told
    // as a connection failure to try again (not as a program error).
    static constexpr int NoConnection = 3007;

    static ETNetworking* instance();

    // Asked after a failure to reach a host or proxy (results 5, 6, 7)
    // whether a connection could be established; true allows one more
    // attempt. Default: the platform's answer (false on Linux).
    static void setConnectionHook(std::function<bool()> hook);

    // Transmitted bytes 0, a fresh error.
    void reset();
    bool hasError() const;
    ETNetworkingError error() const { return m_error; }
    bool askRetry(QWidget* parent);

    // The XTCI envelope that precedes a request document named requestName.
    QString xmlHeader(const QString& requestName) const;
    // A full address ("http://" or "https://", any case) kept; a short host
    // name put into the lab's domain; "%p" replaced by the protocol version.
    QString serverURL(const QString& server, const QString& suffix) const;
    QString controllerURL(const QString& server) const { return serverURL(server, QStringLiteral("controller")); }
    QString dtdURL(const QString& server) const { return serverURL(server, QStringLiteral("dtd")); }
    // The protocol version in addresses, read once per run.
    QString protocolVersion() const;
    // The first "digits.digits" of the protocol text, or the whole text.
    static QString protocolVersionOf(const QString& protocol);

    // A new connection for the address (the setting ServerURL when empty),
    // with the network preferences' proxy; owned by the caller.
    ETNetworkingCurl* createCurlConnection(const QString& url);

    // Posts the body as text/xml (within the post time-out); the reply
    // document, owned by the caller, or null with the current error set.
    QDomDocument* postRequest(const QString& body, const QString& url);
    // Seconds a post of postRequest, sendRequest or postData may take as a
    // whole before it fails with 3028; 120 unless changed (tests shorten it).
    void setPostTimeout(int seconds) { m_postTimeout.store(seconds); }
    int postTimeout() const { return m_postTimeout.load(); }
    // The envelope for requestName + the document posted to the address
    // (ServerURL when empty).
    ETNetworkingResult sendRequest(const QString& requestName, const QString& document, const QString& url);
    // As postRequest, the raw reply bytes (empty on failure).
    QByteArray postData(const QString& body, const QString& url);
    // GET with a server login.
    QDomDocument* getWithLogin(const QString& url, const QString& user, const QString& password);
    // Multipart form: the URL's query items as fields, the file field as an
    // optional JPEG part. Leaves the current error alone on a transfer
    // failure.
    QDomDocument* postMultipart(const QUrl& url, const QPair<QString, QString>& fileField);
    // Whether the order server or one of the configured probe addresses
    // answers at all.
    bool testConnection();

    // Receiver of the upload events; none by default (no event is made).
    void setEventReceiver(QObject* receiver) { m_eventReceiver = receiver; }
    int transmittedBytes() const { return m_transmittedBytes; }
    bool isCancelled() const { return m_cancelled.load(); }

signals:
    void indicateProgress(int step);
    void processingImage(QString filename);
    void startNewTask(QString taskName, int taskTotalSteps);
    void baseBytesTransmitted(int bytesSoFar);

public slots:
    void curlProgress(int step);
    void abort();
    void setCancelled(bool isCancelled);
    void setCancelled();

private:
    ETNetworking() = default;

    enum class TransferKind { PostXml, PostData, GetWithLogin };
    // The transfer steps shared by postRequest, postData and getWithLogin:
    // true with the body, or false with the current error set.
    bool transfer(TransferKind kind, const QString& body, const QString& url, const QString& login, QByteArray* reply);
    void setCurrentConnection(ETNetworkingCurl* connection);

    int m_transmittedBytes = 0;
    ETNetworkingError m_error;
    std::mutex m_connectionMutex;
    ETNetworkingCurl* m_connection = nullptr;
    QPointer<QObject> m_eventReceiver;
    std::atomic<bool> m_cancelled{false};
    std::atomic<int> m_postTimeout{120};
    // No second attempt after a receive failure for the requests that must
    // not reach the lab twice (declaration and finish).
    bool m_retryOnReceiveFailure = true;
};
