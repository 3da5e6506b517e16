#include "ZelkHttpServer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QXmlStreamReader>

#include <list>
#include <memory>

#include <openssl/crypto.h>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

namespace {

// The end of the server thread, as ThreadSanitizer is to see it (the
// toolkit's QThread::wait() is invisible to it).
void zelkHttpRelease(void* address)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(address);
#else
    Q_UNUSED(address);
#endif
}

void zelkHttpAcquire(void* address)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(address);
#else
    Q_UNUSED(address);
#endif
}

// Takes the accepted connections' descriptors: their sockets are made on
// the threads that serve them (a socket belongs to the thread it was made
// on).
class ZelkHttpServerListener : public QTcpServer
{
public:
    QList<qintptr> accepted;

protected:
    void incomingConnection(qintptr descriptor) override { accepted.append(descriptor); }
};

// A connection's thread; done once it has nothing left to do but end.
struct ZelkHttpConnection
{
    std::unique_ptr<QThread> thread;
    std::atomic<bool> done{false};
};

void zelkHttpCloseDescriptor(qintptr descriptor)
{
#if defined(Q_OS_UNIX)
    ::close(int(descriptor));
#else
    Q_UNUSED(descriptor);
#endif
}

// The bodies being read at once may take this much memory, or the longest
// body allowed when that is more.
constexpr qint64 zelkHttpBodyAllowance = qint64(1024) * 1024 * 1024;
// A connection's socket takes in this much before it is read.
constexpr qint64 zelkHttpReadBuffer = 256 * 1024;

QByteArray zelkHttpReasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 407: return "Proxy Authentication Required";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 431: return "Request Header Fields Too Large";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return status < 400 ? "OK" : "Error";
    }
}

// The value of the header in the head (its name in lower case); empty when
// the head has none.
QByteArray zelkHttpHeader(const QByteArray& head, const QByteArray& name)
{
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name)
            return line.mid(colon + 1).trimmed();
    }
    return QByteArray();
}

} // namespace

ZelkHttpServer::ZelkHttpServer() = default;

ZelkHttpServer::~ZelkHttpServer()
{
    stop();
}

void ZelkHttpServer::stop()
{
    m_stop.store(true);
    if (wait())
        zelkHttpAcquire(this);
}

void ZelkHttpServer::setMinimumRate(qint64 bytesPerSecond, int afterMilliseconds)
{
    m_minimumRate.store(bytesPerSecond);
    m_minimumRateAfterMs.store(afterMilliseconds);
}

void ZelkHttpServer::setKeepRequests(bool keep)
{
    std::scoped_lock lock(m_mutex);
    m_keepRequests = keep;
}

bool ZelkHttpServer::start(quint16 port)
{
    m_listenPort = port;
    QThread::start();
    QElapsedTimer timer;
    timer.start();
    while (m_state.load() == 0 && timer.elapsed() < 10000)
        QThread::msleep(5);
    return m_state.load() == 1;
}

bool ZelkHttpServer::startTls(const QByteArray& certificate, const QByteArray& key, quint16 port)
{
    // Read once for every connection. The test certificates are
    // elliptic-curve keys (made in a few milliseconds); an RSA key given by
    // a caller serves as well; anything else is refused here rather than
    // failing every handshake.
    m_certificate = QSslCertificate(certificate, QSsl::Pem);
    m_key = QSslKey(key, QSsl::Ec, QSsl::Pem);
    if (m_key.isNull())
        m_key = QSslKey(key, QSsl::Rsa, QSsl::Pem);
    if (m_certificate.isNull() || m_key.isNull())
        return false;
    m_tls = true;
    return start(port);
}

QUrl ZelkHttpServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(port()).arg(path));
}

void ZelkHttpServer::setRoute(const QByteArray& path, const Reply& reply)
{
    std::scoped_lock lock(m_mutex);
    m_routes.insert(path, reply);
}

QByteArray ZelkHttpServer::Request::queryItem(const QByteArray& name) const
{
    for (const auto& item : queryItems) {
        if (item.first == name)
            return item.second;
    }
    return QByteArray();
}

