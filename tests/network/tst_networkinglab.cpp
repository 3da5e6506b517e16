/*
 * Checks a local HTTP lab server from the client's side, partly as a ZelkHttpServer object inside
 * the test process and partly as the zelk-lab program run as a child process. The free functions
 * build raw requests and exchange them on plain loopback sockets, which lets a test see cut
 * bodies, resets and silence; the order tests also go through ETNetworking. Many tests are a pair
 * of slots, one filling a table and one fetching a row, so column names and types must agree in
 * both. Tests make their own servers and folders, but share the process-wide ETNetworking and
 * ETApplicationConfig, whose certificate check has to be switched back on after use. Results that
 * client threads write into a test's locals are read after the join.
 */
#include "ZelkLab.h"
#include "ZelkLabDemo.h"
#include "ZelkLabLocr.h"
#include "ZelkLabXtci.h"
#include "ZelkTest.h"

#include "ETApplicationConfig.h"
#include "ETNetworking.h"
#include "ETPlatformIndependent.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTcpServer>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// What a client sees of one exchange with the lab: the bytes it received and
// how the connection ended.
struct NetworkingLabWire
{
    // Both fields keep their defaults when the socket, the connect or the send fails, so an end of
    // -1 tells a failed exchange from a connection that closed.
    QByteArray bytes;
    // 0: closed in order; ECONNRESET: reset; EAGAIN: still open, but no
    // further byte came within the quiet time.
    int end = -1;

    // Counts on a complete head. Without a blank line indexOf gives -1 and the cut falls after the
    // third byte, so tests that expect no answer look at bytes instead; with no bytes at all both
    // head and body are empty.
    QByteArray head() const { return bytes.left(bytes.indexOf("\r\n\r\n") + 4); }
    // Everything after the first blank line, still in its transfer form: a chunked answer keeps
    // its size lines here, and an answer that came through a tunnel keeps its own head.
    QByteArray body() const { return bytes.mid(bytes.indexOf("\r\n\r\n") + 4); }
};

// Sends the request on a plain socket and reads until the lab closes, resets
// or stays quiet for quietMs.
NetworkingLabWire networkingLabExchange(quint16 port, const QByteArray& request, int quietMs = 2000)
{
    NetworkingLabWire wire;
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket < 0)
        return wire;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Splits milliseconds into seconds and microseconds: 600 becomes 0 s and 600000 us, 2000
    // becomes 2 s and 0 us. The limit holds for a single receive, so the quiet time starts anew
    // after each piece that arrives.
    timeval quiet{quietMs / 1000, (quietMs % 1000) * 1000};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &quiet, sizeof(quiet));
    // The chain stops at the first failure, and a request that did not go out whole is not waited
    // on. MSG_NOSIGNAL turns a write to a connection the lab has closed into an error return; the
    // SIGPIPE it would raise otherwise ends the whole test process.
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0
        && ::send(socket, request.constData(), size_t(request.size()), MSG_NOSIGNAL) == ssize_t(request.size())) {
        char buffer[4096];
        // A single receive may bring any part of the answer, so the pieces are joined until the
        // connection ends or the quiet time runs out.
        for (;;) {
            const ssize_t received = ::recv(socket, buffer, sizeof(buffer), 0);
            if (received > 0) {
                wire.bytes.append(buffer, qsizetype(received));
                continue;
            }
            // A receive of 0 is the orderly close. A timeout may be reported as EWOULDBLOCK, which
            // is folded into EAGAIN so that tests compare with one value; another error, such as
            // ECONNRESET, is kept as it is.
            wire.end = received == 0 ? 0 : (errno == EWOULDBLOCK ? EAGAIN : errno);
            break;
        }
    }
    ::close(socket);
    return wire;
}

// The smallest request that works here: a request line and the blank line that ends the head, with
// no body and no length. For "/x" that is 4 + 2 + 9 + 4 = 19 bytes, a count the slow-client test
// depends on.
QByteArray networkingLabGet(const QByteArray& path)
{
    return "GET " + path + " HTTP/1.0\r\n\r\n";
}

// Names the root twice, in the document type and as the element itself. The document type is the
// one that matters for dispatch, since xtciRoot finds no root in a body without it.
QByteArray networkingLabXtciPost(const QByteArray& root)
{
    // The body is built first because the head has to announce its exact length in bytes.
    const QByteArray body = "<!DOCTYPE " + root + " SYSTEM \"x.dtd\">\n\n<" + root + "/>";
    return "POST /controller HTTP/1.0\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// A reply that sends nothing and ends the connection, with a reset or in order. The status and
// body stay at their defaults because no byte of them goes out.
ZelkHttpServer::Reply networkingLabClosing(bool reset)
{
    ZelkHttpServer::Reply reply;
    reply.closeUnanswered = true;
    reply.resetOnClose = reset;
    return reply;
}

// A reply that announces the whole body but ends after the given number of body bytes; -1 sends
// all of it. With a body of 3000 and 10 sent, the client still reads Content-Length: 3000, which
// is how it can tell that something is missing.
ZelkHttpServer::Reply networkingLabCut(const QByteArray& body, qsizetype sent, bool chunked, bool reset)
{
    ZelkHttpServer::Reply reply{200, body, 0, "text/plain"};
    reply.closeAfterBodyBytes = sent;
    reply.chunked = chunked;
    reply.resetOnClose = reset;
    return reply;
}

// One chunk in HTTP/1.1 form, its size in hexadecimal and without the line ends around the data:
// 1024 bytes start with "400", 952 bytes with "3b8".
QByteArray networkingLabChunk(const QByteArray& bytes)
{
    return QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n";
}

// A client on a slow line: sends the pieces with a pause after each, then
// (unless it hangs up at once) reads the answer until the lab closes.
NetworkingLabWire networkingLabSlowExchange(quint16 port, const QList<QPair<QByteArray, int>>& pieces, bool hangUp)
{
    // Only the bytes are filled in. The end stays -1 whatever happens, so callers must not judge
    // the way the connection ended by this result.
    NetworkingLabWire wire;
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket < 0)
        return wire;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Five seconds for each receive. A timeout, a close and an error all leave the reading loop
    // the same way, with the bytes that came until then.
    timeval quiet{5, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &quiet, sizeof(quiet));
    bool sent = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    // A failed connect or send clears the flag, which stops the remaining pieces and also skips
    // the reading below.
    for (qsizetype i = 0; sent && i < pieces.size(); ++i) {
        const QByteArray& bytes = pieces.at(i).first;
        sent = ::send(socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == ssize_t(bytes.size());
        // The pause follows the last piece too, so a client that hangs up holds its connection
        // open for that long before it closes.
        QThread::msleep(static_cast<unsigned long>(pieces.at(i).second));
    }
    // A client that hangs up closes without having read anything, so its result is empty even if
    // the lab answered.
    if (sent && !hangUp) {
        char buffer[4096];
        for (;;) {
            const ssize_t received = ::recv(socket, buffer, sizeof(buffer), 0);
            if (received <= 0)
                break;
            wire.bytes.append(buffer, qsizetype(received));
        }
    }
    ::close(socket);
    return wire;
}

// Starts zelk-lab with the arguments and reads its first line: the match of
// "listening on <url>, received files in <folder>" (no match when it did
// not start).
QRegularExpressionMatch networkingLabStartProgram(QProcess& lab, const QStringList& arguments)
{
    // The binary folder is a macro holding a string literal, joined with the rest at compile time.
    // The caller owns the process and has to end it, as nothing here stops it.
    lab.start(QStringLiteral(ZELK_BINARY_DIR "/bin/zelk-lab"), arguments);
    if (!lab.waitForStarted(10000))
        return QRegularExpressionMatch();
    QByteArray line;
    // The line may arrive in several pieces, so output is gathered until a line end is in it. The
    // wait ends early when the process exits or when no new output comes for 60 seconds; the match
    // then fails and the caller decides what that means.
    while (!line.contains('\n') && lab.waitForReadyRead(60000))
        line += lab.readAllStandardOutput();
    // Captures the address (1), its port (2) and the folder (3). The anchor demands that this be
    // the very first output, and since a dot does not match a line end, the folder stops where the
    // line does even when more output was read along with it.
    static const QRegularExpression first(QStringLiteral("^listening on (https?://127\\.0\\.0\\.1:(\\d+)), received files in (.*)\n"));
    return first.match(QString::fromLocal8Bit(line));
}

// A port of this computer that is free, with the one after it free too; 0
// when none was found.
quint16 networkingLabFreePortPair()
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        QTcpServer first;
        // Port 65535 is turned down because it has no port after it. Asking for port 0 lets the
        // system choose a free one.
        if (!first.listen(QHostAddress::LocalHost, 0) || first.serverPort() >= 65535)
            continue;
        // The first listener stays open while its neighbour is tried, so both are known to be free
        // at the same moment. Both close on return or before the next attempt, which leaves the
        // pair for the lab to take.
        QTcpServer second;
        if (second.listen(QHostAddress::LocalHost, quint16(first.serverPort() + 1)))
            return first.serverPort();
    }
    // Fifty pairs were tried without success; callers check for 0 before using the port.
    return 0;
}

// The port of the locr root that a services file of the lab names; 0
// without one.
int networkingLabServicesPort(const QString& file)
{
    static const QRegularExpression root(QStringLiteral("<locr root=\"https?://127\\.0\\.0\\.1:(\\d+)\""));
    return root.match(QString::fromUtf8(ZelkTest::readFile(file))).captured(1).toInt();
}

// A plain connection to the lab's port; -1 when none was made.
int networkingLabConnect(quint16 port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The descriptor is closed before giving up, since the caller gets only -1 and could not close
    // it.
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(socket);
        return -1;
    }
    // The open descriptor now belongs to the caller, which must close it. No receive limit is set
    // on it, so a plain read on it can wait without end.
    return socket;
}

// A client that sends the bytes a piece at a time with a pause after each,
// until all went, the lab answered or stop is set; then it reads the answer
// until the lab closes. answeredAfterMs: when the answer began, counted
// from the first byte (-1: none came).
struct NetworkingLabTrickle
{
    // Its end tells how the reading finished once an answer began; it stays -1 when no answer
    // came.
    NetworkingLabWire wire;
    qint64 answeredAfterMs = -1;
};

// The stop flag may be null, and then only an answer, the last byte or a failed send ends the
// sending. A piece larger than the bytes sends them in one go, and a pause of 0 skips the looking
// for an answer between pieces.
NetworkingLabTrickle networkingLabTrickle(quint16 port, const QByteArray& bytes, qsizetype piece, int pauseMs,
                                          const std::atomic<bool>* stop = nullptr)
{
    NetworkingLabTrickle result;
    const int socket = networkingLabConnect(port);
    if (socket < 0)
        return result;
    QElapsedTimer clock;
    // Started after the connection stands, so the measured time leaves out the connecting.
    clock.start();
    bool answered = false;
    // The last piece may be shorter, as mid stops at the end of the bytes: 481 bytes in pieces of
    // 40 are twelve full pieces and one of a single byte.
    for (qsizetype at = 0; at < bytes.size() && !answered && !(stop && stop->load()); at += piece) {
        const QByteArray part = bytes.mid(at, piece);
        // A send that fails usually means that the lab has closed, possibly after answering. The
        // loop is left but not the function, so that an answer already waiting is still read
        // below.
        if (::send(socket, part.constData(), size_t(part.size()), MSG_NOSIGNAL) != ssize_t(part.size()))
            break;
        // The pause, in short steps: an answer or the stop ends it.
        QElapsedTimer pause;
        pause.start();
        while (!answered && pause.elapsed() < pauseMs && !(stop && stop->load())) {
            // Waits at most 20 ms at a time, so the stop flag is noticed soon even in a pause of
            // two seconds. The poll also reports a connection the lab has closed, which counts as
            // answered here and then reads as an empty answer.
            pollfd watched{socket, POLLIN, 0};
            answered = ::poll(&watched, 1, 20) > 0;
        }
    }
    pollfd watched{socket, POLLIN, 0};
    // A client told to stop leaves without waiting for an answer. Otherwise the lab has five more
    // seconds after the last byte, and if nothing comes both results keep their -1.
    if (answered || (!(stop && stop->load()) && ::poll(&watched, 1, 5000) > 0)) {
        // Taken before the reading, so it tells when the answer was noticed and not when it was
        // complete.
        result.answeredAfterMs = clock.elapsed();
        char buffer[4096];
        ssize_t received = 0;
        // Each receive waits without a time limit, which works because the lab closes after its
        // answer.
        while ((received = ::recv(socket, buffer, sizeof(buffer), 0)) > 0)
            result.wire.bytes.append(buffer, qsizetype(received));
        result.wire.end = received == 0 ? 0 : errno;
    }
    ::close(socket);
    return result;
}

