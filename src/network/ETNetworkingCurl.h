#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QFileInfo>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <atomic>

class QComboBox;
class QSaveFile;

// One HTTP(S) connection on a libcurl easy handle, made for one transfer and
// destroyed afterwards: posts XML bodies, multipart forms and order files,
// downloads into files, reports progress and can be cancelled from another
// thread.
//
// Safety rules of the transfer layer:
// - only http and https, also on redirects; posts, forms and uploads follow
//   no redirect, GETs and downloads at most 5, never from https to http, and
//   credentials are not sent on to another host;
// - certificates are always verified, against the system's store or the
//   read-only resource folder's "ca-bundle.crt"; "-Y" relaxes the check for
//   loopback hosts only (with a warning);
// - logged addresses and bodies go through ETNetworkingRedaction.
//
// A transfer asked for on the GUI thread runs on a worker thread while a
// local event loop keeps the user interface turning (dialogs paint, a cancel
// button calls cancel()); other threads run it directly. HTTP statuses are
// not failures here except for downloads (404: 82, other 400 and up: 22):
// the lab client turns them into its codes. A proxy that refuses the tunnel
// to an https address gives its status the same way (407: proxy login).
class ETNetworkingCurl : public QObject
{
    Q_OBJECT

public:
    // libcurl result codes the callers look at.
    static constexpr int UnsupportedProtocol = 1;
    static constexpr int InitFailed = 2;
    static constexpr int HttpError = 22;
    static constexpr int WriteError = 23;
    static constexpr int SslConnectError = 35;
    static constexpr int FormError = 41;
    static constexpr int Aborted = 42;
    static constexpr int ReceiveError = 56;
    static constexpr int NotFound = 82;

    explicit ETNetworkingCurl(const QString& url, QObject* parent = nullptr);
    explicit ETNetworkingCurl(const QUrl& url, QObject* parent = nullptr);
    ~ETNetworkingCurl() override;

    // Whether the address may be fetched at all: a valid http or https
    // address with a host.
    static bool isWebAddress(const QUrl& url);
    // 127.0.0.0/8, ::1 and "localhost".
    static bool isLoopbackHost(const QString& host);
    // Adds the proxy authentication modes to the box, each with libcurl's
    // mode bit as item data: "Basic" 1, "Digest" 2, "NTLM" 8.
    static void fillProxyAuthModes(QComboBox* box);
    // The transfer trace file; an existing file of that path is removed.
    static void setTraceFile(const QString& path);

    QString url() const { return m_url; }
    virtual void setUrl(const QString& url);
    // "host:port".
    virtual void setProxy(const QString& proxy);
    // Proxy login ("user:password") and libcurl's authentication mode (0:
    // libcurl's default).
    void setProxyAuth(const QString& credentials, int mode);
    // Server login ("user:password"), any authentication method.
    void setProxyAuth(const QString& credentials);
    // Progress steps: a complete transfer counts as total steps.
    virtual void enableProgress(double total);
    virtual void setProgressScale(int scale) { enableProgress(scale); }
    // No second attempt after a receive failure (56): for requests that must
    // not reach the lab twice.
    void setRetryOnReceiveFailure(bool retry) { m_retryOnReceiveFailure = retry; }
    // Whether postString logs the body and the reply (a login to another
    // service keeps both out of the log).
    void setLogBodies(bool log) { m_logBodies = log; }

    // GET of the address (the given one when not empty); the body in
    // replyData().
    virtual int get(const QString& url = QString());
    // GET into the file, which is replaced only by a complete download.
    virtual int download(const QString& filePath);
    int downloadWithLogin(const QString& filePath, const QString& user, const QString& password);
    // Multipart POST: the URL's query items as text fields in order, then the
    // file field (name, path) as an "image/jpeg" part when its name is set.
    virtual int postForm(const QUrl& url, const QPair<QString, QString>& fileField);
    // POST of the body as text/xml.
    virtual int postString(const QString& body, int timeoutSeconds);
    // Uploads (postForm, postFile) stop as timed out (result 28) once the
    // server has taken or sent nothing for this many seconds, besides their
    // time-out of 900 seconds in all: a server that stopped answering is not
    // waited for a quarter of an hour. 0 (the default): no such limit.
    void setStallSeconds(int seconds) { m_stallSeconds = seconds; }
    // Order-file upload: fields "uplid" and "upload" (the file).
    virtual int postFile(const QString& uploadId, const QString& path, const QString& contentType);
    virtual int postFile(const QString& uploadId, const QFileInfo& file, const QString& contentType);

    virtual long httpCode() const { return m_httpCode; }
    virtual QByteArray replyData() const { return m_reply; }
    // The reply parsed as XML; a parse error gives an empty (not null)
    // document.
    virtual QDomDocument replyDocument() const;
    // Whether the reply body is well-formed XML within the reader's limits.
    bool replyIsXml() const;
    int lastError() const { return m_result; }
    QString errorText() const;

public slots:
    // Stops the running transfer (result 42); callable from any thread. One
    // way: every later transfer of the connection stops too.
    void cancel();

signals:
    void progress(int step);

private:
    void init(const QString& url);
    int perform(bool followRedirects);
    void runAttempts();
    int runOnce();
    void applySecurity();
    void applyUploadTimeouts();
    static int progressCallback(void* self, long long downloadTotal, long long downloaded, long long uploadTotal,
                                long long uploaded);
    static size_t writeCallback(char* data, size_t size, size_t count, void* self);
    static size_t fileWriteCallback(char* data, size_t size, size_t count, void* file);

    QString m_url;
    QString m_proxy;
    long m_httpCode = 0;
    int m_result = 0;
    char m_errorBuffer[256] = {};
    void* m_handle = nullptr;
    QByteArray m_reply;
    double m_progressTotal = 0;
    bool m_progressEnabled = false;
    std::atomic<int> m_cancel{0};
    int m_downloadMode = 0;
    int m_stallSeconds = 0;
    // The file of the running download.
    QSaveFile* m_downloadFile = nullptr;
    QString m_credentials;
    bool m_retryOnReceiveFailure = true;
    bool m_logBodies = true;
    int m_lastStep = -1;
};
