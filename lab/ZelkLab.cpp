/*
 * Builds the lab's standard XML answer and a throw-away certificate, and starts a server that uses
 * them. startLab sets the fallback answer and the folder for received posts before the server
 * listens, so that no early request misses them. For TLS it first has the certificate files made
 * and read back, then passes their bytes to the server.
 */
#include "ZelkLab.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace ZelkLab {

ZelkHttpServer::Reply xtciReply(const QByteArray& root, int errorCode, const QByteArray& content)
{
    QByteArray name = root;
    // The suffix is cut only when it is there: "order_request" becomes "order_response", and
    // "ping" becomes "ping_response".
    if (name.endsWith("_request"))
        name.chop(int(qstrlen("_request")));
    name += "_response";
    ZelkHttpServer::Reply reply;
    reply.contentType = "text/xml";
    // The content goes in as it is, so callers pass ready XML with its own escaping done.
    reply.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + name + " server_timestamp=\""
        + QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1() + "\">\n <head>\n  <errorcode>"
        + QByteArray::number(errorCode) + "</errorcode>\n  <errortext>" + (errorCode == 0 ? "OK" : "error")
        + "</errortext>\n </head>\n <content>" + content + "</content>\n</" + name + ">\n";
    return reply;
}

bool makeTestCertificate(const QString& folder, QByteArray* certificate, QByteArray* key)
{
    if (!QDir().mkpath(folder))
        return false;
    const QString certificatePath = QDir(folder).filePath(QStringLiteral("lab-ca.crt"));
    const QString keyPath = QDir(folder).filePath(QStringLiteral("lab-key.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-keyout"),
                   keyPath, QStringLiteral("-out"), certificatePath});
    // The wait also returns false when the command could not be started. A run that outlasts 60
    // seconds counts as failed.
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
        return false;
    QFile certificateFile(certificatePath);
    QFile keyFile(keyPath);
    if (!certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        return false;
    *certificate = certificateFile.readAll();
    *key = keyFile.readAll();
    // An empty file counts as a failure too, so true means that both outputs hold data.
    return !certificate->isEmpty() && !key->isEmpty();
}

bool startLab(ZelkHttpServer& server, bool tls, const QString& certificateFolder, const QString& receivedFolder,
              quint16 port)
{
    server.setXtciFallback([](const QByteArray& root) { return xtciReply(root); });
    if (!receivedFolder.isEmpty()) {
        QDir().mkpath(receivedFolder);
        server.setReceivedFolder(receivedFolder);
    }
    if (!tls)
        return server.start(port);
    QByteArray certificate;
    QByteArray key;
    // Without a certificate the server is not started at all.
    return makeTestCertificate(certificateFolder, &certificate, &key) && server.startTls(certificate, key, port);
}

} // namespace ZelkLab
