/*
 * Carries out HTTP transfers over one libcurl handle, which init makes and the destructor frees.
 * The get, download and post methods set their options and go through perform, which checks the
 * address, applies the certificate rules and has runAttempts repeat runOnce after certain
 * failures. On the GUI thread the attempts run on a worker while an event loop spins. Options stay
 * on the handle between transfers, so pointers to local headers, forms and files are taken back
 * before a method returns. The outcome is left in m_result, m_httpCode and m_reply.
 */
#include "ETNetworkingCurl.h"

#include "ETApplicationConfig.h"
#include "ETCurlLibrary.h"
#include "ETLogInfo.h"
#include "ETNetworkingRedaction.h"
#include "ETPlatformIndependent.h"
#include "ETThreadSanitizer.h"
#include "ETXMLFileReaders.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QSaveFile>
#include <QThread>
#include <QUrlQuery>

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>

namespace {

// Log lines cut bodies and replies to this many characters.
constexpr int kCurlLogLimit = 8000;
// The first try and up to four repeats.
constexpr int kCurlAttempts = 5;

// libcurl's entry points. Only a connection whose handle was made uses
// them, and a handle is made only when libcurl was loaded.
const ETCurlLibrary::Functions& curlApi()
{
    return *ETCurlLibrary::functions();
}

std::mutex& curlGlobalMutex()
{
    // A local static is built on first use, so the mutex exists however early a connection is
    // made.
    static std::mutex mutex;
    return mutex;
}

// The lock lets one thread at a time run the global setup. A failure is not remembered, so the
// next connection tries again.
bool curlGlobalInit()
{
    static bool initialised = false;
    std::scoped_lock lock(curlGlobalMutex());
    if (!initialised)
        initialised = curlApi().globalInit(CURL_GLOBAL_ALL) == CURLE_OK;
    return initialised;
}

QString curlTraceFile;

QString curlNow()
{
    return QDateTime::currentDateTime().toString(Qt::ISODate);
}

QString curlLogged(const QString& text)
{
    return ETNetworkingRedaction::forLog(text, kCurlLogLimit);
}

CURL* curlHandle(void* handle)
{
    return static_cast<CURL*>(handle);
}

// A header list freed when the transfer is over.
struct CurlHeaderList
{
    // libcurl stores just this pointer when it is given as CURLOPT_HTTPHEADER, so the list has to
    // outlive the transfer.
    curl_slist* list = nullptr;
    ~CurlHeaderList()
    {
        if (list)
            curlApi().slistFreeAll(list);
    }
    bool append(const char* line)
    {
        curl_slist* extended = curlApi().slistAppend(list, line);
        // On failure libcurl returns null and leaves the old list intact; storing the null would
        // lose the lines already added.
        if (!extended)
            return false;
        list = extended;
        return true;
    }
};

} // namespace

ETNetworkingCurl::ETNetworkingCurl(const QString& url, QObject* parent)
    : QObject(parent)
{
    init(url);
}

ETNetworkingCurl::ETNetworkingCurl(const QUrl& url, QObject* parent)
    : QObject(parent)
{
    init(url.toString());
}

ETNetworkingCurl::~ETNetworkingCurl()
{
    // Without a handle libcurl may not be loaded, and curlApi would then dereference a null
    // pointer.
    if (m_handle)
        curlApi().easyCleanup(curlHandle(m_handle));
}

bool ETNetworkingCurl::isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// Accepts the name "localhost" in any case or a literal loopback address. Other names are not
// looked up, so a name that merely resolves to this computer is not accepted.
bool ETNetworkingCurl::isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QString address = host;
    // QHostAddress does not parse the brackets of an IPv6 literal: "[::1]" becomes "::1" first.
    if (address.startsWith(QLatin1Char('[')) && address.endsWith(QLatin1Char(']')))
        address = address.mid(1, address.size() - 2);
    const QHostAddress parsed(address);
    return !parsed.isNull() && parsed.isLoopback();
}

// The item data are libcurl's own bit values, the form in which the two-argument setProxyAuth
// takes its mode.
void ETNetworkingCurl::fillProxyAuthModes(QComboBox* box)
{
    box->addItem(tr("Basic", "Note: Proxy Authentification Mode"), int(CURLAUTH_BASIC));
    box->addItem(tr("Digest", "Note: Proxy Authentification Mode"), int(CURLAUTH_DIGEST));
    box->addItem(tr("NTLM", "Note: Proxy Authentification Mode"), int(CURLAUTH_NTLM));
}