ZelkHttpServer::Request::Part ZelkHttpServer::Request::part(const QByteArray& name) const
{
    for (const Part& entry : parts) {
        if (entry.name == name)
            return entry;
    }
    return Part();
}

void ZelkHttpServer::setRouteHandler(const QByteArray& path, std::function<Reply(const Request&)> handler)
{
    std::scoped_lock lock(m_mutex);
    if (handler)
        m_routeHandlers.insert(path, std::move(handler));
    else
        m_routeHandlers.remove(path);
}

void ZelkHttpServer::setQueryRoute(const QByteArray& path, const QByteArray& item, const QByteArray& value,
                                   const Reply& reply)
{
    std::scoped_lock lock(m_mutex);
    m_queryRoutes[path].insert(item + '=' + value, reply);
}

void ZelkHttpServer::setRouteLogin(const QByteArray& path, const QByteArray& userAndPassword)
{
    std::scoped_lock lock(m_mutex);
    m_routeLogins.insert(path, userAndPassword);
}

QList<QPair<QByteArray, QByteArray>> ZelkHttpServer::parseQuery(const QByteArray& query)
{
    QList<QPair<QByteArray, QByteArray>> items;
    if (query.isEmpty())
        return items;
    for (const QByteArray& pair : query.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray name = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        items.append(qMakePair(QByteArray::fromPercentEncoding(name), QByteArray::fromPercentEncoding(value)));
    }
    return items;
}

QList<ZelkHttpServer::Request::Part> ZelkHttpServer::parseMultipart(const QByteArray& body, const QByteArray& boundary)
{
    QList<Request::Part> parts;
    if (boundary.isEmpty())
        return parts;
    const QByteArray delimiter = "--" + boundary;
    qsizetype at = body.indexOf(delimiter);
    while (at >= 0) {
        at += delimiter.size();
        if (body.mid(at, 2) == "--")
            break;
        const qsizetype headStart = body.indexOf("\r\n", at);
        const qsizetype headEnd = body.indexOf("\r\n\r\n", at);
        const qsizetype next = body.indexOf("\r\n" + delimiter, at);
        if (headStart < 0 || headEnd < 0 || next < 0 || headEnd > next)
            break;
        Request::Part part;
        const QList<QByteArray> headers = body.mid(headStart + 2, headEnd - headStart - 2).split('\n');
        for (const QByteArray& line : headers) {
            const QByteArray header = line.trimmed();
            const QByteArray lower = header.toLower();
            if (lower.startsWith("content-type:")) {
                part.contentType = header.mid(int(qstrlen("content-type:"))).trimmed();
            } else if (lower.startsWith("content-disposition:")) {
                static const QRegularExpression name(QStringLiteral("[; ]name=\"([^\"]*)\""));
                static const QRegularExpression file(QStringLiteral("filename=\"([^\"]*)\""));
                const QString text = QString::fromUtf8(header);
                part.name = name.match(text).captured(1).toUtf8();
                part.fileName = file.match(text).captured(1).toUtf8();
            }
        }
        part.data = body.mid(headEnd + 4, next - headEnd - 4);
        parts.append(part);
        at = next + 2;
    }
    return parts;
}

void ZelkHttpServer::setFault(const QByteArray& path, const Reply& fault, int nth, int count)
{
    std::scoped_lock lock(m_mutex);
    m_faults[path].append(Fault{nth, nth + count - 1, fault});
}

void ZelkHttpServer::setXtciFault(const QByteArray& root, const Reply& fault, int nth, int count)
{
    std::scoped_lock lock(m_mutex);
    m_xtciFaults[root].append(Fault{nth, nth + count - 1, fault});
}

void ZelkHttpServer::clearFaults()
{
    std::scoped_lock lock(m_mutex);
    m_faults.clear();
    m_xtciFaults.clear();
}

bool ZelkHttpServer::faultFor(const QList<Fault>& faults, int count, Reply* reply)
{
    for (const Fault& fault : faults) {
        if (count >= fault.first && count <= fault.last) {
            *reply = fault.reply;
            return true;
        }
    }
    return false;
}

