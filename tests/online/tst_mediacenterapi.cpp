#include "MediacenterTestSupport.h"
#include "PageTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETConfigGeneral.h"
#include "ETLoginDialog.h"
#include "ETMediacenterAPI.h"
#include "ETSecretStore.h"

#include <QSettings>
#include <QStandardItem>
#include <QStandardItemModel>

namespace {

void mediacenterApiTestStoreSettings(const QString& user, const QString& scrambledPassword)
{
    ETConfigGeneral* general = ETConfigGeneral::instance();
    general->openSettings();
    QSettings* settings = general->settings();
    settings->remove(QStringLiteral("MediacenterService"));
    settings->setValue(QStringLiteral("MediacenterService/username"), user);
    if (!scrambledPassword.isNull())
        settings->setValue(QStringLiteral("MediacenterService/password"), scrambledPassword);
    general->closeSettings();
}

QVariant mediacenterApiTestSetting(const QString& key)
{
    ETConfigGeneral* general = ETConfigGeneral::instance();
    general->openSettings();
    const QVariant value = general->settings()->value(QStringLiteral("MediacenterService/") + key);
    general->closeSettings();
    return value;
}

// The tree below the item as "name:count{children}", siblings joined by ",".
QString mediacenterApiTestTree(const QStandardItem* parent)
{
    QStringList parts;
    for (int row = 0; row < parent->rowCount(); ++row) {
        const QStandardItem* item = parent->child(row);
        const auto* album = item->data(33).value<ETMediacenterAlbum*>();
        QString text = item->text() + QLatin1Char(':') + (album ? album->photos_count : QStringLiteral("?"));
        if (item->rowCount() > 0)
            text += QLatin1Char('{') + mediacenterApiTestTree(item) + QLatin1Char('}');
        parts << text;
    }
    return parts.join(QLatin1Char(','));
}

void mediacenterApiTestDeleteAlbums(QStandardItem* parent)
{
    for (int row = 0; row < parent->rowCount(); ++row) {
        mediacenterApiTestDeleteAlbums(parent->child(row));
        delete parent->child(row)->data(33).value<ETMediacenterAlbum*>();
    }
}

} // namespace

// The media center connector against the local stand-in of the store: the
// folder walk over multistatus listings, the file list of a folder, the
// login with its settings and secret, the upload.
class TestMediacenterAPI : public QObject
{
    Q_OBJECT

    MediacenterTest::Store m_store;
    bool m_started = false;
    ETMediacenterAPI* m_api = nullptr;

    void logIn()
    {
        mediacenterApiTestStoreSettings(QStringLiteral("anna"), QString());
        ETSecretStore::instance()->setPassword(ETMediacenterAPI::passwordSecretName(QStringLiteral("anna")),
                                               QStringLiteral("geheim"));
        m_api->loadSettings();
        QVERIFY(ETMediacenterAPI::hasCredentials());
    }

    // The folder listings of the fixtures at their paths.
    void routeFixtures()
    {
        const QList<QPair<QByteArray, QString>> folders = {
            {"/", QStringLiteral("root.xml")},
            {"/Urlaub%20Rom/", QStringLiteral("urlaub.xml")},
            {"/Familie/", QStringLiteral("familie.xml")},
            {"/Familie/Geburtstag/", QStringLiteral("geburtstag.xml")},
            {"/Familie/Geburtstag/Kerzen/", QStringLiteral("own_entry_only.xml")},
            {"/Berge/", QStringLiteral("berge.xml")},
            {"/Berge/Gipfel/", QStringLiteral("gipfel.xml")},
        };
        for (const auto& [path, name] : folders)
            m_store.routes->setListing(path, MediacenterTest::listing(name));
    }

private slots:
    void initTestCase()
    {
        m_started = m_store.start();
        m_api = ETMediacenterAPI::instance();
    }

    void init()
    {
        if (!m_started)
            QSKIP("no openssl command or no TLS backend");
        m_api->logout(false);
        mediacenterApiTestStoreSettings(QString(), QString());
        m_store.routes->setUser("anna", "geheim");
        routeFixtures();
        m_store.server.clearFaults();
        m_store.server.clearRequests();
    }

