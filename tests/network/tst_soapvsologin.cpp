#include "ZelkHttpServer.h"
#include "ZelkLab.h"
#include "ZelkLabXtci.h"
#include "ZelkTest.h"

#include "ETNetworking.h"
#include "ETPlatformIndependent.h"
#include "ETSoapVSOLogin.h"

#include <QDomDocument>

// The partner's single sign-on against an identity service of the test:
// the ticket search, the escaped envelope, and what the log does not see.
class TestSoapVSOLogin : public QObject
{
    Q_OBJECT

    ZelkHttpServer m_service;
    bool m_started = false;

    static QByteArray reply(const char* name)
    {
        return ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("network/soap/") + QLatin1String(name)));
    }

private slots:
    void initTestCase()
    {
        QByteArray certificate;
        QByteArray key;
        m_started = ZelkLab::makeTestCertificate(ZelkTest::makeTempDir(QStringLiteral("tls")), &certificate, &key)
            && m_service.startTls(certificate, key);
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QByteArray config = ZelkTest::readFile(ZelkTest::sourceResourcesDir() + QStringLiteral("/default.xml"));
        config.replace("</config>", " <partnerlogin host=\"127.0.0.1:" + QByteArray::number(m_service.port())
                                        + "\" clientid=\"4711\" maildomain=\"partner.invalid\"/>\n</config>");
        QVERIFY(ZelkTest::writeFile(resources + QStringLiteral("/default.xml"), config));
        QVERIFY(ZelkTest::writeFile(resources + QStringLiteral("/ca-bundle.crt"), certificate));
        QVERIFY(ETPlatformIndependent::setResourceDir(resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
    }

    void init()
    {
        if (!m_started)
            QSKIP("no openssl command or no TLS backend");
        m_service.clearRequests();
    }

    void ticket_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("ticket");
        QTest::newRow("deep") << QStringLiteral("deep.xml") << QStringLiteral("TICKET-DEEP");
        QTest::newRow("first of two") << QStringLiteral("two.xml") << QStringLiteral("TICKET-FIRST");
        QTest::newRow("none") << QStringLiteral("none.xml") << QString();
    }
    void ticket()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, ticket);
        // A ticket of an earlier login does not survive.
        m_service.setRoute("/vsoclient", ZelkLabXtci::soap("<TID>OLD</TID>"));
        QVERIFY(ETSoapVSOLogin::instance()->login(QStringLiteral("max"), QStringLiteral("pw")));
        m_service.setRoute("/vsoclient", {200, reply(fixture.toLatin1().constData()), 0, "text/xml"});
        ZelkTest::MessageRecorder recorder;
        QCOMPARE(ETSoapVSOLogin::instance()->login(QStringLiteral("max"), QStringLiteral("pw")), !ticket.isEmpty());
        QCOMPARE(ETSoapVSOLogin::instance()->ticket(), ticket);
        QVERIFY(recorder.contains(ticket.isEmpty() ? QStringLiteral("ClientLogin2 sent, result failed")
                                                   : QStringLiteral("ClientLogin2 sent, result ok")));
        if (!ticket.isEmpty())
            QVERIFY(!recorder.contains(ticket));
        QVERIFY(!recorder.contains(QStringLiteral("ClientLogin2Request")));
    }

    // The password reaches the service escaped inside a well-formed
    // envelope; the action goes as a query item.
    void envelope()
    {
        m_service.setRoute("/vsoclient", ZelkLabXtci::soap("<TID>T</TID>"));
        ZelkTest::MessageRecorder recorder;
        QVERIFY(ETSoapVSOLogin::instance()->login(QStringLiteral("max<&>"), QStringLiteral("a&b<c")));
        QCOMPARE(m_service.requests().size(), 1);
        const ZelkHttpServer::Request request = m_service.requests().first();
        QCOMPARE(request.queryItem("SOAPAction"), QByteArray("urn:vsoclient#ClientLogin2"));
        QVERIFY(!request.headers.contains("soapaction"));
        QDomDocument doc;
        QVERIFY(doc.setContent(request.body, true));
        QCOMPARE(doc.elementsByTagNameNS(QStringLiteral("urn:vsoclient"), QStringLiteral("pwd")).at(0).toElement().text(),
                 QStringLiteral("a&b<c"));
        QCOMPARE(doc.elementsByTagNameNS(QStringLiteral("urn:vsoclient"), QStringLiteral("usr")).at(0).toElement().text(),
                 QStringLiteral("max<&>"));
        QCOMPARE(doc.elementsByTagNameNS(QStringLiteral("urn:vsoclient"), QStringLiteral("clientid")).at(0).toElement().text(),
                 QStringLiteral("4711"));
        QCOMPARE(doc.elementsByTagNameNS(QStringLiteral("urn:vsoclient"), QStringLiteral("domn")).at(0).toElement().text(),
                 QStringLiteral("partner.invalid"));
        QVERIFY(!recorder.contains(QStringLiteral("a&amp;b")));
        QVERIFY(!recorder.contains(QStringLiteral("a&b<c")));
        QCOMPARE(ETSoapVSOLogin::mailDomain(), QStringLiteral("@partner.invalid"));
    }

    // A failing service: no ticket.
    void serviceFails()
    {
        m_service.setRoute("/vsoclient", {500, "down", 0, "text/plain"});
        QVERIFY(!ETSoapVSOLogin::instance()->login(QStringLiteral("max"), QStringLiteral("pw")));
        QVERIFY(ETSoapVSOLogin::instance()->ticket().isEmpty());
        QCOMPARE(ETNetworking::instance()->error().code(), 3500);
    }
};

ZELK_TEST_MAIN(TestSoapVSOLogin)
#include "tst_soapvsologin.moc"
