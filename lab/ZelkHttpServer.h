// The HTTP core of the local lab: a small HTTP/1.0 server on 127.0.0.1 that
// serves its connections side by side, each on a thread of its own, from a
// table of routes, and records every request (method, target, path,
// headers, body). The tests use it as their lab, download server and proxy;
// zelk-lab runs it as a program. Start it with start() (or startTls() with a
// certificate and key in PEM form), read port() or url(path); it stops when
// destroyed (or with stop()), and no connection outlives it.
//
//   ZelkHttpServer server;
//   QVERIFY(server.start());
//   server.setRoute("/a.jpg", ZelkHttpServer::Reply{200, jpegBytes});
//   ... download server.url("/a.jpg") ...
//   QCOMPARE(server.requests().size(), 1);
//
// Faults per route: a status, extra headers (a redirect's Location), a cut
// body, a delay before the answer (cut short when the client goes away), a
// connection closed without an answer or in the middle of the body (in an
// orderly way or with a reset), silence (the request is read, then nothing
// is answered and nothing closed until the client goes away). A fault can
// also hit only the n-th request of a route, so that retries and second
// calls can be tested:
//
//   ZelkHttpServer::Reply reset;
//   reset.closeUnanswered = true;
//   reset.resetOnClose = true;
//   server.setFault("/controller", reset, 1); // the first request fails
//
// A TLS handshake arriving at a plain server is answered in plain HTTP
// (curl then fails with an SSL connect error). With a proxy login set,
// every request must carry it as Basic proxy authorization or gets 407.
//
// A request is taken only whole: its body is read until the announced
// length while bytes keep coming at a sensible rate. A request whose head
// or body stays incomplete (the client sends nothing for the idle time,
// sends too slowly, goes away, or the server stops) is refused: answered
// 408 when the client is still there, and neither recorded, nor handled,
// nor stored. So is a request beyond the bounds, answered at once: a head
// beyond MaxHeadBytes (431), a body announced beyond the body limit (413,
// before any of it is read; 503 while the bodies being read already take
// the memory allowed for them), an XML body beyond MaxXmlBytes (413) or
// nested deeper than MaxXmlDepth (400). Beyond MaxConnections connections
// at once, a new one is closed unread.
//
// As a proxy it also tunnels: a CONNECT to a port of 127.0.0.1 (with the
// proxy login, when one is set) carries the bytes both ways, at most at the
// tunnel rate towards the target, and can break after some bytes, as a
// slow or failing line does:
//
//   ZelkHttpServer proxy;
//   QVERIFY(proxy.start());
//   proxy.setProxyLogin("anna:geheim");
//   proxy.setTunnelRate(20000);     // 20 kB a second towards the lab
//   proxy.setTunnelCut(60000);      // the next tunnel past 60 kB breaks
//
// Lab requests (a POST whose body has a DOCTYPE) are answered by the name of
// their root element: an XTCI route of that name, else the XTCI fallback,
// else the route of the path. A folder for received files keeps the body of
// every multipart POST.
//
// For the online services: every request keeps its query items in order and
// the parts of a multipart form; a route may ask for a Basic login (401
// otherwise), and a path may be answered by the value of one query item
// (a service that names its method in the query):
//
//   server.setQueryRoute("/rest", "method", "photos.search", reply);
//   server.setRouteLogin("/dav/a.jpg", "anna:geheim");
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <functional>
#include <mutex>

