#pragma once

#include "ETNetworkingError.h"
#include "ETNetworkingResult.h"
#include "ETOrderValue.h"
#include "ETOrderXMLBuilder.h"

#include <QByteArray>
#include <QDomDocument>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class ETLabSession;
class ETNetworkingCurl;
class ETOrderJobSource;
class ETUploadStatusEntry;
class ETUploadStatusList;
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
//
// The steps of sending one order, in this order: orderDeclaration (a copy
// of the declaration goes to the order log first), fastUpload of the
// prepared files, orderFinish, endSession, each with the lab session of the
// run, whose session id the requests carry and which keeps the order id and
// text the lab answers. The upload sends only files the
// declared processor prepared, inside its order folder, to https addresses
// on the order server's or a lab host; anything else ends it with 27.
class ETNetworking : public QObject
{
    Q_OBJECT

public:
    // Error code of a request that found no server: the transfer layer's
    // code, 3000 + libcurl's "could not connect" (7), which the user is told
    // as a connection failure to try again (not as a program error).
    static constexpr int NoConnection = 3007;
    // Error code of a transfer that a cancel cut: 3000 + libcurl's "aborted
    // by callback" (42).
    static constexpr int CancelledTransfer = 3042;
    // The code of an order finish that got no answer.
    static constexpr int NoAnswerOnFinish = 5001;
    // Error code of a request the server let its whole time-out pass without
    // an answer (3000 + libcurl's "timed out", 28).
    static constexpr int NoAnswerInTime = 3028;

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
    // Seconds an end of session ("endsession_request") may take at most: it
    // is the last word of a conversation whose work is done or given up, so
    // a lab that does not answer holds no window for long. It is sent once,
    // with no repeat after a broken connection.
    static constexpr int EndSessionTimeout = 3;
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

    // Declares the order: the three addresses of the form-based payment
    // from a reply without error. An empty declaration sends nothing.
    bool orderDeclaration(ETLabSession& session, ETOrderJobSource* processor, const ETOrderValue& value,
                          const ETOrderValue::Order& order, QString& formBasedPaymentUrl, QString& successUrl,
                          QString& failureUrl);
    // Finishes the order with the address at which the payment ended; the
    // order number and text go to the session, the payment and return
    // addresses (when the reply has "payment") to the out arguments. A
    // finish the lab did not answer (HTTP status 500, a time-out, a
    // connection closed or reset after the request went out) raises
    // NoAnswerOnFinish: the lab may have finished the order all the same.
    bool orderFinish(ETLabSession& session, const ETOrderValue::Order& order, const QString& paymentResult,
                     QString& paymentUrl, QString& returnUrl);
    // Ends the key account's session ("normal" or "abort"); true without a
    // session, nothing sent.
    bool endSession(ETLabSession& session, int keyAccount, const QString& mode);
    // endSession for each; true when every one succeeded.
    bool endSessions(ETLabSession& session, const QList<int>& keyAccounts, const QString& mode);
    // The declaration, compressed and checksummed, as "orderlog/order_<time>"
    // (0600, in a 0700 folder) of the writable resources; session, bank and
    // card values keep only their last 4 characters. A second log in the
    // same second gets "_2" and so on.
    bool writeOrderDeclaration(const QString& declaration);
    // The declaration with its secret values masked, as the log keeps it.
    static QString maskedDeclaration(const QString& declaration);

    // Uploads the order's prepared files as the lab asks for them: true when
    // the upload did not complete (error or cancel), false when the lab
    // reported the order complete. Without a processor, the one of the last
    // declaration.
    bool fastUpload(ETLabSession& session, const ETOrderValue::Order& order, ETOrderJobSource* processor = nullptr);
    // One upload-control start exchange (up to 3 tries); true when the order
    // is complete; fills the list on code 0.
    bool startUpload(ETLabSession& session, const ETOrderValue::Order& order, bool bulk, ETUploadStatusList& list);
    bool stopUpload(ETLabSession& session, const ETOrderValue::Order& order, bool bulk);
    // Uploads the listed files in order; the accepted ones leave the list.
    void upload(ETLabSession& session, const ETOrderValue::Order& order, ETUploadStatusList& list);
    // One file; true when the lab accepted it.
    bool uploadFile(ETLabSession& session, const ETOrderValue::Order& order, ETUploadStatusEntry& entry);
    // Passes in a row without an accepted file after which the upload ends
    // with 27.
    static constexpr int MaxFruitlessPasses = 5;
    // Code of an upload target outside the order or the lab.
    static constexpr int UploadRefused = 27;

    // The builder of the order's documents; tests put their own in (owned).
    void setRequestBuilder(std::unique_ptr<ETOrderXMLBuilder> builder);

    // Receiver of the upload events; none by default (no event is made).
    void setEventReceiver(QObject* receiver) { m_eventReceiver = receiver; }
    qint64 transmittedBytes() const { return m_transmittedBytes; }
    bool isCancelled() const { return m_cancelled.load(); }

signals:
    void indicateProgress(int step);
    void processingImage(QString filename);
    void startNewTask(QString taskName, qint64 taskTotalSteps);
    void baseBytesTransmitted(qint64 bytesSoFar);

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
    // The transfer under way, which a cancel cuts; one that begins while
    // the client is cancelled is cut at once.
    void setCurrentConnection(ETNetworkingCurl* connection);
    // Sleeps that long, in steps, unless the client is cancelled first;
    // false when it was.
    bool pauseUnlessCancelled(int milliseconds);
    // The path of the prepared file of the processor's order folder that
    // the entry names, when it goes to an https address of the order server
    // or the lab; empty, with 27 raised and logged, otherwise.
    QString checkUploadTarget(const ETUploadStatusEntry& entry);

    qint64 m_transmittedBytes = 0;
    // The processor of the last declaration (not owned). A processor that
    // is a QObject is watched: once deleted, the client has none.
    void setJobSource(ETOrderJobSource* source);
    ETOrderJobSource* jobSource() const;
    ETOrderJobSource* m_jobSource = nullptr;
    QPointer<QObject> m_jobSourceObject;
    bool m_jobSourceWatched = false;
    std::unique_ptr<ETOrderXMLBuilder> m_builder = std::make_unique<ETOrderXMLBuilder>();
    // Files the lab accepted since the client was made.
    int m_acceptedFiles = 0;
    ETNetworkingError m_error;
    std::mutex m_connectionMutex;
    ETNetworkingCurl* m_connection = nullptr;
    QPointer<QObject> m_eventReceiver;
    std::atomic<bool> m_cancelled{false};
    std::atomic<int> m_postTimeout{120};
    // No second attempt after a receive failure for the requests that must
    // not reach the lab twice (declaration and finish) nor hold the window
    // (end of session).
    bool m_retryOnReceiveFailure = true;
    // The time-out of the request being sent; 0: postTimeout().
    int m_requestTimeout = 0;
    // Bodies and replies of the next transfers stay out of the log.
    bool m_quietBodies = false;
    friend class ETSoapVSOLogin;
};