// Deletes a file already at the path. init calls this for each new connection, and the lock keeps
// connections made on different threads from doing it at the same time.
void ETNetworkingCurl::setTraceFile(const QString& path)
{
    static std::mutex mutex;
    std::scoped_lock lock(mutex);
    curlTraceFile = path;
    if (!path.isEmpty() && QFile::exists(path))
        QFile::remove(path);
}

void ETNetworkingCurl::init(const QString& url)
{
    setTraceFile(ETPlatformIndependent::instance()->resourcePath(QStringLiteral("network.log"), true));
    // Without libcurl no handle is made.
    if (ETCurlLibrary::functions()) {
        curlGlobalInit();
        m_handle = curlApi().easyInit();
    }
    if (!m_handle) {
        // No handle: every transfer of this connection fails with 2, and
        // errorText() tells why when libcurl itself is missing.
        const QString missing = ETCurlLibrary::errorString();
        // qstrncpy cuts a long text to the buffer and always ends it with a zero.
        if (!missing.isEmpty())
            qstrncpy(m_errorBuffer, missing.toLocal8Bit().constData(), sizeof(m_errorBuffer));
        qWarning().noquote() << QStringLiteral("ETNetworkingCurl::init(%1) cURL curl_easy_init failed%2")
                                    .arg(curlLogged(url), missing.isEmpty() ? QString() : QStringLiteral(": ") + missing);
        m_url = url;
        m_result = InitFailed;
        return;
    }
    CURL* curl = curlHandle(m_handle);
    // libcurl writes into this member during transfers, so the buffer has to live as long as the
    // handle.
    curlApi().easySetopt(curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
    curlApi().easySetopt(curl, CURLOPT_USERAGENT, "Kavel Vista Bureau");
    // Keeps libcurl from using signals for its timeouts, which would be unsafe with transfers on
    // worker threads.
    curlApi().easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    curlApi().easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curlApi().easySetopt(curl, CURLOPT_UNRESTRICTED_AUTH, 0L);
    // The proxy comes from the network preferences only (createCurlConnection),
    // never from libcurl's own reading of the environment.
    curlApi().easySetopt(curl, CURLOPT_PROXY, "");
    curlApi().easySetopt(curl, CURLOPT_XFERINFOFUNCTION, progressCallback);
    // The static callback gets the object back from this pointer.
    curlApi().easySetopt(curl, CURLOPT_XFERINFODATA, this);
    // The callback is also where a cancel from another thread takes effect.
    curlApi().easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    setUrl(url);
}

// Also directs the received bytes back to m_reply. It must therefore not be called between
// download's switch to its file and the end of that transfer.
void ETNetworkingCurl::setUrl(const QString& url)
{
    m_url = url;
    if (!m_handle)
        return;
    curlApi().easySetopt(curlHandle(m_handle), CURLOPT_WRITEDATA, this);
    curlApi().easySetopt(curlHandle(m_handle), CURLOPT_WRITEFUNCTION, writeCallback);
    // libcurl copies string options, so the temporary byte array may go at the end of the
    // statement.
    curlApi().easySetopt(curlHandle(m_handle), CURLOPT_URL, url.toUtf8().constData());
}

void ETNetworkingCurl::setProxy(const QString& proxy)
{
    m_proxy = proxy;
    // An empty string turns the proxy off.
    if (m_handle)
        curlApi().easySetopt(curlHandle(m_handle), CURLOPT_PROXY, proxy.toUtf8().constData());
}

// Sets the login for the proxy. Empty credentials leave the handle as it is, and a mode of 0
// leaves its authentication method unchanged.
void ETNetworkingCurl::setProxyAuth(const QString& credentials, int mode)
{
    m_credentials = credentials;
    if (credentials.isEmpty() || !m_handle)
        return;
    logInfo(QStringLiteral("ETNetworkingCurl::setProxyAuth(%1,%2)").arg(ETNetworkingRedaction::credentials(credentials)).arg(mode));
    if (mode != 0)
        curlApi().easySetopt(curlHandle(m_handle), CURLOPT_PROXYAUTH, long(mode));
    curlApi().easySetopt(curlHandle(m_handle), CURLOPT_PROXYUSERPWD, credentials.toUtf8().constData());
}

// Unlike the overload with a mode, this sets the login for the server itself, not for the proxy;
// downloadWithLogin depends on that.
void ETNetworkingCurl::setProxyAuth(const QString& credentials)
{
    m_credentials = credentials;
    if (credentials.isEmpty() || !m_handle)
        return;
    logInfo(QStringLiteral("ETNetworkingCurl::setProxyAuth(%1)").arg(ETNetworkingRedaction::credentials(credentials)));
    // libcurl picks a method from those the server offers, which can cost an extra request.
    curlApi().easySetopt(curlHandle(m_handle), CURLOPT_HTTPAUTH, long(CURLAUTH_ANY));
    // The login is never sent on to another host after a redirect.
    curlApi().easySetopt(curlHandle(m_handle), CURLOPT_UNRESTRICTED_AUTH, 0L);
    curlApi().easySetopt(curlHandle(m_handle), CURLOPT_USERPWD, credentials.toUtf8().constData());
}

// The total is the step value reached at the end of the transfer, not a number of bytes.
void ETNetworkingCurl::enableProgress(double total)
{
    m_progressTotal = total;
    m_progressEnabled = true;
}

// Only stores a flag. runOnce and progressCallback end the running transfer when they see it, and
// runAttempts then makes no further attempt.
void ETNetworkingCurl::cancel()
{
    m_cancel.store(1);
}

QString ETNetworkingCurl::errorText() const
{
    return QString::fromLocal8Bit(m_errorBuffer);
}

// Called for each transfer, because the address may have changed and the options stay on the
// handle. Both branches set both options, so a relaxed transfer does not affect a later one.
void ETNetworkingCurl::applySecurity()
{
    CURL* curl = curlHandle(m_handle);
    const QUrl url(m_url);
    // Takes both conditions: with checks switched off, "localhost" is relaxed while a remote host
    // in the address still gets the full check.
    const bool relaxed = !ETApplicationConfig::instance()->checkCertificates() && isLoopbackHost(url.host());
    if (relaxed) {
        if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
            qWarning().noquote() << QStringLiteral("ETNetworkingCurl: certificate check relaxed for the local host %1 (-Y)")
                                        .arg(url.host());
        curlApi().easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
        curlApi().easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
        return;
    }
    curlApi().easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate's name matches the host.
    curlApi().easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    const QString bundle = QDir(ETPlatformIndependent::instance()->resourceDir()).absoluteFilePath(QStringLiteral("ca-bundle.crt"));
    // Without the bundle libcurl keeps its default certificate store.
    if (QFileInfo::exists(bundle)) {
        logInfo(QStringLiteral("ETNetworkingCurl::init(%1): enable peer certificate verification  caPath=%2")
                    .arg(curlLogged(m_url), bundle));
        curlApi().easySetopt(curl, CURLOPT_CAINFO, bundle.toLocal8Bit().constData());
    }
}

// Makes one attempt and returns libcurl's code as an int. The multi interface is used for a single
// handle because its loop gives control back between steps, which lets a cancel be noticed.
int ETNetworkingCurl::runOnce()
{
    CURL* curl = curlHandle(m_handle);
    CURLM* multi = curlApi().multiInit();
    if (!multi)
        return int(CURLE_OUT_OF_MEMORY);
    curlApi().multiAddHandle(multi, curl);
    CURLcode result = CURLE_OK;
    bool aborted = false;
    for (;;) {
        int running = 0;
        if (curlApi().multiPerform(multi, &running) != CURLM_OK) {
            // Reported as a receive failure, so runAttempts may repeat it when such retries are
            // enabled.
            result = CURLE_RECV_ERROR;
            aborted = true;
            break;
        }
        if (running == 0)
            break;
        // A cancel from another thread is seen within a tenth of a second,
        // also while no data flows.
        if (m_cancel.load()) {
            result = CURLE_ABORTED_BY_CALLBACK;
            aborted = true;
            break;
        }
        // Returns earlier when a socket has data, so the 100 ms do not slow a busy transfer.
        curlApi().multiPoll(multi, nullptr, 0, 100, nullptr);
    }
    // The transfer's own result comes only through the message queue, which must be read before
    // the handle is removed. An aborted run keeps the code set in the loop.
    if (!aborted) {
        int queued = 0;
        while (CURLMsg* message = curlApi().multiInfoRead(multi, &queued)) {
            if (message->msg == CURLMSG_DONE)
                result = message->data.result;
        }
    }
    // The handle is taken out before the multi handle goes, and stays usable for the next attempt.
    curlApi().multiRemoveHandle(multi, curl);
    curlApi().multiCleanup(multi);
    // Stays 0 when no response arrived.
    long status = 0;
    curlApi().easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    m_httpCode = status;
    // A proxy that refuses the tunnel to an https address answers the
    // CONNECT, and libcurl reports a receive failure: the proxy's status is
    // the answer (407: its login failed), as it is for an http address.
    long connectStatus = 0;
    curlApi().easyGetinfo(curl, CURLINFO_HTTP_CONNECTCODE, &connectStatus);
    // A CONNECT answered with 407 gives m_httpCode 407 and code 0, so runAttempts does not repeat
    // it and download turns it into HttpError.
    if (result != CURLE_OK && !aborted && connectStatus >= 300) {
        m_httpCode = connectStatus;
        return int(CURLE_OK);
    }
    return int(result);
}

void ETNetworkingCurl::runAttempts()
{
    for (int attempt = 1; attempt <= kCurlAttempts; ++attempt) {
        // Keeps part of a broken reply from ending up in front of the next attempt's body.
        m_reply.clear();
        // A download starts its file anew: what a failed attempt wrote must
        // not stay in front of the next attempt's bytes.
        if (m_downloadFile && (!m_downloadFile->seek(0) || !m_downloadFile->resize(0))) {
            m_result = WriteError;
            return;
        }
        // libcurl fills the buffer only on errors, so an old text would otherwise outlast a later
        // success.
        m_errorBuffer[0] = '\0';
        m_result = runOnce();
        // A receive failure can come after the server has already acted on the request, so
        // repeating it depends on m_retryOnReceiveFailure. A failed SSL handshake comes before the
        // request is sent and is always worth a repeat.
        const bool retry = m_result == SslConnectError || (m_result == ReceiveError && m_retryOnReceiveFailure);
        if (!retry || m_cancel.load())
            return;
        qWarning("    curl_error %d (http_code %ld), retrying...", m_result, m_httpCode);
        ETPlatformIndependent::sleep(1);
    }
}

// The common path of all transfers; the caller has set method, body and write target before. get
// and download follow redirects, the posts do not.
int ETNetworkingCurl::perform(bool followRedirects)
{
    if (!m_handle) {
        m_result = InitFailed;
        return m_result;
    }
    // Stops the transfer before libcurl sees the address; the status is cleared so that an earlier
    // one is not taken for this transfer's.
    if (!isWebAddress(QUrl(m_url))) {
        qWarning().noquote() << QStringLiteral("ETNetworkingCurl::perform() refused address %1").arg(curlLogged(m_url));
        m_httpCode = 0;
        m_result = UnsupportedProtocol;
        return m_result;
    }
    CURL* curl = curlHandle(m_handle);
    applySecurity();
    curlApi().easySetopt(curl, CURLOPT_FOLLOWLOCATION, followRedirects ? 1L : 0L);
    if (followRedirects) {
        curlApi().easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
        const bool secure = QUrl(m_url).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
        // A transfer begun over https cannot be redirected to plain http.
        curlApi().easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    }
    // No real step is -1, so the first callback reports even step 0.
    m_lastStep = -1;
    logInfo(QStringLiteral("ETNetworkingCurl::perform() url=%1 timeStart=%2").arg(curlLogged(m_url), curlNow()));

    QCoreApplication* application = QCoreApplication::instance();
    // On another thread, or without an application object, the attempts run right here and block
    // the caller.
    if (application && QThread::currentThread() == application->thread()) {
        // On the GUI thread the transfer runs on a worker while a local event
        // loop keeps the user interface turning.
        QEventLoop loop;
        // The quit travels through the toolkit's event queue, which
        // ThreadSanitizer does not see.
        ETThreadSanitizer::HandOver handOver;
        // The worker uses this object and two local variables by reference, so it must be joined
        // before they go out of scope.
        std::thread worker([this, &loop, &handOver] {
            runAttempts();
            // Queued, so a transfer that ends before exec starts is not missed: the quit waits in
            // the event queue until the loop runs.
            QMetaObject::invokeMethod(&loop, handOver.task([&loop] { loop.quit(); }), Qt::QueuedConnection);
        });
        // Other events are handled meanwhile, and their code must not start a second transfer on
        // this connection.
        loop.exec();
        // From here on the worker is finished and this thread can read the result members.
        worker.join();
        handOver.join();
    } else {
        runAttempts();
    }

    logInfo(QStringLiteral("ETNetworkingCurl::perform() curl_error=%1 http_code=%2 errorBuffer=%3 timeFinish=%4")
                .arg(m_result)
                .arg(m_httpCode)
                .arg(m_result != 0 ? curlLogged(errorText()) : QString(), curlNow()));
    return m_result;
}

// An empty url keeps the current address. A failing status is not an error here: a 404 returns 0
// and shows only in m_httpCode.
int ETNetworkingCurl::get(const QString& url)
{
    if (!url.isEmpty())
        setUrl(url);
    // Takes the handle back to GET after an earlier post.
    if (m_handle)
        curlApi().easySetopt(curlHandle(m_handle), CURLOPT_HTTPGET, 1L);
    return perform(true);
}

// Writes the body to a QSaveFile, so the target is replaced only by a complete download. The
// outcome is a libcurl code or one of the class's own codes for a failing status or a write error.
int ETNetworkingCurl::download(const QString& filePath)
{
    if (!isWebAddress(QUrl(m_url))) {
        m_result = UnsupportedProtocol;
        return m_result;
    }
    if (!m_handle) {
        m_result = InitFailed;
        return m_result;
    }
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        m_result = WriteError;
        return m_result;
    }
    CURL* curl = curlHandle(m_handle);
    curlApi().easySetopt(curl, CURLOPT_HTTPGET, 1L);
    // Pointer and callback have to change together: fileWriteCallback casts the pointer to
    // QSaveFile, writeCallback to the connection.
    curlApi().easySetopt(curl, CURLOPT_WRITEDATA, &file);
    curlApi().easySetopt(curl, CURLOPT_WRITEFUNCTION, fileWriteCallback);
    m_downloadMode = 1;
    // Lets runAttempts empty the file before each attempt.
    m_downloadFile = &file;
    perform(true);
    m_downloadFile = nullptr;
    m_downloadMode = 0;
    // The file object ends with this method, so the handle must not keep its address.
    curlApi().easySetopt(curl, CURLOPT_WRITEDATA, this);
    curlApi().easySetopt(curl, CURLOPT_WRITEFUNCTION, writeCallback);
    // A missing remote file and every other failing status are failures:
    // an error page must not replace the file.
    if (m_result == 0 && m_httpCode == 404)
        m_result = NotFound;
    else if (m_result == 0 && m_httpCode >= 400)
        m_result = HttpError;
    // The commit runs only after a good transfer; m_result still being 0 inside the branch means
    // that the commit itself failed.
    if (m_result != 0 || !file.commit()) {
        file.cancelWriting();
        if (m_result == 0)
            m_result = WriteError;
    }
    return m_result;
}

