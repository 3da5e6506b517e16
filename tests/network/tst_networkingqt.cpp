#include "ZelkHttpServer.h"
#include "ZelkLab.h"
#include "ZelkTest.h"

#include "ETApplicationConfig.h"

#include "ETNetworkingQt.h"
#include "ETPlatformIndependent.h"

#include <QNetworkReply>
#include <QPointer>
#include <QScopeGuard>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTimer>

#include <memory>

// The plain web client against a server on 127.0.0.1: bodies, lines, files,
// progress, errors, the time-out and refused addresses.
class TestNetworkingQt : public QObject
{
    Q_OBJECT

    ZelkHttpServer m_server;

    QNetworkRequest request(const QString& path) const { return QNetworkRequest(m_server.url(path)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        m_server.setRoute("/page.html", {200, "<html>Seite</html>", 0, "text/html"});
        m_server.setRoute("/session.ses", {200, "a.zip\n\nb.zip\n", 0, "text/plain"});
        m_server.setRoute("/big.bin", {200, QByteArray("ZELK").repeated(100000)});
        m_server.setRoute("/cut.bin", {200, QByteArray(1000, 'x'), 5000});
        m_server.setRoute("/crlf.ses", {200, "a.zip\r\n\r\n\nb.zip\n", 0, "text/plain"});
        m_server.setRoute("/empty", {200, QByteArray(), 0, "text/plain"});
    }

    void getData_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("page") << "/page.html" << true << 0 << QByteArray("<html>Seite</html>");
        QTest::newRow("missing") << "/nothing" << false << int(QNetworkReply::ContentNotFoundError) << QByteArray();
    }

    void getData()
    {
        QFETCH(QString, path);
        QFETCH(bool, ok);
        QFETCH(int, error);
        QFETCH(QByteArray, body);
        ETNetworkingQt client;
        QByteArray data = "old";
        int code = -1;
        ZelkTest::MessageRecorder recorder;
        QCOMPARE(client.getData(request(path), &data, {}, &code, 10), ok);
        QCOMPARE(code, error);
        if (ok)
            QCOMPARE(data, body);
        QVERIFY(!data.startsWith("old"));
        QVERIFY(recorder.contains(QStringLiteral("ETNetworkingQt::get(%1) no proxy used").arg(m_server.url(path).toString())));
    }

    // A body longer than the bound is not taken, whether its length was
    // announced or not; one as long as the bound is.
    void getDataWithinABound_data()
    {
        QTest::addColumn<bool>("chunked");
        QTest::addColumn<qint64>("bound");
        QTest::addColumn<bool>("taken");
        const qint64 length = 400000;
        QTest::newRow("announced, a byte too long") << false << length - 1 << false;
        QTest::newRow("announced, as long as the bound") << false << length << true;
        QTest::newRow("not announced, far too long") << true << length / 4 << false;
        QTest::newRow("not announced, as long as the bound") << true << length << true;
    }
    void getDataWithinABound()
    {
        QFETCH(bool, chunked);
        QFETCH(qint64, bound);
        QFETCH(bool, taken);
        ZelkHttpServer::Reply reply{200, QByteArray("ZELK").repeated(100000)};
        reply.chunked = chunked;
        m_server.setRoute("/bounded.bin", reply);
        ETNetworkingQt client;
        QByteArray data = "old";
        int code = -1;
        bool tooLarge = !taken;
        QCOMPARE(client.getData(request(QStringLiteral("/bounded.bin")), &data, {}, &code, 10, bound, &tooLarge), taken);
        QCOMPARE(tooLarge, !taken);
        QCOMPARE(code, taken ? 0 : int(QNetworkReply::UnknownContentError));
        QCOMPARE(data, taken ? reply.body : QByteArray());
    }