void ZelkHttpServer::setXtciRoute(const QByteArray& root, const Reply& reply)
{
    std::scoped_lock lock(m_mutex);
    m_xtciRoutes.insert(root, reply);
}

void ZelkHttpServer::setXtciFallback(std::function<Reply(const QByteArray& root)> fallback)
{
    std::scoped_lock lock(m_mutex);
    m_xtciFallback = std::move(fallback);
}

void ZelkHttpServer::setReceivedFolder(const QString& folder)
{
    std::scoped_lock lock(m_mutex);
    m_receivedFolder = folder;
}

QByteArray ZelkHttpServer::xtciRoot(const QByteArray& body)
{
    const qsizetype doctype = body.indexOf("<!DOCTYPE");
    if (doctype < 0)
        return QByteArray();
    const qsizetype end = body.indexOf('>', doctype);
    if (end < 0)
        return QByteArray();
    static const QRegularExpression element(QStringLiteral("<([A-Za-z_][A-Za-z0-9_.-]*)"));
    const QRegularExpressionMatch match = element.match(QString::fromLatin1(body.mid(end + 1, 4096)));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

void ZelkHttpServer::setProxyLogin(const QByteArray& userAndPassword)
{
    std::scoped_lock lock(m_mutex);
    m_proxyLogin = userAndPassword;
}

void ZelkHttpServer::setTunnelRate(qint64 bytesPerSecond)
{
    std::scoped_lock lock(m_mutex);
    m_tunnelRate = bytesPerSecond;
}

void ZelkHttpServer::setTunnelCut(qint64 bytes, int times, int stallMs)
{
    std::scoped_lock lock(m_mutex);
    m_tunnelCutBytes = bytes;
    m_tunnelCuts = times;
    m_tunnelStallMs = stallMs;
}

QList<ZelkHttpServer::Request> ZelkHttpServer::requests() const
{
    std::scoped_lock lock(m_mutex);
    // A list of its own: one shared with the server's would be copied by the
    // caller's first change while a connection's thread appends to it.
    return QList<Request>(m_requests.cbegin(), m_requests.cend());
}

void ZelkHttpServer::clearRequests()
{
    std::scoped_lock lock(m_mutex);
    m_requests.clear();
    m_pathCounts.clear();
    m_rootCounts.clear();
}

void ZelkHttpServer::resetConnection(QTcpSocket* socket)
{
#if defined(Q_OS_UNIX)
    // Lingering for no time makes the close a reset.
    const linger immediately{1, 0};
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &immediately, sizeof(immediately));
#endif
    socket->abort();
}

void ZelkHttpServer::flush(QTcpSocket* socket)
{
    QElapsedTimer stalled;
    stalled.start();
    const auto pending = [socket] {
        const auto* secure = qobject_cast<const QSslSocket*>(socket);
        return socket->bytesToWrite() + (secure ? secure->encryptedBytesToWrite() : 0);
    };
    qint64 left = pending();
    while (left > 0 && !m_stop.load() && socket->state() == QAbstractSocket::ConnectedState
           && stalled.elapsed() < 5000) {
        socket->waitForBytesWritten(50);
        const qint64 now = pending();
        if (now < left)
            stalled.restart();
        left = now;
    }
}

void ZelkHttpServer::close(QTcpSocket* socket)
{
    socket->disconnectFromHost();
    QElapsedTimer clock;
    clock.start();
    while (socket->state() != QAbstractSocket::UnconnectedState && !m_stop.load() && clock.elapsed() < 1000)
        socket->waitForDisconnected(50);
    socket->abort();
}