int ETNetworkingCurl::downloadWithLogin(const QString& filePath, const QString& user, const QString& password)
{
    // libcurl splits the pair at the first colon, so the user name must not contain one.
    setProxyAuth(user + QLatin1Char(':') + password);
    return download(filePath);
}

// Sends the text as UTF-8 and leaves the answer in m_reply. The timeout covers one whole attempt,
// so retries can make the call take longer.
int ETNetworkingCurl::postString(const QString& body, int timeoutSeconds)
{
    if (!m_handle) {
        m_result = InitFailed;
        return m_result;
    }
    CURL* curl = curlHandle(m_handle);
    CurlHeaderList headers;
    // A failure is only logged: the post still goes out, with libcurl's default content type.
    if (!headers.append("Content-Type: text/xml"))
        qWarning().noquote() << QStringLiteral("ETNetworkingCurl::postString(%1,%2) curl_slist_append failed!")
                                    .arg(curlLogged(body))
                                    .arg(timeoutSeconds);
    const QByteArray bytes = body.toUtf8();
    curlApi().easySetopt(curl, CURLOPT_POST, 1L);
    // Counts bytes, not characters: "ä" counts as 2. It has to be set before the copy, which
    // otherwise stops at the first zero byte.
    curlApi().easySetopt(curl, CURLOPT_POSTFIELDSIZE, long(bytes.size()));
    curlApi().easySetopt(curl, CURLOPT_COPYPOSTFIELDS, bytes.constData());
    curlApi().easySetopt(curl, CURLOPT_HTTPHEADER, headers.list);
    curlApi().easySetopt(curl, CURLOPT_TIMEOUT, long(timeoutSeconds));
    perform(false);
    // The list is freed when the method ends, so the handle has to let go of it first.
    curlApi().easySetopt(curl, CURLOPT_HTTPHEADER, nullptr);
    const QString hidden = QStringLiteral("(not logged)");
    logInfo(QStringLiteral("ETNetworkingCurl::postString(%1,%2) result=%3")
                .arg(m_logBodies ? curlLogged(body) : hidden)
                .arg(timeoutSeconds)
                .arg(m_logBodies ? curlLogged(QString::fromUtf8(m_reply)) : hidden));
    return m_result;
}

