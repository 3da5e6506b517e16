/*
 * Carries out the order conversation with the lab over HTTP. Requests come from m_builder, get
 * their session id from ETLabSession and go through sendRequest() or postRequest() to transfer(),
 * which makes a new curl connection for each try. The outcome is left in m_error, which the next
 * transfer clears, so it must be read before another request. The running connection is registered
 * under a mutex so that another thread can cut it by setCancelled(). fastUpload() alternates
 * between asking the lab for its file list and sending those files; it needs the job source set by
 * orderDeclaration() or by its own argument.
 */
#include "ETNetworking.h"

#include "ETApplicationConfig.h"
#include "ETNetworkingActionLoadBalancing.h"
#include "ETOrderJobSource.h"
#include "ETUploadOrderDataEvent.h"
#include "ETUploadStatusList.h"
#include "ETConfigNetwork.h"
#include "ETLabSession.h"
#include "ETLogInfo.h"
#include "ETNetworkingCurl.h"
#include "ETNetworkingRedaction.h"
#include "ETPlatformIndependent.h"
#include "ETUploadProgressEvent.h"
#include "ETXMLFileReaders.h"

#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <memory>

namespace {

// Applies to each address testConnection() tries, so the waits of several dead addresses add up.
constexpr int kNetworkingProbeTimeout = 10;
// A 2xx answer that is not XML.
constexpr int kNetworkingProtocolError = 3899;

// The mutex and the hook are function-local statics, made at their first use, so setting a hook
// does not depend on the order in which global objects are initialised.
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

// Copies the hook under the lock and calls it after the lock is released. A hook may therefore
// take long or set another hook without a deadlock, and the copy stays valid if it is replaced
// meanwhile. Without a hook the platform's own way is used.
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

// Created at the first call and not deleted, so it stays usable while other objects are torn down
// at the program's end.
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

// Clears the byte count and the error but not the cancel flag, which setCancelled(false) takes
// back.
void ETNetworking::reset()
{
    m_transmittedBytes = 0;
    emit baseBytesTransmitted(0);
    m_error = ETNetworkingError(0);
}

// Goes by the error's class, not its code: a code whose class is 0 does not count as an error.
bool ETNetworking::hasError() const
{
    return m_error.errorClass() != 0;
}

bool ETNetworking::askRetry(QWidget* parent)
{
    return m_error.askRetry(parent);
}

// The name is used twice, as the document type and as the DTD's file name. XML wants the document
// type to equal the root element, so callers pass the root element's name.
QString ETNetworking::xmlHeader(const QString& requestName) const
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE ") + requestName + QStringLiteral(" SYSTEM \"")
        + ETConfigNetwork::instance()->serverDTD() + QLatin1Char('/') + requestName + QStringLiteral(".dtd\">\n\n");
}

// Takes the first pair of numbers joined by a dot: "v2.10b" gives "2.10" and "2.10.4" gives "2.10"
// as well. A text without such a pair, like "7", is returned whole.
QString ETNetworking::protocolVersionOf(const QString& protocol)
{
    static const QRegularExpression version(QStringLiteral(R"((\d+\.\d+))"));
    const QRegularExpressionMatch match = version.match(protocol);
    return match.hasMatch() ? match.captured(1) : protocol;
}

// Worked out once; a protocol configured after the first call is not noticed.
QString ETNetworking::protocolVersion() const
{
    static const QString version = protocolVersionOf(ETApplicationConfig::instance()->protocol());
    return version;
}

// A server given with its scheme is taken as a complete address, and the suffix is not used.
// Otherwise the address is put together: a name without a dot gets the lab domain, if there is
// one, and with version 2.10 the path becomes /xtci2.10/ followed by the suffix. The placeholder
// %p is filled in both cases.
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

// The caller owns the connection. An empty url stands for the configured lab server, which the
// order requests rely on. The proxy is looked up for the address actually used, since it can
// differ from one address to the next.
ETNetworkingCurl* ETNetworking::createCurlConnection(const QString& url)
{
    QString address = url;
    if (address.isEmpty())
        address = ETConfigNetwork::instance()->serverURL();
    logInfo(QStringLiteral("ETNetworking::createCurlConnection: baseServerURL(%1)").arg(ETNetworkingRedaction::redact(address)));
    auto* connection = new ETNetworkingCurl(address);
    ETConfigNetwork* network = ETConfigNetwork::instance();
    const QString proxy = network->proxyAddressFor(QUrl(address));
    if (!proxy.isEmpty()) {
        connection->setProxy(proxy);
        // The login of the user's own proxy, its password from the secret
        // store (the log shows it masked), in the mode the user chose.
        if (network->useProxyAuthentication())
            connection->setProxyAuth(network->proxyLogin() + QLatin1Char(':') + network->proxyPassword(),
                                     network->proxyAuthMode());
    }
    return connection;
}

