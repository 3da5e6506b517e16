/*
 * Runs an HTTP client built on libcurl against a small server inside the test process and checks
 * what both sides saw. A test points a connection at a route that answers, delays, cuts or stays
 * silent, then compares the returned number, the server's list of requests and the count of retry
 * pauses. Results such as 18, 28, 42 and 56 are libcurl's error numbers, and 0 means that the
 * transfer itself went through, whatever the HTTP status. The server and the pause counter are
 * shared by the tests, so both are reset before each test and each data row, while routes stay
 * set.
 */
#include "ZelkHttpServer.h"
#include "ZelkTest.h"

#include "ETNetworkingCurl.h"
#include "ETPlatformIndependent.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTimer>
#include <QUrlQuery>

#include <atomic>
#include <thread>

namespace {

// 4 bytes times 5000 make 20000 bytes, so a reply cut after 1000 bytes lacks 19000 and cannot pass
// for a complete one.
const QByteArray kNetworkingCurlBody = QByteArray("ZELK").repeated(5000);

// The body announced in full, cut after 1000 bytes: the connection closed in
// order (chunked: the last chunk missing) or reset.
ZelkHttpServer::Reply networkingCurlCut(bool chunked, bool reset)
{
    return ZelkHttpServer::Reply::cutMidBody(kNetworkingCurlBody, "application/octet-stream", 1000, chunked, reset);
}

} // namespace

// The libcurl connection against servers of the test on 127.0.0.1: posts,
// downloads, retries, the event loop during a transfer, cancel from another
// thread, progress and the proxy login.
class TestNetworkingCurl : public QObject
{
    Q_OBJECT