// This process's resident memory in kB; -1 when it cannot be read.
qint64 networkingLabResidentKb()
{
    // The file tells no size: it is read to its end.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // Searching backwards from position 0 tests for the prefix alone. From "VmRSS:    12345
        // kB" the label's six characters are dropped, the blanks trimmed, and the first word gives
        // 12345.
        if (line.rfind("VmRSS:", 0) == 0)
            return QByteArray::fromStdString(line).mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// A lab request whose elements nest depth deep (its root the first).
QByteArray networkingLabNested(int depth)
{
    // The root counts as the first level, so one fewer inner element is written: a depth of 3
    // gives a_request with two nested e elements. Depth 1 leaves the root empty.
    return "<!DOCTYPE a_request SYSTEM \"x.dtd\">\n<a_request>" + QByteArray("<e>").repeated(depth - 1)
        + QByteArray("</e>").repeated(depth - 1) + "</a_request>";
}

// The content type is independent of the body, which lets tests send the same XML under the name
// of a form. The length counts encoded bytes, so UTF-16 bodies are announced correctly as well.
QByteArray networkingLabXmlPost(const QByteArray& body, const QByteArray& contentType = "text/xml",
                                const QByteArray& path = "/controller")
{
    return "POST " + path + " HTTP/1.0\r\nContent-Type: " + contentType
        + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// The text in UTF-16, big-endian with a byte order mark or little-endian
// without one.
QByteArray networkingLabUtf16(const QByteArray& text, bool bigEndian)
{
    // An encoder made without flags writes no byte order mark, so the big-endian form gets its two
    // bytes FE FF by hand below. The little-endian form goes without, which leaves the receiver to
    // tell the encoding from the content.
    QStringEncoder encoder(bigEndian ? QStringEncoder::Utf16BE : QStringEncoder::Utf16LE);
    const QByteArray encoded = encoder(QString::fromUtf8(text));
    return bigEndian ? QByteArray("\xFE\xFF") + encoded : encoded;
}

// A registration whose last name nests depth elements deep.
QByteArray networkingLabDeepRegistration(int depth)
{
    // The depth counts only the elements inside the last name, which itself sits below the root,
    // so the deepest element is at level depth + 2. The login and password are those the refusing
    // test tries afterwards.
    return "<!DOCTYPE useradd_request SYSTEM \"x.dtd\">\n<useradd_request><ocsid>s</ocsid>"
           "<email>tief@example.org</email><pwd>tief</pwd><lastname>"
        + QByteArray("<e>").repeated(depth) + QByteArray("</e>").repeated(depth) + "</lastname></useradd_request>";
}

// The server started as the demo order lab, keeping what it receives in
// the folder; the address of its ordering controller, empty when the
// server did not start.
QString networkingLabDemoOrders(ZelkHttpServer& server, const QString& received)
{
    // The start comes first because the address returned at the end needs the port the server got.
    if (!server.start())
        return QString();
    ZelkLabXtci::DemoOrderLab::Options options;
    options.receivedFolder = received;
    ZelkLabXtci::DemoOrderLab::install(server, options);
    return server.url(QStringLiteral("/xtci2.1/controller")).toString();
}

// A lab request with the session id as its first child.
QString networkingLabRequest(const QString& root, const QString& session, const QString& children)
{
    // All three values are filled in by a single call, so a percent sign followed by a digit in
    // the children is not taken for another placeholder. The root name serves both the opening and
    // the closing tag.
    return QStringLiteral("<%1><ocsid>%2</ocsid>%3</%1>\n").arg(root, session, children);
}

// The head of a form post of that many bytes.
QByteArray networkingLabUploadHead(qsizetype length)
{
    // The boundary must stay the same as the one written into the body of networkingLabUploadFile.
    // Other callers send plain filler after this head, because their tests are about how a body
    // arrives and not about its fields.
    return "POST /upload HTTP/1.0\r\nContent-Type: multipart/form-data; boundary=zelk\r\nContent-Length: "
        + QByteArray::number(length) + "\r\n\r\n";
}

// Uploads the declared file of the index with the content "file <index>".
NetworkingLabWire networkingLabUploadFile(quint16 port, int index)
{
    // The uplid field carries the file's position in the declaration, counted from 0. The file
    // name in the form is just "x": the stored name comes from the declaration. For a one-digit
    // index the content, such as "file 0", is six bytes, the filesize the declarations give.
    const QByteArray body = "--zelk\r\nContent-Disposition: form-data; name=\"uplid\"\r\n\r\n" + QByteArray::number(index)
        + "\r\n--zelk\r\nContent-Disposition: form-data; name=\"upload\"; filename=\"x\"\r\n"
          "Content-Type: application/octet-stream\r\n\r\nfile "
        + QByteArray::number(index) + "\r\n--zelk--\r\n";
    return networkingLabExchange(port, networkingLabUploadHead(body.size()) + body);
}

} // namespace

// The local lab program as scripts/run starts it, and the lab's scenario.
class TestNetworkingLab : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, and a failed check here keeps the tests from
    // running. Both resource folders are temporary ones, so the client code works on folders made
    // for this run.
    void initTestCase()
    {
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::makeTempDir(QStringLiteral("resources"))));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
    }

    void xtciRoots_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("root");
        QTest::newRow("envelope") << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE session_request SYSTEM \"x/session_request.dtd\">\n\n"
                                                "<session_request><ka>1</ka></session_request>")
                                  << QByteArray("session_request");
        // An element alone is not enough: the root is taken from the document type, so this body
        // yields an empty name. The cut one has a name in its document type, but the declaration
        // is incomplete and yields nothing either.
        QTest::newRow("no doctype") << QByteArray("<session_request/>") << QByteArray();
        QTest::newRow("cut") << QByteArray("<!DOCTYPE a SYSTEM \"") << QByteArray();
    }

    // Works on the bytes alone, without a server, since xtciRoot is a static function.
    void xtciRoots()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, root);
        QCOMPARE(ZelkHttpServer::xtciRoot(body), root);
    }

    void faultOnTheNthRequest_data()
    {
        QTest::addColumn<int>("nth");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("reset");
        QTest::addColumn<QList<bool>>("answered");
        // The list tells for four requests in a row whether each is answered. With nth 2 and count
        // 1 only the second fails; with nth 1 and count 3 the first three fail and the fourth is
        // answered.
        QTest::newRow("second closes") << 2 << 1 << false << QList<bool>{true, false, true, true};
        QTest::newRow("second resets") << 2 << 1 << true << QList<bool>{true, false, true, true};
        QTest::newRow("first three close") << 1 << 3 << false << QList<bool>{false, false, false, true};
    }

    void faultOnTheNthRequest()
    {
        QFETCH(int, nth);
        QFETCH(int, count);
        QFETCH(bool, reset);
        QFETCH(QList<bool>, answered);
        ZelkHttpServer server;
        QVERIFY(server.start());
        server.setRoute("/x", {200, "fine", 0, "text/plain"});
        server.setRoute("/y", {200, "other", 0, "text/plain"});
        // The fault is laid over the route of the same path, so a request outside the faulty range
        // still gets "fine".
        server.setFault("/x", networkingLabClosing(reset), nth, count);
        // The second round repeats the first after the requests were cleared, which shows that the
        // counting begins anew with them.
        for (int round = 0; round < 2; ++round) {
            for (qsizetype i = 0; i < answered.size(); ++i) {
                const NetworkingLabWire wire = networkingLabExchange(server.port(), networkingLabGet("/x"));
                if (answered.at(i)) {
                    QVERIFY2(wire.bytes.startsWith("HTTP/1.0 200 OK\r\n"), wire.bytes.constData());
                    QCOMPARE(wire.body(), QByteArray("fine"));
                    QCOMPARE(wire.end, 0);
                } else {
                    QVERIFY2(wire.bytes.isEmpty(), wire.bytes.constData());
                    // An orderly close and a reset both leave the client without a byte; only the
                    // way the connection ended tells the two apart.
                    QCOMPARE(wire.end, reset ? ECONNRESET : 0);
                }
                // Another path counts on its own.
                QCOMPARE(networkingLabExchange(server.port(), networkingLabGet("/y")).body(), QByteArray("other"));
            }
            // Every request was read and recorded, faulty or not.
            QCOMPARE(server.requests().size(), 2 * answered.size());
            // Counting starts again.
            server.clearRequests();
        }
        // Without faults every request is answered.
        server.clearFaults();
        // The requests were cleared a moment ago, so this one is number 1 again. In the row where
        // the first three close it would fail if the fault were still in place.
        QCOMPARE(networkingLabExchange(server.port(), networkingLabGet("/x")).body(), QByteArray("fine"));
    }

    void faultOnTheNthLabRequest()
    {
        ZelkHttpServer server;
        QVERIFY(server.start());
        // Answers lab requests by their root name where no route or fault applies, so the other
        // roots get an ordinary 200.
        server.setXtciFallback([](const QByteArray& root) { return ZelkLab::xtciReply(root); });
        server.setXtciFault("b_request", {500, "failed", 0, "text/plain"}, 2);
        // The b_requests are the second, fourth and fifth entries. The fault is set for the second
        // of them, so it hits the fourth request overall, and the fifth is answered again.
        // Counting all requests together would have hit the second one.
        const QList<QByteArray> roots{"a_request", "b_request", "a_request", "b_request", "b_request"};
        QList<QByteArray> statusLines;
        for (const QByteArray& root : roots) {
            const NetworkingLabWire wire = networkingLabExchange(server.port(), networkingLabXtciPost(root));
            statusLines << wire.bytes.left(wire.bytes.indexOf("\r\n"));
        }
        // The second b_request, counted among the b_requests of the path.
        QCOMPARE(statusLines, (QList<QByteArray>{"HTTP/1.0 200 OK", "HTTP/1.0 200 OK", "HTTP/1.0 200 OK", "HTTP/1.0 500 Error",
                                                 "HTTP/1.0 200 OK"}));
    }

    void closeMidBody_data()
    {
        // 10 bytes repeated 300 times make 3000, which is long enough to need two full chunks of
        // 1024 and a last one of 952.
        const QByteArray body = QByteArray("0123456789").repeated(300);
        QTest::addColumn<ZelkHttpServer::Reply>("reply");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("received");
        QTest::addColumn<int>("end");
        QTest::newRow("whole, by length") << ZelkHttpServer::Reply{200, body, 0, "text/plain"} << QByteArray("Content-Length: 3000\r\n")
                                          << body << 0;
        // The third value of the reply is added to the announced length, 3000 + 500 = 3500. The
        // client gets all 3000 bytes and an orderly close, yet fewer bytes than promised.
        QTest::newRow("more announced than sent") << ZelkHttpServer::Reply{200, body, 500, "text/plain"}
                                                  << QByteArray("Content-Length: 3500\r\n") << body << 0;
        QTest::newRow("length announced, cut") << networkingLabCut(body, 10, false, false)
                                               << QByteArray("Content-Length: 3000\r\n") << body.left(10) << 0;
        QTest::newRow("whole, chunked") << networkingLabCut(body, -1, true, false) << QByteArray("Transfer-Encoding: chunked\r\n")
                                        << networkingLabChunk(body.left(1024)) + networkingLabChunk(body.mid(1024, 1024))
                + networkingLabChunk(body.mid(2048)) + "0\r\n\r\n"
                                        << 0;
        // The cut falls exactly after two chunks, 2 x 1024 = 2048. What is missing is the rest of
        // the body and the closing chunk of size 0, the only sign by which a client can know that
        // a chunked answer is complete.
        QTest::newRow("chunked, last chunk missing")
            << networkingLabCut(body, 2048, true, false) << QByteArray("Transfer-Encoding: chunked\r\n")
            << networkingLabChunk(body.left(1024)) + networkingLabChunk(body.mid(1024, 1024)) << 0;
        QTest::newRow("length announced, cut, reset")
            << networkingLabCut(body, 10, false, true) << QByteArray("Content-Length: 3000\r\n") << body.left(10) << ECONNRESET;
        // The reset comes after the last body byte, so the client has received everything and
        // still sees an error at the end.
        QTest::newRow("whole, then reset") << networkingLabCut(body, -1, false, true) << QByteArray("Content-Length: 3000\r\n")
                                           << body << ECONNRESET;
        // An empty head marks a row in which nothing at all is sent; the test then checks the
        // bytes and leaves out the head and body.
        QTest::newRow("unanswered") << networkingLabClosing(false) << QByteArray() << QByteArray() << 0;
        QTest::newRow("unanswered, reset") << networkingLabClosing(true) << QByteArray() << QByteArray() << ECONNRESET;
    }

    void closeMidBody()
    {
        QFETCH(ZelkHttpServer::Reply, reply);
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, received);
        QFETCH(int, end);
        ZelkHttpServer server;
        QVERIFY(server.start());
        server.setRoute("/cut", reply);
        const NetworkingLabWire wire = networkingLabExchange(server.port(), networkingLabGet("/cut"));
        // Compared before the contents, so it also covers the rows without an answer, which return
        // early below.
        QCOMPARE(wire.end, end);
        if (head.isEmpty()) {
            QVERIFY(wire.bytes.isEmpty());
            return;
        }
        QVERIFY2(wire.head().contains(head), wire.head().constData());
        // Expected in all answered rows: the end of the connection is announced, whether or not
        // the body is whole.
        QVERIFY(wire.head().contains("Connection: close\r\n"));
        QCOMPARE(wire.body(), received);
        // A chunked answer speaks HTTP/1.1, where chunks exist.
        QVERIFY(wire.head().startsWith(reply.chunked ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.0 200 OK\r\n"));
    }

    void silenceHoldsTheConnection()
    {
        ZelkHttpServer server;
        QVERIFY(server.start());
        // The silent flag set below outranks the status and body given here. The text would show
        // up in the received bytes if it were sent after all.
        ZelkHttpServer::Reply silent{200, "never sent", 0, "text/plain"};
        silent.silent = true;
        server.setRoute("/quiet", silent);
        server.setRoute("/x", {200, "fine", 0, "text/plain"});
        QElapsedTimer clock;
        clock.start();
        // The client gives up after 600 ms without a byte. The check of the elapsed time allows 50
        // ms less, so a slightly early timer does not fail the test.
        const NetworkingLabWire wire = networkingLabExchange(server.port(), networkingLabGet("/quiet"), 600);
        // No byte and no close, until the client gave up.
        QCOMPARE(wire.end, EAGAIN);
        QVERIFY(wire.bytes.isEmpty());
        QVERIFY(clock.elapsed() >= 550);
        // A request held in silence has still been read and recorded.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().path, QByteArray("/quiet"));
        // Once the client has gone, the lab answers the next one.
        QCOMPARE(networkingLabExchange(server.port(), networkingLabGet("/x")).body(), QByteArray("fine"));
    }

    void silenceEndsWithTheServer()
    {
        // A silent connection does not keep the server from stopping; its
        // end closes the connection.
        NetworkingLabWire wire;
        std::thread client;
        QElapsedTimer clock;
        {
            // Lives only in this inner block, so its destructor runs at the closing brace while
            // the client is still waiting for an answer.
            ZelkHttpServer server;
            QVERIFY(server.start());
            ZelkHttpServer::Reply silent;
            silent.silent = true;
            server.setRoute("/quiet", silent);
            const quint16 port = server.port();
            // The port is copied because the server is gone before the thread ends. The result is
            // taken by reference and is declared outside the block, so it outlives both.
            client = std::thread([port, &wire] { wire = networkingLabExchange(port, networkingLabGet("/quiet"), 5000); });
            clock.start();
            // Waits until the request has been recorded. Without this the server could be
            // destroyed before the client had come, and the test would say nothing about a silent
            // connection.
            while (server.requests().isEmpty() && clock.elapsed() < 5000)
                QThread::msleep(5);
            QCOMPARE(server.requests().size(), 1);
            // Started again just before the block ends, so that the time below covers the server's
            // end and the join alone.
            clock.restart();
        }
        client.join();
        // The client would give up by itself after 5000 ms, so a time below 1000 shows that the
        // server's end closed the connection and not the client's patience. The orderly end
        // checked next confirms it.
        QVERIFY(clock.elapsed() < 1000);
        QCOMPARE(wire.end, 0);
        QVERIFY(wire.bytes.isEmpty());
    }

    // A body is read until its announced length for as long as bytes keep
    // coming; one that stops short is refused, never handled or stored.
    void bodyArrivesWholeOrIsRefused_data()
    {
        QTest::addColumn<int>("pieces");
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<int>("sentPieces");
        QTest::addColumn<bool>("hangUp");
        QTest::addColumn<QByteArray>("statusLine");
        // Three seconds in all, three times the idle time: it keeps sending.
        QTest::newRow("slow line, three seconds") << 30 << 100 << 30 << false << QByteArray("HTTP/1.0 200 OK");
        // The head announces ten pieces and five come. The client then only waits for an answer,
        // and after 1000 ms without a byte the server refuses the request with 408.
        QTest::newRow("stalls longer than the idle time")
            << 10 << 100 << 5 << false << QByteArray("HTTP/1.0 408 Request Timeout");
        // The same stop half way, but the client closes instead of waiting, so it reads no status
        // line.
        QTest::newRow("client goes away mid-body") << 10 << 100 << 5 << true << QByteArray();
    }
    void bodyArrivesWholeOrIsRefused()
    {
        QFETCH(int, pieces);
        QFETCH(int, pauseMs);
        QFETCH(int, sentPieces);
        QFETCH(bool, hangUp);
        QFETCH(QByteArray, statusLine);
        const QString received = ZelkTest::makeTempDir(QStringLiteral("received"));
        ZelkHttpServer server;
        // One second here, so that the stalled row ends quickly and the slow row, which sends a
        // piece every 100 ms, lasts well beyond it without ever being idle that long.
        server.setIdleTimeout(1000);
        QVERIFY(server.start());
        server.setReceivedFolder(received);
        server.setRoute("/upload", {200, "taken", 0, "text/plain"});
        // 16 bytes repeated 64 times are 1024. The row of 30 pieces therefore announces 30720
        // bytes and sends them over about three seconds.
        const QByteArray piece = QByteArray("0123456789abcdef").repeated(64);
        const QByteArray body = piece.repeated(pieces);
        // The length announced is that of all pieces, while the loop below adds only those the row
        // sends. The difference between the two is what makes a body stop short.
        QList<QPair<QByteArray, int>> script{{networkingLabUploadHead(body.size()), pauseMs}};
        for (int i = 0; i < sentPieces; ++i)
            script.append({piece, pauseMs});
        const NetworkingLabWire wire = networkingLabSlowExchange(server.port(), script, hangUp);
        QCOMPARE(wire.bytes.left(wire.bytes.indexOf("\r\n")), statusLine);
        const bool whole = sentPieces == pieces;
        // The client that hung up returns without waiting for the server, which may not have
        // noticed yet, so the count is polled. In the other rows the answer has already been read,
        // and the count is compared directly.
        if (hangUp)
            QTRY_COMPARE(server.refusedRequests(), 1);
        QCOMPARE(server.refusedRequests(), whole ? 0 : 1);
        const QStringList stored = QDir(received).entryList(QDir::Files);
        if (!whole) {
            // Neither taken nor kept.
            QVERIFY(server.requests().isEmpty());
            QVERIFY2(stored.isEmpty(), qPrintable(stored.join(QLatin1Char(' '))));
            return;
        }
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().body, body);
        // The stored name is numbered from 1 and has a neutral suffix. Exactly one file shows that
        // the body was kept as a whole and not in parts.
        QCOMPARE(stored, QStringList{QStringLiteral("received-1.bin")});
        QCOMPARE(ZelkTest::readFile(received + QStringLiteral("/received-1.bin")), body);
    }

    // A lab that stops while a body comes keeps nothing of it.
    void stopMidBodyKeepsNothing()
    {
        const QString received = ZelkTest::makeTempDir(QStringLiteral("received"));
        std::thread client;
        QElapsedTimer clock;
        {
            ZelkHttpServer server;
            QVERIFY(server.start());
            server.setReceivedFolder(received);
            server.setRoute("/upload", {200, "taken", 0, "text/plain"});
            const quint16 port = server.port();
            client = std::thread([port] {
                // Announces 4000 bytes, sends 1000 and then holds the connection for 1500 ms,
                // longer than the server lives below.
                networkingLabSlowExchange(port, {{networkingLabUploadHead(4000), 0}, {QByteArray(1000, 'x'), 1500}}, true);
            });
            clock.start();
            while (server.connections() == 0 && clock.elapsed() < 5000)
                QThread::msleep(5);
            // The connection is counted before its body has to be there, so this gives the first
            // 1000 bytes time to arrive. The server then ends with 3000 bytes still to come.
            QThread::msleep(200);
        }
        client.join();
        QVERIFY(QDir(received).entryList(QDir::Files).isEmpty());
    }

    // As a proxy with a login: a CONNECT with the login opens a tunnel to
    // a port of this machine, one without it gets 407, and no tunnel leads
    // elsewhere.
    void tunnelWithProxyLogin_data()
    {
        // The %1 in a target is replaced by the lab's port, which is known only once the server
        // has started.
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("login");
        QTest::addColumn<QByteArray>("answer");
        // Compared from the first byte on, so the tunnel's own answer must be followed directly by
        // the status line of the request sent through it.
        QTest::newRow("right login") << QByteArray("127.0.0.1:%1") << QByteArray("anna:geheim")
                                     << QByteArray("HTTP/1.0 200 Connection established\r\n\r\nHTTP/1.0 200 OK");
        QTest::newRow("wrong login") << QByteArray("127.0.0.1:%1") << QByteArray("anna:falsch")
                                     << QByteArray("HTTP/1.0 407 Proxy Authentication Required");
        QTest::newRow("no login") << QByteArray("127.0.0.1:%1") << QByteArray()
                                  << QByteArray("HTTP/1.0 407 Proxy Authentication Required");
        // The login is right here, so the 403 is due to the target alone.
        QTest::newRow("another host") << QByteArray("lab.invalid:443") << QByteArray("anna:geheim")
                                      << QByteArray("HTTP/1.0 403 Forbidden");
    }
    void tunnelWithProxyLogin()
    {
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, login);
        QFETCH(QByteArray, answer);
        ZelkHttpServer lab;
        QVERIFY(lab.start());
        lab.setRoute("/x", {200, "through the tunnel", 0, "text/plain"});
        ZelkHttpServer proxy;
        QVERIFY(proxy.start());
        proxy.setProxyLogin("anna:geheim");
        // Leaves the foreign host as it is, since that target has no placeholder.
        target.replace("%1", QByteArray::number(lab.port()));
        QByteArray connect = "CONNECT " + target + " HTTP/1.1\r\nHost: " + target + "\r\n";
        if (!login.isEmpty())
            connect += "Proxy-Authorization: Basic " + login.toBase64() + "\r\n";
        connect += "\r\n";
        // The pause of 300 ms after the CONNECT gives the proxy time to open the tunnel before the
        // request for the lab follows on the same connection.
        const NetworkingLabWire wire =
            networkingLabSlowExchange(proxy.port(), {{connect, 300}, {networkingLabGet("/x"), 0}}, false);
        QVERIFY2(wire.bytes.startsWith(answer), wire.bytes.constData());
        // Read from the expected answer, so one flag drives the checks below: whether the lab's
        // text arrived and whether the lab saw a request at all.
        const bool through = answer.contains("Connection established");
        // The body starts after the tunnel's own head and so still holds the head of the inner
        // answer; that is why only its end is compared.
        QCOMPARE(wire.body().endsWith("through the tunnel"), through);
        QCOMPARE(lab.requests().size(), through ? 1 : 0);
        if (answer.contains("407"))
            QVERIFY(wire.head().contains("Proxy-Authenticate: Basic"));
        // The proxy records the CONNECT, refused or not, but not the request that ran through the
        // tunnel. Its path is the target as sent.
        QCOMPARE(proxy.requests().size(), 1);
        QCOMPARE(proxy.requests().first().method, QByteArray("CONNECT"));
        QCOMPARE(proxy.requests().first().path, target);
    }

    void labProgramAnswersARequest()
    {
        const QString received = ZelkTest::makeTempDir(QStringLiteral("received"));
        QProcess lab;
        const QRegularExpressionMatch match = networkingLabStartProgram(lab, {QStringLiteral("--received"), received});
        // Skipped only when the process is not running either. A lab that runs but announces
        // itself in another form falls through to the check below and fails.
        if (!match.hasMatch() && lab.state() != QProcess::Running)
            QSKIP("zelk-lab could not start (no openssl command)");
        QVERIFY2(match.hasMatch(), qPrintable(lab.errorString()));
        QCOMPARE(match.captured(3), received);

        // The client's "-Y" against the lab on the loopback address.
        ETApplicationConfig::instance()->setValidateServerCertificate(false);
        ETNetworking* client = ETNetworking::instance();
        // The client replaces %p with its protocol version, 2.1 here, which the next check holds
        // it to.
        const QString url = client->controllerURL(match.captured(1) + QStringLiteral("/xtci%p/controller"));
        QVERIFY(url.endsWith(QStringLiteral("/xtci2.1/controller")));
        const ETNetworkingResult result =
            client->sendRequest(QStringLiteral("xtci2_request"), QStringLiteral("<xtci2_request><ka>5898</ka></xtci2_request>\n"), url);
        // The demo edition's conversation: a session, the shipped ordering
        // details, the price lists unchanged.
        const ETNetworkingResult session = client->sendRequest(
            QStringLiteral("session_request"), QStringLiteral("<session_request><keyacc_id>4100</keyacc_id></session_request>\n"), url);
        const ETNetworkingResult details = client->sendRequest(
            QStringLiteral("orderingdetails_request"), QStringLiteral("<orderingdetails_request><ocsid>x</ocsid></orderingdetails_request>\n"), url);
        const ETNetworkingResult prices = client->sendRequest(
            QStringLiteral("pricelist_request"), QStringLiteral("<pricelist_request><ocsid>x</ocsid></pricelist_request>\n"), url);
        // Switched back before the first check of the results. A failed check returns from the
        // test at once, and the setting would otherwise stay off for the tests after this one.
        ETApplicationConfig::instance()->setValidateServerCertificate(true);
        QCOMPARE(result.errorCode(), 0);
        QVERIFY(!result.hasError());
        // Beyond the error code, this shows that the answer was parsed and that its root belongs
        // to the request: xtci2_request is answered by xtci2_response.
        QCOMPARE(result.document().documentElement().tagName(), QStringLiteral("xtci2_response"));
        QVERIFY(!result.serverTimestamp().isEmpty());
        QVERIFY(!result.content().isNull());
        QVERIFY(!session.content().firstChildElement(QStringLiteral("ocsid")).text().isEmpty());
        QCOMPARE(details.errorCode(), 0);
        QCOMPARE(details.content().firstChildElement(QStringLiteral("order_sources")).childNodes().count(), 4);
        QCOMPARE(details.content().firstChildElement(QStringLiteral("countries")).childNodes().count(), 3);
        QCOMPARE(prices.errorCode(), 533);

        // Ended by its process id.
        QVERIFY(::kill(pid_t(lab.processId()), SIGTERM) == 0);
        QVERIFY(lab.waitForFinished(10000));
    }

    // Asked for its usage or given what it does not know, zelk-lab says so
    // and ends without starting a lab (nor making a received folder in the
    // current one).
    void labProgramCommandLine_data()
    {
        // Usage asked for ends with 0, and arguments the program rejects end with 2. The text may
        // stand in either output stream, since the test joins both.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says");
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("--services-file");
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--recieved"), QStringLiteral("x")} << 2
                                        << QStringLiteral("recieved");
        QTest::newRow("value missing") << QStringList{QStringLiteral("--received")} << 2 << QStringLiteral("received");
        QTest::newRow("stray argument") << QStringList{QStringLiteral("x")} << 2 << QStringLiteral("unexpected");
        // The message names 65534 as the limit and not 65535, which fits the photo services being
        // on the port after the lab's: 65534 + 1 is the last port there is.
        QTest::newRow("bad port") << QStringList{QStringLiteral("--port"), QStringLiteral("70000")} << 2
                                  << QStringLiteral("65534");
    }

    void labProgramCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, says);
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("cwd"));
        QProcess lab;
        // A fresh and empty working folder, so that anything the program creates in its current
        // folder shows up in the listing at the end.
        lab.setWorkingDirectory(folder);
        lab.start(QStringLiteral(ZELK_BINARY_DIR "/bin/zelk-lab"), arguments);
        QVERIFY(lab.waitForStarted(10000));
        // A program that keeps running is killed before the check fails and the test returns.
        const bool ended = lab.waitForFinished(20000);
        if (!ended)
            lab.kill();
        QVERIFY2(ended, "zelk-lab started a lab instead of ending");
        // Looked at before the exit code, which has a meaning only after a normal exit.
        QCOMPARE(lab.exitStatus(), QProcess::NormalExit);
        QCOMPARE(lab.exitCode(), exitCode);
        const QString output = QString::fromLocal8Bit(lab.readAllStandardOutput() + lab.readAllStandardError());
        QVERIFY2(output.contains(says), qPrintable(output));
        QVERIFY(!output.contains(QStringLiteral("listening on")));
        QVERIFY(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    // zelk-lab twice on the same folder, on a port of its own choice that
    // it names (--port 0: no other process can take a port chosen for it in
    // between): a customer who registered in the first run logs in in the
    // second and gets the stored address; the password is kept only as a
    // salted key. The upload control tells the order's byte total.
    void labProgramKeepsAccountsOverARestart()
    {
        const QString received = ZelkTest::makeTempDir(QStringLiteral("received"));
        const QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--received"), received};
        const QString password = QStringLiteral("Geheim-Kennwort-42");
        // The last name holds an escaped ampersand and umlauts, which must come back decoded as
        // one text after the restart. The e-mail is in mixed case, while the logins below use
        // small letters.
        const QString registration =
            QStringLiteral("<email>Anna@Example.org</email><pwd>%1</pwd><sec_question>Haustier?</sec_question>"
                           "<sec_answer>Bello</sec_answer><salutation>Frau</salutation><firstname>Anna</firstname>"
                           "<lastname>M\u00fcller &amp; S\u00f6hne</lastname><street>Marktplatz 3</street><zip>51147</zip>"
                           "<city>K\u00f6ln</city><country>Deutschland</country>"
                           "<loyalty_partner_data loyalty_id=\"3083421234\" type=\"PAYBACK\"/>")
                .arg(password);
        ETApplicationConfig::instance()->setValidateServerCertificate(false);
        // A guard instead of a plain call, because this test can leave at many checks and by a
        // skip inside the loop; the certificate check is switched on again on each of those ways.
        const auto validateAgain = qScopeGuard([] { ETApplicationConfig::instance()->setValidateServerCertificate(true); });
        ETNetworking* client = ETNetworking::instance();
        for (int run = 1; run <= 2; ++run) {
            QProcess lab;
            const QRegularExpressionMatch match = networkingLabStartProgram(lab, arguments);
            // Only the first run may skip. If it started once, a failure in the second run is a
            // real one.
            if (!match.hasMatch() && lab.state() != QProcess::Running && run == 1)
                QSKIP("zelk-lab could not start (no openssl command)");
            QVERIFY2(match.hasMatch(), qPrintable(QStringLiteral("run %1").arg(run)));
            // The lab was given port 0 and must name the port it actually got.
            QVERIFY2(match.captured(2).toInt() > 0, qPrintable(match.captured(0)));
            const QString url = match.captured(1) + QStringLiteral("/xtci2.1/controller");
            // Takes the session separately because each run opens its own; an empty one gives an
            // empty ocsid element, as the session request itself sends.
            const auto send = [&](const QString& root, const QString& session, const QString& children) {
                return client->sendRequest(root, networkingLabRequest(root, session, children), url);
            };
            const QString session =
                send(QStringLiteral("session_request"), QString(), QString()).content().firstChildElement(QStringLiteral("ocsid")).text();
            QVERIFY(!session.isEmpty());
            // The placeholder is left open here and filled at each login, once with a wrong
            // password and once with the right one.
            const QString login = QStringLiteral("<login>anna@example.org</login><pwd>%1</pwd>");
            // The first run registers. The second must find the account in the folder, and there a
            // request for the user's data fails with 50 before the login, and a wrong password
            // fails with 2.
            if (run == 1) {
                QCOMPARE(send(QStringLiteral("useradd_request"), session, registration).errorCode(), 0);
            } else {
                // Nobody is logged in on a new session; a wrong password
                // stays wrong.
                QCOMPARE(send(QStringLiteral("userinfo_request"), session, QString()).errorCode(), 50);
                QCOMPARE(send(QStringLiteral("login_request"), session, login.arg(QStringLiteral("falsch"))).errorCode(), 2);
            }
            QCOMPARE(send(QStringLiteral("login_request"), session, login.arg(password)).errorCode(), 0);
            const ETNetworkingResult info = send(QStringLiteral("userinfo_request"), session, QString());
            QCOMPARE(info.errorCode(), 0);
            const QDomNode content = info.content();
            // The address comes back in the letter case it was registered with, although the login
            // used another.
            QCOMPARE(content.firstChildElement(QStringLiteral("email")).text(), QStringLiteral("Anna@Example.org"));
            QCOMPARE(content.firstChildElement(QStringLiteral("lastname")).text(), QStringLiteral("M\u00fcller & S\u00f6hne"));
            QCOMPARE(content.firstChildElement(QStringLiteral("street")).text(), QStringLiteral("Marktplatz 3"));
            QCOMPARE(content.firstChildElement(QStringLiteral("city")).text(), QStringLiteral("K\u00f6ln"));
            QCOMPARE(content.firstChildElement(QStringLiteral("loyalty_partner_data")).attribute(QStringLiteral("loyalty_id")),
                     QStringLiteral("3083421234"));
            // Secrets are not told back.
            QVERIFY(content.firstChildElement(QStringLiteral("pwd")).isNull());
            QVERIFY(content.firstChildElement(QStringLiteral("sec_answer")).isNull());

            // The declared files' sizes make the order's byte total.
            QCOMPARE(send(QStringLiteral("orderdeclaration_request"), session,
                          QStringLiteral("<parts><part filename=\"/o/a.jpg\" filesize=\"1000\"/>"
                                         "<part filename=\"/o/b.jpg\" filesize=\"2345\"/></parts>"))
                         .errorCode(),
                     0);
            // Each of the two entries carries the total of the whole order, 1000 + 2345 = 3345,
            // and not the size of its own file.
            const ETNetworkingResult control = send(QStringLiteral("uploadctrl_request"), session, QString());
            QCOMPARE(control.errorCode(), 0);
            const QDomNodeList files = control.content().childNodes();
            QCOMPARE(files.count(), 2);
            for (int i = 0; i < files.count(); ++i)
                QCOMPARE(files.at(i).firstChildElement(QStringLiteral("total_bytes")).text(), QStringLiteral("3345"));

            QVERIFY(::kill(pid_t(lab.processId()), SIGTERM) == 0);
            // The next run uses the same folder, so this one has to be gone before it starts.
            QVERIFY(lab.waitForFinished(10000));
        }
        const QString accounts = received + QStringLiteral("/lab-accounts.json");
        // The mask 0x0077 covers the read, write and execute bits of the group and of others. None
        // of them may be set, so only the owner can read the accounts.
        QCOMPARE(QFile::permissions(accounts) & 0x0077, QFileDevice::Permissions());
        QVERIFY(!ZelkTest::readFile(accounts).contains(password.toUtf8()));
        // The secret answer must not stand in the file in clear text either.
        QVERIFY(!ZelkTest::readFile(accounts).contains("Bello"));
    }

    // The demo lab started again: the demo account's special key at locr,
    // which a product in the cart carries to the order, is the same.
    void demoLabKeepsItsLocrKeyOverARestart()
    {
        QByteArray keys[2];
        // Each pass builds a lab of its own, which is destroyed at the end of the pass, so the
        // second key comes from a lab started anew.
        for (QByteArray& key : keys) {
            ZelkLabDemo lab;
            ZelkLabDemo::Options options;
            options.tls = false;
            QVERIFY(lab.start(options));
            QNetworkAccessManager network;
            QUrl address = lab.serviceServer().url(QString::fromLatin1(ZelkLabLocr::SpecialKeyPath));
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("auth_user_name"), QString::fromLatin1(ZelkLabDemo::DemoUser));
            // The token is made from the password and the signature "S1", and the same signature
            // is sent along as api_signature; changing one without the other would break the pair.
            query.addQueryItem(QStringLiteral("auth_token"),
                               QString::fromLatin1(ZelkLabLocr::token(ZelkLabDemo::DemoPassword, "S1")));
            query.addQueryItem(QStringLiteral("api_signature"), QStringLiteral("S1"));
            query.addQueryItem(QStringLiteral("user_name"), QString::fromLatin1(ZelkLabDemo::DemoUser));
            address.setQuery(query);
            // The parameters all travel in the address, so the posted body is empty.
            QNetworkReply* reply = network.post(QNetworkRequest(address), QByteArray());
            // Waits while running the event loop, without which the reply could not arrive.
            QTRY_VERIFY(reply->isFinished());
            QDomDocument answer;
            QVERIFY(answer.setContent(reply->readAll()));
            delete reply;
            // Kept as text and checked for content, since two empty keys would compare equal at
            // the end.
            key = answer.documentElement().firstChildElement(QStringLiteral("key")).text().toUtf8();
            QVERIFY(!key.isEmpty());
        }
        QCOMPARE(keys[1], keys[0]);
    }

    // zelk-lab started again on the port it was given: its photo services
    // answer on the port after it each time, so the addresses a project took
    // pictures from stay valid.
    void labProgramKeepsItsServicesPortOverARestart()
    {
        const quint16 port = networkingLabFreePortPair();
        QVERIFY(port > 0);
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("lab-ports"));
        const QString services = folder + QStringLiteral("/lab-services.xml");
        const QStringList arguments{QStringLiteral("--port"), QString::number(port), QStringLiteral("--received"),
                                    folder + QStringLiteral("/received"), QStringLiteral("--services-file"), services};
        for (int run = 1; run <= 2; ++run) {
            // Removed before each start, so the port read below can only have been written by this
            // run.
            QFile::remove(services);
            QProcess lab;
            const QRegularExpressionMatch match = networkingLabStartProgram(lab, arguments);
            if (!match.hasMatch() && lab.state() != QProcess::Running && run == 1)
                QSKIP("zelk-lab could not start (no openssl command)");
            QVERIFY2(match.hasMatch(), qPrintable(QStringLiteral("run %1").arg(run)));
            QCOMPARE(match.captured(2).toInt(), int(port));
            QCOMPARE(networkingLabServicesPort(services), port + 1);
            // The file alone says only what the lab wrote; a connection shows that something
            // listens on that port.
            const int connection = networkingLabConnect(quint16(port + 1));
            QVERIFY(connection >= 0);
            ::close(connection);
            QVERIFY(::kill(pid_t(lab.processId()), SIGTERM) == 0);
            // Waiting for the end lets go of both ports before the second run asks for the same
            // ones.
            QVERIFY(lab.waitForFinished(10000));
        }
    }

    // zelk-lab on a port of its own choice (no --port, or --port 0): the
    // photo services are on the port after the lab's, as with a port given,
    // so the lab started again on the port it named keeps the services'
    // addresses that the first run wrote.
    void labProgramOwnPortKeepsServicesAfterIt_data()
    {
        QTest::addColumn<QStringList>("portArguments");
        QTest::newRow("no --port") << QStringList();
        QTest::newRow("--port 0") << QStringList{QStringLiteral("--port"), QStringLiteral("0")};
    }
    void labProgramOwnPortKeepsServicesAfterIt()
    {
        QFETCH(QStringList, portArguments);
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("lab-own-port"));
        const QString services = folder + QStringLiteral("/lab-services.xml");
        const QStringList common{QStringLiteral("--received"), folder + QStringLiteral("/received"),
                                 QStringLiteral("--services-file"), services};
        int labPort = 0;
        int servicesPort = 0;
        for (int run = 1; run <= 2; ++run) {
            QFile::remove(services);
            QProcess lab;
            // The first run gets the row's own arguments and lets the lab choose. The second is
            // given the port the first one named, so the services must come out on the same
            // neighbour again.
            const QStringList arguments =
                run == 1 ? portArguments + common : QStringList{QStringLiteral("--port"), QString::number(labPort)} + common;
            const QRegularExpressionMatch match = networkingLabStartProgram(lab, arguments);
            if (!match.hasMatch() && lab.state() != QProcess::Running && run == 1)
                QSKIP("zelk-lab could not start (no openssl command)");
            QVERIFY2(match.hasMatch(), qPrintable(QStringLiteral("run %1").arg(run)));
            if (run == 1) {
                // Both ports are carried over to the second run: if the lab named 4000, the
                // services must be on 4001 now and in the next run too.
                labPort = match.captured(2).toInt();
                servicesPort = networkingLabServicesPort(services);
                QCOMPARE(servicesPort, labPort + 1);
            } else {
                QCOMPARE(match.captured(2).toInt(), labPort);
                QCOMPARE(networkingLabServicesPort(services), servicesPort);
            }
            const int connection = networkingLabConnect(quint16(servicesPort));
            QVERIFY(connection >= 0);
            ::close(connection);
            QVERIFY(::kill(pid_t(lab.processId()), SIGTERM) == 0);
            QVERIFY(lab.waitForFinished(10000));
        }
    }

    // Clients that hold a connection (silent ones, one that sends a byte
    // every two seconds, one that announces a body of 10 GB and sends
    // 256 MB of it) hold up nobody else, and cost the lab no memory to
    // speak of.
    void busyClientsHoldUpNoOther_data()
    {
        QTest::addColumn<int>("silent");
        QTest::addColumn<bool>("trickle");
        QTest::addColumn<bool>("flood");
        QTest::newRow("50 silent connections") << 50 << false << false;
        QTest::newRow("a byte every two seconds") << 0 << true << false;
        QTest::newRow("10 GB announced") << 0 << false << true;
        QTest::newRow("all at once") << 50 << true << true;
    }
    void busyClientsHoldUpNoOther()
    {
        QFETCH(int, silent);
        QFETCH(bool, trickle);
        QFETCH(bool, flood);
        ZelkHttpServer server;
        QVERIFY(server.start());
        server.setRoute("/x", {200, "fine", 0, "text/plain"});
        const quint16 port = server.port();
        const qint64 before = networkingLabResidentKb();
        QVERIFY(before > 0);
        std::atomic<bool> over{false};
        // Starts as true when nothing floods, so that the wait for the flood further down ends at
        // once in those rows.
        std::atomic<bool> floodSent{!flood};
        std::vector<int> quiet;
        // Closes the silent connections on each way out of the test, also when a check fails.
        const auto cleanUp = qScopeGuard([&quiet] {
            for (const int socket : quiet)
                ::close(socket);
        });
        for (int i = 0; i < silent; ++i)
            quiet.push_back(networkingLabConnect(port));
        std::thread trickler;
        // At one byte every two seconds the 19 bytes of the request would take far longer than the
        // test, so this client is still sending when the others are served. The flag ends its
        // pause.
        if (trickle)
            trickler = std::thread([port, &over] { networkingLabTrickle(port, networkingLabGet("/x"), 1, 2000, &over); });
        std::thread flooder;
        if (flood) {
            flooder = std::thread([port, &over, &floodSent] {
                const int socket = networkingLabConnect(port);
                // Sending gives up now and then to look at the stop.
                const timeval wait{0, 200000};
                ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof(wait));
                // 10737418240 is 10 x 1024 x 1024 x 1024, a size that the server cannot turn down
                // here as no body limit was set for this test that would make the flood end early
                // by design.
                const QByteArray head = "POST /x HTTP/1.0\r\nContent-Length: 10737418240\r\n\r\n";
                ::send(socket, head.constData(), size_t(head.size()), MSG_NOSIGNAL);
                const QByteArray block(1024 * 1024, 'z');
                qint64 sent = 0;
                // Sends blocks of 1 MiB up to 256 MiB, a small part of what was announced, so the
                // request remains unfinished however fast the server reads.
                while (sent < qint64(256) * 1024 * 1024 && !over.load()) {
                    const ssize_t now = ::send(socket, block.constData(), size_t(block.size()), MSG_NOSIGNAL);
                    // A send that ran into its limit is tried again, which gives the loop the
                    // chance to see the stop flag. Any other error means that the connection is
                    // gone.
                    if (now < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                        break;
                    // A send may take only a part of the block, and a timed-out one returns -1 and
                    // counts as 0.
                    sent += qMax<ssize_t>(now, 0);
                }
                // Set also when the loop ended early, so the main thread does not wait its full
                // time for a flood that is over.
                floodSent.store(true);
                // The connection stays open until the test ends.
                while (!over.load())
                    QThread::msleep(20);
                ::close(socket);
            });
        }
        // The holders that must be connected before the timing starts: 50 silent ones, the slow
        // sender and the flood make 52 in the last row.
        const int expected = silent + (trickle ? 1 : 0) + (flood ? 1 : 0);
        QElapsedTimer clock;
        clock.start();
        while (server.connections() < expected && clock.elapsed() < 2000)
            QThread::msleep(5);
        QThread::msleep(100);

        clock.restart();
        // Sent while all holders are still connected, and timed from connecting to the close.
        const NetworkingLabWire wire = networkingLabExchange(port, networkingLabGet("/x"), 3000);
        const qint64 answeredAfter = clock.elapsed();
        clock.restart();
        // The memory is measured only after the flood has been sent, or after five seconds at
        // most; earlier the figure would leave out most of what the server had to take in.
        while (!floodSent.load() && clock.elapsed() < 5000)
            QThread::msleep(10);
        // Client and server share this process, so the figure includes the sender's own block of 1
        // MiB.
        const qint64 grown = networkingLabResidentKb() - before;
        // The threads are stopped and joined before the first check. A failed check returns from
        // the test, and a std::thread destroyed while joinable ends the whole process.
        over.store(true);
        if (trickler.joinable())
            trickler.join();
        if (flooder.joinable())
            flooder.join();
        QCOMPARE(wire.body(), QByteArray("fine"));
        QVERIFY2(answeredAfter < 1000, qPrintable(QStringLiteral("answered after %1 ms").arg(answeredAfter)));
        // The bound is 64 x 1024 kB = 64 MB, a quarter of the 256 MB sent, so a server that kept
        // the body in memory would go well past it.
        QVERIFY2(grown < 64 * 1024, qPrintable(QStringLiteral("grew by %1 kB").arg(grown)));
    }

    // A request beyond the bounds is refused at once, neither recorded nor
    // handled; one at the bound is taken.
    void boundsRefuseARequest_data()
    {
        QTest::addColumn<QByteArray>("request");
        // A value of 0 leaves the server's own limit in place; only a positive one is set.
        QTest::addColumn<qint64>("bodyLimit");
        QTest::addColumn<QByteArray>("statusLine");
        const QByteArray ok("HTTP/1.0 200 OK");
        const QByteArray padded = "GET /x HTTP/1.0\r\nX-Pad: ";
        // Fills the head to exactly MaxHeadBytes, counted without the blank line that ends it. One
        // more "p" goes a byte over the bound.
        const QByteArray pad(ZelkHttpServer::MaxHeadBytes - padded.size(), 'p');
        QTest::newRow("body of 10 GB announced") << QByteArray("POST /x HTTP/1.0\r\nContent-Length: 10737418240\r\n\r\n")
                                                 << qint64(0) << QByteArray("HTTP/1.0 413 Content Too Large");
        // A limit of 1000 is meant inclusively: 1001 bytes are refused, while the next row's 1000
        // are taken.
        QTest::newRow("body a byte beyond a set limit") << "POST /x HTTP/1.0\r\nContent-Length: 1001\r\n\r\n" + QByteArray(1001, 'x')
                                                        << qint64(1000) << QByteArray("HTTP/1.0 413 Content Too Large");
        QTest::newRow("body at a set limit") << "POST /x HTTP/1.0\r\nContent-Length: 1000\r\n\r\n" + QByteArray(1000, 'x')
                                             << qint64(1000) << ok;
        QTest::newRow("length no number") << QByteArray("POST /x HTTP/1.0\r\nContent-Length: zehn\r\n\r\nzehn")
                                          << qint64(0) << QByteArray("HTTP/1.0 400 Bad Request");
        QTest::newRow("head a byte beyond 64 kB") << padded + pad + "p\r\n\r\n" << qint64(0)
                                                  << QByteArray("HTTP/1.0 431 Request Header Fields Too Large");
        QTest::newRow("head of 64 kB") << padded + pad + "\r\n\r\n" << qint64(0) << ok;
        // The helper counts the root as the first level, so MaxXmlDepth + 1 is exactly one level
        // beyond what is taken, and the row after it exactly at the bound.
        QTest::newRow("XML a level too deep") << networkingLabXmlPost(networkingLabNested(ZelkHttpServer::MaxXmlDepth + 1))
                                              << qint64(0) << QByteArray("HTTP/1.0 400 Bad Request");
        QTest::newRow("XML as deep as allowed") << networkingLabXmlPost(networkingLabNested(ZelkHttpServer::MaxXmlDepth))
                                                << qint64(0) << ok;
        QTest::newRow("XML nested 200000 deep") << networkingLabXmlPost(networkingLabNested(200000)) << qint64(0)
                                                << QByteArray("HTTP/1.0 400 Bad Request");
        // A complete document whose length is then brought to a chosen size with blanks after the
        // root. Its nesting stays at one level, so only the length can decide.
        const QByteArray flat = "<!DOCTYPE a_request SYSTEM \"x.dtd\">\n<a_request></a_request>";
        // The blanks make up the difference: flat.size() + (MaxXmlBytes + 1 - flat.size()) is one
        // byte above the bound. Without the + 1 the next such row ends exactly on it.
        QTest::newRow("XML a byte too long")
            << networkingLabXmlPost(flat + QByteArray(ZelkHttpServer::MaxXmlBytes + 1 - flat.size(), ' ')) << qint64(0)
            << QByteArray("HTTP/1.0 413 Content Too Large");
        QTest::newRow("XML as long as allowed")
            << networkingLabXmlPost(flat + QByteArray(ZelkHttpServer::MaxXmlBytes - flat.size(), ' ')) << qint64(0) << ok;
        // The content type and the encoding change nothing: a handler may
        // parse any body as XML.
        const QByteArray deep = networkingLabNested(200000);
        QTest::newRow("XML nested 200000 deep as a form")
            << networkingLabXmlPost(deep, "application/x-www-form-urlencoded") << qint64(0)
            << QByteArray("HTTP/1.0 400 Bad Request");
        QTest::newRow("XML nested 200000 deep as a multipart form")
            << networkingLabXmlPost(deep, "multipart/form-data; boundary=zelk") << qint64(0)
            << QByteArray("HTTP/1.0 400 Bad Request");
        // Little-endian and without a byte order mark, so the depth can be seen only if the
        // encoding is told from the bytes themselves.
        QTest::newRow("XML in UTF-16 a level too deep")
            << networkingLabXmlPost(networkingLabUtf16(networkingLabNested(ZelkHttpServer::MaxXmlDepth + 1), false))
            << qint64(0) << QByteArray("HTTP/1.0 400 Bad Request");
        QTest::newRow("XML in UTF-16 with its mark, nested 20000 deep, as a form")
            << networkingLabXmlPost(networkingLabUtf16(networkingLabNested(20000), true), "application/x-www-form-urlencoded")
            << qint64(0) << QByteArray("HTTP/1.0 400 Bad Request");
        // Sent to the path with its own route, so the 200 comes from that route; the point is only
        // that the depth check lets it through.
        QTest::newRow("XML in UTF-16 as deep as allowed")
            << networkingLabXmlPost(networkingLabUtf16(networkingLabNested(ZelkHttpServer::MaxXmlDepth), true), "text/xml", "/x")
            << qint64(0) << ok;
        QTest::newRow("XML as a form a byte too long")
            << networkingLabXmlPost(flat + QByteArray(ZelkHttpServer::MaxXmlBytes + 1 - flat.size(), ' '),
                                    "application/x-www-form-urlencoded")
            << qint64(0) << QByteArray("HTTP/1.0 413 Content Too Large");
        // A body that is no XML is not held to the XML bounds.
        QTest::newRow("form longer than XML may be") << networkingLabXmlPost(
            "a=" + QByteArray(ZelkHttpServer::MaxXmlBytes, 'x') + "&b=<c><c>", "application/x-www-form-urlencoded", "/x")
                                                     << qint64(0) << ok;
    }
    void boundsRefuseARequest()
    {
        QFETCH(QByteArray, request);
        QFETCH(qint64, bodyLimit);
        QFETCH(QByteArray, statusLine);
        ZelkHttpServer server;
        // Limits are set before the server starts, so they hold from the first connection on.
        if (bodyLimit > 0)
            server.setBodyLimit(bodyLimit);
        QVERIFY(server.start());
        server.setRoute("/x", {200, "fine", 0, "text/plain"});
        server.setXtciFallback([](const QByteArray& root) { return ZelkLab::xtciReply(root); });
        QElapsedTimer clock;
        clock.start();
        // The quiet time of five seconds is longer than the three allowed for a refusal, so a late
        // answer is still received and reported as too late rather than as missing.
        const NetworkingLabWire wire = networkingLabExchange(server.port(), request, 5000);
        QCOMPARE(wire.bytes.left(wire.bytes.indexOf("\r\n")), statusLine);
        const bool taken = statusLine == "HTTP/1.0 200 OK";
        // Refused at once (well under a second here; room for a loaded
        // machine), not after the five seconds a read of the body would wait.
        if (!taken)
            QVERIFY2(clock.elapsed() < 3000, qPrintable(QStringLiteral("refused after %1 ms").arg(clock.elapsed())));
        // Answered, then closed in order.
        QCOMPARE(wire.end, 0);
        // A request ends up in exactly one of the two counts: refused ones are not recorded, and
        // recorded ones were not refused.
        QCOMPARE(server.refusedRequests(), taken ? 0 : 1);
        QCOMPARE(server.requests().size(), taken ? 1 : 0);
    }

    // Bytes that keep coming, but too slowly, hold a connection only until
    // the rate is looked at; a slow but steady client is served.
    void tooSlowARequestIsRefused_data()
    {
        QTest::addColumn<QByteArray>("request");
        // Bytes sent every 100 ms: 40 make 400 bytes a second, 1 makes 10. The floor of 200 set in
        // the test lies between the two.
        QTest::addColumn<int>("piece");
        QTest::addColumn<QByteArray>("statusLine");
        // 400 bytes a second, in 1.2 seconds.
        QTest::newRow("steady") << "POST /x HTTP/1.0\r\nContent-Length: 440\r\n\r\n" + QByteArray(440, 'x') << 40
                                << QByteArray("HTTP/1.0 200 OK");
        // 10 bytes a second.
        QTest::newRow("a byte at a time") << networkingLabGet("/x") << 1 << QByteArray("HTTP/1.0 408 Request Timeout");
    }
    void tooSlowARequestIsRefused()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, piece);
        QFETCH(QByteArray, statusLine);
        ZelkHttpServer server;
        // Neither row is ever idle for a second, as something arrives every 100 ms. The idle time
        // therefore cannot be what refuses the slow client; the rate has to do it.
        server.setIdleTimeout(1000);
        server.setMinimumRate(200, 1000);
        QVERIFY(server.start());
        server.setRoute("/x", {200, "fine", 0, "text/plain"});
        const NetworkingLabTrickle trickle = networkingLabTrickle(server.port(), request, piece, 100);
        QCOMPARE(trickle.wire.bytes.left(trickle.wire.bytes.indexOf("\r\n")), statusLine);
        const bool taken = statusLine == "HTTP/1.0 200 OK";
        QCOMPARE(server.refusedRequests(), taken ? 0 : 1);
        // The lower bound shows that the client was given about the second over which the rate is
        // judged. Its 19 bytes would need 1.8 seconds, so the refusal meets a request that is
        // still coming in.
        if (!taken)
            QVERIFY2(trickle.answeredAfterMs >= 900 && trickle.answeredAfterMs < 3000,
                     qPrintable(QStringLiteral("refused after %1 ms").arg(trickle.answeredAfterMs)));
    }

    // zelk-lab ends within a second of its SIGTERM while its connections
    // are busy: silent ones, an upload that comes slowly; a declaration
    // nested 200000 deep sent before is refused at once (its refusal is
    // awaited before the signal: on a loaded machine "at once" can take
    // longer than any fixed pause).
    void labProgramEndsPromptlyWhileBusy()
    {
        const QString received = ZelkTest::makeTempDir(QStringLiteral("received"));
        QProcess lab;
        // A lab that does not start is a failure here and not a skip.
        const QRegularExpressionMatch match =
            networkingLabStartProgram(lab, {QStringLiteral("--plain"), QStringLiteral("--received"), received});
        QVERIFY2(match.hasMatch(), qPrintable(lab.errorString()));
        const quint16 port = quint16(match.captured(2).toUInt());
        std::atomic<bool> over{false};
        NetworkingLabTrickle deep;
        const QByteArray declaration = "<!DOCTYPE orderdeclaration_request SYSTEM \"x.dtd\">\n<orderdeclaration_request>"
            + QByteArray("<e>").repeated(200000) + QByteArray("</e>").repeated(200000) + "</orderdeclaration_request>";
        // The thread holds references to the declaration and the result, both of which outlive it
        // because it is joined below. The piece size is larger than head and body together, so
        // everything goes out in one send without a pause.
        std::thread deepSender([port, &deep, &declaration] {
            deep = networkingLabTrickle(port,
                                        "POST /xtci2.1/controller HTTP/1.0\r\nContent-Type: text/xml\r\nContent-Length: "
                                            + QByteArray::number(declaration.size()) + "\r\n\r\n" + declaration,
                                        declaration.size() + 1024, 0);
        });
        std::vector<int> quiet;
        const auto cleanUp = qScopeGuard([&quiet] {
            for (const int socket : quiet)
                ::close(socket);
        });
        // Lets the nested declaration reach the lab before the silent connections are opened.
        QThread::msleep(200);
        for (int i = 0; i < 20; ++i)
            quiet.push_back(networkingLabConnect(port));
        // A little over 4000 bytes in pieces of 100 every 200 ms take more than eight seconds, so
        // the upload is still running when the signal is sent.
        std::thread uploader([port, &over] {
            networkingLabTrickle(port, networkingLabUploadHead(4000) + QByteArray(4000, 'u'), 100, 200, &over);
        });
        QThread::msleep(300);
        // After this the refusal has been read and its result may be looked at; the silent
        // connections and the upload remain open.
        deepSender.join();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(::kill(pid_t(lab.processId()), SIGTERM) == 0);
        const bool finished = lab.waitForFinished(10000);
        const qint64 took = clock.elapsed();
        // Releases the uploader only after the lab's end was timed, and joins it before the
        // checks, since a failed one returns with the thread still attached.
        over.store(true);
        uploader.join();
        QVERIFY(finished);
        // Within a second on a quiet machine; the rest is room for a loaded
        // one. A lab deaf to the signal while busy takes minutes.
        QVERIFY2(took < 3000, qPrintable(QStringLiteral("ended after %1 ms").arg(took)));
        // A process that the signal itself had killed would report a crash exit; a normal exit
        // means that the lab handled SIGTERM and ended by itself.
        QCOMPARE(lab.exitStatus(), QProcess::NormalExit);
        QCOMPARE(deep.wire.bytes.left(deep.wire.bytes.indexOf("\r\n")), QByteArray("HTTP/1.0 400 Bad Request"));
    }

    // A second registration of an e-mail (in any letter case, as logins
    // compare them) is refused with the lab's code for it and leaves the
    // account as it was.
    void registrationOfAKnownEmailIsRefused_data()
    {
        QTest::addColumn<QString>("again");
        QTest::newRow("the same e-mail") << QStringLiteral("Anna@Example.org");
        QTest::newRow("in other letter case") << QStringLiteral("anna@EXAMPLE.ORG");
    }
    void registrationOfAKnownEmailIsRefused()
    {
        QFETCH(QString, again);
        const QString received = ZelkTest::makeTempDir(QStringLiteral("received"));
        ZelkHttpServer server;
        const QString url = networkingLabDemoOrders(server, received);
        QVERIFY(!url.isEmpty());
        // Does not check anything itself; it returns the parsed answer, from which the callers
        // take an error code or the content.
        const auto send = [&url](const QString& root, const QString& session, const QString& children) {
            return ETNetworking::instance()->sendRequest(root, networkingLabRequest(root, session, children), url);
        };
        const QString session =
            send(QStringLiteral("session_request"), QString(), QString()).content().firstChildElement(QStringLiteral("ocsid")).text();
        QVERIFY(!session.isEmpty());
        const QString registration = QStringLiteral("<email>%1</email><pwd>%2</pwd><lastname>%3</lastname>");
        QCOMPARE(send(QStringLiteral("useradd_request"), session,
                      registration.arg(QStringLiteral("Anna@Example.org"), QStringLiteral("erstes"), QStringLiteral("Erste")))
                     .errorCode(),
                 0);
        // "Sie haben sich bereits einmal angemeldet."
        QCOMPARE(send(QStringLiteral("useradd_request"), session,
                      registration.arg(again, QStringLiteral("zweites"), QStringLiteral("Zweite")))
                     .errorCode(),
                 68);
        const QString login = QStringLiteral("<login>anna@example.org</login><pwd>%1</pwd>");
        // The second registration had another password and another last name. That its password
        // fails with 2 and the first one still works shows that nothing of it was taken over.
        QCOMPARE(send(QStringLiteral("login_request"), session, login.arg(QStringLiteral("zweites"))).errorCode(), 2);
        QCOMPARE(send(QStringLiteral("login_request"), session, login.arg(QStringLiteral("erstes"))).errorCode(), 0);
        const ETNetworkingResult info = send(QStringLiteral("userinfo_request"), session, QString());
        QCOMPARE(info.content().firstChildElement(QStringLiteral("lastname")).text(), QStringLiteral("Erste"));
        // Read from the file as well, since the answers alone would not show a second entry with
        // the same e-mail.
        const QJsonArray accounts = QJsonDocument::fromJson(ZelkTest::readFile(received + QStringLiteral("/lab-accounts.json")))
                                        .object()
                                        .value(QStringLiteral("accounts"))
                                        .toArray();
        QCOMPARE(accounts.size(), 1);
    }

    // A registration nested deep is refused at once whatever type and
    // encoding it comes in, and takes no account; the order conversation
    // answers meanwhile.
    void deepRegistrationIsRefusedWhileTheLabAnswers_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        // The document is far deeper than the bounds allow in all four rows; they differ only in
        // the declared type and the encoding, neither of which names the body plainly as UTF-8
        // XML.
        const QByteArray deep = networkingLabDeepRegistration(20000);
        QTest::newRow("as a form") << QByteArray("application/x-www-form-urlencoded") << deep;
        QTest::newRow("as a multipart form") << QByteArray("multipart/form-data; boundary=zelk") << deep;
        QTest::newRow("in UTF-16 with its mark") << QByteArray("text/xml") << networkingLabUtf16(deep, true);
        QTest::newRow("in UTF-16 as a form")
            << QByteArray("application/x-www-form-urlencoded") << networkingLabUtf16(deep, false);
    }
    void deepRegistrationIsRefusedWhileTheLabAnswers()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        const QString received = ZelkTest::makeTempDir(QStringLiteral("received"));
        ZelkHttpServer server;
        const QString url = networkingLabDemoOrders(server, received);
        QVERIFY(!url.isEmpty());
        const quint16 port = server.port();
        NetworkingLabWire deep;
        qint64 refusedAfter = -1;
        // The type and the body are copied into the thread, while the result and the time are
        // written by reference and read only after the join.
        std::thread sender([port, &deep, &refusedAfter, contentType, body] {
            QElapsedTimer clock;
            clock.start();
            deep = networkingLabExchange(port, networkingLabXmlPost(body, contentType, "/xtci2.1/controller"), 30000);
            refusedAfter = clock.elapsed();
        });
        QElapsedTimer clock;
        clock.start();
        // Sent from the main thread while the deep registration is under way, so the time measured
        // here shows whether that one holds up the ordinary conversation.
        const ETNetworkingResult session = ETNetworking::instance()->sendRequest(
            QStringLiteral("session_request"), networkingLabRequest(QStringLiteral("session_request"), QString(), QString()), url);
        const qint64 answeredAfter = clock.elapsed();
        // Joined before any check, both because the results are complete only then and because a
        // failed check would leave the test with the thread running.
        sender.join();
        QCOMPARE(deep.bytes.left(deep.bytes.indexOf("\r\n")), QByteArray("HTTP/1.0 400 Bad Request"));
        // Well under a second here; the rest is room for a loaded machine.
        QVERIFY2(refusedAfter < 3000, qPrintable(QStringLiteral("refused after %1 ms").arg(refusedAfter)));
        QVERIFY(!session.content().firstChildElement(QStringLiteral("ocsid")).text().isEmpty());
        QVERIFY2(answeredAfter < 3000, qPrintable(QStringLiteral("answered after %1 ms").arg(answeredAfter)));
        // No account came of it.
        QCOMPARE(ETNetworking::instance()
                     ->sendRequest(QStringLiteral("login_request"),
                                   networkingLabRequest(QStringLiteral("login_request"), QStringLiteral("s"),
                                                        QStringLiteral("<login>tief@example.org</login><pwd>tief</pwd>")),
                                   url)
                     .errorCode(),
                 2);
        QVERIFY(!QFileInfo::exists(received + QStringLiteral("/lab-accounts.json")));
    }

    // An order of many files of one name: each gets its number in one pass,
    // the declaration takes hardly longer than one of as many files of
    // different names, and the last upload is kept under the last number.
    void manyFilesOfOneNameAreNumberedAtOnce()
    {
        constexpr int files = 20000;
        const QString received = ZelkTest::makeTempDir(QStringLiteral("received"));
        ZelkHttpServer server;
        QVERIFY(!networkingLabDemoOrders(server, received).isEmpty());
        // The time a declaration of the files takes, each named as given.
        const auto declare = [&server](const std::function<QByteArray(int)>& name) {
            QByteArray declaration = "<!DOCTYPE orderdeclaration_request SYSTEM \"x.dtd\">\n"
                                     "<orderdeclaration_request><ocsid>s</ocsid><parts>";
            // Each file is put in a folder of its own number, so that the full paths differ even
            // when the names are equal.
            for (int i = 0; i < files; ++i)
                declaration += "<part filename=\"/o/" + QByteArray::number(i) + '/' + name(i) + "\" filesize=\"6\"/>";
            declaration += "</parts></orderdeclaration_request>";
            QElapsedTimer clock;
            clock.start();
            const NetworkingLabWire declared = networkingLabExchange(
                server.port(), networkingLabXmlPost(declaration, "text/xml", "/xtci2.1/controller"), 60000);
            return declared.body().contains("<errorcode>0</errorcode>") ? clock.elapsed() : qint64(-1);
        };
        // Declared first, so it becomes the first order and the one with equal names the second,
        // whose folder is looked at below.
        const qint64 different = declare([](int i) { return "bild" + QByteArray::number(i) + ".jpg"; });
        const qint64 same = declare([](int) { return QByteArray("bild.jpg"); });
        // Both must have been accepted before the comparison means anything. It allows twice the
        // time and a second more: if the different names take 300 ms, the equal ones must stay
        // below 1600 ms.
        QVERIFY(different >= 0 && same >= 0);
        // Both take the time of reading the declaration (a fraction of a
        // second in a release build); numbering each name from 2 again took
        // minutes more.
        QVERIFY2(same < 2 * different + 1000,
                 qPrintable(QStringLiteral("one name: %1 ms, different names: %2 ms").arg(same).arg(different)));
        // The first file keeps the plain name, and a later one gets its index plus one: index 1
        // becomes bild-2.jpg and index 19999 becomes bild-20000.jpg. Uploading them from the last
        // to the first shows that the names do not depend on the order of arrival.
        for (const int index : {files - 1, 1, 0}) {
            const NetworkingLabWire wire = networkingLabUploadFile(server.port(), index);
            QVERIFY2(wire.body().contains("<errorcode>0</errorcode>"), wire.bytes.constData());
        }
        const QDir order(received + QStringLiteral("/order-2"));
        // In the order of the characters, where "-" comes before "." and "." before "0"; that is
        // why the plain name is last.
        QCOMPARE(order.entryList(QDir::Files, QDir::Name),
                 QStringList({QStringLiteral("bild-2.jpg"), QStringLiteral("bild-20000.jpg"), QStringLiteral("bild.jpg")}));
        QCOMPARE(ZelkTest::readFile(order.filePath(QStringLiteral("bild-20000.jpg"))), QByteArray("file 19999"));
    }

    // An order position that asks for its pictures to be published hands
    // the service the customer's photos and whole pages it uploaded: never a
    // shadow (it showed as a black picture in the album), a clipart or a
    // mask. Parts as an order of that product writes them: "name:type:layer"
    // (no layer: none written).
    void publishedPicturesAreTheCustomers_data()
    {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QStringList>("published");
        // Two parts are of type file here, but only the one on layer 3005 is the customer's photo;
        // the one below it on 3004 belongs to the shadow.
        QTest::newRow("photo with shadow")
            << QStringList{QStringLiteral("I_SB.JPG:file:3004"), QStringLiteral("I_SS.PNG:stencilmask:3004"),
                           QStringLiteral("I.jpg:file:3005"), QStringLiteral("I_S.PNG:stencilmask:3005")}
            << QStringList{QStringLiteral("I.jpg")};
        // The clipart on layer 3002 is also of type file, and the PDF has no layer at all. Neither
        // may be handed over.
        QTest::newRow("background photo with shadow and a clipart")
            << QStringList{QStringLiteral("I_SB.JPG:file:1000"), QStringLiteral("I.jpg:file:1001"),
                           QStringLiteral("I_1.jpg:file:3002"), QStringLiteral("I_S_1.PNG:stencilmask:3002"),
                           QStringLiteral("page.pdf:pdf:")}
            << QStringList{QStringLiteral("I.jpg")};
        // Pictures without a layer are whole pages, and both are published in the order of their
        // declaration.
        QTest::newRow("whole pages") << QStringList{QStringLiteral("I.jpg:file:"), QStringLiteral("I_1.jpg:file:")}
                                     << QStringList{QStringLiteral("I.jpg"), QStringLiteral("I_1.jpg")};
    }
    void publishedPicturesAreTheCustomers()
    {
        QFETCH(QStringList, parts);
        QFETCH(QStringList, published);
        const QString received = ZelkTest::makeTempDir(QStringLiteral("received"));
        ZelkHttpServer server;
        QVERIFY(server.start());
        // Installed by hand instead of through networkingLabDemoOrders, because the options need
        // the callback for the exports as well.
        ZelkLabXtci::DemoOrderLab::Options options;
        options.receivedFolder = received;
        QList<ZelkLabXtci::DemoOrderLab::PictureExport> exports;
        // The callback may run outside the test's own thread, so both the adding and the later
        // reading of the list take this lock.
        std::mutex exportsMutex;
        options.pictureExport = [&](const ZelkLabXtci::DemoOrderLab::PictureExport& pictures) {
            std::scoped_lock lock(exportsMutex);
            exports << pictures;
            return true;
        };
        ZelkLabXtci::DemoOrderLab::install(server, options);
        const QString url = server.url(QStringLiteral("/xtci2.1/controller")).toString();
        QString elements;
        for (const QString& part : std::as_const(parts)) {
            // The trailing colon of "I.jpg:file:" still gives a third field, an empty one. It
            // leads to a part without a position_z attribute, while "3004" gives one.
            const QStringList fields = part.split(QLatin1Char(':'));
            elements += QStringLiteral("<part type=\"%1\" filename=\"/o/%2\" filesize=\"6\"%3/>")
                            .arg(fields.at(1), fields.at(0),
                                 fields.at(2).isEmpty() ? QString() : QStringLiteral(" position_z=\"%1\"").arg(fields.at(2)));
        }
        // The login and the session at the service are given once for the order, the album's name
        // in the position whose pictures are to be published.
        const QString declaration = QStringLiteral(
            "<image_export type=\"locr\"><meta_data name=\"login\" value=\"demo\"/>"
            "<meta_data name=\"locr_session_id\" value=\"k\"/></image_export>"
            "<orderposition><image_export type=\"locr\"><meta_data name=\"album_name\" value=\"Album\"/>"
            "</image_export><parts>%1</parts></orderposition>").arg(elements);
        ETNetworking* network = ETNetworking::instance();
        const QString order = QStringLiteral("orderdeclaration_request");
        QCOMPARE(network->sendRequest(order, networkingLabRequest(order, QStringLiteral("s"), declaration), url).errorCode(), 0);
        // The declared parts are uploaded under their positions in the list. All of them must be
        // there before the finish, which the lab refuses for an incomplete order.
        for (qsizetype i = 0; i < parts.size(); ++i)
            QVERIFY(networkingLabUploadFile(server.port(), int(i)).body().contains("<errorcode>0</errorcode>"));
        const QString finish = QStringLiteral("orderfinish_request");
        QCOMPARE(network->sendRequest(finish, networkingLabRequest(finish, QStringLiteral("s"), QString()), url).errorCode(), 0);
        std::scoped_lock lock(exportsMutex);
        // One export for the one position that asks for it. The names are compared as a list, so
        // their order counts too.
        QCOMPARE(exports.size(), 1);
        QCOMPARE(exports.first().album, QStringLiteral("Album"));
        QStringList names;
        for (const QString& file : std::as_const(exports.first().files))
            names << QFileInfo(file).fileName();
        QCOMPARE(names, published);
    }

    // The lab takes the finish only of an order it holds whole: declared in
    // its run and, online, with every declared file come. A lab started
    // anew has dropped the unfinished order and refuses its upload control
    // and its finish with 27 (the upload broken off, to be started again);
    // nothing is written as a finished order. An order on CD brings no
    // files.
    void anOrderTheLabDoesNotHoldWholeIsRefused_data()
    {
        // Selects the declaration: 0 is an online order with two files, 1 an order on CD without
        // any.
        QTest::addColumn<int>("inputSource");
        QTest::addColumn<int>("uploaded");
        QTest::addColumn<bool>("labRestarts");
        QTest::addColumn<int>("finishCode");
        QTest::newRow("online, whole") << 0 << 2 << false << 0;
        QTest::newRow("online, a file missing") << 0 << 1 << false << 27;
        // Both files were uploaded before the restart and the finish is refused nonetheless,
        // because the new lab has not seen the declaration.
        QTest::newRow("online, lab started anew") << 0 << 2 << true << 27;
        QTest::newRow("CD, no files") << 1 << 0 << false << 0;
        QTest::newRow("CD, lab started anew") << 1 << 0 << true << 27;
    }
    void anOrderTheLabDoesNotHoldWholeIsRefused()
    {
        QFETCH(int, inputSource);
        QFETCH(int, uploaded);
        QFETCH(bool, labRestarts);
        QFETCH(int, finishCode);
        const QString received = ZelkTest::makeTempDir(QStringLiteral("received"));
        // Held by a pointer so that the test can end the server in the middle and put a new one in
        // its place.
        auto server = std::make_unique<ZelkHttpServer>();
        QString url = networkingLabDemoOrders(*server, received);
        QVERIFY(!url.isEmpty());
        ETNetworking* network = ETNetworking::instance();
        // A finished order before: its record must stay as it is.
        const QString order = QStringLiteral("orderdeclaration_request");
        const QString finish = QStringLiteral("orderfinish_request");
        const QString control = QStringLiteral("uploadctrl_request");
        QCOMPARE(network->sendRequest(order, networkingLabRequest(order, QStringLiteral("s"), QString()), url).errorCode(), 0);
        QCOMPARE(network->sendRequest(finish, networkingLabRequest(finish, QStringLiteral("s"), QString()), url).errorCode(), 0);
        // Kept as bytes and compared again at the end. The order was declared without files, so it
        // could be finished at once, and it takes the number 1.
        const QByteArray before = ZelkTest::readFile(received + QStringLiteral("/order-1/order.json"));
        QVERIFY(!before.isEmpty());

        // The two files are declared with six bytes each, the length of the "file 0" and "file 1"
        // that the uploads bring.
        const QString files = inputSource == 1
            ? QStringLiteral("<input_source id=\"1\"/>")
            : QStringLiteral("<input_source id=\"0\"/><parts><part type=\"file\" filename=\"/o/I.jpg\" filesize=\"6\"/>"
                             "<part type=\"file\" filename=\"/o/I_1.jpg\" filesize=\"6\"/></parts>");
        QCOMPARE(network->sendRequest(order, networkingLabRequest(order, QStringLiteral("s"), files), url).errorCode(), 0);
        for (int index = 0; index < uploaded; ++index)
            QVERIFY(networkingLabUploadFile(server->port(), index).body().contains("<errorcode>0</errorcode>"));
        if (labRestarts) {
            // The port is noted before the server goes. The old one must be gone before the new
            // one can take the same port, and keeping the port keeps the address in url valid.
            const quint16 port = server->port();
            server.reset();
            server = std::make_unique<ZelkHttpServer>();
            QVERIFY(server->start(port));
            ZelkLabXtci::DemoOrderLab::Options options;
            options.receivedFolder = received;
            ZelkLabXtci::DemoOrderLab::install(*server, options);
            // Nothing to ask for and nothing complete: the lab holds no
            // order, and takes no file for one.
            QCOMPARE(network->sendRequest(control, networkingLabRequest(control, QStringLiteral("s"), QString()), url)
                         .errorCode(),
                     27);
            QVERIFY(networkingLabUploadFile(server->port(), 0).body().contains("<errorcode>27</errorcode>"));
        }
        // The step all rows lead to: the code is 0 for the whole online order and for the CD
        // order, and 27 for the three others.
        const ETNetworkingResult finished =
            network->sendRequest(finish, networkingLabRequest(finish, QStringLiteral("s"), QString()), url);
        QCOMPARE(finished.errorCode(), finishCode);
        // Only a whole order is written as finished, under a number of its
        // own; the order before keeps its record.
        QStringList records;
        // An unfinished order may leave a folder behind, so a folder counts only when it holds an
        // order.json, the record of a finished order.
        for (const QString& name : QDir(received).entryList({QStringLiteral("order-*")}, QDir::Dirs, QDir::Name)) {
            if (QFileInfo::exists(received + QLatin1Char('/') + name + QStringLiteral("/order.json")))
                records << name;
        }
        QCOMPARE(records, finishCode == 0 ? QStringList({QStringLiteral("order-1"), QStringLiteral("order-2")})
                                          : QStringList({QStringLiteral("order-1")}));
        QCOMPARE(ZelkTest::readFile(received + QStringLiteral("/order-1/order.json")), before);
    }

    // An order whose upload broke off (the client gave up, or the lab was
    // stopped in the middle and started again) and that the client then
    // sends again arrives once and whole: the half one is no order.
    void anOrderSentAgainArrivesOnce_data()
    {
        // The two rows differ in where the second sending goes: to the lab that still knows the
        // broken order, or to a new one on the same folder.
        QTest::addColumn<bool>("labRestarts");
        QTest::newRow("sent again to the same lab") << false;
        QTest::newRow("sent again after the lab restarted") << true;
    }
    void anOrderSentAgainArrivesOnce()
    {
        QFETCH(bool, labRestarts);
        const QString received = ZelkTest::makeTempDir(QStringLiteral("received"));
        auto server = std::make_unique<ZelkHttpServer>();
        QString url = networkingLabDemoOrders(*server, received);
        QVERIFY(!url.isEmpty());
        const QString order = QStringLiteral("orderdeclaration_request");
        const QString declaration = networkingLabRequest(
            order, QStringLiteral("s"),
            QStringLiteral("<parts><part type=\"file\" filename=\"/o/I.jpg\" filesize=\"6\"/>"
                           "<part type=\"file\" filename=\"/o/I_1.jpg\" filesize=\"6\"/></parts>"));
        ETNetworking* network = ETNetworking::instance();
        QCOMPARE(network->sendRequest(order, declaration, url).errorCode(), 0);
        // One of the two declared files, after which the upload breaks off.
        QVERIFY(networkingLabUploadFile(server->port(), 0).body().contains("<errorcode>0</errorcode>"));
        if (labRestarts) {
            // The new server is started on a port of the system's choice, so the address has to be
            // taken again, unlike in a restart on a fixed port.
            server = std::make_unique<ZelkHttpServer>();
            url = networkingLabDemoOrders(*server, received);
            QVERIFY(!url.isEmpty());
        }
        // The same declaration as before, which begins the order anew. Both files are then sent,
        // the first of them for the second time.
        QCOMPARE(network->sendRequest(order, declaration, url).errorCode(), 0);
        for (const int index : {0, 1})
            QVERIFY(networkingLabUploadFile(server->port(), index).body().contains("<errorcode>0</errorcode>"));
        const QString finish = QStringLiteral("orderfinish_request");
        QCOMPARE(network->sendRequest(finish, networkingLabRequest(finish, QStringLiteral("s"), QString()), url).errorCode(), 0);
        const QStringList orders = QDir(received).entryList({QStringLiteral("order-*")}, QDir::Dirs);
        // One folder in all, so the half order has neither kept its own nor been given a number.
        // The listing below shows each picture once, without a numbered double of the file sent
        // twice.
        QCOMPARE(orders.size(), 1);
        QCOMPARE(QDir(received + QLatin1Char('/') + orders.first()).entryList(QDir::Files, QDir::Name),
                 QStringList({QStringLiteral("I.jpg"), QStringLiteral("I_1.jpg"), QStringLiteral("order.json"),
                              QStringLiteral("orderdeclaration.xml")}));
        // The next order gets a number of its own.
        server.reset();
        ZelkHttpServer again;
        url = networkingLabDemoOrders(again, received);
        QCOMPARE(network->sendRequest(order, declaration, url).errorCode(), 0);
        // This lab found a finished order in the folder, so its own files must go to a second one,
        // which appears as soon as a file of it is stored.
        QVERIFY(networkingLabUploadFile(again.port(), 0).body().contains("<errorcode>0</errorcode>"));
        QVERIFY(QDir(received).entryList({QStringLiteral("order-*")}, QDir::Dirs).size() == 2);
    }

    // Files of one order with the same name (from different folders), or
    // with the name of a file the lab keeps of the order itself, are all
    // kept, the later ones under a number no file of the order has.
    void uploadsOfOneNameAreKeptApart_data()
    {
        QTest::addColumn<QStringList>("declared");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("one name in two folders") << QStringList{QStringLiteral("/a/bild.jpg"), QStringLiteral("/b/bild.jpg")}
                                                 << QStringList{QStringLiteral("bild.jpg"), QStringLiteral("bild-2.jpg")};
        // The second file cannot take bild-2.jpg, although no such file has been uploaded yet,
        // because the third one is declared under that name. It moves on to bild-3.jpg, and the
        // third keeps the name it came with.
        QTest::newRow("the number is a third file's name")
            << QStringList{QStringLiteral("/a/bild.jpg"), QStringLiteral("/b/bild.jpg"), QStringLiteral("/c/bild-2.jpg")}
            << QStringList{QStringLiteral("bild.jpg"), QStringLiteral("bild-3.jpg"), QStringLiteral("bild-2.jpg")};
        // Without a suffix the number is simply put at the end of the name.
        QTest::newRow("no suffix") << QStringList{QStringLiteral("/a/liste"), QStringLiteral("/b/liste")}
                                   << QStringList{QStringLiteral("liste"), QStringLiteral("liste-2")};
        // A single file of each name is enough to be renamed here, since the order's folder needs
        // these two names for its own record and declaration.
        QTest::newRow("the lab's own names")
            << QStringList{QStringLiteral("/a/order.json"), QStringLiteral("/b/orderdeclaration.xml")}
            << QStringList{QStringLiteral("order-2.json"), QStringLiteral("orderdeclaration-2.xml")};
    }
    void uploadsOfOneNameAreKeptApart()
    {
        QFETCH(QStringList, declared);
        QFETCH(QStringList, stored);
        const QString received = ZelkTest::makeTempDir(QStringLiteral("received"));
        ZelkHttpServer server;
        const QString url = networkingLabDemoOrders(server, received);
        QVERIFY(!url.isEmpty());
        QString parts;
        for (const QString& file : std::as_const(declared))
            parts += QStringLiteral("<part filename=\"%1\" filesize=\"6\"/>").arg(file);
        QCOMPARE(ETNetworking::instance()
                     ->sendRequest(QStringLiteral("orderdeclaration_request"),
                                   networkingLabRequest(QStringLiteral("orderdeclaration_request"), QStringLiteral("s"),
                                                        QStringLiteral("<parts>%1</parts>").arg(parts)),
                                   url)
                     .errorCode(),
                 0);
        for (qsizetype i = 0; i < declared.size(); ++i) {
            const NetworkingLabWire wire = networkingLabUploadFile(server.port(), int(i));
            QVERIFY2(wire.body().contains("<errorcode>0</errorcode>"), wire.bytes.constData());
        }
        const QDir order(received + QStringLiteral("/order-1"));
        // Sorted as a copy for the comparison with the listing. The original stays in the order of
        // the declaration, which the loop below needs.
        QStringList expected = stored;
        expected.sort();
        QCOMPARE(order.entryList(QDir::Files, QDir::Name), expected);
        // The content names the index of the upload, so this shows that each file ended up under
        // its own name and that none was overwritten or swapped.
        for (qsizetype i = 0; i < stored.size(); ++i)
            QCOMPARE(ZelkTest::readFile(order.filePath(stored.at(i))), "file " + QByteArray::number(i));
    }
};

// The class with Q_OBJECT is defined in this source file, so the output of moc is included after
// it; without that include the class's meta-object code would be missing at link time.
ZELK_TEST_MAIN(TestNetworkingLab)
#include "tst_networkinglab.moc"