// Sends a multipart form with the id in "uplid" and the file in "upload". The file is read during
// the transfer and must stay in place until the method returns.
int ETNetworkingCurl::postFile(const QString& uploadId, const QString& path, const QString& contentType)
{
    if (!m_handle) {
        m_result = InitFailed;
        return m_result;
    }
    CURL* curl = curlHandle(m_handle);
    CurlHeaderList headers;
    // No waiting for a "100 Continue" answer.
    headers.append("Expect:");
    curl_mime* form = curlApi().mimeInit(curl);
    bool added = form != nullptr;
    if (added) {
        curl_mimepart* field = curlApi().mimeAddpart(form);
        // From here each step runs only if the ones before it worked, so a single test below
        // covers the whole form.
        added = field && curlApi().mimeName(field, "uplid") == CURLE_OK
            && curlApi().mimeData(field, uploadId.toUtf8().constData(), CURL_ZERO_TERMINATED) == CURLE_OK;
        curl_mimepart* upload = added ? curlApi().mimeAddpart(form) : nullptr;
        added = upload && curlApi().mimeName(upload, "upload") == CURLE_OK
            && curlApi().mimeFiledata(upload, QFile::encodeName(path).constData()) == CURLE_OK
            && curlApi().mimeType(upload, contentType.toUtf8().constData()) == CURLE_OK;
    }
    if (!added) {
        // Accepts null, which is the case when mimeInit failed.
        curlApi().mimeFree(form);
        m_result = FormError;
        qstrncpy(m_errorBuffer, "formadd() failed", sizeof(m_errorBuffer));
        return m_result;
    }
    curlApi().easySetopt(curl, CURLOPT_HTTPHEADER, headers.list);
    curlApi().easySetopt(curl, CURLOPT_MIMEPOST, form);
    applyUploadTimeouts();
    perform(false);
    curlApi().easySetopt(curl, CURLOPT_HTTPHEADER, nullptr);
    // The form is detached before it is freed, so the handle keeps no dangling pointer.
    curlApi().easySetopt(curl, CURLOPT_MIMEPOST, nullptr);
    curlApi().mimeFree(form);
    logInfo(QStringLiteral("ETNetworkingCurl::postFile(%1,%2,%3) curlError=%4 result=%5")
                .arg(uploadId, path, contentType)
                .arg(m_result)
                .arg(curlLogged(QString::fromUtf8(m_reply))));
    return m_result;
}