    ZelkHttpServer m_server;
    // Counts the pauses between attempts. Atomic, so the count holds on whichever thread the pause
    // is asked for.
    std::atomic<int> m_sleeps{0};

private slots:
    // Runs once, before the first test. The resource folders are fresh temporary ones, so nothing
    // is read from or written to a real installation.
    void initTestCase()
    {
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::makeTempDir(QStringLiteral("resources"))));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        // Takes the place of the real sleep: a pause is only counted, so a test with five retries
        // does not have to wait for them. The lambda holds this, which is why cleanupTestCase()
        // takes it off again.
        ETPlatformIndependent::setSleepOverride([this](unsigned int) { m_sleeps.fetch_add(1); });
        QVERIFY(m_server.start());
        m_server.setRoute("/controller", {200, "<r><head><errorcode>0</errorcode></head></r>", 0, "text/xml"});
        m_server.setRoute("/file.bin", {200, QByteArray("ZELK").repeated(5000)});
        m_server.setRoute("/broken", {500, "server error", 0, "text/plain"});
        // Answered after 3 seconds: long enough to see the event loop turn in the meantime, and to
        // tell a cancelled transfer from one that simply ended.
        ZelkHttpServer::Reply slow{200, "<r/>", 0, "text/xml"};
        slow.delayMs = 3000;
        m_server.setRoute("/slow", slow);
        ZelkHttpServer::Reply moved{302, "moved", 0, "text/plain"};
        // A path without a host, so a client that follows it stays on the test server and ends at
        // the 20000 bytes of /file.bin.
        moved.headers.append(qMakePair(QByteArray("Location"), QByteArray("/file.bin")));
        m_server.setRoute("/moved", moved);
    }

    void cleanupTestCase() { ETPlatformIndependent::setSleepOverride({}); }

    // Qt Test calls this before each test function and again before each data row, so request and
    // sleep counts start at 0 there. Routes are not cleared; a test that needs its own behaviour
    // sets its own path.
    void init()
    {
        m_server.clearRequests();
        m_server.clearFaults();
        m_sleeps.store(0);
    }

    // An empty post is still a complete one: it goes out as POST with a length of 0 and the XML
    // content type, and it takes one request.
    void postStringSendsXml()
    {
        ETNetworkingCurl connection(m_server.url(QStringLiteral("/controller")));
        QCOMPARE(connection.postString(QString(), 10), 0);
        QCOMPARE(connection.httpCode(), 200L);
        QCOMPARE(connection.replyData(), QByteArray("<r><head><errorcode>0</errorcode></head></r>"));
        const QList<ZelkHttpServer::Request> requests = m_server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QByteArray("POST"));
        QCOMPARE(requests.first().headers.value("content-type"), QByteArray("text/xml"));
        QCOMPARE(requests.first().headers.value("content-length"), QByteArray("0"));
        QCOMPARE(requests.first().headers.value("user-agent"), QByteArray("Kavel Vista Bureau"));
    }

    // The result is the number download() returns, and written tells whether the target has new
    // content afterwards. A 404 has a number of its own, 82, while a 500 gives 22, libcurl's code
    // for an HTTP error status.
    void download_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("written");
        QTest::newRow("complete") << "/file.bin" << 0 << true;
        QTest::newRow("404") << "/missing" << 82 << false;
        QTest::newRow("500 is a failure") << "/broken" << 22 << false;
        QTest::newRow("redirect followed") << "/moved" << 0 << true;
    }

    void download()
    {
        QFETCH(QString, path);
        QFETCH(int, result);
        QFETCH(bool, written);
        const QString target = ZelkTest::makeTempDir() + QStringLiteral("/target.bin");
        // The old content makes both outcomes visible: a failed download must leave these three
        // bytes, a successful one must replace them in full.
        QVERIFY(ZelkTest::writeFile(target, "old"));
        ETNetworkingCurl connection(m_server.url(path));
        QCOMPARE(connection.download(target), result);
        QCOMPARE(ZelkTest::readFile(target), written ? QByteArray("ZELK").repeated(5000) : QByteArray("old"));
    }

    // 23 is libcurl's write error. No request may have arrived, so the target has to be found
    // unusable before the transfer starts, not when the first bytes come in.
    void unwritableDownloadTarget()
    {
        const QString folder = ZelkTest::makeTempDir();
        ETNetworkingCurl connection(m_server.url(QStringLiteral("/file.bin")));
        // A folder in the place of the file.
        QCOMPARE(connection.download(folder), 23);
        QCOMPARE(m_server.requests().size(), 0);
    }

    // The counterpart to the redirect row of download(): the same route is followed there but not
    // here. The 302 counts as an answer, so the result is 0 and the caller has to look at
    // httpCode() to notice it.
    void postsFollowNoRedirect()
    {
        ETNetworkingCurl connection(m_server.url(QStringLiteral("/moved")));
        QCOMPARE(connection.postString(QStringLiteral("<a/>"), 10), 0);
        QCOMPARE(connection.httpCode(), 302L);
        QCOMPARE(m_server.requests().size(), 1);
    }

    // 1 is libcurl's code for an unsupported protocol. A file address would otherwise hand out
    // local content as a reply. The ftp address names the port the test server listens on, so the
    // refusal comes from the scheme and not from a closed port.
    void onlyWebAddresses()
    {
        ETNetworkingCurl connection(QStringLiteral("file:///etc/passwd"));
        QCOMPARE(connection.get(), 1);
        QVERIFY(connection.replyData().isEmpty());
        ETNetworkingCurl ftp(QStringLiteral("ftp://127.0.0.1:%1/x").arg(m_server.port()));
        QCOMPARE(ftp.postString(QString(), 10), 1);
    }

    void sslConnectErrorsAreTriedFiveTimes()
    {
        // HTTPS to the plain server: every handshake fails.
        ZelkTest::MessageRecorder recorder;
        m_sleeps.store(0);
        ETNetworkingCurl connection(QStringLiteral("https://127.0.0.1:%1/controller").arg(m_server.port()));
        QCOMPARE(connection.postString(QStringLiteral("<a/>"), 10), 35);
        // The message carries http_code 0 because no HTTP answer ever came. Five messages and five
        // pauses for five attempts: the last failed attempt is also followed by a pause before 35
        // is returned.
        QCOMPARE(recorder.count(QStringLiteral("    curl_error 35 (http_code 0), retrying...")), 5);
        QCOMPARE(m_sleeps.load(), 5);
        // A failed handshake yields no HTTP request to count, so the connections show that the
        // client did reach the server.
        QCOMPARE(m_server.connections() > 0, true);
    }

    void receiveFailureRetriedUnlessSwitchedOff()
    {
        // A server that closes every connection without an answer: 52 (empty
        // reply) is no receive failure and is not tried again.
        ZelkHttpServer::Reply closing;
        closing.closeUnanswered = true;
        m_server.setRoute("/closing", closing);
        m_sleeps.store(0);
        ETNetworkingCurl connection(m_server.url(QStringLiteral("/closing")));
        connection.setRetryOnReceiveFailure(false);
        const int result = connection.postString(QStringLiteral("<a/>"), 10);
        // The same close can reach the client as an empty reply (52) or as a receive failure (56).
        // With the retry switched off both must end after one request and no pause, so the checks
        // below hold for either.
        QVERIFY(result == 52 || result == 56);
        QCOMPARE(m_sleeps.load(), 0);
        QCOMPARE(m_server.requests().size(), 1);
    }

    void closedMidBody_data()
    {
        QTest::addColumn<bool>("download");
        QTest::addColumn<ZelkHttpServer::Reply>("reply");
        QTest::addColumn<bool>("retry");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<int>("sleeps");
        // A short transfer (18) is not tried again; a receive failure (56)
        // five times, each followed by a pause.
        QTest::newRow("post, length cut") << false << networkingCurlCut(false, false) << true << 18 << 1 << 0;
        QTest::newRow("post, last chunk missing") << false << networkingCurlCut(true, false) << true << 18 << 1 << 0;
        QTest::newRow("post, reset") << false << networkingCurlCut(false, true) << true << 56 << 5 << 5;
        // The same reset as in the row above, but with the retry switched off: 56 comes back after
        // the first attempt.
        QTest::newRow("post, reset, no retry") << false << networkingCurlCut(false, true) << false << 56 << 1 << 0;
        QTest::newRow("download, length cut") << true << networkingCurlCut(false, false) << true << 18 << 1 << 0;
        QTest::newRow("download, last chunk missing") << true << networkingCurlCut(true, false) << true << 18 << 1 << 0;
        QTest::newRow("download, reset") << true << networkingCurlCut(false, true) << true << 56 << 5 << 5;
    }

    // Drives post and download through the same cuts, since both have to treat 18 and 56 alike.
    // The route is set anew for each row because the reply is part of the row.
    void closedMidBody()
    {
        QFETCH(bool, download);
        QFETCH(ZelkHttpServer::Reply, reply);
        QFETCH(bool, retry);
        QFETCH(int, result);
        QFETCH(int, attempts);
        QFETCH(int, sleeps);
        m_server.setRoute("/cut", reply);
        ZelkTest::MessageRecorder recorder;
        ETNetworkingCurl connection(m_server.url(QStringLiteral("/cut")));
        connection.setRetryOnReceiveFailure(retry);
        if (download) {
            const QString target = ZelkTest::makeTempDir() + QStringLiteral("/target.bin");
            QVERIFY(ZelkTest::writeFile(target, "old"));
            QCOMPARE(connection.download(target), result);
            // A cut download leaves the file as it was.
            QCOMPARE(ZelkTest::readFile(target), QByteArray("old"));
        } else {
            QCOMPARE(connection.postString(QStringLiteral("<a/>"), 10), result);
        }
        QCOMPARE(m_server.requests().size(), attempts);
        QCOMPARE(m_sleeps.load(), sleeps);
        // The head had come: the status is known.
        QCOMPARE(connection.httpCode(), 200L);
        // One message goes with each pause: 5 for a reset with retry, 0 for the rows that end with
        // 18 or have the retry switched off.
        QCOMPARE(recorder.count(QStringLiteral("    curl_error 56 (http_code 200), retrying...")), sleeps);
    }

    void secondAttemptAfterAFault_data()
    {
        QTest::addColumn<bool>("download");
        QTest::addColumn<ZelkHttpServer::Reply>("fault");
        QTest::newRow("post, reset mid-body") << false << networkingCurlCut(false, true);
        QTest::newRow("post, reset unanswered") << false << ZelkHttpServer::Reply::resetUnanswered();
        QTest::newRow("download, reset mid-body") << true << networkingCurlCut(false, true);
        QTest::newRow("download, reset unanswered") << true << ZelkHttpServer::Reply::resetUnanswered();
    }

    // The retry is not switched on here, so the test also relies on it being the default.
    void secondAttemptAfterAFault()
    {
        QFETCH(bool, download);
        QFETCH(ZelkHttpServer::Reply, fault);
        // The first request fails, the second is answered in full.
        m_server.setRoute("/again", {200, kNetworkingCurlBody});
        // The fault goes before the route for one request only; the next request gets the normal
        // reply.
        m_server.setFault("/again", fault, 1);
        ETNetworkingCurl connection(m_server.url(QStringLiteral("/again")));
        if (download) {
            const QString target = ZelkTest::makeTempDir() + QStringLiteral("/target.bin");
            QCOMPARE(connection.download(target), 0);
            // Only the second attempt's bytes: the first one's part is gone.
            QCOMPARE(ZelkTest::readFile(target), kNetworkingCurlBody);
        } else {
            // A reset in mid-body may already have delivered up to 1000 bytes. If these were kept,
            // the reply would grow to as much as 21000 bytes instead of 20000.
            QCOMPARE(connection.postString(QStringLiteral("<a/>"), 10), 0);
            // The body of the last attempt only.
            QCOMPARE(connection.replyData(), kNetworkingCurlBody);
        }
        // Two requests but one pause: it follows the failed attempt, and the successful one ends
        // the loop.
        QCOMPARE(m_server.requests().size(), 2);
        QCOMPARE(m_sleeps.load(), 1);
    }

    // 28 is libcurl's time-out. It is final: one request, no pause, no second attempt, otherwise a
    // silent server would hold the caller for several time-outs in a row.
    void silenceEndsByTheTimeOut()
    {
        ZelkHttpServer::Reply silent;
        silent.silent = true;
        m_server.setRoute("/quiet", silent);
        QElapsedTimer clock;
        clock.start();
        ETNetworkingCurl connection(m_server.url(QStringLiteral("/quiet")));
        QCOMPARE(connection.postString(QStringLiteral("<a/>"), 1), 28);
        // The time-out is 1 second. The lower bound of 900 ms leaves room for timer inaccuracy and
        // still rules out an immediate failure; the upper one leaves room for a busy machine.
        QVERIFY2(clock.elapsed() >= 900 && clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(m_server.requests().size(), 1);
        QCOMPARE(m_sleeps.load(), 0);
    }

    // An upload to a server that takes the file and then says nothing ends
    // after the stall time, not after the upload's quarter of an hour.
    void silentUploadEndsAfterTheStallTime_data()
    {
        QTest::addColumn<bool>("form");
        QTest::newRow("order file") << false;
        QTest::newRow("form") << true;
    }

    // Both ways of sending a file must obey the stall time. The uploaded 4096 bytes are soon
    // taken, so what runs out is the wait for an answer.
    void silentUploadEndsAfterTheStallTime()
    {
        QFETCH(bool, form);
        ZelkHttpServer::Reply silent;
        silent.silent = true;
        m_server.setRoute("/quiet", silent);
        const QString photo = ZelkTest::makeTempDir() + QStringLiteral("/foto.jpg");
        QVERIFY(ZelkTest::writeFile(photo, QByteArray(4096, 'j')));
        ETNetworkingCurl connection(m_server.url(QStringLiteral("/quiet")));
        // Has to be set before the transfer. One second keeps the test short.
        connection.setStallSeconds(1);
        QElapsedTimer clock;
        clock.start();
        const int result = form ? connection.postForm(m_server.url(QStringLiteral("/quiet?a=1")), {QStringLiteral("image"), photo})
                                : connection.postFile(QStringLiteral("7"), photo, QStringLiteral("image/jpeg"));
        QCOMPARE(result, 28);
        // The upper bound of 10 seconds is loose, but far below the 900 seconds of a quarter of an
        // hour, so only the stall time can have ended the upload.
        QVERIFY2(clock.elapsed() >= 900 && clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(m_sleeps.load(), 0);
    }

    void silenceEndsByCancel_data()
    {
        QTest::addColumn<bool>("download");
        QTest::newRow("post") << false;
        // A download has no time-out: only a cancel ends it.
        QTest::newRow("download") << true;
    }

    void silenceEndsByCancel()
    {
        QFETCH(bool, download);
        ZelkHttpServer::Reply silent;
        silent.silent = true;
        m_server.setRoute("/quiet", silent);
        const QString target = ZelkTest::makeTempDir() + QStringLiteral("/target.bin");
        QVERIFY(ZelkTest::writeFile(target, "old"));
        ETNetworkingCurl connection(m_server.url(QStringLiteral("/quiet")));
        // Written by the cancelling thread and read by this one, hence atomic.
        std::atomic<qint64> cancelledAt{0};
        QElapsedTimer clock;
        clock.start();
        // Waits until the server has seen the request, so that cancel() meets a running transfer
        // and not one still to start. The limit of 5 seconds lets the thread end even if no
        // request arrives.
        std::thread canceller([&] {
            while (m_server.requests().isEmpty() && clock.elapsed() < 5000)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            cancelledAt.store(clock.elapsed());
            connection.cancel();
        });
        // The post's time-out of 30 seconds lies far behind the cancel, so it cannot end the
        // transfer first with 28.
        const int result = download ? connection.download(target) : connection.postString(QStringLiteral("<a/>"), 30);
        const qint64 finished = clock.elapsed();
        // Joined before the first check: a failing QCOMPARE returns from the function, and
        // destroying a thread that is still joinable ends the whole program. The lambda also uses
        // local variables by reference, which must outlive it.
        canceller.join();
        QCOMPARE(result, 42);
        // Measured from the cancel, not from the start: cancelled at 40 ms, the transfer must have
        // returned before 1040 ms. The end was noted before join(), so waiting for the thread does
        // not count.
        QVERIFY2(finished - cancelledAt.load() < 1000, qPrintable(QString::number(finished - cancelledAt.load())));
        QCOMPARE(ZelkTest::readFile(target), QByteArray("old"));
        QCOMPARE(m_server.requests().size(), 1);
    }

    // The timer fires only while this thread's event loop runs, so its ticks prove that
    // postString() keeps events going although it returns only after the answer.
    void guiThreadKeepsTurning()
    {
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
        timer.start(50);
        ETNetworkingCurl connection(m_server.url(QStringLiteral("/slow")));
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(connection.postString(QStringLiteral("<a/>"), 30), 0);
        QVERIFY(elapsed.elapsed() >= 2900);
        // 3000 ms at one tick per 50 ms give about 60 ticks. 40 leaves slack for a loaded machine,
        // while a blocked loop would give none.
        QVERIFY2(ticks >= 40, qPrintable(QString::number(ticks)));
        QCOMPARE(connection.replyData(), QByteArray("<r/>"));
    }

    void cancelFromAnotherThread()
    {
        // Repeated because a clash between cancel() and the transfer depends on timing and need
        // not show in a single round.
        for (int round = 0; round < 50; ++round) {
            // init() runs once for the whole function, not for each round. Without this the
            // canceller would find the previous round's request and cancel before the new one has
            // arrived.
            m_server.clearRequests();
            ETNetworkingCurl connection(m_server.url(QStringLiteral("/slow")));
            std::atomic<qint64> cancelledAt{0};
            QElapsedTimer clock;
            clock.start();
            std::thread canceller([&] {
                // Once the request has arrived.
                while (m_server.requests().isEmpty() && clock.elapsed() < 5000)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                cancelledAt.store(clock.elapsed());
                connection.cancel();
            });
            const int result = connection.postString(QStringLiteral("<a/>"), 30);
            const qint64 finished = clock.elapsed();
            canceller.join();
            QCOMPARE(result, 42);
            // Without the cancel the reply would take 3000 ms, so an end within 1000 ms of the
            // cancel shows that the transfer was broken off.
            QVERIFY2(finished - cancelledAt.load() < 1000, qPrintable(QString::number(finished - cancelledAt.load())));
        }
    }

    // The cancel is remembered by the connection: with no transfer running it still stops the next
    // one with 42. A cancelled connection is therefore used up, and a new transfer needs a new
    // object.
    void cancelBeforeTheTransfer()
    {
        ETNetworkingCurl connection(m_server.url(QStringLiteral("/file.bin")));
        connection.cancel();
        QCOMPARE(connection.get(), 42);
        // One way: the next transfer stops too.
        QCOMPARE(connection.get(), 42);
    }

    void progressSteps()
    {
        ETNetworkingCurl connection(m_server.url(QStringLiteral("/file.bin")));
        // The scale is the top value of the steps, so with 100 they can be read as per cent.
        connection.setProgressScale(100);
        QList<int> steps;
        connect(&connection, &ETNetworkingCurl::progress, this, [&steps](int step) { steps << step; });
        const QString target = ZelkTest::makeTempDir() + QStringLiteral("/progress.bin");
        QCOMPARE(connection.download(target), 0);
        // Steps may still be queued when download() returns; this delivers them before the list is
        // read.
        QCoreApplication::processEvents();
        QVERIFY(!steps.isEmpty());
        // While the total is unknown the step is 0; at the end 100.
        QCOMPARE(steps.first(), 0);
        QCOMPARE(steps.last(), 100);
        for (int step : steps)
            QVERIFY(step >= 0 && step <= 100);
    }

    // The second server plays the proxy. Names under .invalid never resolve, so an answer can only
    // have come through it.
    void wrongProxyLogin()
    {
        ZelkHttpServer proxy;
        QVERIFY(proxy.start());
        proxy.setProxyLogin("anna:richtig");
        proxy.setRoute("/controller", {200, "<r/>", 0, "text/xml"});
        ZelkTest::MessageRecorder recorder;
        ETNetworkingCurl connection(QStringLiteral("http://lab1.zelk-color.invalid/controller"));
        connection.setProxy(QStringLiteral("127.0.0.1:%1").arg(proxy.port()));
        connection.setProxyAuth(QStringLiteral("anna:Geheim1"), 1);
        // Over plain HTTP the proxy's refusal is an ordinary reply: the result is 0, and only the
        // status 407 tells that the login was wrong.
        QCOMPARE(connection.postString(QStringLiteral("<a/>"), 10), 0);
        QCOMPARE(connection.httpCode(), 407L);
        // The log may show the user name and that a password is set, but not the password itself.
        QVERIFY(recorder.contains(QStringLiteral("ETNetworkingCurl::setProxyAuth(anna:set,1)")));
        QVERIFY(!recorder.contains(QStringLiteral("Geheim1")));
        // A client sends the full address in the request line only to a proxy; a server addressed
        // directly gets just the path.
        QCOMPARE(proxy.requests().first().target, QByteArray("http://lab1.zelk-color.invalid/controller"));

        ETNetworkingCurl right(QStringLiteral("http://lab1.zelk-color.invalid/controller"));
        right.setProxy(QStringLiteral("127.0.0.1:%1").arg(proxy.port()));
        right.setProxyAuth(QStringLiteral("anna:richtig"), 1);
        QCOMPARE(right.postString(QStringLiteral("<a/>"), 10), 0);
        QCOMPARE(right.httpCode(), 200L);
    }

    // The query items of the address passed to postForm() become form fields in their order,
    // followed by the file. The request itself goes to the address without the query, so the
    // values do not show up in its target.
    void postFormFieldsInOrder()
    {
        const QString photo = ZelkTest::makeTempDir() + QStringLiteral("/foto.jpg");
        // Bytes that are no valid text, to show that the file goes out unchanged. A hex escape in
        // C++ takes in every hex digit that follows; J is none, so \xd8 ends where it should.
        QVERIFY(ZelkTest::writeFile(photo, "\xff\xd8JPEGDATA\xff\xd9"));
        QUrl url = m_server.url(QStringLiteral("/controller"));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("user"), QStringLiteral("anna"));
        query.addQueryItem(QStringLiteral("album"), QStringLiteral("Urlaub 2026"));
        url.setQuery(query);
        ETNetworkingCurl connection(url.adjusted(QUrl::RemoveQuery));
        QCOMPARE(connection.postForm(url, {QStringLiteral("image"), photo}), 0);
        const ZelkHttpServer::Request request = m_server.requests().first();
        QCOMPARE(request.target, QByteArray("/controller"));
        QVERIFY(request.headers.value("content-type").startsWith("multipart/form-data"));
        const QByteArray body = request.body;
        // indexOf() gives -1 for a missing part, so the chain of comparisons below checks presence
        // and order at once. The space in the album name must arrive as it is, not in its encoded
        // form.
        const qsizetype user = body.indexOf("name=\"user\"\r\n\r\nanna\r\n");
        const qsizetype album = body.indexOf("name=\"album\"\r\n\r\nUrlaub 2026\r\n");
        const qsizetype image = body.indexOf("name=\"image\"; filename=\"foto.jpg\"\r\nContent-Type: image/jpeg\r\n\r\n\xff\xd8JPEGDATA");
        QVERIFY(user > 0);
        QVERIFY(album > user);
        QVERIFY(image > album);

        // A file that cannot be read: nothing is sent.
        m_server.clearRequests();
        ETNetworkingCurl missing(url.adjusted(QUrl::RemoveQuery));
        const int result = missing.postForm(url, {QStringLiteral("image"), QStringLiteral("/no/such/foto.jpg")});
        QVERIFY(result != 0);
    }

    // The item data are libcurl's bits for the login methods: 1 Basic, 2 Digest, 8 NTLM. The value
    // 4 is not offered, so the index in the box cannot be used to work out the mode.
    void proxyAuthModes()
    {
        QComboBox box;
        ETNetworkingCurl::fillProxyAuthModes(&box);
        QCOMPARE(box.count(), 3);
        QCOMPARE(box.itemText(0), QStringLiteral("Basic"));
        QCOMPARE(box.itemData(0).toInt(), 1);
        QCOMPARE(box.itemData(1).toInt(), 2);
        QCOMPARE(box.itemData(2).toInt(), 8);
    }

    void loopbackHosts_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("loopback");
        QTest::newRow("127.0.0.1") << "127.0.0.1" << true;
        QTest::newRow("127.1.2.3") << "127.1.2.3" << true;
        QTest::newRow("::1") << "::1" << true;
        QTest::newRow("[::1]") << "[::1]" << true;
        QTest::newRow("localhost") << "localhost" << true;
        QTest::newRow("lab") << "lab1.zelk-color.invalid" << false;
        QTest::newRow("128.0.0.1") << "128.0.0.1" << false;
        QTest::newRow("127.0.0.1.evil") << "127.0.0.1.example" << false;
    }

    void loopbackHosts()
    {
        QFETCH(QString, host);
        QFETCH(bool, loopback);
        QCOMPARE(ETNetworkingCurl::isLoopbackHost(host), loopback);
    }
};

// The Q_OBJECT class stands in a .cpp, so its moc output has to be included below the class.
ZELK_TEST_MAIN(TestNetworkingCurl)
#include "tst_networkingcurl.moc"
