// The HTTP core of the local lab: a small HTTP/1.0 server on 127.0.0.1 that
// answers on its own thread, from a table of routes, and records every
// request (method, target, path, headers, body). The tests use it as their
// lab, download server and proxy; zelk-lab runs it as a program. Start it
// with start() (or startTls() with a certificate and key in PEM form), read
// port() or url(path); it stops when destroyed.
//
//   ZelkHttpServer server;
//   QVERIFY(server.start());
//   server.setRoute("/a.jpg", ZelkHttpServer::Reply{200, jpegBytes});
//   ... download server.url("/a.jpg") ...
//   QCOMPARE(server.requests().size(), 1);
//
// Faults per route: a status, extra headers (a redirect's Location), a cut
// body, a delay before the answer (cut short when the client goes away), a
// connection closed without an answer. A TLS handshake arriving at a plain
// server is answered in plain HTTP (curl then fails with an SSL connect
// error). With a proxy login set, every request must carry it as Basic
// proxy authorization or gets 407.
//
// Lab requests (a POST whose body has a DOCTYPE) are answered by the name of
// their root element: an XTCI route of that name, else the XTCI fallback,
// else the route of the path. A folder for received files keeps the body of
// every multipart POST.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <functional>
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
        // Waits this long before answering.
        int delayMs = 0;
        QList<QPair<QByteArray, QByteArray>> headers = {};
        // Reads the request, then closes without a word.
        bool closeUnanswered = false;
    };
    struct Request
    {
        QByteArray method;
        // The path without the query.
        QByteArray path;
        // Header names in lower case.
        QMap<QByteArray, QByteArray> headers;
        // As sent: a path with its query, or a full address through a proxy.
        QByteArray target;
        QByteArray body;
        // The root element of a lab request, empty for other requests.
        QByteArray root;
    };

    ZelkHttpServer();
    ~ZelkHttpServer() override;

    // Listens on 127.0.0.1 (a free port); false when that failed.
    bool start();
    // The same, speaking TLS with the certificate and key (PEM).
    bool startTls(const QByteArray& certificate, const QByteArray& key);
    quint16 port() const { return m_port.load(); }
    QUrl url(const QString& path) const;

    // Paths without a route get 404.
    void setRoute(const QByteArray& path, const Reply& reply);
    // The answer to lab requests whose root element has that name.
    void setXtciRoute(const QByteArray& root, const Reply& reply);
    // The answer to lab requests without an XTCI route of their root.
    void setXtciFallback(std::function<Reply(const QByteArray& root)> fallback);
    // Where the bodies of multipart POSTs go ("received-<n>.bin").
    void setReceivedFolder(const QString& folder);
    // The root element's name of a lab request: the first element after the
    // DOCTYPE; empty for a body without DOCTYPE.
    static QByteArray xtciRoot(const QByteArray& body);
    // "user:password" that every request must bring as Basic proxy
    // authorization; empty: none.
    void setProxyLogin(const QByteArray& userAndPassword);
    QList<Request> requests() const;
    void clearRequests();
    // Connections accepted (a TLS handshake that failed counts too).
    int connections() const { return m_connections.load(); }

protected:
    void run() override;

private:
    mutable std::mutex m_mutex;
    QHash<QByteArray, Reply> m_routes;
    QHash<QByteArray, Reply> m_xtciRoutes;
    std::function<Reply(const QByteArray& root)> m_xtciFallback;
    QString m_receivedFolder;
    int m_received = 0;
    QList<Request> m_requests;
    QByteArray m_proxyLogin;
    QByteArray m_certificate;
    QByteArray m_key;
    bool m_tls = false;
    std::atomic<quint16> m_port{0};
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_state{0}; // 0 starting, 1 listening, -1 failed
    std::atomic<int> m_connections{0};
};