    void fixedTexts()
    {
        QCOMPARE(m_api->name(), QStringLiteral("der Morvel (Mediencenter)"));
        QCOMPARE(m_api->description(),
                 QStringLiteral("Laden Sie Fotos aus dem Morvel Mediencenter - Ihrem persönlichen Online-Speicher."));
        QCOMPARE(m_api->homepageUrl().toString(),
                 QStringLiteral("https://www.morvel.invalid/service/redir/fotoservice_mc_anmeldung.htm"));
        QCOMPARE(m_api->infoUrl(), m_api->homepageUrl().toString());
        QCOMPARE(ETMediacenterAPI::storeRootFolder(), QString::fromLatin1(m_store.root() + '/'));
        QVERIFY(m_api->icon().endsWith(QLatin1String("icons/shared/icon_Mediacenter.png")));
        QVERIFY(!m_api->offersUploadAfterOrder());
        QVERIFY(m_api->thumbnailFolder().endsWith(QLatin1String("/quandisSearch/thumbs/")));
        QCOMPARE(m_api->createSearchJob(ETOnlineService::NavigateNext, ETSearchParameters()), nullptr);
    }

    void storeIsHttpsOnly_data()
    {
        QTest::addColumn<QByteArray>("configured");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << m_store.root() << true;
        QTest::newRow("http loopback") << QByteArray("http://127.0.0.1:" + QByteArray::number(m_store.server.port()))
                                       << false;
        QTest::newRow("with login") << QByteArray("https://anna:geheim@127.0.0.1:1") << false;
        QTest::newRow("file") << QByteArray("file:///etc") << false;
    }
    void storeIsHttpsOnly()
    {
        QFETCH(QByteArray, configured);
        QFETCH(bool, accepted);
        QVERIFY(m_store.writeConfig(configured));
        QCOMPARE(!ETMediacenterAPI::storeRoot().isEmpty(), accepted);
        QVERIFY(m_store.writeConfig(m_store.root()));
    }

    void isAvailableAsksNothing()
    {
        logIn();
        QVERIFY(!m_api->isAvailable());
        QVERIFY(m_store.server.requests().isEmpty());
    }

    void albumTree_data()
    {
        QTest::addColumn<QString>("listing");
        QTest::addColumn<QByteArray>("failing");
        QTest::addColumn<QString>("tree");
        QTest::addColumn<bool>("found");
        QTest::newRow("whole store")
            << QStringLiteral("root.xml") << QByteArray()
            << QStringLiteral("Urlaub Rom:4,Familie:1{Geburtstag:1{Kerzen:0}},Berge:0{Gipfel:0}") << true;
        // The listing names one folder, whose own listing names only itself.
        QTest::newRow("own entry only") << QStringLiteral("own_entry_only.xml") << QByteArray()
                                        << QStringLiteral("Kerzen:0") << true;
        QTest::newRow("other prefix") << QStringLiteral("prefix_upper.xml") << QByteArray() << QString() << false;
        QTest::newRow("other host") << QStringLiteral("other_host.xml") << QByteArray() << QString() << true;
        QTest::newRow("subfolder fails")
            << QStringLiteral("root.xml") << QByteArray("/Familie/")
            << QStringLiteral("Urlaub Rom:4,Familie:0,Berge:0{Gipfel:0}") << true;
    }
    void albumTree()
    {
        QFETCH(QString, listing);
        QFETCH(QByteArray, failing);
        QFETCH(QString, tree);
        QFETCH(bool, found);
        logIn();
        if (!failing.isEmpty())
            m_store.server.setFault(failing, ZelkHttpServer::Reply{500, "kaputt", 0, "text/plain"}, 1, 100);
        m_api->setCurrentListing(MediacenterTest::listing(listing));
        QStandardItemModel model;
        auto* root = new QStandardItem(QStringLiteral("Alle Bilder"));
        model.appendRow(root);
        QCOMPARE(m_api->albumTree(root, ETMediacenterAPI::storeRootFolder()), found);
        QCOMPARE(mediacenterApiTestTree(root), tree);
        // One request per folder shown, never the root, another host, an
        // ancestor or a folder twice (the transfer's first try without the
        // login, answered 401, aside).
        QSet<QByteArray> asked;
        for (const ZelkHttpServer::Request& request : m_store.server.requests()) {
            if (!request.headers.contains("authorization"))
                continue;
            QVERIFY2(!asked.contains(request.path), request.path.constData());
            asked.insert(request.path);
            QCOMPARE(request.method, QByteArray("GET"));
            QVERIFY(!request.headers.contains("depth"));
            QVERIFY(request.body.isEmpty());
        }
        QVERIFY(!asked.contains("/"));
        QCOMPARE(asked.size(), qsizetype(tree.count(QLatin1Char(':'))));
        if (listing == QLatin1String("root.xml") && failing.isEmpty()) {
            // The listing read last is the one of the last folder.
            QVERIFY(m_api->currentListing().contains("/Berge/Gipfel/../"));
            const auto* urlaub = root->child(0)->data(33).value<ETMediacenterAlbum*>();
            QCOMPARE(urlaub->user_url, QStringLiteral("/Urlaub%20Rom/"));
            QCOMPARE(urlaub->id, QStringLiteral("0"));
        }
        mediacenterApiTestDeleteAlbums(root);
    }

