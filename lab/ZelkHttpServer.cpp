#include "ZelkHttpServer.h"

#include "ETThreadSanitizer.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>

ZelkHttpServer::ZelkHttpServer() = default;

ZelkHttpServer::~ZelkHttpServer()
{
    m_stop.store(true);
    ETThreadSanitizer::wait(this);
}

bool ZelkHttpServer::start()
{
    QThread::start();
    QElapsedTimer timer;
    timer.start();
    while (m_state.load() == 0 && timer.elapsed() < 10000)
        QThread::msleep(5);
    return m_state.load() == 1;
}

QUrl ZelkHttpServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

void ZelkHttpServer::setRoute(const QByteArray& path, const Reply& reply)
{
    std::scoped_lock lock(m_mutex);
    m_routes.insert(path, reply);
}

QList<ZelkHttpServer::Request> ZelkHttpServer::requests() const
{
    std::scoped_lock lock(m_mutex);
    return m_requests;
}

void ZelkHttpServer::clearRequests()
{
    std::scoped_lock lock(m_mutex);
    m_requests.clear();
}

void ZelkHttpServer::run()
{
    // Announced last, after the server and its sockets are gone.
    const auto announceEnd = qScopeGuard([this] { ETThreadSanitizer::release(this); });
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        m_state.store(-1);
        return;
    }
    m_port.store(server.serverPort());
    m_state.store(1);

    while (!m_stop.load()) {
        if (!server.waitForNewConnection(50))
            continue;
        QTcpSocket* socket = server.nextPendingConnection();
        if (!socket)
            continue;
        QByteArray head;
        QElapsedTimer timer;
        timer.start();
        while (!head.contains("\r\n\r\n") && timer.elapsed() < 5000) {
            if (socket->waitForReadyRead(50))
                head += socket->readAll();
        }
        Request request;
        const QList<QByteArray> lines = head.left(head.indexOf("\r\n\r\n")).split('\n');
        if (!lines.isEmpty()) {
            const QList<QByteArray> first = lines.first().trimmed().split(' ');
            request.method = first.value(0);
            request.path = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines.at(i).indexOf(':');
                if (colon > 0)
                    request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                           lines.at(i).mid(colon + 1).trimmed());
            }
        }
        Reply reply;
        bool found = false;
        {
            std::scoped_lock lock(m_mutex);
            m_requests.append(request);
            const QByteArray path = request.path.left(request.path.indexOf('?') < 0 ? request.path.size()
                                                                                      : request.path.indexOf('?'));
            found = m_routes.contains(path);
            if (found)
                reply = m_routes.value(path);
        }
        if (!found) {
            reply.status = 404;
            reply.body = "not found";
        }
        QByteArray answer = "HTTP/1.0 " + QByteArray::number(reply.status) + (reply.status < 400 ? " OK" : " Error")
            + "\r\nContent-Type: " + reply.contentType + "\r\nContent-Length: "
            + QByteArray::number(reply.body.size() + reply.missingBytes) + "\r\nConnection: close\r\n\r\n";
        if (request.method != "HEAD")
            answer += reply.body;
        socket->write(answer);
        socket->waitForBytesWritten(5000);
        socket->disconnectFromHost();
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->waitForDisconnected(1000);
        delete socket;
    }
}
