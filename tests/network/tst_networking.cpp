#include "ZelkHttpServer.h"
#include "ZelkLab.h"
#include "ZelkTest.h"

#include "ETApplicationConfig.h"
#include "ETConfigNetwork.h"
#include "ETNetworking.h"
#include "ETPlatformIndependent.h"
#include "ETUploadOrderDataEvent.h"
#include "ETUploadProgressEvent.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QUrlQuery>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Records the events it receives.
class NetworkingTestReceiver : public QObject
{
public:
    // Pairs of event type and step in order of arrival. An order data event is entered with 0 in
    // the place of the step.
    QList<QPair<int, int>> received;

protected:
    // The type is compared before the cast, because static_cast does not check what the event
    // really is. Every event still goes on to QObject::event, so the base class keeps handling its
    // own.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Type(ETUploadProgressEvent::Type))
            received << qMakePair(int(event->type()), static_cast<ETUploadProgressEvent*>(event)->step());
        else if (event->type() == QEvent::Type(ETUploadOrderDataEvent::Type))
            received << qMakePair(int(event->type()), 0);
        return QObject::event(event);
    }
};

// A port on 127.0.0.1 on which nobody listens.
quint16 networkingTestClosedPort()
{
    // Listening on port 0 lets the system pick a free port. The number is read while the server is
    // open; the server closes when it leaves scope, and a connection to that port is then refused
    // unless something else has bound it meanwhile.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// The body announced in full, cut after its first bytes: the connection
// closed in order (chunked: the last chunk missing) or reset.
ZelkHttpServer::Reply networkingTestCut(bool chunked, bool reset)
{
    // The body has 3 + 500 * 4 + 4 = 2007 bytes, so a cut after 100 lies well inside it and the
    // client cannot have a complete document.
    return ZelkHttpServer::Reply::cutMidBody(QByteArray("<r>") + QByteArray("<x/>").repeated(500) + "</r>", "text/xml", 100, chunked, reset);
}

// An error code 0 in the head and a server_version in the content: tests read that element back to
// see that the reply was parsed and not merely received.
const char kNetworkingTestReply[] = "<connection_response><head><errorcode>0</errorcode></head>"
                                    "<content><server_version>2.1</server_version></content></connection_response>";

} // namespace

// The XTCI client against lab servers of the test on 127.0.0.1: addresses,
// the envelope, posts and their error codes, TLS, cancel, the probe and the
// upload events.
class TestNetworking : public QObject
{
    Q_OBJECT

    QString m_resources;
    // Plain HTTP. Its routes are set in initTestCase, except /cut and /quiet, which the tests that
    // need them set themselves.
    ZelkHttpServer m_server;
    // Started in makeCertificate, not in initTestCase. init does not clear its requests, so a
    // count taken from it runs on through the whole of tls().
    ZelkHttpServer m_tls;
    // Held by pointer so that probe() can destroy it in the middle of the run and thereby close
    // its port.
    std::unique_ptr<ZelkHttpServer> m_probe;
    // The same bytes serve as the certificate of m_tls and, written to ca-bundle.crt, as the
    // authority the client checks it against.
    QByteArray m_certificate;
    // Raised by the sleep override in place of waiting, so retries cost no time and can be
    // counted.
    std::atomic<int> m_sleeps{0};
    // Borrowed from ETNetworking::instance() and not deleted here.
    ETNetworking* m_client = nullptr;

    QString address(const char* path) const { return m_server.url(QString::fromLatin1(path)).toString(); }