    void albumTreeStopsAtDepth32()
    {
        logIn();
        // Every folder names a deeper one, without end.
        QByteArray path = "/";
        for (int level = 0; level < 40; ++level) {
            const QByteArray child = path + "t/";
            m_store.routes->setListing(path, ZelkLabMediacenter::multistatus({{path, ""}, {child, ""}}));
            path = child;
        }
        m_api->setCurrentListing(ZelkLabMediacenter::multistatus({{"/", ""}, {"/t/", ""}}));
        QStandardItemModel model;
        auto* root = new QStandardItem(QStringLiteral("Alle Bilder"));
        model.appendRow(root);
        m_api->albumTree(root, ETMediacenterAPI::storeRootFolder());
        int depth = 0;
        for (QStandardItem* item = root; item->rowCount() > 0; item = item->child(0))
            ++depth;
        QCOMPARE(depth, ETMediacenterAPI::MaximumDepth);
        int authorized = 0;
        for (const ZelkHttpServer::Request& request : m_store.server.requests())
            authorized += request.headers.contains("authorization") ? 1 : 0;
        QCOMPARE(authorized, ETMediacenterAPI::MaximumDepth);
        mediacenterApiTestDeleteAlbums(root);
    }

    void folderNames_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("name");
        QTest::newRow("encoded") << QStringLiteral("/Urlaub%20Rom/") << QStringLiteral("Urlaub Rom");
        QTest::newRow("nested") << QStringLiteral("/a/b/") << QStringLiteral("b");
        QTest::newRow("absolute") << QStringLiteral("https://h/x/y%C3%BC/") << QStringLiteral("yü");
        QTest::newRow("empty part") << QStringLiteral("/a//") << QString();
    }
    void folderNames()
    {
        QFETCH(QString, href);
        QFETCH(QString, name);
        QCOMPARE(ETMediacenterAPI::folderName(href), name);
    }

    void photoList_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("exts");
        QTest::addColumn<QStringList>("thumbnails");
        QTest::newRow("files") << QByteArray("/Urlaub%20Rom/")
                               << QStringList{"a%20b.jpg", "x.jpeg", "nothumb.jpg"}
                               << QStringList{"jpg", "peg", "jpg"}
                               << QStringList{"/Urlaub%20Rom/.thumbs/a%20b.jpg", "/Urlaub%20Rom/.thumbs/x.jpeg", ""};
        QTest::newRow("own entry only") << QByteArray("/Familie/Geburtstag/Kerzen/") << QStringList() << QStringList()
                                        << QStringList();
        QTest::newRow("other prefix") << QByteArray("/gross/") << QStringList() << QStringList() << QStringList();
        QTest::newRow("no answer") << QByteArray("/fehlt/") << QStringList() << QStringList() << QStringList();
    }
    void photoList()
    {
        QFETCH(QByteArray, folder);
        QFETCH(QStringList, names);
        QFETCH(QStringList, exts);
        QFETCH(QStringList, thumbnails);
        logIn();
        m_store.routes->setListing("/gross/", MediacenterTest::listing(QStringLiteral("prefix_upper.xml")));
        ETMediacenterAlbum album;
        album.user_url = QString::fromLatin1(folder);
        QList<ETMediacenterPhotoItem*> photos;
        ETResultPaging paging;
        QCOMPARE(m_api->photoList(photos, &album, paging, true), !names.isEmpty());
        QStringList gotNames, gotExts, gotThumbnails;
        for (const ETMediacenterPhotoItem* photo : std::as_const(photos)) {
            gotNames << photo->name;
            gotExts << photo->ext;
            gotThumbnails << photo->thumbnailUrl;
            QCOMPARE(photo->caption, photo->name);
            QCOMPARE(photo->url, QString::fromLatin1(folder) + photo->name);
            QCOMPARE(ETMediacenterAPI::photoUrl(photo, 2), photo->url);
        }
        qDeleteAll(photos);
        QCOMPARE(gotNames, names);
        QCOMPARE(gotExts, exts);
        QCOMPARE(gotThumbnails, thumbnails);
        QCOMPARE(m_api->photoList(photos, nullptr, paging, true), false);
    }

    void findTagTextTakesTheFirstInPreOrder()
    {
        QDomDocument document;
        QVERIFY(document.setContent(QByteArrayLiteral(
            "<r><a><b><t>tief</t></b></a><t>flach</t><c><t>spaet</t></c></r>")));
        QString out = QStringLiteral("alt");
        QCOMPARE(ETMediacenterAPI::findTagText(document.documentElement(), QStringLiteral("t"), out),
                 QStringLiteral("tief"));
        QCOMPARE(out, QStringLiteral("tief"));
        QCOMPARE(ETMediacenterAPI::findTagText(document.documentElement(), QStringLiteral("x"), out), QString());
        QCOMPARE(out, QString());
    }

    void login_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("closedPort");
        QTest::addColumn<int>("result");
        QTest::newRow("accepted") << QStringLiteral("geheim") << QStringLiteral("OK") << false << 1;
        QTest::newRow("refused") << QStringLiteral("falsch") << QStringLiteral("OK") << false << -1;
        QTest::newRow("closed port") << QStringLiteral("geheim") << QStringLiteral("OK") << true << -1;
        QTest::newRow("cancelled") << QStringLiteral("geheim") << QStringLiteral("Abbruch") << false << 0;
    }
    void login()
    {
        QFETCH(QString, password);
        QFETCH(QString, button);
        QFETCH(bool, closedPort);
        QFETCH(int, result);
        if (closedPort) {
            quint16 port = 0;
            {
                ZelkHttpServer gone;
                QVERIFY(gone.start());
                port = gone.port();
            }
            QVERIFY(m_store.writeConfig("https://127.0.0.1:" + QByteArray::number(port)));
        }
        m_api->setCurrentListing(QByteArray());
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(button);
        QString link;
        scripted.setOnDialog([&](QDialog* dialog) {
            auto* login = qobject_cast<ETLoginDialog*>(dialog);
            QVERIFY(login);
            QCOMPARE(login->windowTitle(), QStringLiteral("Anmelden"));
            login->setUserName(QStringLiteral("anna"));
            login->setPassword(password);
        });
        QCOMPARE(m_api->loginDialog(), result);
        QVERIFY(m_store.writeConfig(m_store.root()));
        QVERIFY(scripted.requests().first().text.contains(QStringLiteral("Geben Sie die Mediacenter Benutzerdaten ein.")));
        if (result == 0) {
            QVERIFY(!ETMediacenterAPI::credentials());
            QVERIFY(m_store.server.requests().isEmpty());
            return;
        }
        // The typed values stay, also when the store did not answer.
        QVERIFY(ETMediacenterAPI::credentials());
        QCOMPARE(ETMediacenterAPI::credentials()->userName, QStringLiteral("anna"));
        QCOMPARE(ETMediacenterAPI::credentials()->password(), password);
        if (result == 1) {
            QVERIFY(m_api->currentListing().contains("/Urlaub%20Rom/"));
            const auto root = m_store.requestsTo("/");
            QVERIFY(!root.isEmpty());
            QCOMPARE(root.last().headers.value("authorization"), "Basic " + QByteArray("anna:geheim").toBase64());
        } else {
            QVERIFY(m_api->currentListing().isEmpty());
        }
    }

    void logoutKeepsOrClears()
    {
        logIn();
        m_api->logout(false);
        QVERIFY(!ETMediacenterAPI::credentials());
        QCOMPARE(mediacenterApiTestSetting(QStringLiteral("username")).toString(), QStringLiteral("anna"));
        QVERIFY(!mediacenterApiTestSetting(QStringLiteral("password")).isValid());
        QCOMPARE(ETSecretStore::instance()->password(ETMediacenterAPI::passwordSecretName(QStringLiteral("anna"))),
                 QStringLiteral("geheim"));

        m_api->loadSettings();
        QVERIFY(ETMediacenterAPI::hasCredentials());
        QVERIFY(m_api->login(false));
        QVERIFY(!ETMediacenterAPI::credentials());
        QCOMPARE(mediacenterApiTestSetting(QStringLiteral("username")).toString(), QString());
        QVERIFY(!mediacenterApiTestSetting(QStringLiteral("password")).isValid());
        QVERIFY(ETSecretStore::instance()->password(ETMediacenterAPI::passwordSecretName(QStringLiteral("anna")))
                    .isEmpty());
    }

    void oldScrambledPasswordMovesToTheStore()
    {
        mediacenterApiTestStoreSettings(QStringLiteral("bert"), ETOnlineService::encodeCredential(QStringLiteral("alt&neu")));
        m_api->loadSettings();
        QVERIFY(ETMediacenterAPI::hasCredentials());
        QCOMPARE(ETMediacenterAPI::credentials()->password(), QStringLiteral("alt&neu"));
        QVERIFY(!mediacenterApiTestSetting(QStringLiteral("password")).isValid());
        QCOMPARE(ETSecretStore::instance()->password(ETMediacenterAPI::passwordSecretName(QStringLiteral("bert"))),
                 QStringLiteral("alt&neu"));
        QVERIFY(m_api->login(false));
    }

    void upload_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("album");
        QTest::addColumn<QString>("photoId");
        QTest::addColumn<QString>("message");
        QTest::newRow("into a folder") << MediacenterTest::listing(QStringLiteral("post_photo_id.xml"))
                                       << QStringLiteral("Urlaub Rom") << QStringLiteral("4711") << QString();
        QTest::newRow("no folder") << MediacenterTest::listing(QStringLiteral("post_photo_id.xml")) << QString()
                                   << QStringLiteral("4711") << QString();
        QTest::newRow("already there") << MediacenterTest::listing(QStringLiteral("post_photo_211.xml"))
                                       << QStringLiteral("Berge") << QString()
                                       << QStringLiteral("Foto wurde schon hochgeladen");
        QTest::newRow("no document") << QByteArray() << QStringLiteral("Berge") << QString()
                                     << QStringLiteral("Error Mediacenter uploadPhoto invalid Doc");
    }
    void upload()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, album);
        QFETCH(QString, photoId);
        QFETCH(QString, message);
        logIn();
        const QString file = ZelkTest::makeTempDir(QStringLiteral("upload")) + QStringLiteral("/a.jpg");
        QVERIFY(ZelkTest::writeFile(file, PageTest::jpeg(Qt::red)));
        m_store.routes->setUploadReply(reply);
        if (reply.isEmpty())
            m_store.server.setFault("/", ZelkHttpServer::Reply{500, "kaputt", 0, "text/plain"}, 1, 10);
        QString id;
        const ETUploadResult result = m_api->uploadPhoto(id, file, album);
        QCOMPARE(id, photoId);
        QCOMPARE(bool(result.ok), !photoId.isEmpty());
        QCOMPARE(result.message, message);
        const auto posts = m_store.requestsTo("/");
        QVERIFY(!posts.isEmpty());
        const ZelkHttpServer::Request& post = posts.last();
        QCOMPARE(post.method, QByteArray("POST"));
        QCOMPARE(post.part("caption").data, QByteArray("my Mediacenter picture"));
        QCOMPARE(post.part("description").data, QByteArray("my upload description"));
        QCOMPARE(post.part("add_to_album_name").data, album.toUtf8());
        QCOMPARE(post.part("add_to_album_name").name.isEmpty(), album.isNull());
        QCOMPARE(post.part("file").data, ZelkTest::readFile(file));
        QVERIFY(!post.target.contains("anna") && !post.target.contains("geheim"));
        m_store.routes->setUploadReply(QByteArray());
    }
};

ZELK_TEST_MAIN(TestMediacenterAPI)
#include "tst_mediacenterapi.moc"
