#include "ETNetworkingQt.h"

#include "ETApplicationConfig.h"
#include "ETConfigNetwork.h"
#include "ETNetworkingCurl.h"
#include "ETLogInfo.h"
#include "ETPlatformIndependent.h"

#include <QDebug>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslError>
#include <QTemporaryFile>
#include <QTimer>

namespace {

// Addresses in the log lose their query and user part: they may carry
// session ids or logins.
QString loggedAddress(const QUrl& url)
{
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

int replyError(QNetworkReply* reply)
{
    return reply ? int(reply->error()) : int(QNetworkReply::ProtocolUnknownError);
}

} // namespace

ETNetworkingQt::ETNetworkingQt(QObject* parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
    m_manager->setProxy(ETConfigNetwork::instance()->proxyFor(QUrl(QStringLiteral("http://"))));
}

ETNetworkingQt::~ETNetworkingQt() = default;

QNetworkReply* ETNetworkingQt::start(const QNetworkRequest& request, const Progress& progress)
{
    const QUrl url = request.url();
    const QNetworkProxy proxy = m_manager->proxy();
    if (proxy.type() == QNetworkProxy::NoProxy || proxy.type() == QNetworkProxy::DefaultProxy || proxy.hostName().isEmpty())
        logInfo(QStringLiteral("ETNetworkingQt::get(%1) no proxy used").arg(loggedAddress(url)));
    else
        logInfo(QStringLiteral("ETNetworkingQt::get(%1) using proxy %2:%3")
                    .arg(loggedAddress(url), proxy.hostName())
                    .arg(proxy.port()));
    if (!ETNetworkingCurl::isWebAddress(url)) {
        qWarning().noquote() << QStringLiteral("ETNetworkingQt::get refused address %1").arg(loggedAddress(url));
        return nullptr;
    }
    QNetworkReply* reply = m_manager->get(request);
    // "-Y" relaxes the certificate check for the local host only (the demo
    // lab's test certificate), as the lab transfer layer does; every other
    // host is always verified.
    if (!ETApplicationConfig::instance()->checkCertificates() && ETNetworkingCurl::isLoopbackHost(url.host())
        && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
        connect(reply, &QNetworkReply::sslErrors, reply, [reply](const QList<QSslError>&) {
            qWarning().noquote() << QStringLiteral("ETNetworkingQt: certificate check relaxed for the local host %1 (-Y)")
                                        .arg(reply->url().host());
            reply->ignoreSslErrors();
        });
    }
    if (progress)
        connect(reply, &QNetworkReply::downloadProgress, this, [progress](qint64 received, qint64 total) {
            progress(received, total);
        });
    return reply;
}

void ETNetworkingQt::waitFor(QNetworkReply* reply, int timeoutSeconds)
{
    if (!reply || reply->isFinished())
        return;
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setSingleShot(true);
    QPointer<QNetworkReply> guard(reply);
    connect(&timer, &QTimer::timeout, reply, [guard] {
        if (guard && !guard->isFinished()) {
            qWarning().noquote() << QStringLiteral("ETNetworkingQt::timeout() of url:%1").arg(loggedAddress(guard->url()));
            guard->abort();
        }
    });
    timer.start(qMax(0, timeoutSeconds) * 1000);
    // The user interface keeps running (a cancel button, a progress bar).
    if (!reply->isFinished())
        loop.exec();
}

QNetworkReply* ETNetworkingQt::get(const QNetworkRequest& request, const Progress& progress, int* error,
                                   int timeoutSeconds)
{
    QNetworkReply* reply = start(request, progress);
    m_reply = reply;
    waitFor(reply, timeoutSeconds);
    if (error)
        *error = replyError(reply);
    return reply;
}

bool ETNetworkingQt::getData(const QNetworkRequest& request, QByteArray* data, const Progress& progress, int* error,
                             int timeoutSeconds, qint64 maxBytes, bool* tooLarge)
{
    QNetworkReply* reply = start(request, progress);
    m_reply = reply;
    bool beyond = false;
    if (reply && maxBytes >= 0) {
        // The reply keeps what comes until it is read: it stops before it
        // holds more than a piece beyond the bound.
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes, &beyond](qint64 received, qint64 total) {
            if (!beyond && (received > maxBytes || total > maxBytes)) {
                beyond = true;
                reply->abort();
            }
        });
    }
    waitFor(reply, timeoutSeconds);
    int code = replyError(reply);
    if (beyond) {
        qWarning().noquote() << QStringLiteral("ETNetworkingQt::getData %1 is longer than %2 bytes")
                                    .arg(loggedAddress(request.url()))
                                    .arg(maxBytes);
        code = int(QNetworkReply::UnknownContentError);
    }
    if (tooLarge)
        *tooLarge = beyond;
    if (data) {
        data->clear();
        if (reply && !beyond)
            *data = reply->readAll();
    }
    delete reply;
    if (error)
        *error = code;
    return code == 0;
}