// Limits each upload attempt to 900 seconds, that is 15 minutes. With m_stallSeconds at 60 it also
// ends after 60 seconds below one byte a second; 0 or a negative value turns the stall check off.
void ETNetworkingCurl::applyUploadTimeouts()
{
    CURL* curl = curlHandle(m_handle);
    curlApi().easySetopt(curl, CURLOPT_TIMEOUT, 900L);
    // Less than a byte a second over the stall time counts as a stall.
    curlApi().easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, m_stallSeconds > 0 ? 1L : 0L);
    curlApi().easySetopt(curl, CURLOPT_LOW_SPEED_TIME, long(std::max(m_stallSeconds, 0)));
}

int ETNetworkingCurl::postFile(const QString& uploadId, const QFileInfo& file, const QString& contentType)
{
    return postFile(uploadId, file.absoluteFilePath(), contentType);
}

// The url only supplies the form fields: "?a=1&b=2" becomes the parts a and b. The request itself
// goes to the address last set with setUrl.
int ETNetworkingCurl::postForm(const QUrl& url, const QPair<QString, QString>& fileField)
{
    if (!m_handle) {
        m_result = InitFailed;
        return m_result;
    }
    CURL* curl = curlHandle(m_handle);
    curl_mime* form = curlApi().mimeInit(curl);
    bool added = form != nullptr;
    const QList<QPair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    for (qsizetype i = 0; added && i < items.size(); ++i) {
        curl_mimepart* field = curlApi().mimeAddpart(form);
        added = field && curlApi().mimeName(field, items.at(i).first.toUtf8().constData()) == CURLE_OK
            && curlApi().mimeData(field, items.at(i).second.toUtf8().constData(), CURL_ZERO_TERMINATED) == CURLE_OK;
    }
    // An empty field name means a form without a file.
    if (added && !fileField.first.isEmpty()) {
        curl_mimepart* field = curlApi().mimeAddpart(form);
        added = field && curlApi().mimeName(field, fileField.first.toUtf8().constData()) == CURLE_OK
            && curlApi().mimeFiledata(field, QFile::encodeName(fileField.second).constData()) == CURLE_OK
            && curlApi().mimeType(field, "image/jpeg") == CURLE_OK;
    }
    if (!added) {
        curlApi().mimeFree(form);
        m_result = FormError;
        qstrncpy(m_errorBuffer, "formadd() failed", sizeof(m_errorBuffer));
        return m_result;
    }
    curlApi().easySetopt(curl, CURLOPT_MIMEPOST, form);
    applyUploadTimeouts();
    perform(false);
    curlApi().easySetopt(curl, CURLOPT_MIMEPOST, nullptr);
    curlApi().mimeFree(form);
    return m_result;
}