    // A server on this computer with a certificate of its own (the demo
    // lab's): refused while certificates are checked, taken with "-Y".
    void localTestCertificateOnlyWithRelaxedCheck_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("error");
        QTest::newRow("checked") << true << int(QNetworkReply::SslHandshakeFailedError);
        QTest::newRow("-Y") << false << 0;
    }
    void localTestCertificateOnlyWithRelaxedCheck()
    {
        QFETCH(bool, checked);
        QFETCH(int, error);
        QByteArray certificate;
        QByteArray key;
        if (!ZelkLab::makeTestCertificate(ZelkTest::makeTempDir(QStringLiteral("certificate")), &certificate, &key))
            QSKIP("no test certificate (no openssl command?)");
        ZelkHttpServer tls;
        QVERIFY(tls.startTls(certificate, key));
        tls.setRoute("/index.php", {200, "<html>Katalog</html>", 0, "text/html"});
        ETApplicationConfig::instance()->setValidateServerCertificate(checked);
        const auto checkAgain = qScopeGuard([] { ETApplicationConfig::instance()->setValidateServerCertificate(true); });
        ETNetworkingQt client;
        QByteArray data;
        int code = -1;
        ZelkTest::MessageRecorder recorder;
        QCOMPARE(client.getData(QNetworkRequest(tls.url(QStringLiteral("/index.php"))), &data, {}, &code, 10), error == 0);
        QCOMPARE(code, error);
        QCOMPARE(data.isEmpty(), error != 0);
        QCOMPARE(recorder.contains(QStringLiteral("certificate check relaxed for the local host 127.0.0.1")), !checked);
    }

    void linesDropEmptyOnes()
    {
        ETNetworkingQt client;
        int code = -1;
        QCOMPARE(client.getLines(request(QStringLiteral("/session.ses")), {}, &code, 10),
                 (QStringList{QStringLiteral("a.zip"), QStringLiteral("b.zip")}));
        QCOMPARE(code, 0);
        // A carriage return stays at the end of its line.
        QCOMPARE(client.getLines(request(QStringLiteral("/crlf.ses")), {}, &code, 10),
                 (QStringList{QStringLiteral("a.zip\r"), QStringLiteral("\r"), QStringLiteral("b.zip")}));
        QVERIFY(client.getLines(request(QStringLiteral("/empty")), {}, &code, 10).isEmpty());
        QCOMPARE(code, 0);
    }

    void emptyBodyGivesAnEmptyFile()
    {
        ETNetworkingQt client;
        int code = -1;
        std::unique_ptr<QTemporaryFile> file(client.downloadFile(request(QStringLiteral("/empty")), {}, &code, 10));
        QVERIFY(file);
        QCOMPARE(code, 0);
        QCOMPARE(file->size(), qint64(0));
    }

    void errorsAndHeaders()
    {
        QCOMPARE(ETNetworkingQt::networkingError(0).code(), 0);
        QCOMPARE(ETNetworkingQt::networkingError(int(QNetworkReply::OperationCanceledError)).code(), 3505);
        QCOMPARE(ETNetworkingQt::errorText(3),
                 QStringLiteral("<qt>Der Servername konnte nicht gefunden werden (ungültiger Servername).</qt> [3503]"));
        QNetworkRequest headers(m_server.url(QStringLiteral("/page.html")));
        headers.setRawHeader("X-Zelk-B", "zwei");
        headers.setRawHeader("X-Zelk-A", "eins");
        QCOMPARE(ETNetworkingQt::rawHeaderValues(headers), (QStringList{QStringLiteral("zwei"), QStringLiteral("eins")}));

        ETNetworkingQt client;
        int code = -1;
        QPointer<QNetworkReply> reply = client.get(request(QStringLiteral("/page.html")), {}, &code, 10);
        QVERIFY(reply);
        client.discardReply();
        QVERIFY(!reply);
        client.discardReply();
    }

    void downloadFileWithProgress()
    {
        ETNetworkingQt client;
        qint64 lastReceived = 0;
        qint64 lastTotal = 0;
        int code = -1;
        ZelkTest::MessageRecorder recorder;
        std::unique_ptr<QTemporaryFile> file(client.downloadFile(
            request(QStringLiteral("/big.bin")),
            [&](qint64 received, qint64 total) {
                lastReceived = received;
                lastTotal = total;
            },
            &code, 10));
        QVERIFY(file);
        QCOMPARE(code, 0);
        const QString name = file->fileName();
        QVERIFY(name.startsWith(ETPlatformIndependent::instance()->tempDir().absolutePath()));
        QCOMPARE(ZelkTest::readFile(name), QByteArray("ZELK").repeated(100000));
        QCOMPARE(lastReceived, qint64(400000));
        QCOMPARE(lastTotal, qint64(400000));
        QVERIFY(recorder.contains(QStringLiteral("ETNetworkingQt::downloadFile created tempfile=%1 fileSize=400000").arg(name)));
        file.reset();
        QVERIFY(!QFile::exists(name));
    }

    void cutTransferIsAnError()
    {
        ETNetworkingQt client;
        int code = 0;
        std::unique_ptr<QTemporaryFile> file(client.downloadFile(request(QStringLiteral("/cut.bin")), {}, &code, 10));
        QVERIFY(file);
        QVERIFY(code != 0);
    }

    void refusedAddresses_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("file") << QUrl::fromLocalFile(QStringLiteral("/etc/passwd"));
        QTest::newRow("data") << QUrl(QStringLiteral("data:text/plain,abc"));
        QTest::newRow("no host") << QUrl(QStringLiteral("http:///x"));
    }

    void refusedAddresses()
    {
        QFETCH(QUrl, url);
        ETNetworkingQt client;
        QByteArray data;
        int code = 0;
        QVERIFY(!client.getData(QNetworkRequest(url), &data, {}, &code, 10));
        QCOMPARE(code, int(QNetworkReply::ProtocolUnknownError));
        QVERIFY(data.isEmpty());
    }

    void timeoutAbortsTheReply()
    {
        // A server that accepts and never answers.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        ETNetworkingQt client;
        ZelkTest::MessageRecorder recorder;
        QElapsedTimer timer;
        timer.start();
        int code = 0;
        QByteArray data;
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/slow?SESSION=geheim").arg(silent.serverPort()));
        QVERIFY(!client.getData(QNetworkRequest(url), &data, {}, &code, 1));
        QCOMPARE(code, int(QNetworkReply::OperationCanceledError));
        QCOMPARE(ETNetworkingQt::networkingError(code).code(), 3505);
        QVERIFY(timer.elapsed() < 8000);
        QVERIFY(recorder.contains(QStringLiteral("ETNetworkingQt::timeout() of url:http://127.0.0.1:%1/slow")
                                      .arg(silent.serverPort())));
        // Query values (session ids) never reach the log.
        QVERIFY(!recorder.contains(QStringLiteral("geheim")));
    }
};

ZELK_TEST_MAIN(TestNetworkingQt)
#include "tst_networkingqt.moc"