void ZelkHttpServer::answer(QTcpSocket* socket, const Request& request, const Reply& reply)
{
    QByteArray head = (reply.chunked ? "HTTP/1.1 " : "HTTP/1.0 ") + QByteArray::number(reply.status) + ' '
        + zelkHttpReasonPhrase(reply.status) + "\r\nContent-Type: " + reply.contentType + "\r\n";
    if (reply.chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else
        head += "Content-Length: " + QByteArray::number(reply.body.size() + reply.missingBytes) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto& header : reply.headers)
        head += header.first + ": " + header.second + "\r\n";
    head += "\r\n";

    const QByteArray body = request.method == "HEAD" ? QByteArray() : reply.body;
    const bool cut = reply.closeAfterBodyBytes >= 0 && reply.closeAfterBodyBytes < body.size();
    const QByteArray sent = cut ? body.left(reply.closeAfterBodyBytes) : body;
    QByteArray payload;
    if (reply.chunked) {
        constexpr qsizetype chunkSize = 1024;
        for (qsizetype at = 0; at < sent.size(); at += chunkSize) {
            const QByteArray chunk = sent.mid(at, chunkSize);
            payload += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
        }
        // The last chunk, unless the body is cut.
        if (!cut && request.method != "HEAD")
            payload += "0\r\n\r\n";
    } else {
        payload = sent;
    }
    socket->write(head + payload);
    flush(socket);
    if (reply.resetOnClose) {
        // The client is to have read what was sent before the reset comes.
        socket->waitForReadyRead(50);
        resetConnection(socket);
        return;
    }
    close(socket);
}

void ZelkHttpServer::refuse(QTcpSocket* socket, int status, const QByteArray& text)
{
    const QByteArray body = text + '\n';
    socket->write("HTTP/1.0 " + QByteArray::number(status) + ' ' + zelkHttpReasonPhrase(status)
                  + "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
                  + "\r\nConnection: close\r\n\r\n" + body);
    flush(socket);
#if defined(Q_OS_UNIX)
    if (!qobject_cast<QSslSocket*>(socket) && socket->state() == QAbstractSocket::ConnectedState) {
        // The answer ends here, and the client sees its end; what it still
        // sends is taken in and dropped for a moment (by the system's calls,
        // into one small buffer), so that it reads the answer rather than a
        // reset.
        const int descriptor = int(socket->socketDescriptor());
        ::shutdown(descriptor, SHUT_WR);
        char sink[16384];
        QElapsedTimer clock;
        clock.start();
        while (!m_stop.load() && clock.elapsed() < 1000) {
            pollfd watched{descriptor, POLLIN, 0};
            const int ready = ::poll(&watched, 1, 50);
            if (ready < 0 && errno != EINTR)
                break;
            if (ready > 0 && ::recv(descriptor, sink, sizeof(sink), 0) <= 0)
                break;
        }
    }
#endif
    socket->abort();
}

bool ZelkHttpServer::reserveBody(qint64 bytes)
{
    const qint64 allowance = qMax(zelkHttpBodyAllowance, m_bodyLimit.load());
    qint64 taken = m_bodyBytes.load();
    do {
        if (taken + bytes > allowance)
            return false;
    } while (!m_bodyBytes.compare_exchange_weak(taken, taken + bytes));
    return true;
}