QDomDocument ETNetworkingCurl::replyDocument() const
{
    QDomDocument document;
    if (setXmlContentWithinLimits(document, m_reply))
        return document;
    // Never null: a body that is not XML is an empty document (a failed
    // parse leaves what it read so far).
    return QDomDocument(QString());
}

// Tells a body that is not XML from an XML one, which the empty document of replyDocument alone
// does not make clear.
bool ETNetworkingCurl::replyIsXml() const
{
    QDomDocument document;
    return setXmlContentWithinLimits(document, m_reply);
}

// libcurl calls this during the transfer, on the worker thread when perform was started on the GUI
// thread. A return value other than 0 makes libcurl abort.
int ETNetworkingCurl::progressCallback(void* self, long long downloadTotal, long long downloaded, long long uploadTotal,
                                       long long uploaded)
{
    auto* connection = static_cast<ETNetworkingCurl*>(self);
    const bool cancelled = connection->m_cancel.load() != 0;
    if (connection->m_progressEnabled) {
        const double total = connection->m_downloadMode ? double(downloadTotal) : double(uploadTotal);
        const double done = connection->m_downloadMode ? double(downloaded) : double(uploaded);
        // With 100 steps and 2000 bytes the ratio is 0.05, so 500 bytes give step 25. An unknown
        // total is 0 and must not be divided by.
        const double ratio = total > 0 ? connection->m_progressTotal / total : 0.0;
        double step = done * ratio;
        // Nothing known yet about the total: step 0.
        if (!std::isfinite(step))
            step = 0;
        const int intStep = int(step);
        // Many calls fall on the same step; only a new step or a cancel is logged and emitted.
        if (intStep != connection->m_lastStep || cancelled) {
            connection->m_lastStep = intStep;
            logInfo(QStringLiteral("ETNetworkingCurl::progressCallback(%1,%2,%3,%4) ratio=%5 step=%6%7")
                        .arg(downloadTotal)
                        .arg(downloaded)
                        .arg(uploadTotal)
                        .arg(uploaded)
                        .arg(ratio)
                        .arg(step)
                        .arg(cancelled ? QStringLiteral(" cancelled") : QString()));
            // Receivers living on another thread get this through their event queue when connected
            // with Qt's default type.
            emit connection->progress(intStep);
        }
    }
    return cancelled ? 1 : 0;
}

size_t ETNetworkingCurl::writeCallback(char* data, size_t size, size_t count, void* self)
{
    // The body arrives in pieces, which add up in m_reply; returning the full size tells libcurl
    // to go on.
    static_cast<ETNetworkingCurl*>(self)->m_reply.append(data, qsizetype(size * count));
    return size * count;
}

size_t ETNetworkingCurl::fileWriteCallback(char* data, size_t size, size_t count, void* file)
{
    const qint64 bytes = qint64(size * count);
    // After a short write, for instance on a full disk, the 0 makes libcurl end the transfer with
    // a write error.
    return static_cast<QSaveFile*>(file)->write(data, bytes) == bytes ? size * count : 0;
}