class QTcpSocket;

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
        // Sends the body in chunks (HTTP/1.1 chunked transfer encoding) in
        // place of announcing its length.
        bool chunked = false;
        // Closes the connection after the head and this many bytes of the
        // body, which was announced in full (or, chunked, whose last chunk
        // never comes); -1: the whole body is sent.
        qsizetype closeAfterBodyBytes = -1;
        // Every close of this answer (unanswered, cut or after the body) is
        // a reset (RST): the client sees a receive failure, not an end.
        bool resetOnClose = false;
        // Reads the request, then neither answers nor closes: the
        // connection stays open until the client goes away or the server
        // stops.
        bool silent = false;

        // The body announced in full, the connection closed after the head
        // and bytesSent bytes of it: in order (chunked: the last chunk
        // missing) or, with reset, by a reset.
        static Reply cutMidBody(const QByteArray& body, const QByteArray& contentType, qsizetype bytesSent,
                                bool chunked, bool reset)
        {
            Reply reply {200, body, 0, contentType};
            reply.closeAfterBodyBytes = bytesSent;
            reply.chunked = chunked;
            reply.resetOnClose = reset;
            return reply;
        }
        // Reads the request, then resets the connection without a word.
        static Reply resetUnanswered()
        {
            Reply reply;
            reply.closeUnanswered = true;
            reply.resetOnClose = true;
            return reply;
        }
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
        // The query items in order, percent-decoded ("+" stays "+").
        QList<QPair<QByteArray, QByteArray>> queryItems;
        // One part of a multipart form.
        struct Part
        {
            QByteArray name;
            QByteArray fileName;
            QByteArray contentType;
            QByteArray data;
        };
        QList<Part> parts;

        // The value of the first query item of that name; empty when none.
        QByteArray queryItem(const QByteArray& name) const;
        // The first part of that name; an empty part when none.
        Part part(const QByteArray& name) const;
    };

    // A request's head (request line and headers) may be this long.
    static constexpr qsizetype MaxHeadBytes = 64 * 1024;
    // An XML body (any body the toolkit's XML reader reads as XML, whatever
    // its content type and encoding) may be this long and nest its elements
    // this deep: the lab's answers parse it whole.
    static constexpr qsizetype MaxXmlBytes = 4 * 1024 * 1024;
    static constexpr int MaxXmlDepth = 256;
    // Connections served at once.
    static constexpr int MaxConnections = 64;

    ZelkHttpServer();
    ~ZelkHttpServer() override;

    // Listens on 127.0.0.1, on the port or a free one (0); false when that
    // failed.
    bool start(quint16 port = 0);
    // The same, speaking TLS with the certificate and key (PEM; an elliptic-
    // curve or RSA key); false also when either cannot be read.
    bool startTls(const QByteArray& certificate, const QByteArray& key, quint16 port = 0);
    quint16 port() const { return m_port.load(); }
    QUrl url(const QString& path) const;
    // Stops listening, ends every connection (a delay, silence, a tunnel or
    // a request still coming) and waits for them; a handler under way runs
    // to its end. Destroying the server does the same.
    void stop();

    // Paths without a route get 404.
    void setRoute(const QByteArray& path, const Reply& reply);
    // Requests to the path whose query item has the value get the reply; it
    // comes before the route of the path.
    void setQueryRoute(const QByteArray& path, const QByteArray& item, const QByteArray& value, const Reply& reply);
    // Requests to the path are answered by the handler, which runs on the
    // connection's thread outside the server's lock, one handler at a time
    // (a handler need not guard against itself or another one; the XTCI
    // fallback is one too); it comes after the faults and before
    // the query routes and the route of the path. A service whose answer
    // depends on the request (a signature check, a state) uses it.
    void setRouteHandler(const QByteArray& path, std::function<Reply(const Request&)> handler);
    // Requests to the path must bring "user:password" as Basic
    // authorization, or get 401; empty: none.
    void setRouteLogin(const QByteArray& path, const QByteArray& userAndPassword);
    // The query items of a query text, in order, percent-decoded.
    static QList<QPair<QByteArray, QByteArray>> parseQuery(const QByteArray& query);
    // The parts of a multipart body with its boundary.
    static QList<Request::Part> parseMultipart(const QByteArray& body, const QByteArray& boundary);
    // Requests number nth to nth + count - 1 to the path get the fault in
    // place of their answer; the others are answered as before. Requests are
    // counted per path from 1, since the start or clearRequests().
    void setFault(const QByteArray& path, const Reply& fault, int nth, int count = 1);
    // The same for lab requests by the name of their root element (counted
    // per root); it comes before a fault of the path.
    void setXtciFault(const QByteArray& root, const Reply& fault, int nth, int count = 1);
    // Drops every fault set with setFault() and setXtciFault().
    void clearFaults();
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
    // Whether requests() keeps every request (on unless set): a lab that
    // runs for long keeps none, or every upload would stay in its memory.
    // The counts of the faults go on either way.
    void setKeepRequests(bool keep);
    // Also starts the counts of the faults again.
    void clearRequests();
    // Connections accepted (a TLS handshake that failed counts too, and so
    // does one closed unread beyond MaxConnections).
    int connections() const { return m_connections.load(); }
    // How long a request's head or body may stay without a new byte before
    // the request is refused; 30 seconds unless set.
    void setIdleTimeout(int milliseconds) { m_idleTimeoutMs.store(milliseconds); }
    // A request still coming after afterMilliseconds must have come at
    // bytesPerSecond on average since its connection was taken, or it is
    // refused as too slow (a client that sends a byte now and then holds a
    // connection as long as it likes otherwise); 1 kB a second after 10
    // seconds unless set.
    void setMinimumRate(qint64 bytesPerSecond, int afterMilliseconds);
    // The longest body a request may announce; 512 MB unless set.
    void setBodyLimit(qint64 bytes) { m_bodyLimit.store(bytes); }
    // Requests refused because their head or body did not come whole or
    // went beyond the bounds.
    int refusedRequests() const { return m_refused.load(); }
    // Bytes a second that a tunnel carries towards its target at most; 0:
    // as fast as they come.
    void setTunnelRate(qint64 bytesPerSecond);
    // The next `times` tunnels that carry more than `bytes` bytes towards
    // their target break after that many: both sides are closed at once, or,
    // with stallMs, nothing more goes towards the target for that long
    // while the target's answer still comes back (a line that stalls).
    void setTunnelCut(qint64 bytes, int times = 1, int stallMs = 0);

