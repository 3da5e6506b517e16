#include "ZelkHttpServer.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETConfigGeneral.h"
#include "ETConfigNetwork.h"
#include "ETNetworking.h"
#include "ETOnlineService.h"
#include "ETPlatformIndependent.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTcpServer>

namespace {

quint16 onlineServiceTestClosedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// A connector with a thumbnail folder of the test's and a count of the
// reactions to its upload box.
class OnlineServiceTestService : public ETOnlineService
{
public:
    QString folder;
    int reactions = 0;

    QString thumbnailFolder() const override { return folder; }
    void uploadPhotosToServiceStateChanged(int) override { ++reactions; }
};

const char kOnlineServiceTestReply[] = "<reply><value>1</value></reply>";

} // namespace

// What every connector shares: plain requests on a connection of their own,
// downloads (also through the configured proxy), the download folder
// choice, the thumbnail folder and the upload-after-order box.
class TestOnlineService : public QObject
{
    Q_OBJECT

    ZelkHttpServer m_server;

    QString address(const char* path) const { return m_server.url(QString::fromLatin1(path)).toString(); }

private slots:
    void initTestCase()
    {
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        QVERIFY(m_server.start());
        m_server.setRoute("/ok299", {299, kOnlineServiceTestReply, 0, "text/xml"});
        m_server.setRoute("/s300", {300, kOnlineServiceTestReply, 0, "text/xml"});
        m_server.setRoute("/s503", {503, kOnlineServiceTestReply, 0, "text/xml"});
        m_server.setRoute("/dav", {200, kOnlineServiceTestReply, 0, "text/xml"});
        m_server.setRouteLogin("/dav", "anna:geheim");
        m_server.setRoute("/upload", {200, kOnlineServiceTestReply, 0, "text/xml"});
        m_server.setRoute("/a.jpg", {200, "JPEGDATA", 0, "image/jpeg"});
    }

    void init() { m_server.clearRequests(); }