int ZelkHttpServer::readWhole(QTcpSocket* socket, QByteArray* data, qsizetype* headEnd, qint64* reserved)
{
    const int idleLimit = m_idleTimeoutMs.load();
    const qint64 minimumRate = m_minimumRate.load();
    const int rateAfter = m_minimumRateAfterMs.load();
    qint64 length = 0;
    QElapsedTimer idle;
    idle.start();
    QElapsedTimer since;
    since.start();
    for (;;) {
        if (*headEnd < 0) {
            // A TLS handshake on the plain port: the caller answers it.
            if (!data->isEmpty() && data->at(0) == '\x16')
                return -1;
            *headEnd = data->indexOf("\r\n\r\n");
            if (*headEnd > MaxHeadBytes || (*headEnd < 0 && data->size() > MaxHeadBytes + 3))
                return 431;
            if (*headEnd >= 0) {
                const QByteArray head = data->left(*headEnd);
                const QByteArray announced = zelkHttpHeader(head, "content-length");
                bool valid = true;
                length = announced.isEmpty() ? 0 : announced.toLongLong(&valid);
                if (!valid || length < 0)
                    return 400;
                // Refused before a byte of it is read.
                if (length > m_bodyLimit.load())
                    return 413;
                if (!reserveBody(length))
                    return 503;
                *reserved = length;
                data->reserve(*headEnd + 4 + length);
                if (zelkHttpHeader(head, "expect").toLower() == "100-continue" && data->size() - *headEnd - 4 < length)
                    socket->write("HTTP/1.1 100 Continue\r\n\r\n");
            }
        }
        if (*headEnd >= 0 && data->size() - *headEnd - 4 >= length) {
            data->truncate(*headEnd + 4 + length);
            return 0;
        }
        // Waiting is over when the server stops, the client goes away or
        // sends nothing for the idle time, or too little for too long.
        if (m_stop.load())
            return 408;
        // A wake-up without bytes (a TLS record that holds no data, a
        // connection going away) is no sign of life: only bytes restart the
        // idle time.
        const bool woke = socket->bytesAvailable() > 0 || socket->waitForReadyRead(50);
        const QByteArray more = woke ? socket->readAll() : QByteArray();
        if (!more.isEmpty()) {
            *data += more;
            idle.restart();
        } else if (socket->state() == QAbstractSocket::UnconnectedState || idle.elapsed() >= idleLimit) {
            return 408;
        }
        const qint64 elapsed = since.elapsed();
        if (elapsed >= rateAfter && qint64(data->size()) * 1000 < minimumRate * elapsed)
            return 408;
    }
}

int ZelkHttpServer::xmlRefusal(const QByteArray& body)
{
    // Whatever the content type says and in whatever encoding it comes: a
    // body is XML when the toolkit's reader (which the handlers' document
    // parser uses too) finds more in it than an error. The reader gets the
    // body from a device, in pieces: a body that is no XML (an upload, a
    // form) shows that in its first piece, and no body is decoded whole. A
    // streaming look: the depth shows long before the document ends, and
    // nothing is kept.
    QBuffer device;
    device.setData(body);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&device);
    bool xml = false;
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (reader.hasError())
            break;
        if (!xml && token != QXmlStreamReader::StartDocument) {
            xml = true;
            if (body.size() > MaxXmlBytes)
                return 413;
        }
        if (token == QXmlStreamReader::StartElement && ++depth > MaxXmlDepth)
            return 400;
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    return 0;
}

void ZelkHttpServer::tunnel(QTcpSocket* client, const QByteArray& target, QByteArray towardsTarget)
{
    const qsizetype colon = target.lastIndexOf(':');
    const QByteArray host = colon > 0 ? target.left(colon) : QByteArray();
    bool portOk = false;
    const quint16 port = colon > 0 ? target.mid(colon + 1).toUShort(&portOk) : 0;
    const Request none;
    // Only the local host: no test reaches further.
    if (!portOk || port == 0 || (host != "127.0.0.1" && host != "localhost")) {
        answer(client, none, Reply{403, "only 127.0.0.1", 0, "text/plain"});
        return;
    }
    QTcpSocket server;
    server.connectToHost(QHostAddress::LocalHost, port);
    if (!server.waitForConnected(5000)) {
        answer(client, none, Reply{502, "target not reached", 0, "text/plain"});
        return;
    }
    qint64 rate = 0;
    qint64 cutAt = -1;
    int stallMs = 0;
    {
        std::scoped_lock lock(m_mutex);
        rate = m_tunnelRate;
        if (m_tunnelCuts > 0) {
            cutAt = m_tunnelCutBytes;
            stallMs = m_tunnelStallMs;
        }
    }
    qint64 stalledUntil = -1;
    client->write("HTTP/1.0 200 Connection established\r\n\r\n");
    client->flush();
    // A small buffer: a slow tunnel slows the client down, as a slow line
    // does, instead of taking everything at once.
    constexpr qint64 buffer = 16 * 1024;
    client->setReadBufferSize(buffer);
    qint64 sent = 0;
    bool clientOpen = true;
    QElapsedTimer clock;
    clock.start();
    while (!m_stop.load()) {
        if (clientOpen && towardsTarget.size() < buffer) {
            if (client->bytesAvailable() > 0 || client->waitForReadyRead(5))
                towardsTarget += client->read(buffer - towardsTarget.size());
            else if (client->state() == QAbstractSocket::UnconnectedState)
                clientOpen = false;
        }
        qint64 allowed = towardsTarget.size();
        if (rate > 0 && clientOpen)
            allowed = qMin(allowed, qMax<qint64>(0, rate * clock.elapsed() / 1000 - sent));
        if (cutAt >= 0)
            allowed = qMin(allowed, cutAt - sent);
        if (stalledUntil >= 0 && clock.elapsed() < stalledUntil)
            allowed = 0;
        if (allowed > 0) {
            server.write(towardsTarget.left(allowed));
            server.flush();
            towardsTarget.remove(0, allowed);
            sent += allowed;
        }
        if (cutAt >= 0 && sent >= cutAt && !towardsTarget.isEmpty()) {
            {
                std::scoped_lock lock(m_mutex);
                if (m_tunnelCuts > 0)
                    --m_tunnelCuts;
            }
            cutAt = -1;
            if (stallMs <= 0) {
                // The line breaks.
                server.abort();
                client->abort();
                return;
            }
            // The line stalls, then goes on.
            stalledUntil = clock.elapsed() + stallMs;
        }
        if (server.bytesAvailable() > 0 || server.waitForReadyRead(5)) {
            client->write(server.readAll());
            client->flush();
        } else if (server.state() == QAbstractSocket::UnconnectedState) {
            break;
        }
        if (!clientOpen && towardsTarget.isEmpty() && client->bytesAvailable() == 0) {
            server.disconnectFromHost();
            break;
        }
    }
    if (m_stop.load()) {
        server.abort();
        client->abort();
        return;
    }
    client->write(server.readAll());
    flush(client);
    close(client);
}