QStringList ETNetworkingQt::getLines(const QNetworkRequest& request, const Progress& progress, int* error,
                                     int timeoutSeconds, qint64 maxBytes)
{
    QByteArray body;
    getData(request, &body, progress, error, timeoutSeconds, maxBytes);
    return QString::fromUtf8(body).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QTemporaryFile* ETNetworkingQt::downloadFile(const QNetworkRequest& request, const Progress& progress, int* error,
                                             int timeoutSeconds)
{
    auto* file = new QTemporaryFile(
        ETPlatformIndependent::instance()->tempDir().filePath(QStringLiteral("download_XXXXXX")));
    if (!file->open()) {
        qWarning().noquote() << QStringLiteral("ETNetworkingQt::downloadFile cannot create a temporary file in %1")
                                    .arg(ETPlatformIndependent::instance()->tempDir().absolutePath());
        delete file;
        if (error)
            *error = int(QNetworkReply::UnknownNetworkError);
        return nullptr;
    }
    QNetworkReply* reply = start(request, progress);
    // abort() reaches a download too (a cancel while a server hangs).
    m_reply = reply;
    bool written = true;
    if (reply) {
        // The body goes to the file as it arrives: packages may be large.
        connect(reply, &QNetworkReply::readyRead, file, [reply, file, &written] {
            const QByteArray chunk = reply->readAll();
            if (file->write(chunk) != chunk.size())
                written = false;
        });
    }
    waitFor(reply, timeoutSeconds);
    int code = replyError(reply);
    if (reply) {
        const QByteArray rest = reply->readAll();
        if (file->write(rest) != rest.size())
            written = false;
    }
    // Deleting the reply ends the connection above here, on this thread. A
    // disconnect would leave it to whichever thread next sends one of the
    // reply's signals (the toolkit's network thread too) to free.
    delete reply;
    if (!file->flush() || !written) {
        qWarning().noquote() << QStringLiteral("ETNetworkingQt::downloadFile could not write %1").arg(file->fileName());
        if (code == 0)
            code = int(QNetworkReply::UnknownContentError);
    }
    logInfo(QStringLiteral("ETNetworkingQt::downloadFile created tempfile=%1 fileSize=%2")
                .arg(file->fileName())
                .arg(file->size()));
    if (error)
        *error = code;
    return file;
}

ETNetworkingError ETNetworkingQt::networkingError(int code)
{
    return ETNetworkingError(code == 0 ? 0 : 3500 + code);
}

QString ETNetworkingQt::errorText(int code)
{
    return networkingError(code).text();
}

void ETNetworkingQt::abort()
{
    if (m_reply && !m_reply->isFinished())
        m_reply->abort();
}

void ETNetworkingQt::discardReply()
{
    delete m_reply.data();
    m_reply.clear();
}

QStringList ETNetworkingQt::rawHeaderValues(const QNetworkRequest& request)
{
    QStringList values;
    for (const QByteArray& name : request.rawHeaderList())
        values << QString::fromLatin1(request.rawHeader(name));
    return values;
}
