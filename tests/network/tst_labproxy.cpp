/*
 * Sends an order request and a download through a local proxy that demands a login, with an HTTPS
 * server behind it, and compares the outcome with the requests both servers recorded. Each test
 * writes its proxy settings into the shared network configuration first, since the connections
 * take them from there. The request lists are emptied before each test, because the checks count
 * the tunnels asked for. At the end the configuration is set back to no proxy.
 */
#include "ZelkHttpServer.h"
#include "ZelkLab.h"
#include "ZelkLabXtci.h"
#include "ZelkTest.h"

#include "ETConfigNetwork.h"
#include "ETNetworking.h"
#include "ETNetworkingCurl.h"
#include "ETNetworkingResult.h"
#include "ETPlatformIndependent.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace {

// User and password joined by a colon, the form that HTTP Basic encodes. The user must be the one
// useProxy() sets, or the rows with the right password fail too.
const QByteArray kLabProxyLogin = "anna:geheim";

} // namespace

// The lab's transfers behind the user's own proxy that wants a login: the
// login of the network preferences (its password from the secret store)
// goes with every connection in the chosen mode; a wrong one or none ends
// in 3407.
class TestLabProxy : public QObject
{
    Q_OBJECT

    ZelkHttpServer m_lab;
    ZelkHttpServer m_proxy;
    bool m_labStarted = false;

    // The own proxy with the login; the password goes through the secret
    // store and is read back from it as the program reads it at start.
    static void useProxy(quint16 port, bool authentication, const QString& password, int mode)
    {
        ETConfigNetwork* network = ETConfigNetwork::instance();
        network->setProxyChoice(QStringLiteral("my"));
        network->setProxyHost(QStringLiteral("127.0.0.1"));
        network->setProxyPort(QString::number(port));
        network->setUseProxyAuth(authentication);
        network->setProxyLogin(QStringLiteral("anna"));
        network->setProxyPassword(password);
        network->setProxyAuthMode(mode);
        // Saving and loading again makes the transfer use the stored values, so a password lost on
        // the way through the store would show as a refused login.
        network->save();
        network->load();
    }

private slots:
    void initTestCase()
    {
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ETPlatformIndependent::setResourceDir(resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        QByteArray certificate;
        QByteArray key;
        m_labStarted = ZelkLab::makeTestCertificate(ZelkTest::makeTempDir(QStringLiteral("tls")), &certificate, &key)
            && m_lab.startTls(certificate, key);
        // Leaves the proxy unstarted as well; init() then skips the tests before they ask for its
        // port.
        if (!m_labStarted)
            return;
        QVERIFY(ZelkTest::writeFile(resources + QStringLiteral("/ca-bundle.crt"), certificate));
        ETConfigNetwork::instance()->setServerURL(m_lab.url(QStringLiteral("/controller")).toString());
        ETConfigNetwork::instance()->setServerDTD(m_lab.url(QStringLiteral("/dtd")).toString());
        // The id comes back as the text of the ocsid element, by which orderRequest() recognizes
        // that the reply passed through the tunnel.
        m_lab.setXtciRoute("session_request", ZelkLabXtci::session("S-1"));
        m_lab.setRoute("/partners.xml", {200, "<partners/>", 0, "text/xml"});
        QVERIFY(m_proxy.start());
        m_proxy.setProxyLogin(kLabProxyLogin);
    }

    void init()
    {
        if (!m_labStarted)
            QSKIP("no openssl command or no TLS backend");
        // Both lists start empty for each data row, so that "one tunnel" means one for this row.
        m_lab.clearRequests();
        m_proxy.clearRequests();
    }

    // The configuration is a singleton and would otherwise keep pointing at a proxy that ends with
    // this object.
    void cleanupTestCase() { ETConfigNetwork::instance()->setProxyChoice(QStringLiteral("no")); }

    void orderRequest_data()
    {
        QTest::addColumn<bool>("authentication");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("code");
        QTest::newRow("Basic") << true << QStringLiteral("geheim") << 1 << 0;
        // Mode 0 must end in the same Basic header as mode 1; the check below makes no difference
        // between them.
        QTest::newRow("libcurl's default mode") << true << QStringLiteral("geheim") << 0 << 0;
        QTest::newRow("wrong password") << true << QStringLiteral("falsch") << 1 << 3407;
        // The right password is stored but its use is switched off: no login header may be sent,
        // and the proxy's 407 becomes 3407.
        QTest::newRow("no authentication") << false << QStringLiteral("geheim") << 1 << 3407;
    }
    void orderRequest()
    {
        QFETCH(bool, authentication);
        QFETCH(QString, password);
        QFETCH(int, mode);
        QFETCH(int, code);
        useProxy(m_proxy.port(), authentication, password, mode);
        // Collects the messages from here on, so the search for the password at the end covers the
        // transfer.
        ZelkTest::MessageRecorder recorder;
        const ETNetworkingResult result = ETNetworking::instance()->sendRequest(
            QStringLiteral("session_request"), QStringLiteral("<session_request><keyacc_id>4100</keyacc_id></session_request>\n"),
            QString());
        QCOMPARE(result.errorCode(), code);
        // One tunnel asked for, with the login when there is one; a refusal
        // is not asked again.
        const QList<ZelkHttpServer::Request> asked = m_proxy.requests();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().method, QByteArray("CONNECT"));
        // A tunnel names just host and port of its target. The path of the order address is not
        // visible to the proxy, since it travels inside the TLS connection.
        QCOMPARE(asked.first().path, QByteArray("127.0.0.1:") + QByteArray::number(m_lab.port()));
        // Without authentication the header is missing, and the lookup yields an empty value. With
        // a wrong password the header must still be there, carrying that wrong password.
        QCOMPARE(asked.first().headers.value("proxy-authorization"),
                 authentication ? "Basic " + ("anna:" + password.toUtf8()).toBase64() : QByteArray());
        // A refused tunnel must not let anything through: the server behind it has then received
        // no request.
        QCOMPARE(ZelkLabXtci::receivedRoots(m_lab), code == 0 ? QStringList{QStringLiteral("session_request")} : QStringList());
        if (code == 0)
            QCOMPARE(result.content().firstChildElement(QStringLiteral("ocsid")).text(), QStringLiteral("S-1"));
        // The password never reaches the log.
        for (const QString& message : recorder.messages())
            QVERIFY2(!message.contains(password), qPrintable(message));
    }

