// A small HTTP/1.0 server on 127.0.0.1 for tests of code that downloads in
// a blocking way: it answers on its own thread, from a table of routes, and
// records every request (method, path, headers). Start it with start(),
// read port() or url(path); it stops when destroyed.
//
//   ZelkHttpServer server;
//   QVERIFY(server.start());
//   server.setRoute("/a.jpg", ZelkHttpServer::Reply{200, jpegBytes});
//   ... download server.url("/a.jpg") ...
//   QCOMPARE(server.requests().size(), 1);
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <mutex>

class ZelkHttpServer : public QThread
{
public:
    struct Reply
    {
        int status = 200;
        QByteArray body;
        // Announce more bytes than are sent, then close (a cut transfer).
        int missingBytes = 0;
        QByteArray contentType = "application/octet-stream";
    };
    struct Request
    {
        QByteArray method;
        QByteArray path;
        // Header names in lower case.
        QMap<QByteArray, QByteArray> headers;
    };

    ZelkHttpServer();
    ~ZelkHttpServer() override;

    // Listens on 127.0.0.1 (a free port); false when that failed.
    bool start();
    quint16 port() const { return m_port.load(); }
    QUrl url(const QString& path) const;

    // Paths without a route get 404.
    void setRoute(const QByteArray& path, const Reply& reply);
    QList<Request> requests() const;
    void clearRequests();

protected:
    void run() override;

private:
    mutable std::mutex m_mutex;
    QHash<QByteArray, Reply> m_routes;
    QList<Request> m_requests;
    std::atomic<quint16> m_port{0};
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_state{0}; // 0 starting, 1 listening, -1 failed
};