    // Every photo service's configured address (locr, Flickr, GeoNames
    // take theirs from here; the media center checks its own the same way).
    void serviceRootsAreWebAddressesWithoutALogin_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://api.example.org/services" << true;
        QTest::newRow("http to the local host") << "http://127.0.0.1:8080/" << true;
        QTest::newRow("http elsewhere") << "http://api.example.org/" << false;
        QTest::newRow("user and password") << "https://anna:geheim@api.example.org/" << false;
        QTest::newRow("user only") << "https://anna@api.example.org/" << false;
        QTest::newRow("local host with a login") << "http://anna:geheim@127.0.0.1:8080/" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("no host") << "https:///x" << false;
    }
    void serviceRootsAreWebAddressesWithoutALogin()
    {
        QFETCH(QString, configured);
        QFETCH(bool, accepted);
        const QUrl root = ETOnlineService::allowedRoot(configured);
        QCOMPARE(!root.isEmpty(), accepted);
        if (accepted)
            QCOMPARE(root, QUrl(configured));
    }

    void requests_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("answered");
        // Whether the service counts as silent (no answer, or it could not
        // serve), unlike a refusal.
        QTest::addColumn<bool>("silent");
        const QString closed = QStringLiteral("http://127.0.0.1:%1/x").arg(onlineServiceTestClosedPort());
        QTest::newRow("post 299") << "post" << address("/ok299") << true << false;
        QTest::newRow("post 300") << "post" << address("/s300") << false << false;
        QTest::newRow("post 503") << "post" << address("/s503") << false << true;
        QTest::newRow("post to a closed port") << "post" << closed << false << true;
        QTest::newRow("data 300") << "data" << address("/s300") << false << false;
        QTest::newRow("data 299") << "data" << address("/ok299") << true << false;
        QTest::newRow("data to a closed port") << "data" << closed << false << true;
        QTest::newRow("login right") << "login" << address("/dav") << true << false;
        QTest::newRow("login wrong") << "wrong" << address("/dav") << false << false;
        QTest::newRow("login to a closed port") << "login" << closed << false << true;
    }
    void requests()
    {
        QFETCH(QString, kind);
        QFETCH(QString, url);
        QFETCH(bool, answered);
        QFETCH(bool, silent);
        ETNetworking* client = ETNetworking::instance();
        client->reset();
        if (!answered)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^ETOnlineService::")));
        bool got = false;
        if (kind == QLatin1String("post")) {
            const std::unique_ptr<QDomDocument> reply = ETOnlineService::postRequest(QString(), url);
            got = reply != nullptr;
            if (got)
                QCOMPARE(reply->documentElement().tagName(), QStringLiteral("reply"));
        } else if (kind == QLatin1String("data")) {
            got = ETOnlineService::postData(QStringLiteral("<q/>"), url) == kOnlineServiceTestReply;
        } else {
            const QString password = kind == QLatin1String("login") ? QStringLiteral("geheim") : QStringLiteral("falsch");
            got = ETOnlineService::getWithLogin(url, QStringLiteral("anna"), password) != nullptr;
        }
        QCOMPARE(got, answered);
        QCOMPARE(ETOnlineService::lastRequestUnanswered(), silent);
        // The lab client's error belongs to the order: a service request
        // never changes it.
        QCOMPARE(client->error().code(), 0);
        QVERIFY(!client->hasError());
    }

    void multipartSendsTheQueryItemsAsFields()
    {
        const QString picture = ZelkTest::makeTempDir(QStringLiteral("upload")) + QStringLiteral("/p.jpg");
        QVERIFY(ZelkTest::writeFile(picture, "JPEG"));
        QUrl url = m_server.url(QStringLiteral("/upload"));
        url.setQuery(QStringLiteral("title=Dom&is_public=0"));
        QVERIFY(ETOnlineService::postMultipart(url, qMakePair(QStringLiteral("photo"), picture)));
        const ZelkHttpServer::Request request = m_server.requests().last();
        QCOMPARE(request.path, QByteArray("/upload"));
        // The items go as fields only, not in the address as well.
        QCOMPARE(request.target, QByteArray("/upload"));
        QCOMPARE(request.parts.size(), 3);
        QCOMPARE(request.parts.at(0).name, QByteArray("title"));
        QCOMPARE(request.parts.at(0).data, QByteArray("Dom"));
        QCOMPARE(request.parts.at(1).name, QByteArray("is_public"));
        QCOMPARE(request.part("photo").data, QByteArray("JPEG"));
        QCOMPARE(request.part("photo").contentType, QByteArray("image/jpeg"));
    }

    void downloadGoesThroughTheConfiguredProxy()
    {
        ZelkHttpServer proxy;
        QVERIFY(proxy.start());
        proxy.setRoute("/a.jpg", {200, "PROXIED", 0, "image/jpeg"});
        ETConfigNetwork* network = ETConfigNetwork::instance();
        network->setProxyChoice(QStringLiteral("my"));
        network->setProxyHost(QStringLiteral("127.0.0.1"));
        network->setProxyPort(QString::number(proxy.port()));
        const QString file = ZelkTest::makeTempDir(QStringLiteral("proxied")) + QStringLiteral("/a.jpg");
        const bool ok = ETOnlineService::downloadFile(QStringLiteral("http://pictures.zelk-color.invalid/a.jpg"), file);
        network->setProxyChoice(QStringLiteral("no"));
        QVERIFY(ok);
        QCOMPARE(ZelkTest::readFile(file), QByteArray("PROXIED"));
        QCOMPARE(proxy.requests().size(), 1);
        QCOMPARE(proxy.requests().first().target, QByteArray("http://pictures.zelk-color.invalid/a.jpg"));
    }

    void failedDownloadKeepsTheFile()
    {
        const QString file = ZelkTest::makeTempDir(QStringLiteral("kept")) + QStringLiteral("/a.jpg");
        QVERIFY(ZelkTest::writeFile(file, "OLD"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^ETOnlineService::downloadFile")));
        QVERIFY(!ETOnlineService::downloadFile(address("/missing.jpg"), file));
        QCOMPARE(ZelkTest::readFile(file), QByteArray("OLD"));
        QVERIFY(ETOnlineService::downloadFile(address("/a.jpg"), file));
        QCOMPARE(ZelkTest::readFile(file), QByteArray("JPEGDATA"));
    }

    void chooseDownloadFolder_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("starts at the last choice") << "/srv/last" << false;
        QTest::newRow("starts at the pictures") << "" << false;
        QTest::newRow("cancelled") << "/srv/last" << true;
    }
    void chooseDownloadFolder()
    {
        QFETCH(QString, stored);
        QFETCH(bool, cancel);
        ETConfigGeneral* general = ETConfigGeneral::instance();
        general->setDownloadPicturesFromInternet(stored);
        // The pictures folder the chooser starts at must be there: a folder
        // that is not starts it at home.
        const QString pictures = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        general->setPicturesHome(pictures);
        general->save();
        const QString chosen = ZelkTest::makeTempDir(QStringLiteral("chosen"));
        ZelkScriptedRequester requester;
        requester << (cancel ? ZelkScriptedRequester::Answer::cancel() : ZelkScriptedRequester::Answer::file(chosen));
        QWidget parent;
        const QString folder = ETOnlineService::chooseDownloadFolder(&parent);
        QCOMPARE(requester.count(), 1);
        QCOMPARE(requester.lastRequest().kind, ZelkScriptedRequester::Request::ExistingDirectory);
        QCOMPARE(requester.lastRequest().title, QStringLiteral("Wählen Sie ein Download Verzeichnis aus"));
        QCOMPARE(requester.lastRequest().directory, stored.isEmpty() ? pictures : stored);
        QCOMPARE(folder, cancel ? QString() : chosen);
        // The choice is stored; a cancel stores nothing.
        general->load();
        QCOMPARE(general->downloadPicturesFromInternet(), cancel ? stored : chosen);
    }

    void clearThumbnailFolderRemovesPlainFilesOnly()
    {
        OnlineServiceTestService service;
        const QString outside = ZelkTest::makeTempDir(QStringLiteral("outside"));
        QVERIFY(ZelkTest::writeFile(outside + QStringLiteral("/target.jpg"), "KEEP"));
        service.folder = ZelkTest::makeTempDir(QStringLiteral("thumbs")) + QLatin1Char('/');
        QVERIFY(ZelkTest::writeFile(service.folder + QStringLiteral("a.jpg"), "A"));
        QVERIFY(ZelkTest::writeFile(service.folder + QStringLiteral(".hidden.jpg"), "H"));
        QVERIFY(ZelkTest::writeFile(service.folder + QStringLiteral("sub/b.jpg"), "B"));
        QVERIFY(QFile::link(outside + QStringLiteral("/target.jpg"), service.folder + QStringLiteral("link.jpg")));
        service.clearThumbnailFolder();
        QVERIFY(!QFile::exists(service.folder + QStringLiteral("a.jpg")));
        QVERIFY(!QFile::exists(service.folder + QStringLiteral(".hidden.jpg")));
        QVERIFY(QFile::exists(service.folder + QStringLiteral("sub/b.jpg")));
        QCOMPARE(ZelkTest::readFile(outside + QStringLiteral("/target.jpg")), QByteArray("KEEP"));
        // Without a folder nothing is touched.
        service.folder.clear();
        service.clearThumbnailFolder();
    }

    void uploadAfterOrderRestoredWithoutReaction()
    {
        OnlineServiceTestService service;
        QCheckBox box(QStringLiteral("Nach der Bestellung zu 'x' hochladen"));
        service.setUploadCheckBox(&box);
        service.setUploadAfterOrderChecked(true);
        QVERIFY(box.isChecked());
        QVERIFY(service.uploadPhotosToService());
        QCOMPARE(service.reactions, 0);
        // The user's click still reaches the service.
        box.click();
        QCOMPARE(service.reactions, 1);
        QVERIFY(!service.uploadPhotosToService());
    }

    void uploadAfterOrderSetBeforeTheBoxExists()
    {
        OnlineServiceTestService service;
        service.setUploadAfterOrderChecked(true);
        QVERIFY(service.uploadPhotosToService());
        QCheckBox box;
        service.setUploadCheckBox(&box);
        QVERIFY(box.isChecked());
        QCOMPARE(service.reactions, 0);
    }
};

ZELK_TEST_MAIN(TestOnlineService)
#include "tst_onlineservice.moc"
