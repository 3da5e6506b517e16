#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QComboBox;

// A transfer connection on libcurl for one address: downloads the body into
// a file. Only http and https are used, also on redirects; an HTTP status of
// 400 or more is a failure; the file is written under a temporary name and
// only a complete download replaces the target.
class ETNetworkingCurl : public QObject
{
    Q_OBJECT

public:
    // Error code of a download whose server answered 404.
    static constexpr int NotFound = 82;
    // Error code of any other HTTP status of 400 or more.
    static constexpr int HttpError = 22;
    // Error code of an address that is not http or https.
    static constexpr int UnsupportedProtocol = 1;
    // Error code of a target that cannot be written.
    static constexpr int WriteError = 23;

    explicit ETNetworkingCurl(const QString& url, QObject* parent = nullptr);

    // Whether the web clients fetch the address at all: a valid http or
    // https address with a host.
    static bool isWebAddress(const QUrl& url);
    // Adds the proxy authentication modes to the box, each with its mode bit
    // as item data: "Basic" 1, "Digest" 2, "NTLM" 8.
    static void fillAuthModes(QComboBox* box);
    ~ETNetworkingCurl() override;

    QString url() const { return m_url; }
    void setProxy(const QString& proxy) { m_proxy = proxy; }
    virtual void setProgressScale(int scale) { m_progressScale = scale; }
    int lastError() const { return m_lastError; }

    // Downloads into the file; 0 on success, else the error code.
    virtual int download(const QString& filePath);

signals:
    void progress(int value);

private:
    static int progressCallback(void* self, long long total, long long now, long long, long long);

    QString m_url;
    QString m_proxy;
    int m_progressScale = 100;
    int m_lastError = 0;
};