    // Downloads (partner list, program update, the photo services) take the
    // same way.
    void download_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("result");
        QTest::newRow("right login") << QStringLiteral("geheim") << 0;
        QTest::newRow("wrong login") << QStringLiteral("falsch") << int(ETNetworkingCurl::HttpError);
    }
    void download()
    {
        QFETCH(QString, password);
        QFETCH(int, result);
        useProxy(m_proxy.port(), true, password, 1);
        // A new folder for each row, so that a file found there can only come from this download.
        const QString target = QDir(ZelkTest::makeTempDir(QStringLiteral("download"))).filePath(QStringLiteral("partners.xml"));
        std::unique_ptr<ETNetworkingCurl> connection(
            ETNetworking::instance()->createCurlConnection(m_lab.url(QStringLiteral("/partners.xml")).toString()));
        QCOMPARE(connection->download(target), result);
        // On refusal the code is the proxy's 407, as the server behind it was not reached.
        QCOMPARE(connection->httpCode(), result == 0 ? 200L : 407L);
        // A failed download leaves no file at the target, not even one with the proxy's error
        // page.
        QCOMPARE(QFile::exists(target), result == 0);
        if (result == 0)
            QCOMPARE(ZelkTest::readFile(target), QByteArray("<partners/>"));
    }
};

ZELK_TEST_MAIN(TestLabProxy)
#include "tst_labproxy.moc"
