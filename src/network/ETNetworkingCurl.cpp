#include "ETNetworkingCurl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

namespace {

size_t writeToFile(char* data, size_t size, size_t count, void* file)
{
    const qint64 bytes = qint64(size * count);
    return static_cast<QSaveFile*>(file)->write(data, bytes) == bytes ? size * count : 0;
}

} // namespace

bool ETNetworkingCurl::isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void ETNetworkingCurl::fillAuthModes(QComboBox* box)
{
    box->addItem(tr("Basic", "Note: Proxy Authentification Mode"), 1);
    box->addItem(tr("Digest", "Note: Proxy Authentification Mode"), 2);
    box->addItem(tr("NTLM", "Note: Proxy Authentification Mode"), 8);
}

ETNetworkingCurl::ETNetworkingCurl(const QString& url, QObject* parent)
    : QObject(parent)
    , m_url(url)
{
}

ETNetworkingCurl::~ETNetworkingCurl() = default;

int ETNetworkingCurl::progressCallback(void* self, long long total, long long now, long long, long long)
{
    auto* connection = static_cast<ETNetworkingCurl*>(self);
    if (total > 0)
        emit connection->progress(int(now * connection->m_progressScale / total));
    QCoreApplication::processEvents();
    return 0;
}

int ETNetworkingCurl::download(const QString& filePath)
{
    if (!isWebAddress(QUrl(m_url))) {
        m_lastError = UnsupportedProtocol;
        return m_lastError;
    }
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        m_lastError = WriteError;
        return m_lastError;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        file.cancelWriting();
        m_lastError = CURLE_FAILED_INIT;
        return m_lastError;
    }
    const QByteArray address = m_url.toUtf8();
    const QByteArray proxy = m_proxy.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &file);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progressCallback);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (!proxy.isEmpty())
        curl_easy_setopt(curl, CURLOPT_PROXY, proxy.constData());
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    if (result != CURLE_OK)
        m_lastError = int(result);
    else if (status == 404)
        m_lastError = NotFound;
    else if (status >= 400)
        m_lastError = HttpError;
    else
        m_lastError = 0;
    if (m_lastError != 0 || !file.commit()) {
        file.cancelWriting();
        if (m_lastError == 0)
            m_lastError = WriteError;
    }
    return m_lastError;
}