void ZelkHttpServer::run()
{
    // Announced last, after the server, its connections and sockets are gone.
    const auto announceEnd = qScopeGuard([this] { zelkHttpRelease(this); });
    // The TLS library keeps per-thread state (its error queue above all),
    // which it would otherwise free only as the system thread ends, after
    // QThread::wait() has already returned: a process that ends right after
    // its server (a test) then finds that state leaked. Freed here, after
    // the server and its sockets are gone (each connection's thread does
    // the same).
    const auto freeTlsState = qScopeGuard([] { OPENSSL_thread_stop(); });
    ZelkHttpServerListener server;
    if (!server.listen(QHostAddress::LocalHost, m_listenPort)) {
        m_state.store(-1);
        return;
    }
    m_port.store(server.serverPort());
    m_state.store(1);

    std::list<ZelkHttpConnection> connections;
    const auto reap = [&connections](bool all) {
        for (auto it = connections.begin(); it != connections.end();) {
            if (!all && !it->done.load()) {
                ++it;
                continue;
            }
            // Its last step seen through the flag, as ThreadSanitizer is to
            // see it too (QThread::wait() is invisible to it), then its end.
            while (!it->done.load())
                it->thread->wait(50);
            it->thread->wait();
            it = connections.erase(it);
        }
    };
    while (!m_stop.load()) {
        reap(false);
        // Connections accepted together wait in the list: a new wait would
        // leave them there until yet another one comes (a browser opens
        // several at once).
        if (server.accepted.isEmpty() && !server.waitForNewConnection(50))
            continue;
        if (server.accepted.isEmpty())
            continue;
        const qintptr descriptor = server.accepted.takeFirst();
        m_connections.fetch_add(1);
        if (connections.size() >= size_t(MaxConnections)) {
            zelkHttpCloseDescriptor(descriptor);
            continue;
        }
        ZelkHttpConnection& connection = connections.emplace_back();
        ZelkHttpConnection* record = &connection;
        connection.thread.reset(QThread::create([this, descriptor, record] {
            serveConnection(descriptor);
            OPENSSL_thread_stop();
            record->done.store(true);
        }));
        connection.thread->start();
    }
    for (const qintptr descriptor : std::as_const(server.accepted))
        zelkHttpCloseDescriptor(descriptor);
    reap(true);
}