protected:
    void run() override;

private:
    struct Fault
    {
        int first = 1;
        int last = 1;
        Reply reply;
    };
    // The fault for the count-th request among faults, if any.
    static bool faultFor(const QList<Fault>& faults, int count, Reply* reply);
    // Serves one accepted connection on its own thread.
    void serveConnection(qintptr descriptor);
    // Reads and answers the connection's request.
    void serve(QTcpSocket* socket);
    // Writes the answer and closes the connection as the reply asks.
    void answer(QTcpSocket* socket, const Request& request, const Reply& reply);
    // Answers a request refused with the status, then takes in for a moment
    // what the client still sends, so that it reads the answer, not a reset.
    void refuse(QTcpSocket* socket, int status, const QByteArray& text);
    // Waits until the bytes are written, the client stalls for five seconds
    // or the server stops.
    void flush(QTcpSocket* socket);
    // Closes in order, waiting at most a second (less when the server stops).
    void close(QTcpSocket* socket);
    static void resetConnection(QTcpSocket* socket);
    // Reads until the head is whole and the body as long as announced, its
    // length taken from the bodies' allowance (*reserved, to be given back).
    // 0 when the request came whole; -1 for a TLS handshake on the plain
    // port; else the status to refuse it with.
    int readWhole(QTcpSocket* socket, QByteArray* data, qsizetype* headEnd, qint64* reserved);
    // Takes bytes from the allowance of the bodies being read; false when
    // they would go beyond it.
    bool reserveBody(qint64 bytes);
    // 0 when the body is no XML or within the XML bounds; else the status to
    // refuse it with. Any body counts, whatever its content type and
    // encoding: a handler may parse any body as XML.
    static int xmlRefusal(const QByteArray& body);
    // Carries the bytes of an accepted CONNECT to the target and back.
    void tunnel(QTcpSocket* client, const QByteArray& target, QByteArray towardsTarget);

    mutable std::mutex m_mutex;
    // Held while a handler or the XTCI fallback runs.
    std::mutex m_handlerMutex;
    QHash<QByteArray, Reply> m_routes;
    // Path, then "item=value".
    QHash<QByteArray, QHash<QByteArray, Reply>> m_queryRoutes;
    QHash<QByteArray, QByteArray> m_routeLogins;
    QHash<QByteArray, std::function<Reply(const Request&)>> m_routeHandlers;
    QHash<QByteArray, Reply> m_xtciRoutes;
    QHash<QByteArray, QList<Fault>> m_faults;
    QHash<QByteArray, QList<Fault>> m_xtciFaults;
    QHash<QByteArray, int> m_pathCounts;
    QHash<QByteArray, int> m_rootCounts;
    std::function<Reply(const QByteArray& root)> m_xtciFallback;
    QString m_receivedFolder;
    int m_received = 0;
    QList<Request> m_requests;
    bool m_keepRequests = true;
    QByteArray m_proxyLogin;
    QSslCertificate m_certificate;
    QSslKey m_key;
    bool m_tls = false;
    quint16 m_listenPort = 0;
    qint64 m_tunnelRate = 0;
    qint64 m_tunnelCutBytes = -1;
    int m_tunnelCuts = 0;
    int m_tunnelStallMs = 0;
    std::atomic<int> m_idleTimeoutMs{30000};
    std::atomic<qint64> m_minimumRate{1024};
    std::atomic<int> m_minimumRateAfterMs{10000};
    std::atomic<qint64> m_bodyLimit{qint64(512) * 1024 * 1024};
    // Bytes of the bodies being read, as announced.
    std::atomic<qint64> m_bodyBytes{0};
    std::atomic<int> m_refused{0};
    std::atomic<quint16> m_port{0};
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_state{0}; // 0 starting, 1 listening, -1 failed
    std::atomic<int> m_connections{0};
};