    // The TLS server starts only if the certificate could be made. False from either step makes
    // tls() skip instead of fail; the key is needed for the start alone and is not kept.
    bool makeCertificate()
    {
        QByteArray key;
        return ZelkLab::makeTestCertificate(ZelkTest::makeTempDir(QStringLiteral("tls")), &m_certificate, &key)
            && m_tls.startTls(m_certificate, key);
    }

private slots:
    void initTestCase()
    {
        // The probe server has to run first: its port is known only after start(), and the address
        // goes into default.xml below.
        m_probe = std::make_unique<ZelkHttpServer>();
        QVERIFY(m_probe->start());
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QByteArray config = ZelkTest::readFile(ZelkTest::sourceResourcesDir() + QStringLiteral("/default.xml"));
        // QByteArray::replace does nothing when the text is not found. Without this check a
        // changed default.xml would go unnoticed and the probe would aim at the .invalid host.
        QVERIFY(config.contains("<address>http://lab1.lab.zelk-color.invalid/</address>"));
        config.replace("<address>http://lab1.lab.zelk-color.invalid/</address>",
                       "<address>" + m_probe->url(QStringLiteral("/")).toString().toUtf8() + "</address>");
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/default.xml"), config));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        // The override captures this object, so cleanupTestCase has to take it away again. The
        // requested length is ignored.
        ETPlatformIndependent::setSleepOverride([this](unsigned int) { m_sleeps.fetch_add(1); });
        // Fetched after the resource folders are set, so that the client's first use already finds
        // the changed default.xml.
        m_client = ETNetworking::instance();

        QVERIFY(m_server.start());
        m_server.setRoute("/controller", {200, kNetworkingTestReply, 0, "text/xml"});
        // 299 and 300 lie on either side of the limit: the first is the last status taken as
        // success, the second the first taken as failure, although both carry the same good body.
        m_server.setRoute("/ok299", {299, kNetworkingTestReply, 0, "text/xml"});
        m_server.setRoute("/s300", {300, kNetworkingTestReply, 0, "text/xml"});
        m_server.setRoute("/s500", {500, "failed", 0, "text/plain"});
        m_server.setRoute("/html", {200, ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("network/replies/htmlpage.html"))), 0,
                                    "text/html"});
        m_server.setRoute("/nohead", {200, ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("network/replies/nohead.xml"))), 0,
                                      "text/xml"});
        m_server.setRoute("/code2", {200, ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("network/replies/code2.xml"))), 0,
                                     "text/xml"});
        // The redirect points at a route that answers well. A client that followed it would end
        // with code 0 and a second request instead of 3302.
        ZelkHttpServer::Reply moved{302, "moved", 0, "text/plain"};
        moved.headers.append(qMakePair(QByteArray("Location"), QByteArray("/controller")));
        m_server.setRoute("/moved", moved);
        ZelkHttpServer::Reply slow{200, kNetworkingTestReply, 0, "text/xml"};
        // Three seconds leave time to abort while the client waits, and are long enough to tell an
        // abort, which must end within one second, from a normal answer.
        slow.delayMs = 3000;
        m_server.setRoute("/slow", slow);
    }

    void cleanupTestCase()
    {
        ETPlatformIndependent::setSleepOverride({});
        ETNetworking::setConnectionHook({});
    }

    // Runs before each data row too, not just once per function. Routes are left alone, so a test
    // may rely on those of initTestCase.
    void init()
    {
        m_server.clearRequests();
        m_server.clearFaults();
        m_sleeps.store(0);
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("url");
        // A name without a dot gets the lab's domain, then "/xtci" with the protocol version and
        // the suffix.
        QTest::newRow("short name in the lab's domain")
            << "lab1" << "controller" << "http://lab1.lab.zelk-color.invalid/xtci2.1/controller";
        QTest::newRow("dotted host without domain") << "lab1.example.org" << "dtd" << "http://lab1.example.org/xtci2.1/dtd";
        // A server that already starts with a scheme, in capitals too, is taken as a full address:
        // "%p" becomes 2.1 and the suffix is not appended.
        QTest::newRow("full address kept") << "HTTPS://h/xtci%p/x" << "controller" << "HTTPS://h/xtci2.1/x";
        QTest::newRow("http address") << "http://127.0.0.1:8080/c" << "dtd" << "http://127.0.0.1:8080/c";
    }

    void addresses()
    {
        QFETCH(QString, server);
        QFETCH(QString, suffix);
        QFETCH(QString, url);
        QCOMPARE(m_client->serverURL(server, suffix), url);
        // The two shortcuts must give what serverURL builds for a short name with the suffixes
        // "controller" and "dtd".
        QCOMPARE(m_client->controllerURL(QStringLiteral("lab2")), QStringLiteral("http://lab2.lab.zelk-color.invalid/xtci2.1/controller"));
        QCOMPARE(m_client->dtdURL(QStringLiteral("lab2")), QStringLiteral("http://lab2.lab.zelk-color.invalid/xtci2.1/dtd"));
    }

    void protocolVersions()
    {
        QCOMPARE(m_client->protocolVersion(), QStringLiteral("2.1"));
        QCOMPARE(ETNetworking::protocolVersionOf(QStringLiteral("3")), QStringLiteral("3"));
        QCOMPARE(QStringLiteral("xtci") + ETNetworking::protocolVersionOf(QStringLiteral("3")), QStringLiteral("xtci3"));
        // Letters around the number are dropped, and both digits groups stay whole: "v10.25b"
        // gives "10.25". A version without a dot, such as "3" above, is not filled up.
        QCOMPARE(ETNetworking::protocolVersionOf(QStringLiteral("v10.25b")), QStringLiteral("10.25"));
    }

    void envelopeByteForByte()
    {
        // The DOCTYPE of the header is made from this address, a slash, the root's name and
        // ".dtd", so it has to be fixed before the header is built.
        ETConfigNetwork::instance()->setServerDTD(QStringLiteral("http://lab1.lab.zelk-color.invalid/xtci2.1/dtd"));
        const QString document = QStringLiteral("<connection_request>\n <client_id>37</client_id>\n</connection_request>\n");
        const QByteArray expected =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE connection_request SYSTEM \"http://lab1.lab.zelk-color.invalid/xtci2.1/dtd/connection_request.dtd\">\n"
            "\n"
            "<connection_request>\n <client_id>37</client_id>\n</connection_request>\n";
        // Compares the header by itself first. If this holds and the body at the server differs,
        // the fault lies in what sendRequest does with it.
        QCOMPARE(m_client->xmlHeader(QStringLiteral("connection_request")).toUtf8() + document.toUtf8(), expected);
        const ETNetworkingResult result = m_client->sendRequest(QStringLiteral("connection_request"), document, address("/controller"));
        QVERIFY(!result.hasError());
        QCOMPARE(result.content().firstChildElement(QStringLiteral("server_version")).text(), QStringLiteral("2.1"));
        // The size is checked before first() is used, since first() must not be called on an empty
        // list and a failed QCOMPARE leaves the function.
        QCOMPARE(m_server.requests().size(), 1);
        QCOMPARE(m_server.requests().first().body, expected);
        QCOMPARE(m_server.requests().first().headers.value("content-type"), QByteArray("text/xml"));
    }

    void posts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("document");
        QTest::newRow("299 is success") << "/ok299" << 0 << true;
        // The status is added to 3000: 300 gives 3300, 404 gives 3404, 302 gives 3302.
        QTest::newRow("300") << "/s300" << 3300 << false;
        QTest::newRow("404") << "/nothing" << 3404 << false;
        // The status is fine here but the body is no XML, so the code is 3899 and no document
        // comes back.
        QTest::newRow("non-XML 200") << "/html" << 3899 << false;
        QTest::newRow("302 not followed") << "/moved" << 3302 << false;
        QTest::newRow("XML without head") << "/nohead" << 0 << true;
    }

    void posts()
    {
        QFETCH(QString, path);
        QFETCH(int, code);
        QFETCH(bool, document);
        // postRequest hands over the document it returns, hence the unique_ptr; null stands for a
        // failure whose code is then in error().
        std::unique_ptr<QDomDocument> reply(m_client->postRequest(QStringLiteral("<a/>"), m_server.url(path).toString()));
        QCOMPARE(reply != nullptr, document);
        // The last row expects 0 right after the row that ended in 3302, so a successful post has
        // to clear the error of the one before.
        QCOMPARE(m_client->error().code(), code);
        QCOMPARE(m_client->hasError(), code != 0);
        // One request in each row: a bad status is not tried again, and the redirect does not
        // cause a second request.
        QCOMPARE(m_server.requests().size(), 1);
        // The same through sendRequest: the code of the failure, no document.
        const ETNetworkingResult result = m_client->sendRequest(QStringLiteral("a_request"), QStringLiteral("<a/>"),
                                                                m_server.url(path).toString());
        QCOMPARE(result.errorCode(), code);
        QCOMPARE(result.hasError(), code != 0);
    }

    void httpStatus500ShowsTheStatus()
    {
        std::unique_ptr<QDomDocument> reply(m_client->postRequest(QStringLiteral("<a/>"), address("/s500")));
        QVERIFY(!reply);
        QCOMPARE(m_client->error().code(), 3500);
        // The text names the bare status, 500, while the code in brackets at its end is the sum,
        // 3500.
        QVERIFY(m_client->error().text().startsWith(QStringLiteral("<qt>HTTP-Fehler 500 bei der Übertragung. Bitte überprüfen")));
        QVERIFY(m_client->error().text().endsWith(QStringLiteral("</qt> [3500]")));
        const ETNetworkingResult result = m_client->sendRequest(QStringLiteral("a_request"), QString(), address("/s500"));
        // The result of sendRequest carries the same text as the client, since the failure
        // happened in the transfer and not inside a reply.
        QCOMPARE(result.error().text(), m_client->error().text());
    }

    // Here the transfer succeeds and the code 2 stands in the reply's head. It belongs to the
    // result alone; the client's own error stays 0, unlike after a failed transfer, where both
    // have the same code.
    void replyCodeLeavesTheClientError()
    {
        const ETNetworkingResult result = m_client->sendRequest(QStringLiteral("login_request"), QString(), address("/code2"));
        QCOMPARE(result.errorCode(), 2);
        QVERIFY(result.hasError());
        QCOMPARE(m_client->error().code(), 0);
    }

    void closedPortAndTheConnectionHook()
    {
        const QString closed = QStringLiteral("http://127.0.0.1:%1/controller").arg(networkingTestClosedPort());
        int asked = 0;
        bool answer = false;
        // The hook refers to the locals asked and answer, so it has to be removed before the
        // function ends.
        ETNetworking::setConnectionHook([&] {
            ++asked;
            return answer;
        });
        ZelkTest::MessageRecorder recorder;
        QVERIFY(!m_client->postRequest(QStringLiteral("<a/>"), closed));
        // 3000 plus libcurl's 7, could not connect.
        QCOMPARE(m_client->error().code(), 3007);
        QCOMPARE(asked, 1);
        // The message is logged once for each connection made. With the answer false there is no
        // second one.
        QCOMPARE(recorder.count(QStringLiteral("ETNetworking::createCurlConnection: baseServerURL(")), 1);

        answer = true;
        asked = 0;
        recorder.clear();
        QVERIFY(!m_client->postRequest(QStringLiteral("<a/>"), closed));
        QCOMPARE(m_client->error().code(), 3007);
        // The second connection fails as well, yet the hook is not asked again: a yes buys one
        // more attempt, not a loop. The log therefore shows two connections but one question.
        QCOMPARE(asked, 1);
        QCOMPARE(recorder.count(QStringLiteral("ETNetworking::createCurlConnection: baseServerURL(")), 2);
        ETNetworking::setConnectionHook({});

        // With no hook set the failure is reported straight to the caller under the same code.
        const ETNetworkingResult result = m_client->sendRequest(QStringLiteral("a_request"), QString(), closed);
        QCOMPARE(result.errorCode(), 3007);
        QVERIFY(result.hasError());
    }

    void postMultipart()
    {
        const QString photo = ZelkTest::makeTempDir() + QStringLiteral("/bild.jpg");
        QVERIFY(ZelkTest::writeFile(photo, "\xff\xd8JPEG\xff\xd9"));
        QUrl url = m_server.url(QStringLiteral("/controller"));
        // The query items are the form's fields. "a b" is given with its space to see that it
        // arrives decoded in the body.
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("title"), QStringLiteral("Strand"));
        query.addQueryItem(QStringLiteral("tags"), QStringLiteral("a b"));
        url.setQuery(query);
        std::unique_ptr<QDomDocument> reply(m_client->postMultipart(url, {QStringLiteral("photo"), photo}));
        QVERIFY(reply);
        QCOMPARE(reply->documentElement().tagName(), QStringLiteral("connection_response"));
        const ZelkHttpServer::Request request = m_server.requests().first();
        // The query is gone from the address the server saw, because its items travel as parts of
        // the form instead.
        QCOMPARE(request.target, QByteArray("/controller"));
        const qsizetype title = request.body.indexOf("name=\"title\"\r\n\r\nStrand\r\n");
        const qsizetype tags = request.body.indexOf("name=\"tags\"\r\n\r\na b\r\n");
        // The part carries the bare file name, not the path of the temporary folder.
        const qsizetype file = request.body.indexOf("name=\"photo\"; filename=\"bild.jpg\"\r\nContent-Type: image/jpeg");
        // indexOf gives -1 for a missing part. Since title must be above 0 and each position above
        // the one before, this single line proves that the three parts exist and that the file
        // comes last.
        QVERIFY(title > 0 && tags > title && file > tags);

        // A failed transfer keeps the error of before.
        QVERIFY(!m_client->postRequest(QStringLiteral("<a/>"), address("/nothing")));
        // Puts a known code in place, so that the next check can tell a kept error from a cleared
        // one.
        QCOMPARE(m_client->error().code(), 3404);
        QUrl closed(QStringLiteral("http://127.0.0.1:%1/controller?x=1").arg(networkingTestClosedPort()));
        QVERIFY(!m_client->postMultipart(closed, {QString(), QString()}));
        // Still 3404 and not 3007: unlike postRequest, postMultipart shows a refused connection
        // only by returning null.
        QCOMPARE(m_client->error().code(), 3404);
        // A status raises.
        QVERIFY(!m_client->postMultipart(m_server.url(QStringLiteral("/s300")), {QString(), QString()}));
        QCOMPARE(m_client->error().code(), 3300);
    }

    void secretsStayOutOfTheLog()
    {
        ZelkTest::MessageRecorder recorder;
        const QString document = QStringLiteral("<login_request><email>anna@example.org</email><pwd>Geheim1</pwd>"
                                                "<ocsid>4f1c9a77e2</ocsid></login_request>");
        QVERIFY(!m_client->sendRequest(QStringLiteral("login_request"), document, address("/controller")).hasError());
        // The server must get the real password; only the log is masked. Without this line a
        // client that masked the document itself would pass.
        QCOMPARE(m_server.requests().first().body.contains("<pwd>Geheim1</pwd>"), true);
        QVERIFY(recorder.contains(QStringLiteral("<pwd>set</pwd>")));
        QVERIFY(!recorder.contains(QStringLiteral("Geheim1")));
        QVERIFY(!recorder.contains(QStringLiteral("4f1c9a77e2")));
    }

    void tls()
    {
        if (!makeCertificate())
            QSKIP("no openssl command or no TLS backend");
        const QString secure = m_tls.url(QStringLiteral("/controller")).toString();
        m_tls.setRoute("/controller", {200, kNetworkingTestReply, 0, "text/xml"});

        // A certificate nobody vouches for: no request arrives.
        ETNetworkingResult result = m_client->sendRequest(QStringLiteral("a_request"), QString(), secure);
        // 3000 plus libcurl's 60, the peer's certificate could not be verified.
        QCOMPARE(result.errorCode(), 3060);
        // The check happens in the handshake, before any HTTP is sent, so the document has not
        // left the client.
        QVERIFY(m_tls.requests().isEmpty());

        // The lab's CA in the resource folder.
        const QString bundle = m_resources + QStringLiteral("/ca-bundle.crt");
        // The client is already in use at this point, so the bundle has to be looked up anew for a
        // later request.
        QVERIFY(ZelkTest::writeFile(bundle, m_certificate));
        result = m_client->sendRequest(QStringLiteral("a_request"), QString(), secure);
        QCOMPARE(result.errorCode(), 0);
        QVERIFY(!result.hasError());
        QCOMPARE(m_tls.requests().size(), 1);
        // Removed at once, so that the success in the next step can come from the relaxed check
        // alone.
        QVERIFY(QFile::remove(bundle));

        // "-Y" relaxes the check for the local host, with a warning.
        ETApplicationConfig::instance()->setValidateServerCertificate(false);
        ZelkTest::MessageRecorder recorder;
        result = m_client->sendRequest(QStringLiteral("a_request"), QString(), secure);
        // Set back before the comparisons: a failed one leaves the function, and the check would
        // stay off for the tests that follow.
        ETApplicationConfig::instance()->setValidateServerCertificate(true);
        QCOMPARE(result.errorCode(), 0);
        QVERIFY(recorder.contains(QStringLiteral("certificate check relaxed for the local host 127.0.0.1")));

        // And no more once it is off again.
        QCOMPARE(m_client->sendRequest(QStringLiteral("a_request"), QString(), secure).errorCode(), 3060);
    }

    void httpOnTheTlsPort()
    {
        m_sleeps.store(0);
        ZelkTest::MessageRecorder recorder;
        // The address says https, but the port is that of m_server, which speaks plain HTTP. The
        // handshake fails with libcurl's 35 and no status ever arrives, hence http_code 0.
        const QString wrong = QStringLiteral("https://127.0.0.1:%1/controller").arg(m_server.port());
        QVERIFY(!m_client->postRequest(QStringLiteral("<a/>"), wrong));
        QCOMPARE(m_client->error().code(), 3035);
        QCOMPARE(recorder.count(QStringLiteral("    curl_error 35 (http_code 0), retrying...")), 5);
        // As many sleeps as retry messages: the pause comes after every failed attempt.
        QCOMPARE(m_sleeps.load(), 5);
    }

    void abortFromAnotherThread()
    {
        for (int round = 0; round < 10; ++round) {
            // Without this the aborting thread would see the request of the last round and abort
            // before the new one is under way.
            m_server.clearRequests();
            QElapsedTimer clock;
            clock.start();
            std::atomic<qint64> abortedAt{0};
            std::thread aborter([&] {
                // Waits until the request has reached the server, so the abort hits a running
                // transfer. The limit of five seconds lets the thread end, and join() return, even
                // if no request comes.
                while (m_server.requests().isEmpty() && clock.elapsed() < 5000)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                // Taken before abort() is called, so the time the call itself needs counts towards
                // the limit below.
                abortedAt.store(clock.elapsed());
                m_client->abort();
            });
            std::unique_ptr<QDomDocument> reply(m_client->postRequest(QStringLiteral("<a/>"), address("/slow")));
            const qint64 finished = clock.elapsed();
            // Joined before the checks: a failed one returns, and destroying a thread that is
            // still joinable ends the program.
            aborter.join();
            QVERIFY(!reply);
            // 3000 plus libcurl's 42, ended by a callback.
            QCOMPARE(m_client->error().code(), 3042);
            QVERIFY(finished - abortedAt.load() < 1000);
        }
        // setCancelled(true) stops the transfer the same way.
        m_server.clearRequests();
        std::thread canceller([&] {
            QElapsedTimer clock;
            clock.start();
            while (m_server.requests().isEmpty() && clock.elapsed() < 5000)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            m_client->setCancelled(true);
        });
        QVERIFY(!m_client->postRequest(QStringLiteral("<a/>"), address("/slow")));
        canceller.join();
        QCOMPARE(m_client->error().code(), 3042);
        QVERIFY(m_client->isCancelled());
        // The flag outlasts the transfer it stopped, as the line above shows, so it is taken back
        // for later tests.
        m_client->setCancelled(false);
    }

    void closedMidBody_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<ZelkHttpServer::Reply>("reply");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("attempts");
        // A receive failure is tried five times, but a declaration or finish
        // that may have reached the lab is never sent twice.
        QTest::newRow("lab request, reset") << "a_request" << networkingTestCut(false, true) << 3056 << 5;
        // Same cut as in the row above, which is tried five times; the name of the request alone
        // makes the difference.
        QTest::newRow("order declaration, reset") << "orderdeclaration_request" << networkingTestCut(false, true) << 3056 << 1;
        QTest::newRow("order finish, reset") << "orderfinish_request" << networkingTestCut(false, true) << 3056 << 1;
        // An orderly close before the announced length is libcurl's 18, a partial transfer. It is
        // not tried again whatever the request's name, while a reset gives 56.
        QTest::newRow("lab request, length cut") << "a_request" << networkingTestCut(false, false) << 3018 << 1;
        QTest::newRow("order finish, last chunk missing") << "orderfinish_request" << networkingTestCut(true, false) << 3018 << 1;
    }

    void closedMidBody()
    {
        QFETCH(QString, request);
        QFETCH(ZelkHttpServer::Reply, reply);
        QFETCH(int, code);
        QFETCH(int, attempts);
        // A route and not a fault, so every attempt is cut and the retries run out.
        m_server.setRoute("/cut", reply);
        const ETNetworkingResult result = m_client->sendRequest(request, QStringLiteral("<x/>"), address("/cut"));
        QCOMPARE(result.errorCode(), code);
        QVERIFY(result.hasError());
        QCOMPARE(m_client->error().code(), code);
        QCOMPARE(m_server.requests().size(), attempts);
        // A run of five failures sleeps five times, after the last one too; a request that is sent
        // once does not sleep.
        QCOMPARE(m_sleeps.load(), attempts > 1 ? attempts : 0);
        // The next request of any name is tried again as before.
        m_sleeps.store(0);
        m_server.clearRequests();
        QCOMPARE(m_client->sendRequest(QStringLiteral("a_request"), QString(), address("/cut")).errorCode(), code);
        // After an order declaration the ordinary request gets its five attempts, so the ban on
        // repeating must not stick to the client.
        QCOMPARE(m_server.requests().size(), code == 3056 ? 5 : 1);
    }

    void secondAttemptAfterAFault_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<ZelkHttpServer::Reply>("fault");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("attempts");
        QTest::newRow("lab request, reset mid-body") << "a_request" << networkingTestCut(false, true) << 0 << 2;
        QTest::newRow("lab request, reset unanswered") << "a_request" << ZelkHttpServer::Reply::resetUnanswered() << 0 << 2;
        QTest::newRow("order declaration, reset mid-body") << "orderdeclaration_request" << networkingTestCut(false, true) << 3056 << 1;
        QTest::newRow("order finish, reset unanswered") << "orderfinish_request" << ZelkHttpServer::Reply::resetUnanswered() << 3056 << 1;
    }

    void secondAttemptAfterAFault()
    {
        QFETCH(QString, request);
        QFETCH(ZelkHttpServer::Reply, fault);
        QFETCH(int, code);
        QFETCH(int, attempts);
        // The first request of that name fails.
        m_server.setXtciFault(request.toLatin1(), fault, 1);
        // The root has to bear the name the fault is set for, or it would not strike.
        const QString document = QStringLiteral("<%1/>").arg(request);
        ETNetworkingResult result = m_client->sendRequest(request, document, address("/controller"));
        QCOMPARE(result.errorCode(), code);
        QCOMPARE(m_server.requests().size(), attempts);
        // One less than the attempts, because the last one either succeeds or must not be
        // repeated: 2 attempts sleep once, 1 attempt not at all.
        QCOMPARE(m_sleeps.load(), attempts - 1);
        if (code == 0) {
            QCOMPARE(result.content().firstChildElement(QStringLiteral("server_version")).text(), QStringLiteral("2.1"));
            return;
        }
        // The caller's second call (the user's retry) is answered.
        result = m_client->sendRequest(request, document, address("/controller"));
        QCOMPARE(result.errorCode(), 0);
        QCOMPARE(m_server.requests().size(), attempts + 1);
    }

    void silenceEndsByTheTimeOut()
    {
        QCOMPARE(m_client->postTimeout(), 120);
        ZelkHttpServer::Reply silent;
        silent.silent = true;
        m_server.setRoute("/quiet", silent);
        // One second instead of the default 120. It is set back before the comparisons, so a
        // failed one does not leave it short.
        m_client->setPostTimeout(1);
        QElapsedTimer clock;
        clock.start();
        const ETNetworkingResult result = m_client->sendRequest(QStringLiteral("a_request"), QString(), address("/quiet"));
        const qint64 elapsed = clock.elapsed();
        m_client->setPostTimeout(120);
        QCOMPARE(result.errorCode(), 3028);
        // The lower limit is a little under the second to allow for timer tolerance; it shows that
        // the client really waited and did not fail for another reason.
        QVERIFY2(elapsed >= 900 && elapsed < 5000, qPrintable(QString::number(elapsed)));
        // A time-out, 3028, is not tried again.
        QCOMPARE(m_server.requests().size(), 1);
    }

    void silenceEndsByAbort()
    {
        ZelkHttpServer::Reply silent;
        silent.silent = true;
        m_server.setRoute("/quiet", silent);
        QElapsedTimer clock;
        clock.start();
        std::atomic<qint64> abortedAt{0};
        std::thread aborter([&] {
            // As the server sends nothing at all, no incoming data can wake the client; the abort
            // has to be noticed while the connection is idle.
            while (m_server.requests().isEmpty() && clock.elapsed() < 5000)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            abortedAt.store(clock.elapsed());
            m_client->abort();
        });
        const ETNetworkingResult result = m_client->sendRequest(QStringLiteral("a_request"), QString(), address("/quiet"));
        const qint64 finished = clock.elapsed();
        aborter.join();
        QCOMPARE(result.errorCode(), 3042);
        QVERIFY2(finished - abortedAt.load() < 1000, qPrintable(QString::number(finished - abortedAt.load())));
        QCOMPARE(m_server.requests().size(), 1);
    }

    void probe()
    {
        // The configured server is a closed port, so a success can come only from the address in
        // default.xml, where m_probe listens.
        ETConfigNetwork::instance()->setServerURL(QStringLiteral("127.0.0.1:%1/controller").arg(networkingTestClosedPort()));
        const int before = m_client->error().code();
        QVERIFY(m_client->testConnection());
        QCOMPARE(m_probe->requests().size(), 1);
        // A probe must not disturb the error a caller may still want to read.
        QCOMPARE(m_client->error().code(), before);
        // Closes the port, so the same call now has to fail. m_probe is null from here on.
        m_probe.reset();
        QVERIFY(!m_client->testConnection());
    }

    void reset()
    {
        QVERIFY(!m_client->postRequest(QStringLiteral("<a/>"), address("/nothing")));
        // Connected after the failed post, so the one signal counted is that of reset().
        QSignalSpy spy(m_client, &ETNetworking::baseBytesTransmitted);
        m_client->reset();
        QCOMPARE(m_client->error().code(), 0);
        QCOMPARE(m_client->transmittedBytes(), 0);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toInt(), 0);
    }

    void uploadEvents()
    {
        {
            ZelkTest::MessageRecorder recorder;
            (new ETUploadProgressEvent(12))->post(nullptr);
            QCOMPARE(recorder.count(QStringLiteral("no receiver for event 1003")), 1);
            (new ETUploadOrderDataEvent)->post(nullptr);
            QCOMPARE(recorder.count(QStringLiteral("no receiver for event 1006")), 1);
            // The client has no receiver: no event is made, nothing is said.
            recorder.clear();
            // Unlike the direct posts above, which log the missing receiver, the client checks for
            // one first.
            m_client->curlProgress(5);
            QVERIFY(!recorder.contains(QStringLiteral("no receiver")));
        }
        NetworkingTestReceiver receiver;
        (new ETUploadProgressEvent(12))->post(&receiver);
        m_client->setEventReceiver(&receiver);
        m_client->curlProgress(30);
        // The receiver is a local object, so the client must not keep its address. The event
        // posted a line earlier is already queued and still arrives.
        m_client->setEventReceiver(nullptr);
        // No event loop runs here, so the queued events are delivered by hand, in the order they
        // were posted.
        QCoreApplication::sendPostedEvents(&receiver);
        QCOMPARE(receiver.received, (QList<QPair<int, int>>{{1003, 12}, {1003, 30}}));
    }
};

// The class with Q_OBJECT is defined in this source file, so the output of moc has to be included
// after it.
ZELK_TEST_MAIN(TestNetworking)
#include "tst_networking.moc"