void ZelkHttpServer::serveConnection(qintptr descriptor)
{
    std::unique_ptr<QTcpSocket> socket(m_tls ? new QSslSocket : new QTcpSocket);
    if (!socket->setSocketDescriptor(descriptor)) {
        zelkHttpCloseDescriptor(descriptor);
        return;
    }
    // What comes is read as it comes: a client that sends faster than the
    // request is taken waits, instead of filling the lab's memory.
    socket->setReadBufferSize(zelkHttpReadBuffer);
    if (auto* secure = qobject_cast<QSslSocket*>(socket.get())) {
        secure->setLocalCertificate(m_certificate);
        secure->setPrivateKey(m_key);
        secure->setPeerVerifyMode(QSslSocket::VerifyNone);
        secure->startServerEncryption();
        QElapsedTimer clock;
        clock.start();
        while (!secure->isEncrypted() && secure->state() == QAbstractSocket::ConnectedState && !m_stop.load()
               && clock.elapsed() < 5000)
            secure->waitForEncrypted(50);
        if (!secure->isEncrypted())
            return;
    }
    serve(socket.get());
}

void ZelkHttpServer::serve(QTcpSocket* socket)
{
    QByteArray data;
    qsizetype headEnd = -1;
    qint64 reserved = 0;
    const auto giveBack = qScopeGuard([this, &reserved] { m_bodyBytes.fetch_sub(reserved); });
    const int refusal = readWhole(socket, &data, &headEnd, &reserved);
    if (refusal < 0) {
        socket->write("HTTP/1.0 400 Bad Request\r\nConnection: close\r\n\r\n");
        flush(socket);
        socket->disconnectFromHost();
        return;
    }
    if (refusal > 0) {
        // Never taken as complete: a cut upload is not a short file.
        if (!data.isEmpty())
            m_refused.fetch_add(1);
        if (m_stop.load() || socket->state() != QAbstractSocket::ConnectedState)
            return;
        if (refusal == 408)
            answer(socket, Request(), Reply{408, "request incomplete", 0, "text/plain"});
        else
            refuse(socket, refusal, refusal == 503 ? "busy, try again" : "request beyond the bounds");
        return;
    }
    Request request;
    const QList<QByteArray> lines = data.left(headEnd).split('\n');
    if (!lines.isEmpty()) {
        const QList<QByteArray> first = lines.first().trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines.at(i).indexOf(':');
            if (colon > 0)
                request.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
        }
    }
    // The body in the same memory, not a copy of it.
    data.remove(0, headEnd + 4);
    request.body = std::move(data);
    if (request.method == "CONNECT") {
        request.path = request.target;
        QByteArray proxyLogin;
        {
            std::scoped_lock lock(m_mutex);
            if (m_keepRequests)
                m_requests.append(request);
            proxyLogin = m_proxyLogin;
        }
        if (!proxyLogin.isEmpty()
            && request.headers.value("proxy-authorization") != "Basic " + proxyLogin.toBase64()) {
            Reply refused{407, "proxy login required", 0, "text/plain"};
            refused.headers.append(qMakePair(QByteArray("Proxy-Authenticate"), QByteArray("Basic realm=\"zelk\"")));
            answer(socket, request, refused);
            return;
        }
        tunnel(socket, request.target, request.body);
        return;
    }
    const QByteArray contentType = request.headers.value("content-type");
    if (const int xmlStatus = xmlRefusal(request.body)) {
        m_refused.fetch_add(1);
        refuse(socket, xmlStatus, xmlStatus == 413 ? "XML body too long" : "XML nested too deep");
        return;
    }
    // Through a proxy the target is a full address.
    QByteArray path = request.target;
    if (path.startsWith("http://") || path.startsWith("https://"))
        path = QUrl(QString::fromLatin1(path)).path(QUrl::FullyEncoded).toLatin1();
    if (path.contains('?'))
        path = path.left(path.indexOf('?'));
    request.path = path;
    if (request.method == "POST")
        request.root = xtciRoot(request.body);
    if (request.target.contains('?'))
        request.queryItems = parseQuery(request.target.mid(request.target.indexOf('?') + 1));
    if (request.method == "POST" && contentType.startsWith("multipart/")) {
        static const QRegularExpression boundary(QStringLiteral("boundary=\"?([^\";]+)\"?"));
        const QByteArray mark = boundary.match(QString::fromLatin1(contentType)).captured(1).toLatin1();
        request.parts = parseMultipart(request.body, mark);
    }

    Reply reply;
    bool found = false;
    bool faulty = false;
    QByteArray proxyLogin;
    QByteArray routeLogin;
    std::function<Reply(const QByteArray&)> fallback;
    std::function<Reply(const Request&)> handler;
    QString receivedFile;
    {
        std::scoped_lock lock(m_mutex);
        if (m_keepRequests)
            m_requests.append(request);
        const int pathCount = ++m_pathCounts[path];
        if (!request.root.isEmpty()) {
            const int rootCount = ++m_rootCounts[request.root];
            faulty = faultFor(m_xtciFaults.value(request.root), rootCount, &reply);
        }
        if (!faulty)
            faulty = faultFor(m_faults.value(path), pathCount, &reply);
        if (faulty) {
            found = true;
        } else if (!request.root.isEmpty() && m_xtciRoutes.contains(request.root)) {
            found = true;
            reply = m_xtciRoutes.value(request.root);
        } else if (!request.root.isEmpty() && m_xtciFallback) {
            fallback = m_xtciFallback;
        } else if (m_routeHandlers.contains(path)) {
            handler = m_routeHandlers.value(path);
        } else {
            const QHash<QByteArray, Reply> byQuery = m_queryRoutes.value(path);
            for (const auto& item : std::as_const(request.queryItems)) {
                if (byQuery.contains(item.first + '=' + item.second)) {
                    found = true;
                    reply = byQuery.value(item.first + '=' + item.second);
                    break;
                }
            }
            if (!found) {
                found = m_routes.contains(path);
                if (found)
                    reply = m_routes.value(path);
            }
        }
        proxyLogin = m_proxyLogin;
        routeLogin = m_routeLogins.value(path);
        if (!m_receivedFolder.isEmpty() && request.method == "POST" && contentType.startsWith("multipart/"))
            receivedFile = QStringLiteral("%1/received-%2.bin").arg(m_receivedFolder).arg(++m_received);
    }
    if (fallback || handler) {
        std::scoped_lock lock(m_handlerMutex);
        // A server that stops answers nothing more.
        if (m_stop.load())
            return;
        reply = fallback ? fallback(request.root) : handler(request);
        found = true;
    }
    if (!receivedFile.isEmpty()) {
        QFile file(receivedFile);
        if (file.open(QIODevice::WriteOnly))
            file.write(request.body);
    }
    if (!proxyLogin.isEmpty() && request.headers.value("proxy-authorization") != "Basic " + proxyLogin.toBase64()) {
        reply = Reply{407, "proxy login required", 0, "text/plain"};
        reply.headers.append(qMakePair(QByteArray("Proxy-Authenticate"), QByteArray("Basic realm=\"zelk\"")));
    } else if (!routeLogin.isEmpty() && request.headers.value("authorization") != "Basic " + routeLogin.toBase64()) {
        reply = Reply{401, "login required", 0, "text/plain"};
        reply.headers.append(qMakePair(QByteArray("WWW-Authenticate"), QByteArray("Basic realm=\"zelk\"")));
    } else if (!found) {
        reply.status = 404;
        reply.body = "not found";
    }
    // The delay, and silence, end early when the client goes away.
    QElapsedTimer delay;
    delay.start();
    while ((reply.silent || delay.elapsed() < reply.delayMs) && !m_stop.load()) {
        socket->waitForReadyRead(20);
        socket->readAll();
        if (socket->state() == QAbstractSocket::UnconnectedState)
            break;
    }
    if (socket->state() == QAbstractSocket::UnconnectedState || reply.silent || m_stop.load()) {
        socket->abort();
        return;
    }
    if (reply.closeUnanswered) {
        if (reply.resetOnClose)
            resetConnection(socket);
        else
            socket->abort();
        return;
    }
    answer(socket, request, reply);
}