// The pointer is only borrowed. Callers hand in null before their connection is destroyed, or
// abort() on another thread would reach a deleted object.
void ETNetworking::setCurrentConnection(ETNetworkingCurl* connection)
{
    std::scoped_lock lock(m_connectionMutex);
    m_connection = connection;
    // A transfer that begins after a cancel ends at once (setCancelled sets
    // the flag before it takes the lock to cut the running one).
    if (connection && m_cancelled.load())
        connection->cancel();
}

// Sleeps in slices of at most 100 ms so that a cancel is noticed soon: 250 ms becomes 100, 100 and
// 50. Returns false when the pause was cut short or a cancel came during its last slice.
bool ETNetworking::pauseUnlessCancelled(int milliseconds)
{
    constexpr int Step = 100;
    for (int waited = 0; waited < milliseconds && !isCancelled(); waited += Step)
        ETPlatformIndependent::msleep(unsigned(std::min(Step, milliseconds - waited)));
    return !isCancelled();
}

// Returns true only with the reply stored; on false the reason is in m_error. The loop runs at
// most twice, as a second turn is granted just once, after a failure to connect.
bool ETNetworking::transfer(TransferKind kind, const QString& body, const QString& url, const QString& login,
                            QByteArray* reply)
{
    m_error.clear();
    bool askedForConnection = false;
    for (;;) {
        std::unique_ptr<ETNetworkingCurl> connection(createCurlConnection(url));
        connection->setRetryOnReceiveFailure(m_retryOnReceiveFailure);
        connection->setLogBodies(!m_quietBodies);
        if (kind == TransferKind::GetWithLogin)
            connection->setProxyAuth(login);
        // Registered only while the call runs, so that a cancel can cut it.
        setCurrentConnection(connection.get());
        const int result = kind == TransferKind::GetWithLogin ? connection->get()
                                                              : connection->postString(body, m_requestTimeout > 0 ? m_requestTimeout : postTimeout());
        setCurrentConnection(nullptr);
        if (result == 0) {
            // Result 0 only means that the exchange took place; the server's verdict is the
            // status. Anything above 299 is an error, including a redirect that was not followed.
            const long status = connection->httpCode();
            if (status > 299) {
                m_error.raiseHttpStatus(status);
                return false;
            }
            // postData() accepts replies of any kind; the other two kinds are parsed as XML by
            // their callers.
            if (kind != TransferKind::PostData && !connection->replyIsXml()) {
                m_error.raise(kNetworkingProtocolError, QString());
                return false;
            }
            *reply = connection->replyData();
            return true;
        }
        // The curl codes for a proxy name not resolved, a host name not resolved and a connection
        // refused or failed. No connection to the server came about, so trying again cannot
        // deliver the request twice.
        const bool unreachable = result == 5 || result == 6 || result == 7;
        if (unreachable && !askedForConnection) {
            askedForConnection = true;
            if (networkingEstablishConnection())
                continue;
        }
        // Curl's codes are kept apart by adding 3000: its time-out 28 becomes 3028. orderFinish()
        // and the upload compare against these shifted values.
        m_error.raise(3000 + result, QString());
        return false;
    }
}

// The caller owns the returned document; null means that m_error holds the reason.
QDomDocument* ETNetworking::postRequest(const QString& body, const QString& url)
{
    QByteArray reply;
    if (!transfer(TransferKind::PostXml, body, url, QString(), &reply))
        return nullptr;
    auto* document = new QDomDocument;
    setXmlContentWithinLimits(*document, reply);
    return document;
}

// The retry rule and the time-out are members that transfer() reads, set here for one request and
// put back right after it. A time-out of 0 stands for the usual postTimeout().
ETNetworkingResult ETNetworking::sendRequest(const QString& requestName, const QString& document, const QString& url)
{
    // A declaration or finish that may have reached the lab is not sent
    // twice; an end of session is not worth a second try.
    const bool endOfSession = requestName == QLatin1String("endsession_request");
    m_retryOnReceiveFailure = requestName != QLatin1String("orderdeclaration_request")
        && requestName != QLatin1String("orderfinish_request") && !endOfSession;
    m_requestTimeout = endOfSession ? std::min(postTimeout(), EndSessionTimeout) : 0;
    std::unique_ptr<QDomDocument> reply(postRequest(xmlHeader(requestName) + document, url));
    m_retryOnReceiveFailure = true;
    m_requestTimeout = 0;
    // With a reply, the result carries the lab's own error code while m_error knows only the
    // transfer. Callers therefore copy result.error() into m_error.
    if (reply)
        return ETNetworkingResult(*reply);
    ETNetworkingResult result(m_error.code());
    result.setError(m_error);
    return result;
}

