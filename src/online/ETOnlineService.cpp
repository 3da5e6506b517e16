#include "ETOnlineService.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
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

QString ETOnlineService::encodeCredential(const QString& plain)
{
    const QByteArray text = QUrl::toPercentEncoding(plain);
    // The length field has three digits.
    if (text.size() > 999)
        return QString();
    QByteArray bytes = text;
    QRandomGenerator* random = QRandomGenerator::global();
    while (bytes.size() < 20)
        bytes.append(char(random->bounded(256)));
    QList<int> numbers;
    numbers.reserve(bytes.size() * 2);
    int width = 1;
    for (const char c : std::as_const(bytes)) {
        const int key = int(random->bounded(255));
        const int value = (uchar(c) ^ key) & 0xFF;
        numbers << key << value;
        width = std::max({width, int(QString::number(key).size()), int(QString::number(value).size())});
    }
    QString result = QStringLiteral("%1").arg(width, 2, 10, QLatin1Char('0'));
    for (const int n : std::as_const(numbers))
        result += QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
    result += QStringLiteral("%1").arg(text.size(), 3, 10, QLatin1Char('0'));
    return result;
}

QString ETOnlineService::decodeCredential(const QString& scrambled)
{
    if (scrambled.size() < 5)
        return QString();
    for (const QChar c : scrambled) {
        if (!c.isDigit() || c.unicode() > '9')
            return QString();
    }
    const int width = scrambled.left(2).toInt();
    const int length = scrambled.right(3).toInt();
    const QString pairs = scrambled.mid(2, scrambled.size() - 5);
    if (width < 1 || width > 3 || pairs.size() % (2 * width) != 0)
        return QString();
    const int count = int(pairs.size() / (2 * width));
    if (length > count)
        return QString();
    QByteArray bytes;
    bytes.reserve(length);
    for (int i = 0; i < length; ++i) {
        const int key = pairs.mid(2 * i * width, width).toInt();
        const int value = pairs.mid((2 * i + 1) * width, width).toInt();
        if (key > 255 || value > 255)
            return QString();
        bytes.append(char(key ^ value));
    }
    return QUrl::fromPercentEncoding(bytes);
}

void ETOnlineService::setUploadPhotosToService(bool on)
{
    m_uploadPhotos = on;
}
