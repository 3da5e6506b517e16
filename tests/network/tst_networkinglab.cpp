#include "ZelkLab.h"
#include "ZelkTest.h"

#include "ETApplicationConfig.h"
#include "ETNetworking.h"
#include "ETPlatformIndependent.h"

#include <QProcess>
#include <QRegularExpression>

#include <csignal>
#include <sys/types.h>

// The local lab program as scripts/run starts it, and the lab's scenario.
class TestNetworkingLab : public QObject
{
    Q_OBJECT

private slots:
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
        QTest::newRow("no doctype") << QByteArray("<session_request/>") << QByteArray();
        QTest::newRow("cut") << QByteArray("<!DOCTYPE a SYSTEM \"") << QByteArray();
    }

    void xtciRoots()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, root);
        QCOMPARE(ZelkHttpServer::xtciRoot(body), root);
    }

    void labProgramAnswersARequest()
    {
        const QString received = ZelkTest::makeTempDir(QStringLiteral("received"));
        QProcess lab;
        lab.start(QStringLiteral(ZELK_BINARY_DIR "/bin/zelk-lab"), {QStringLiteral("--received"), received});
        QVERIFY2(lab.waitForStarted(10000), qPrintable(lab.errorString()));
        QByteArray line;
        while (!line.contains('\n') && lab.waitForReadyRead(60000))
            line += lab.readAllStandardOutput();
        static const QRegularExpression first(QStringLiteral("^listening on (https://127\\.0\\.0\\.1:\\d+), received files in (.*)\n"));
        const QRegularExpressionMatch match = first.match(QString::fromLocal8Bit(line));
        if (!match.hasMatch() && lab.state() != QProcess::Running)
            QSKIP("zelk-lab could not start (no openssl command)");
        QVERIFY2(match.hasMatch(), line.constData());
        QCOMPARE(match.captured(2), received);

        // The client's "-Y" against the lab on the loopback address.
        ETApplicationConfig::instance()->setValidateServerCertificate(false);
        ETNetworking* client = ETNetworking::instance();
        const QString url = client->controllerURL(match.captured(1) + QStringLiteral("/xtci%p/controller"));
        QVERIFY(url.endsWith(QStringLiteral("/xtci2.1/controller")));
        const ETNetworkingResult result =
            client->sendRequest(QStringLiteral("xtci2_request"), QStringLiteral("<xtci2_request><ka>5898</ka></xtci2_request>\n"), url);
        ETApplicationConfig::instance()->setValidateServerCertificate(true);
        QCOMPARE(result.errorCode(), 0);
        QVERIFY(!result.hasError());
        QCOMPARE(result.document().documentElement().tagName(), QStringLiteral("xtci2_response"));
        QVERIFY(!result.serverTimestamp().isEmpty());
        QVERIFY(!result.content().isNull());

        // Ended by its process id.
        QVERIFY(::kill(pid_t(lab.processId()), SIGTERM) == 0);
        QVERIFY(lab.waitForFinished(10000));
    }
};

ZELK_TEST_MAIN(TestNetworkingLab)
#include "tst_networkinglab.moc"