// An empty array can be a failure or an empty reply; hasError() tells them apart.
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

// Does not go through transfer(), so there is no second try after a failed connection and no check
// that the reply is XML. The connection is made for the address without its query, while
// postForm() receives the full url. Null is returned on failure; otherwise the caller owns the
// document.
QDomDocument* ETNetworking::postMultipart(const QUrl& url, const QPair<QString, QString>& fileField)
{
    std::unique_ptr<ETNetworkingCurl> connection(createCurlConnection(url.adjusted(QUrl::RemoveQuery).toString()));
    // A server that stops answering ends the upload within a request's time-out.
    connection->setStallSeconds(postTimeout());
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
    // Only the first 8000 characters go to the log, with secrets redacted.
    logInfo(ETNetworkingRedaction::redact(text.left(8000)));
    return document;
}

// Tries the configured server first, then the probe addresses, and stops at the first one that
// answers. The HTTP status is not looked at: even a 404 proves that the network works. m_error is
// left as it was.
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

// Runs during a file's transfer and adds its step to the bytes of the files already accepted: with
// 5000 bytes done, step 300 reports 5300. The event is given away by post() and must not be
// touched afterwards.
void ETNetworking::curlProgress(int step)
{
    // No receiver is set in the program: no event is made.
    if (QObject* receiver = m_eventReceiver.data())
        (new ETUploadProgressEvent(int(m_transmittedBytes + step)))->post(receiver);
}

// Cuts only the transfer running now. The cancel flag is not set, so later transfers start
// normally; setCancelled() is the call that stops those too. Holding the lock keeps the connection
// from being withdrawn and destroyed during cancel().
void ETNetworking::abort()
{
    std::scoped_lock lock(m_connectionMutex);
    if (m_connection)
        m_connection->cancel();
}

void ETNetworking::setCancelled(bool isCancelled)
{
    // The flag must be set before abort() takes the lock. A connection registered just before is
    // then cut by abort(), and one registered just after sees the flag.
    m_cancelled.store(isCancelled);
    if (isCancelled)
        abort();
}

void ETNetworking::setCancelled()
{
    setCancelled(true);
}

// Null brings back the standard builder, since the request methods use m_builder without checking
// it.
void ETNetworking::setRequestBuilder(std::unique_ptr<ETOrderXMLBuilder> builder)
{
    m_builder = builder ? std::move(builder) : std::make_unique<ETOrderXMLBuilder>();
}

// Declares the order and returns true when the lab accepts it. An empty document from the builder
// ends the call before anything is sent, with m_error unchanged. The three addresses are written
// only on success, and one missing from the reply becomes empty.
bool ETNetworking::orderDeclaration(ETLabSession& session, ETOrderJobSource* processor, const ETOrderValue& value,
                                    const ETOrderValue::Order& order, QString& formBasedPaymentUrl, QString& successUrl,
                                    QString& failureUrl)
{
    // Remembered beyond this call: the upload later takes the order folder and the list of
    // prepared files from it.
    setJobSource(processor);
    if (QObject* receiver = m_eventReceiver.data())
        (new ETUploadOrderDataEvent)->post(receiver);
    m_transmittedBytes = 0;
    emit baseBytesTransmitted(0);
    QString document = m_builder->buildOrderDeclarationRequest(processor, value, order);
    if (document.isEmpty())
        return false;
    document = session.withSessionId(document, order.keyAccount);
    // Writes a masked copy for the record. Its result is not used, so a failed copy does not hold
    // up the order.
    writeOrderDeclaration(document);
    const ETNetworkingResult result = sendRequest(QStringLiteral("orderdeclaration_request"), document, QString());
    if (!result.hasError()) {
        const QDomNode content = result.content();
        formBasedPaymentUrl = content.firstChildElement(QStringLiteral("form_based_payment_url")).text();
        successUrl = content.firstChildElement(QStringLiteral("url_success")).text();
        failureUrl = content.firstChildElement(QStringLiteral("url_failure")).text();
    }
    m_error = result.error();
    return !result.hasError();
}

