#include "ETOnlineService.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>

namespace {

void etOnlineServiceInitCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t etOnlineServiceWrite(char* data, size_t size, size_t count, void* target)
{
    auto* file = static_cast<QSaveFile*>(target);
    const qint64 bytes = qint64(size * count);
    return file->write(data, bytes) == bytes ? size_t(bytes) : 0;
}

} // namespace

ETOnlineService::ETOnlineService(QObject* parent)
    : QObject(parent)
{
}

ETOnlineService::~ETOnlineService() = default;

QString ETOnlineService::name() const
{
    return QString();
}

bool ETOnlineService::downloadFile(const QString& url, const QString& file)
{
    return downloadFile(url, file, QString(), QString());
}

bool ETOnlineService::downloadFile(const QString& url, const QString& file, const QString& user,
                                   const QString& password)
{
    const QUrl address(url, QUrl::StrictMode);
    // What the log may show of the address: never its user info.
    const QString shown = address.toDisplayString(QUrl::RemoveUserInfo);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qWarning().noquote() << QStringLiteral("ETOnlineService::downloadFile: Adresse nicht erlaubt: %1").arg(shown);
        return false;
    }
    if (file.isEmpty())
        return false;

    const QString name = user.isEmpty() ? address.userName(QUrl::FullyDecoded) : user;
    const QString secret = user.isEmpty() ? address.password(QUrl::FullyDecoded) : password;

    QSaveFile target(file);
    if (!target.open(QIODevice::WriteOnly)) {
        qWarning().noquote() << QStringLiteral("ETOnlineService::downloadFile: %1 kann nicht geschrieben werden")
                                    .arg(file);
        return false;
    }

    etOnlineServiceInitCurl();
    CURL* curl = curl_easy_init();
    if (!curl) {
        target.cancelWriting();
        return false;
    }
    const QByteArray encoded = address.adjusted(QUrl::RemoveUserInfo).toEncoded();
    const QByteArray userBytes = name.toUtf8();
    QByteArray secretBytes = secret.toUtf8();
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, encoded.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_UNRESTRICTED_AUTH, 0L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // A stalled transfer (under 1 byte/s for a minute) is given up.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &etOnlineServiceWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &target);
    if (!name.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(curl, CURLOPT_USERNAME, userBytes.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, secretBytes.constData());
    }

    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    secretBytes.fill('\0');

    const bool ok = result == CURLE_OK && status < 400;
    if (!ok) {
        target.cancelWriting();
        qWarning().noquote() << QStringLiteral("ETOnlineService::downloadFile: %1 nicht geladen (%2, HTTP %3)")
                                    .arg(shown, QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(result)))
                                    .arg(status);
        return false;
    }
    if (!target.commit()) {
        qWarning().noquote() << QStringLiteral("ETOnlineService::downloadFile: %1 nicht gespeichert").arg(file);
        return false;
    }
    return true;
}