// Finishes the order and stores the lab's order id and text in the session. Both belong to the
// order's key account, and the session keeps them only for a listed one.
bool ETNetworking::orderFinish(ETLabSession& session, const ETOrderValue::Order& order, const QString& paymentResult,
                               QString& paymentUrl, QString& returnUrl)
{
    const QString document =
        session.withSessionId(m_builder->buildOrderFinishRequest(order, paymentResult), order.keyAccount);
    const ETNetworkingResult result = sendRequest(QStringLiteral("orderfinish_request"), document, QString());
    // No answer of the server while the order is finished: its own text,
    // which tells that the order may have been finished all the same and
    // warns of sending it again. So for a request that went out and got no
    // answer in time, or whose connection was closed or reset before the
    // answer came: the lab may have taken it as well as after a status 500.
    // A cancelled transfer and a connection never made keep their codes.
    const ETNetworkingError failure = result.error();
    // The failures after which the order may have arrived: curl's 18 (transfer ended early), 28
    // (time-out), 52 (empty reply) and 56 (receive failure), each plus 3000. HTTP codes are tested
    // apart because they share the same number range, status 500 being 3500.
    int code = result.errorCode();
    if (failure.isHttpStatus() ? code == 3500 : (code == 3018 || code == 3028 || code == 3052 || code == 3056))
        code = NoAnswerOnFinish;
    m_error.raise(code, QString());
    if (result.hasError())
        return false;
    const QDomNode content = result.content();
    const int keyAccount = order.keyAccount;
    session.setOrderID(keyAccount, content.firstChildElement(QStringLiteral("ord_id")).text());
    // The order text travels as Base64 and is kept decoded, as bytes.
    session.setOrderText(
        keyAccount, QByteArray::fromBase64(content.firstChildElement(QStringLiteral("ordertxt")).text().toLatin1()));
    const QDomElement payment = content.firstChildElement(QStringLiteral("payment"));
    // Without a payment element both addresses keep the values the caller passed in.
    if (!payment.isNull()) {
        paymentUrl = payment.firstChildElement(QStringLiteral("payment_url")).text();
        returnUrl = payment.firstChildElement(QStringLiteral("return_url")).text();
    }
    return true;
}

// No open session counts as success, without a request and with m_error unchanged. When the lab
// refuses, the session id is kept, so the call can be repeated.
bool ETNetworking::endSession(ETLabSession& session, int keyAccount, const QString& mode)
{
    if (!session.hasSession(keyAccount)) {
        qCDebug(zelkLog).noquote()
            << QStringLiteral("ETNetworking::endSession believes that ka %1 has no open sessions").arg(keyAccount);
        return true;
    }
    const QString document = session.withSessionId(m_builder->buildEndSessionRequest(mode), keyAccount);
    const ETNetworkingResult result = sendRequest(QStringLiteral("endsession_request"), document, QString());
    m_error = result.error();
    if (result.hasError())
        return false;
    session.clearSession(keyAccount);
    return true;
}

// A failure does not stop the loop, so each key account gets its attempt. m_error reflects the
// last request sent and may be clear again after an earlier failure; the return value tells
// whether all went well.
bool ETNetworking::endSessions(ETLabSession& session, const QList<int>& keyAccounts, const QString& mode)
{
    qCDebug(zelkLog) << "ETNetworking::endSessions";
    bool all = true;
    for (int keyAccount : keyAccounts) {
        qCDebug(zelkLog).noquote() << QStringLiteral("ETNetworking::endSessions closing ka %1").arg(keyAccount);
        if (!endSession(session, keyAccount, mode))
            all = false;
    }
    return all;
}

// Replaces the values of secret fields and leaves names and structure as they are. A value longer
// than four characters keeps its last four, so 12345678 becomes ****5678; a shorter one becomes
// **** alone, and an empty one stays empty, which shows that the field was not filled.
QString ETNetworking::maskedDeclaration(const QString& declaration)
{
    // Session ids, bank and card data as elements or attributes; the card
    // brand is no secret.
    static const QRegularExpression element(
        QStringLiteral("<(ocsid|debit_holder|debit_bankname|debit_bankcode|debit_account_number|cc_(?!brand)[a-z_]+)>"
                       "([^<]*)</\\1>"));
    static const QRegularExpression attribute(
        QStringLiteral("\\b(ocsid|debit_[a-z_]+|cc_(?!brand)[a-z_]+)=\"([^\"]*)\""));
    // The photo service's session travels as a named meta datum.
    static const QRegularExpression metaSession(
        QStringLiteral("(name=\"locr_session_id\"\\s+value=)\"([^\"]*)\""));
    const auto mask = [](const QString& value) {
        return value.size() > 4 ? QStringLiteral("****") + value.right(4) : QStringLiteral("****");
    };
    QString text = declaration;
    // The patterns run one after another, each over the result of the one before. In all three the
    // secret is capture group 2, which the loop relies on; a new pattern must keep to that.
    for (const QRegularExpression* pattern : {&element, &attribute, &metaSession}) {
        QString masked;
        qsizetype last = 0;
        auto it = pattern->globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            // Copies everything from the end of the last value up to this one, the opening tag or
            // attribute name included.
            masked += text.mid(last, match.capturedStart(2) - last);
            masked += match.captured(2).isEmpty() ? QString() : mask(match.captured(2));
            last = match.capturedEnd(2);
        }
        masked += text.mid(last);
        text = masked;
    }
    return text;
}

// Stores a masked, compressed copy of a declaration in the orderlog folder. Each order gets a new
// file, readable by this user only. The file holds the mark ODCC, the compressed length, the
// compressed data, its checksum, the plain length and the plain text's checksum, with the numbers
// as 32-bit big-endian. False means that no complete copy was written.
bool ETNetworking::writeOrderDeclaration(const QString& declaration)
{
    const QString folderPath = ETPlatformIndependent::instance()->resourcePath(QStringLiteral("orderlog"), true);
    QDir folder(folderPath);
    if (!folder.exists() && !QDir().mkpath(folderPath)) {
        qWarning().noquote() << QStringLiteral("ETNetworking::writeOrderDeclaration: cannot create %1").arg(folderPath);
        return false;
    }
    // A private folder: a real directory of this user, 0700.
    struct stat info;
    // lstat looks at the entry itself, so a symbolic link fails the directory test even if it
    // leads to a directory. The chmod comes last, after type and owner are known to be right.
    const QByteArray nativeFolder = QFile::encodeName(folderPath);
    if (::lstat(nativeFolder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()
        || ::chmod(nativeFolder.constData(), 0700) != 0) {
        qWarning().noquote() << QStringLiteral("ETNetworking::writeOrderDeclaration: %1 is no private folder").arg(folderPath);
        return false;
    }
    // Masked before anything is compressed or written, so the plain values do not reach the disk
    // here.
    const QByteArray text = maskedDeclaration(declaration).toUtf8();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QFile file;
    // NewOnly refuses an existing file, so no earlier copy is overwritten. The stamp counts whole
    // seconds: a second order within the same second gets the ending _2, and so on up to _999.
    for (int n = 1; n < 1000; ++n) {
        const QString name = QStringLiteral("order_") + stamp + (n == 1 ? QString() : QStringLiteral("_%1").arg(n));
        file.setFileName(folder.filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            break;
        // The open failed although the name is free, so the cause lies elsewhere, such as missing
        // rights, and another number would not help.
        if (!file.exists())
            break;
    }
    if (!file.isOpen()) {
        qWarning().noquote() << QStringLiteral("ETNetworking::writeOrderDeclaration: cannot open %1").arg(file.fileName());
        return false;
    }
    // The largest size the compressed data can take, so the buffer cannot be too small.
    // compress2() then overwrites the variable with the size really used.
    uLongf compressedLength = compressBound(uLong(text.size()));
    QByteArray compressed(qsizetype(compressedLength), '\0');
    const int zResult = compress2(reinterpret_cast<Bytef*>(compressed.data()), &compressedLength,
                                  reinterpret_cast<const Bytef*>(text.constData()), uLong(text.size()), 9);
    // After a failed compression the file is still written, with a data length of 0, and the
    // method returns false at its end.
    compressed.truncate(zResult == Z_OK ? qsizetype(compressedLength) : 0);
    // adler32() called with Z_NULL returns the start value of the checksum.
    const uLong plainSum = adler32(adler32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(text.constData()),
                                   uInt(text.size()));
    const uLong compressedSum = adler32(adler32(0L, Z_NULL, 0),
                                        reinterpret_cast<const Bytef*>(compressed.constData()), uInt(compressed.size()));
    QDataStream stream(&file);
    stream.setByteOrder(QDataStream::BigEndian);
    // writeRawData() adds no length of its own, unlike the stream operator for byte arrays; the
    // layout depends on that.
    stream.writeRawData("ODCC", 4);
    stream << quint32(compressed.size());
    stream.writeRawData(compressed.constData(), int(compressed.size()));
    stream << quint32(compressedSum) << quint32(text.size()) << quint32(plainSum);
    // Closed before the check because buffered data may reach the disk only now, and a full disk
    // would show only then.
    file.close();
    if (stream.status() != QDataStream::Ok || file.error() != QFileDevice::NoError) {
        qWarning().noquote() << QStringLiteral("ETNetworking::writeOrderDeclaration: cannot write %1").arg(file.fileName());
        return false;
    }
    return zResult == Z_OK;
}

// Returns false when the lab answers a start request with code 53, and true when the upload ended
// by an error or a cancel. Each pass asks for the list of files, sends them and asks again, so
// files refused in one pass can be asked for in the next.
bool ETNetworking::fastUpload(ETLabSession& session, const ETOrderValue::Order& order, ETOrderJobSource* processor)
{
    // Null keeps the source set earlier, for instance by orderDeclaration().
    if (processor)
        setJobSource(processor);
    ETUploadStatusList list;
    // The cancel flag is not cleared here: the order run clears it once as
    // it starts, so that a cancel that came before this call is kept.
    int fruitless = 0;
    for (;;) {
        if (startUpload(session, order, true, list))
            return false;
        // Errors of other classes pass on to upload(), which sends nothing while an error is set,
        // and end the loop at the check after it.
        if (isCancelled() || m_error.errorClass() == 1)
            return true;
        emit startNewTask(tr("Bilder übertragen"), list.totalBytes());
        const int acceptedBefore = m_acceptedFiles;
        upload(session, order, list);
        if (hasError() || isCancelled())
            break;
        // A lab that keeps asking without ever taking a file ends the upload.
        fruitless = m_acceptedFiles == acceptedBefore ? fruitless + 1 : 0;
        if (fruitless >= MaxFruitlessPasses) {
            m_error.raise(UploadRefused, QStringLiteral("%1 passes without an accepted file").arg(fruitless));
            break;
        }
    }
    if (hasError())
        qWarning("ETNetworking::fastUpload errorOccurred");
    else
        qWarning("ETNetworking::fastUpload cancelled");
    return true;
}

// Returns true only for the lab's code 53. False covers the rest: a list read on code 0, an error
// or a cancel, which the caller tells apart by m_error and the cancel flag. At most three requests
// are made.
bool ETNetworking::startUpload(ETLabSession& session, const ETOrderValue::Order& order, bool bulk,
                               ETUploadStatusList& list)
{
    const QString action = bulk ? QStringLiteral("bulk_start") : QStringLiteral("start");
    const QString document = session.withSessionId(m_builder->buildUploadCtrlRequest(action), order.keyAccount);
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A cancelled upload asks the lab nothing more: the caller sees the flag.
        if (isCancelled())
            return false;
        std::unique_ptr<QDomDocument> reply(postRequest(xmlHeader(QStringLiteral("uploadctrl_request")) + document, QString()));
        // A lab that let the whole time-out pass without a word is not
        // asked again: each try would keep the user waiting as long again
        // before being told.
        if (!reply && m_error.code() == NoAnswerInTime)
            return false;
        // Other transfer failures use up one of the three attempts and are tried again at once.
        if (!reply)
            continue;
        const ETNetworkingResult result(*reply);
        // The request went through but may still be answered with a code; this puts the lab's code
        // where the caller looks.
        m_error.raise(result.errorCode(), QString());
        switch (result.errorCode()) {
        case 53:
            return true;
        case 0:
            list.read(result.content().toElement());
            return false;
        case 32:
            // The lab is busy: a pause of ten seconds that a cancel ends.
            if (!pauseUnlessCancelled(10000))
                return false;
            // The result is not looked at, since the next start request shows whether the lab is
            // ready.
            stopUpload(session, order, bulk);
            continue;
        default:
            return false;
        }
    }
    return false;
}

// Overwrites m_error with the outcome of the stop request, so an error that led here is gone
// afterwards.
bool ETNetworking::stopUpload(ETLabSession& session, const ETOrderValue::Order& order, bool bulk)
{
    qWarning("cancelling upload...");
    const QString action = bulk ? QStringLiteral("bulk_stop") : QStringLiteral("stop");
    const QString document = session.withSessionId(m_builder->buildUploadCtrlRequest(action), order.keyAccount);
    const ETNetworkingResult result = sendRequest(QStringLiteral("uploadctrl_request"), document, QString());
    m_error = result.error();
    return !result.hasError();
}

// The source is kept as a plain pointer and is not owned. If it is also a QObject, its lifetime is
// watched through m_jobSourceObject; any other source must outlive its use here.
void ETNetworking::setJobSource(ETOrderJobSource* source)
{
    m_jobSource = source;
    m_jobSourceObject = dynamic_cast<QObject*>(source);
    m_jobSourceWatched = !m_jobSourceObject.isNull();
}

// A watched source that has been destroyed is answered as null instead of a dangling pointer.
// Callers therefore fetch it anew and check it.
ETOrderJobSource* ETNetworking::jobSource() const
{
    return m_jobSourceWatched && m_jobSourceObject.isNull() ? nullptr : m_jobSource;
}

// Sends the listed files in turn and removes the accepted ones; a refused file stays in the list.
// Stops at the first error left in m_error or at a cancel.
void ETNetworking::upload(ETLabSession& session, const ETOrderValue::Order& order, ETUploadStatusList& list)
{
    // The files as they lie in the order folder (names may be relative).
    ETOrderJobSource* source = jobSource();
    const QDir folder(source ? source->orderFolder() : QString());
    // Added up beforehand because accepted entries leave the list. The sum serves only the log
    // line at the end.
    qint64 sum = 0;
    for (int i = 0; i < list.count(); ++i)
        sum += QFileInfo(folder.absoluteFilePath(list.at(i)->fileName())).size();
    QElapsedTimer timer;
    timer.start();
    int index = 0;
    while (index < list.count() && !isCancelled() && !hasError()) {
        // After a removal the next file moves to the same index, so the index advances only past a
        // refused one. With a, b, c and b refused, a is removed at 0, b stays at 0, c is removed
        // at 1 and b remains.
        if (uploadFile(session, order, *list.at(index))) {
            list.removeAt(index);
            ++m_acceptedFiles;
        } else {
            ++index;
        }
    }
    // Bytes per millisecond equal kilobytes per second; -1 stands for a time too short to measure.
    const qint64 elapsed = timer.elapsed();
    logInfo(QStringLiteral("ETNetwork::upload() -- size of all: %1; elapsed time (ms): %2 => %3 kb/s")
                .arg(sum)
                .arg(elapsed)
                .arg(elapsed > 0 ? sum / elapsed : -1));
}

// The lab's reply names both the file and the address to send it to, so both are checked before
// anything leaves the machine. The file must lie in the order folder and be one the order
// prepared, and the address must belong to the lab. Returns the absolute path, or an empty string
// with UploadRefused in m_error.
QString ETNetworking::checkUploadTarget(const ETUploadStatusEntry& entry)
{
    const QString name = entry.fileName();
    const auto refuse = [&](const char* why) {
        qWarning().noquote() << QStringLiteral("ETNetworking::uploadFile refused %1 (%2)").arg(name, QLatin1String(why));
        m_error.raise(UploadRefused, name);
        return QString();
    };
    ETOrderJobSource* source = jobSource();
    if (!source)
        return refuse("no prepared order");
    // The folder is kept in two forms: cleaned, to compare paths as text, and canonical, to
    // compare them once links are resolved. Mixing them would refuse valid files whenever the
    // folder is reached through a link.
    const QString folder = QDir::cleanPath(QDir(source->orderFolder()).absolutePath());
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (source->orderFolder().isEmpty() || canonicalFolder.isEmpty())
        return refuse("no order folder");
    // Cleaning resolves ".." first, so a name that climbs out of the folder fails the next test.
    // The slash added there matters: without it, folder /data/12 would also accept
    // /data/123/a.jpg.
    const QString path = QDir::cleanPath(QDir(folder).absoluteFilePath(name));
    if (!path.startsWith(folder + QLatin1Char('/')))
        return refuse("outside the order folder");
    // Prepared names are brought into the same form as the path, so relative and absolute
    // spellings of one file match.
    QSet<QString> prepared;
    for (const QString& file : source->preparedFiles())
        prepared.insert(QDir::cleanPath(QDir(folder).absoluteFilePath(file)));
    if (!prepared.contains(path))
        return refuse("not prepared");
    const QFileInfo info(path);
    // isSymLink() is asked as well because exists() is false for a link without a target. Such a
    // link has no canonical path and is refused. A file that is simply missing passes here and is
    // stopped in uploadFile() by its size of 0.
    if (info.exists() || info.isSymLink()) {
        const QString canonical = info.canonicalFilePath();
        if (canonical.isEmpty() || !canonical.startsWith(canonicalFolder + QLatin1Char('/'))
            || !QFileInfo(canonical).isFile())
            return refuse("not a file of the order folder");
    }
    // Needs https, no login inside the address, and either the configured server's host, compared
    // without regard to case, or an address the load balancing knows as the lab's.
    const QUrl url = entry.uploadUrl();
    const QString serverHost = QUrl(ETConfigNetwork::instance()->serverURL()).host();
    const bool labHost = (!serverHost.isEmpty() && url.host().compare(serverHost, Qt::CaseInsensitive) == 0)
        || ETNetworkingActionLoadBalancing::isLabAddress(url.toString());
    if (!url.isValid() || url.scheme() != QLatin1String("https") || !url.userInfo().isEmpty() || !labHost)
        return refuse("upload address outside the lab");
    return path;
}

// Sends one file, with at most one further try, and returns true only when the lab accepted it.
// The target is checked anew on each turn, as the file may have changed during the pause.
bool ETNetworking::uploadFile(ETLabSession& session, const ETOrderValue::Order& order, ETUploadStatusEntry& entry)
{
    for (;;) {
        // The file as it lies in the order folder now.
        const QString target = checkUploadTarget(entry);
        if (target.isEmpty())
            return false;
        const QFileInfo file(target);
        const QString path = file.absoluteFilePath();
        const qint64 size = file.size();
        std::unique_ptr<ETNetworkingCurl> connection(createCurlConnection(entry.uploadUrl().toString()));
        // A lab that stops answering ends the upload within a request's
        // time-out, not after the upload's quarter of an hour.
        connection->setStallSeconds(postTimeout());
        // Direct connections run the receivers on the uploading thread while postFile() is still
        // busy, whichever thread this object belongs to. Receivers must not expect the GUI thread.
        connect(connection.get(), &ETNetworkingCurl::progress, this, &ETNetworking::curlProgress, Qt::DirectConnection);
        connect(connection.get(), &ETNetworkingCurl::progress, this, &ETNetworking::indicateProgress,
                Qt::DirectConnection);
        emit processingImage(path);
        connection->enableProgress(double(size));
        // Holds for an empty file and for a missing one, whose size is also 0.
        if (size == 0) {
            m_error.raise(5003, path);
            return false;
        }
        setCurrentConnection(connection.get());
        if (isCancelled())
            connection->cancel();
        QElapsedTimer timer;
        timer.start();
        const int result = connection->postFile(entry.uploadId(), file, QStringLiteral("image/jpeg"));
        const qint64 elapsed = timer.elapsed();
        setCurrentConnection(nullptr);
        logInfo(QStringLiteral("ETNetwork::upload() -- posted file size: %1; elapsed time (ms): %2 => %3 kb/s")
                    .arg(size)
                    .arg(elapsed)
                    .arg(elapsed > 0 ? size / elapsed : -1));
        if (result == 0) {
            // Three things can speak against the file: the HTTP status, a reply that is not XML,
            // and the code within the reply. Only a reply that passes all three counts as
            // accepted.
            const long status = connection->httpCode();
            if (status > 299)
                m_error.raiseHttpStatus(status);
            else if (!connection->replyIsXml())
                m_error.raise(kNetworkingProtocolError, QString());
            else
                m_error.raise(ETNetworkingResult(connection->replyDocument()).errorCode(), QString());
            if (!hasError()) {
                // Raised only on acceptance, so the progress of a refused file does not enter the
                // base that curlProgress() adds to.
                m_transmittedBytes += size;
                emit baseBytesTransmitted(m_transmittedBytes);
                return true;
            }
            // An error of class 1 ends the file at once, with neither a second try nor a stop
            // request, and also ends fastUpload().
            if (m_error.errorClass() == 1)
                return false;
            // On a new entry the first refusal by the lab makes this 1, and the file is sent again
            // at once. The second makes it 2 and goes on to the stop request below.
            entry.addAttempt();
            if (entry.attempts() <= 1)
                continue;
        } else if (result == 42) {
            // Curl's 42 means that a callback broke off the transfer, which is how a cancel ends
            // it. Setting the flag directly is enough, as the connection has already been
            // withdrawn.
            m_cancelled.store(true);
            return false;
        } else if (result == NoAnswerInTime - 3000) {
            // The lab took nothing over a whole time-out: it does not answer.
            // Neither a stop request nor the file's second try would be
            // answered either, and each would keep the user waiting as long
            // again; the user is told now and the order stays in the cart.
            m_error.raise(NoAnswerInTime, QString());
            return false;
        }
        ETPlatformIndependent::sleep(2);
        // On success this leaves m_error without the file's own error, so upload() can go on with
        // the next file; the refused one stays in the list.
        stopUpload(session, order, true);
        // A first transport failure reaches 1 here and loops for another try; a second gives up. A
        // file refused twice by the lab is already past 1 and ends here as well.
        entry.addAttempt();
        if (entry.attempts() > 1)
            return false;
    }
}
