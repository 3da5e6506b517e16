/*
 * Runs the locr connector against a server inside the test process and checks the items it sends,
 * the records it reads, the login it stores and the pictures it shows or downloads. ZelkLabLocr
 * answers on the service's paths with replies that the tests set, and the helpers turn a received
 * request back into "name=value" lines, so that order counts as well as content. The connector,
 * its settings and the secret store are shared by the tests, so init resets login, replies,
 * signature, user and special key before each run. Tests that need a login then store one for anna
 * and load it.
 */
#include "ZelkHttpServer.h"
#include "ZelkLabLocr.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationConfig.h"
#include "ETConfigGeneral.h"
#include "ETCustomer.h"
#include "ETImageLocrControllerImageListModel.h"
#include "ETLocrAPI.h"
#include "ETLocrBackgroundThread.h"
#include "ETLocrImageListView.h"
#include "ETImage.h"
#include "ETItemRegistry.h"
#include "ETMetaData.h"
#include "ETLoginDialog.h"
#include "ETPlatformIndependent.h"
#include "ETSearchGeometry.h"
#include "ETSecretStore.h"
#include "ETVersionConfig.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSettings>
#include <QScopeGuard>
#include <QSet>
#include <QUrlQuery>

#include <memory>

namespace {

QByteArray locrApiTestFixture(const char* name)
{
    return ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("online/locr/") + QLatin1String(name)));
}

// The received items ("name=value") of a request: its query, or the text
// fields of a multipart form.
QStringList locrApiTestItems(const ZelkHttpServer::Request& request)
{
    // A form wins over the query: once a request has parts, only these are listed. Both kinds give
    // lines of one shape, so the same signature items can be compared for an album request and for
    // an upload.
    QStringList lines;
    if (!request.parts.isEmpty()) {
        for (const auto& part : request.parts) {
            // The picture is the part with a file name. It is left out here, and the upload test
            // compares its bytes on their own.
            if (part.fileName.isEmpty())
                lines << QString::fromUtf8(part.name + '=' + part.data);
        }
        return lines;
    }
    for (const auto& item : request.queryItems)
        lines << QString::fromUtf8(item.first + '=' + item.second);
    return lines;
}

QStringList locrApiTestNames(const QStringList& items)
{
    // Cuts at the first equals sign, so a value may contain further ones. Repeated names are kept
    // in their order, which the special-key test relies on.
    QStringList names;
    for (const QString& item : items)
        names << item.section(QLatin1Char('='), 0, 0);
    return names;
}

// Put together from the running program's name and version, so the expectation follows both when
// they change.
QString locrApiTestClient()
{
    return QStringLiteral("client=zelk_") + ETApplicationConfig::instance()->programName() + QLatin1Char('_')
        + ETVersionConfig::instance()->version();
}

// The signature items for anna with "geheim" and the signature "S1".
QStringList locrApiTestSigned()
{
    // The order is part of the expectation. Tests append the request's own items after these five,
    // or put them in front as the upload does. The token belongs to the signature "S1" that init
    // sets; with another signature the list no longer fits.
    return {QStringLiteral("auth_user_name=anna"), QStringLiteral("auth_token=673ff13fd71e118084e317c804986555"),
            QStringLiteral("api_signature=S1"), QStringLiteral("user_name=anna"), locrApiTestClient()};
}

void locrApiTestStoreLogin(const QString& user, const QString& password)
{
    ETConfigGeneral* general = ETConfigGeneral::instance();
    general->openSettings();
    QSettings* settings = general->settings();
    // Removes the whole group first, so that an old password entry cannot survive beside the new
    // user name.
    settings->remove(QStringLiteral("locrService"));
    settings->setValue(QStringLiteral("locrService/username"), user);
    general->closeSettings();
    // An empty user clears the settings only; a password already in the secret store stays there,
    // which is why init removes anna's itself.
    if (!user.isEmpty())
        ETSecretStore::instance()->setPassword(ETLocrAPI::passwordSecretName(user), password);
}

// A missing key gives an invalid QVariant. The tests use this to show that no password entry is
// left in the settings.
QVariant locrApiTestSetting(const QString& key)
{
    ETConfigGeneral* general = ETConfigGeneral::instance();
    general->openSettings();
    const QVariant value = general->settings()->value(QStringLiteral("locrService/") + key);
    general->closeSettings();
    return value;
}

QByteArray locrApiTestJpeg()
{
    // A real picture, encoded in memory, for the tests in which the connector has to decode what
    // it downloads.
    QImage image(24, 18, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// A photo page of three records, each with a thumbnail "/t/<n>.jpg"; with
// a common name, all three are named so.
QByteArray locrApiTestThreeThumbnails(const QByteArray& commonName = QByteArray())
{
    // Without a common name the records are n1, n2 and n3. With "dom" only the names become equal;
    // the captions c1 to c3 and the thumbnail addresses still differ, so the pictures can be told
    // apart by these.
    QByteArray photos;
    for (int n = 1; n <= 3; ++n)
        photos += "<photo path=\"p/\" name=\"" + (commonName.isEmpty() ? "n" + QByteArray::number(n) : commonName)
            + "\" ext=\"jpg\"><caption>c"
            + QByteArray::number(n) + "</caption><photo_file_url>/t/" + QByteArray::number(n)
            + ".jpg</photo_file_url></photo>";
    // The announced total equals the number of records, so the three pictures are the whole
    // result.
    return "<photo_list><photos total_counts=\"3\">" + photos + "</photos></photo_list>";
}

} // namespace

// The locr connector against the local stand-in of the service: the signed
// request frame, the login with its stored form, the photo, album, upload
// and special-key replies and the picture addresses.
class TestLocrAPI : public QObject
{
    Q_OBJECT

    // The routes outlive the server: its thread answers through them until
    // the server has stopped.
    std::unique_ptr<ZelkLabLocr> m_locr;
    ZelkHttpServer m_server;
    QString m_resources;

    bool configure(const QByteArray& root)
    {
        const QByteArray text = "<config><keyaccountname>Test</keyaccountname><language>de</language>"
                                "<country>82</country><currency>EUR</currency>"
                                "<useLocrService>true</useLocrService><locr root=\""
            + root + "\"/></config>";
        if (!ZelkTest::writeFile(m_resources + QStringLiteral("/default.xml"), text))
            return false;
        ETApplicationConfig::instance()->load();
        // True when the connector reports the root just as it was written. A root that it refuses
        // comes back empty, which makes the result false for plain http to another host, while a
        // text beginning with ftp passes without the comparison. rootIsHttpsOrLoopback therefore
        // ignores the result and looks at serviceRoot itself.
        return ETLocrAPI::serviceRoot().toString() == QString::fromLatin1(root) || root.startsWith("ftp");
    }

    QByteArray labRoot() const { return "http://127.0.0.1:" + QByteArray::number(m_server.port()); }

    // One call of the connector can send several requests, such as the signature and then the
    // signed one, so the log is filtered by path. The order of the log is kept, and last() is the
    // latest request to that path since the log was cleared.
    QList<ZelkHttpServer::Request> requestsTo(const char* path) const
    {
        QList<ZelkHttpServer::Request> found;
        for (const auto& request : m_server.requests()) {
            if (request.path == path)
                found << request;
        }
        return found;
    }

    // Logs anna in as the dialog would, without asking.
    void logInAnna()
    {
        // The name goes into the settings and the password into the secret store; loadSettings
        // then builds the credentials from both. This sends nothing the tests wait for, and a
        // failure shows in the check below.
        locrApiTestStoreLogin(QStringLiteral("anna"), QStringLiteral("geheim"));
        ETLocrAPI::instance()->loadSettings();
        QVERIFY(ETLocrAPI::hasCredentials());
    }

private slots:
    void initTestCase()
    {
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        // Must come before init loads the configuration for the first time, since default.xml is
        // written into this folder.
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(m_server.start());
        m_locr = std::make_unique<ZelkLabLocr>(m_server);
    }

    void init()
    {
        QVERIFY(configure(labRoot()));
        // A login can sit in three places: the connector, the settings and the secret store. Each
        // gets its own step here, or a login of the test before would be found again.
        ETLocrAPI::instance()->logout(false);
        locrApiTestStoreLogin(QString(), QString());
        ETSecretStore::instance()->removePassword(ETLocrAPI::passwordSecretName(QStringLiteral("anna")));
        // Replaces the replies that an earlier test may have set for these four paths.
        for (const char* path : {ZelkLabLocr::UserPath, ZelkLabLocr::PhotosPath, ZelkLabLocr::UploadPath,
                                 ZelkLabLocr::AlbumsPath})
            m_locr->setReply(path, QByteArray());
        m_locr->setSignature("S1");
        m_locr->setUser("anna", "geheim");
        m_locr->setSpecialKey(QByteArray());
        // Comes last, so that a request caused by the steps above is not counted in the test.
        m_server.clearRequests();
    }

    void tokenOfPasswordAndSignature_data()
    {
        // The password is the same in both rows and only the signature differs, yet the tokens do.
        // A token therefore belongs to one signature and has to be worked out again for the next.
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<QString>("token");
        QTest::newRow("S1") << QByteArray("S1") << QStringLiteral("673ff13fd71e118084e317c804986555");
        QTest::newRow("S2") << QByteArray("S2") << QStringLiteral("7967d14dcb5a6f859f0ab2abb4905017");
    }
    void tokenOfPasswordAndSignature()
    {
        QFETCH(QByteArray, signature);
        QFETCH(QString, token);
        QCOMPARE(ETLocrAPI::token(QStringLiteral("geheim"), signature), token);
    }

    void rootIsHttpsOrLoopback_data()
    {
        QTest::addColumn<QByteArray>("root");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << QByteArray("https://www.locr.invalid") << true;
        // Plain http is accepted here for the sake of the loopback host; the next row has the same
        // scheme with another host and is refused.
        QTest::newRow("http loopback") << QByteArray("http://127.0.0.1:8") << true;
        QTest::newRow("plain http elsewhere") << QByteArray("http://www.locr.invalid") << false;
        // The loopback host alone is not enough, the scheme has to fit as well.
        QTest::newRow("other scheme") << QByteArray("ftp://127.0.0.1") << false;
    }
    void rootIsHttpsOrLoopback()
    {
        QFETCH(QByteArray, root);
        QFETCH(bool, allowed);
        configure(root);
        QCOMPARE(!ETLocrAPI::serviceRoot().isEmpty(), allowed);
    }

    void signedRequestsCarryTheItemsInOrder()
    {
        logInAnna();
        QList<ETLocrAlbum*> albums;
        QVERIFY(ETLocrAPI::instance()->albumList(albums));
        qDeleteAll(albums);
        // A single albumList call sends two requests. The first fetches the signature by a POST
        // with neither body nor query; the second carries that signature and the token made from
        // it.
        const QList<ZelkHttpServer::Request> signatures = requestsTo(ZelkLabLocr::SignaturePath);
        QCOMPARE(signatures.size(), 1);
        QCOMPARE(signatures.first().method, QByteArray("POST"));
        QVERIFY(signatures.first().body.isEmpty());
        QVERIFY(signatures.first().queryItems.isEmpty());
        const QList<ZelkHttpServer::Request> album = requestsTo(ZelkLabLocr::AlbumsPath);
        QCOMPARE(album.size(), 1);
        QCOMPARE(album.first().method, QByteArray("POST"));
        QVERIFY(album.first().body.isEmpty());
        // The body is empty although a content type is sent: the items of this POST travel in the
        // query.
        QCOMPARE(album.first().headers.value("content-type"), QByteArray("text/xml"));
        QCOMPARE(locrApiTestItems(album.first()), locrApiTestSigned() << QStringLiteral("count=500"));
    }

    void withoutLoginOrSignatureNothingIsSigned_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QByteArray>("signature");
        QTest::newRow("no login object") << false << QByteArray("S1");
        QTest::newRow("empty signature") << true << QByteArray();
    }
    void withoutLoginOrSignatureNothingIsSigned()
    {
        QFETCH(bool, loggedIn);
        QFETCH(QByteArray, signature);
        if (loggedIn)
            logInAnna();
        // Set after the login, so the second row has valid credentials and lacks nothing but the
        // signature.
        m_locr->setSignature(signature);
        m_locr->setReply(ZelkLabLocr::PhotosPath, locrApiTestFixture("photo_list.xml"));
        // Drops what the login may have sent, so that only the calls below are looked at.
        m_server.clearRequests();
        QList<ETLocrAlbum*> albums;
        QVERIFY(!ETLocrAPI::instance()->albumList(albums));
        QVERIFY(albums.isEmpty());
        // albumList gives up before it asks for the albums, so no unsigned request reaches that
        // path.
        QVERIFY(requestsTo(ZelkLabLocr::AlbumsPath).isEmpty());
        // A missing signature fails the call but does not end the login: in the second row the
        // credentials are still there afterwards.
        QCOMPARE(ETLocrAPI::hasCredentials(), loggedIn);

        // An own page still goes out, unsigned.
        QList<ETLocrPhotoItem*> photos;
        ETResultPaging paging;
        // The album is passed by address, and a null pointer stands for no album, as the public
        // search in photoPagesAskInOrder shows.
        const QString album = QStringLiteral("11");
        QVERIFY(ETLocrAPI::instance()->request(photos, &album, paging, true));
        qDeleteAll(photos);
        const QStringList names = locrApiTestNames(locrApiTestItems(requestsTo(ZelkLabLocr::PhotosPath).last()));
        // The five signature items are missing and the list begins with countall, but album_id is
        // sent all the same.
        QCOMPARE(names, QStringList({"countall", "start", "count", "album_id", "size", "category", "locr"}));
    }

    void passwordDecodingToNothingIsNoLogin()
    {
        ETConfigGeneral* general = ETConfigGeneral::instance();
        general->openSettings();
        // Only the name is stored. init has removed anna's password from the secret store, so
        // loadSettings finds a user without one.
        general->settings()->setValue(QStringLiteral("locrService/username"), QStringLiteral("anna"));
        general->closeSettings();
        ETLocrAPI::instance()->loadSettings();
        // The credentials object exists even so. Code that wants to know whether somebody is
        // logged in must ask hasCredentials, not test this pointer.
        QVERIFY(ETLocrAPI::credentials());
        QVERIFY(!ETLocrAPI::hasCredentials());
        ETLocrCredentials broken;
        broken.userName = QStringLiteral("anna");
        // A text that is no valid encoded password gives an empty password rather than a part of
        // one.
        broken.setEncodedPassword(QStringLiteral("12x"));
        QVERIFY(broken.password().isEmpty());
    }

    void photoPagesAskInOrder_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<QStringList>("names");
        const QStringList tail{"start=12", "count=6"};
        // No signature items are expected here although the test logs anna in: the own flag
        // decides about signing, not the login. The tag and the four bounds belong to this kind of
        // page only.
        QTest::newRow("public search")
            << false
            << QStringList({"countall", "search_tag", "latitudemin", "latitudemax", "longitudemin", "longitudemax",
                            "start", "count", "size", "category", "locr"});
        // The search set by the test leaves no trace here; in place of the tag and the bounds
        // there is album_id.
        QTest::newRow("own album")
            << true
            << QStringList({"auth_user_name", "auth_token", "api_signature", "user_name", "client", "countall", "start",
                            "count", "album_id", "size", "category", "locr"});
    }
    void photoPagesAskInOrder()
    {
        QFETCH(bool, own);
        QFETCH(QStringList, names);
        logInAnna();
        m_locr->setReply(ZelkLabLocr::PhotosPath, locrApiTestFixture("photo_list.xml"));
        ETSearchParameters search;
        search.searchTerm = QStringLiteral("Dom");
        search.latitude = QStringLiteral("50");
        // These are minutes of arc: 50 degrees and 30 minutes make 50 + 30/60 = 50.5, the latitude
        // given to searchBoundingBox below. The longitude has no minutes and stays 7.
        search.latitudeMin = QStringLiteral("30");
        search.longitude = QStringLiteral("7");
        search.radius = QStringLiteral("10");
        // Two bits are set, so the public search sends the term as search_tag and the area as its
        // four bounds.
        search.kinds = 3;
        ETLocrAPI::instance()->setLastSearch(search);
        ETResultPaging paging;
        // Pages count from 0: page 2 with 6 pictures each begins at 2 * 6 = 12, which gives
        // start=12 and count=6.
        paging.page = 2;
        paging.pageSize = 6;
        QList<ETLocrPhotoItem*> photos;
        // Frees the records on every way out, also when one of the many checks below fails and
        // returns early.
        const auto freePhotos = qScopeGuard([&photos] { qDeleteAll(photos); });
        const QString album = QStringLiteral("11");
        QVERIFY(ETLocrAPI::instance()->request(photos, own ? &album : nullptr, paging, own));
        const QStringList items = locrApiTestItems(requestsTo(ZelkLabLocr::PhotosPath).last());
        QCOMPARE(locrApiTestNames(items), names);
        QVERIFY(items.contains(QStringLiteral("start=12")));
        QVERIFY(items.contains(QStringLiteral("count=6")));
        if (!own) {
            QVERIFY(items.contains(QStringLiteral("search_tag=Dom")));
            double latMin = 0, latMax = 0, lonMin = 0, lonMax = 0;
            searchBoundingBox(50.5, 7, 10, latMin, latMax, lonMin, lonMax);
            // Makes sure that the box really encloses the centre before its numbers are used as
            // the expectation.
            QVERIFY(latMin < 50.5 && latMax > 50.5);
            // Skips countall and search_tag and takes the four bounds. The expected numbers go
            // through QString::number too, because it rounds to six significant digits by default
            // and the exact doubles would not match the text.
            QCOMPARE(items.mid(2, 4), QStringList({QStringLiteral("latitudemin=") + QString::number(latMin),
                                                   QStringLiteral("latitudemax=") + QString::number(latMax),
                                                   QStringLiteral("longitudemin=") + QString::number(lonMin),
                                                   QStringLiteral("longitudemax=") + QString::number(lonMax)}));
        } else {
            QVERIFY(items.contains(QStringLiteral("album_id=11")));
        }

        // The total counts all hits of the service and may exceed the page: 14 against the 3
        // records read here.
        QCOMPARE(paging.total, 14);
        QCOMPARE(photos.size(), 3);
        const ETLocrPhotoItem* first = photos.first();
        QCOMPARE(first->path, QStringLiteral("photos/2009/"));
        QCOMPARE(first->name, QStringLiteral("dom"));
        QCOMPARE(first->ext, QStringLiteral("jpg"));
        QCOMPARE(first->photo_id, QStringLiteral("101"));
        QCOMPARE(first->photo_file_url, QStringLiteral("/thumbs/dom_T.jpg"));
        QCOMPARE(first->location_name, QStringLiteral("Köln"));
        QCOMPARE(first->user_url, QStringLiteral("https://www.locr.invalid/anna"));
        // Fields that a record does not fill stay empty strings, so the code that shows pictures
        // has to expect a record without an address.
        QVERIFY(photos.at(2)->path.isEmpty());
        QVERIFY(photos.at(2)->photo_file_url.isEmpty());
    }

    void photoRepliesSetTheTotal_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("records");
        // The test starts with a total of 99. A 99 afterwards means that the reply left it alone,
        // while the 0 of the next row means that an unreadable number was written over it.
        QTest::newRow("without total_counts") << locrApiTestFixture("photo_list_no_total.xml") << 99 << 1;
        QTest::newRow("not a number") << locrApiTestFixture("photo_list_bad_total.xml") << 0 << 0;
        QTest::newRow("another document") << locrApiTestFixture("user_other_root.xml") << 99 << 0;
    }
    void photoRepliesSetTheTotal()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, total);
        QFETCH(int, records);
        m_locr->setReply(ZelkLabLocr::PhotosPath, reply);
        ETResultPaging paging;
        paging.total = 99;
        QList<ETLocrPhotoItem*> photos;
        // request succeeds in all three rows, even for a document of another kind. Its result
        // therefore says nothing about whether records were found; the list does.
        QVERIFY(ETLocrAPI::instance()->request(photos, nullptr, paging, false));
        QCOMPARE(paging.total, total);
        QCOMPARE(photos.size(), records);
        qDeleteAll(photos);
    }

    void albumFieldsByName()
    {
        logInAnna();
        m_locr->setReply(ZelkLabLocr::AlbumsPath, locrApiTestFixture("album_list.xml"));
        QList<ETLocrAlbum*> albums;
        const auto freeAlbums = qScopeGuard([&albums] { qDeleteAll(albums); });
        QVERIFY(ETLocrAPI::instance()->albumList(albums));
        QCOMPARE(albums.size(), 2);
        const ETLocrAlbum* first = albums.first();
        QCOMPARE(first->id, QStringLiteral("11"));
        // A later element of the same name wins; unknown names are skipped.
        QCOMPARE(first->name, QStringLiteral("Urlaub 2009"));
        // The count is kept as the text of the reply and is not turned into a number.
        QCOMPARE(first->photos_count, QStringLiteral("3"));
        QCOMPARE(first->thumbnail_url, QStringLiteral("https://www.locr.invalid/t/101"));
        QCOMPARE(first->owner_name, QStringLiteral("anna"));
        QCOMPARE(first->user_url, QStringLiteral("https://www.locr.invalid/anna"));
        // The second album has an id but no name, and its name does not take over that of the
        // album before it.
        QCOMPARE(albums.at(1)->id, QStringLiteral("12"));
        QVERIFY(albums.at(1)->name.isEmpty());
    }

    void loginChecksTheUser_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // loginDialog answers 1 for a user the service confirms and -1 for one it does not,
        // including a reply of another kind. The third answer, 0 for a cancelled dialog, is
        // checked in cancelledLoginStoresThePreviousOne.
        QTest::addColumn<int>("result");
        QTest::newRow("user_list ok") << locrApiTestFixture("user_list_ok.xml") << 1;
        QTest::newRow("user_list fail") << locrApiTestFixture("user_list_fail.xml") << -1;
        QTest::newRow("another document") << locrApiTestFixture("user_other_root.xml") << -1;
    }
    void loginChecksTheUser()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, result);
        // Only stored, not loaded: the dialog has to fetch the login itself in order to show it.
        locrApiTestStoreLogin(QStringLiteral("anna"), QStringLiteral("geheim"));
        m_locr->setReply(ZelkLabLocr::UserPath, reply);
        // Has to exist before loginDialog runs, since it answers the dialog by its button text;
        // without it the test would wait for a person.
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
        QString shownUser;
        QString shownPassword;
        // Runs while the dialog is open. The values are copied out, because the dialog may be gone
        // by the time they are compared.
        scripted.setOnDialog([&](QDialog* dialog) {
            auto* login = qobject_cast<ETLoginDialog*>(dialog);
            QVERIFY(login);
            shownUser = login->userName();
            shownPassword = login->password();
        });
        QCOMPARE(ETLocrAPI::instance()->loginDialog(), result);
        m_locr->setReply(ZelkLabLocr::UserPath, QByteArray());
        QCOMPARE(shownUser, QStringLiteral("anna"));
        QCOMPARE(shownPassword, QStringLiteral("geheim"));
        QCOMPARE(scripted.requests().first().title, QStringLiteral("Anmelden"));
        const QStringList items = locrApiTestItems(requestsTo(ZelkLabLocr::UserPath).last());
        // The user is checked with a signed request made from what the dialog holds, followed by
        // the name to look up.
        QCOMPARE(items, locrApiTestSigned() << QStringLiteral("search_name=anna"));
        QCOMPARE(ETLocrAPI::hasCredentials(), result == 1);
        // After a refusal the credentials object is still there but emptied, so the pointer can be
        // followed. After a cancel it is null instead.
        if (result != 1) {
            QVERIFY(ETLocrAPI::credentials()->userName.isEmpty());
            QVERIFY(ETLocrAPI::credentials()->password().isEmpty());
        }
    }

    void cancelledLoginStoresThePreviousOne()
    {
        // The registration link starts with the service root, so a fixed root gives a link that
        // can be compared as a whole.
        QVERIFY(configure("https://www.locr.invalid"));
        locrApiTestStoreLogin(QStringLiteral("anna"), QStringLiteral("geheim"));
        ETCustomer* customer = ETCustomer::instance();
        customer->load();
        customer->setValue(QStringLiteral("firstname"), QStringLiteral("Jörg"));
        customer->setValue(QStringLiteral("lastname"), QStringLiteral("Groß"));
        customer->setValue(QStringLiteral("email"), QStringLiteral("j+g@example.invalid"));
        customer->setValue(QStringLiteral("street"), QStringLiteral("Ring 1&2"));
        customer->setValue(QStringLiteral("zip"), QStringLiteral("50667"));
        customer->setValue(QStringLiteral("city"), QStringLiteral("Köln"));
        customer->save();
        // Changed after save and never saved. The link must still name Köln, which shows that it
        // is built from the stored customer and not from the values in memory.
        customer->setValue(QStringLiteral("city"), QStringLiteral("nicht gespeichert"));
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Abbruch"));
        QString link;
        scripted.setOnDialog([&](QDialog* dialog) {
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                if (label->text().contains(QLatin1String("href")))
                    link = label->text();
            }
            auto* login = qobject_cast<ETLoginDialog*>(dialog);
            // Typed before the cancel, so that the checks below can tell the stored login from the
            // one in the input fields.
            login->setUserName(QStringLiteral("bert"));
            login->setPassword(QStringLiteral("anders"));
        });
        QCOMPARE(ETLocrAPI::instance()->loginDialog(), 0);
        // The name is the first and last name joined by a blank. The values are encoded as UTF-8,
        // ö as %C3%B6 and ß as %C3%9F, and the plus and the ampersand inside them become %2B and
        // %26. The separators are escaped as well, since the link stands in the HTML of a label.
        QVERIFY2(link.contains(QLatin1String("https://www.locr.invalid/channels/zelk/registration.php?NameText=J%C3%B6rg%20Gro%C3%9F"
                                             "&amp;EmailAddressText=j%2Bg%40example.invalid&amp;FirstNameText=J%C3%B6rg"
                                             "&amp;LastNameText=Gro%C3%9F&amp;StreetAddressText=Ring%201%262"
                                             "&amp;PostcodeAddressText=50667&amp;CityAddressText=K%C3%B6ln\"")),
                 qPrintable(link));
        // A cancel leaves nobody logged in, but the name and the password stored before remain for
        // the next time.
        QVERIFY(!ETLocrAPI::credentials());
        QCOMPARE(locrApiTestSetting(QStringLiteral("username")).toString(), QStringLiteral("anna"));
        QCOMPARE(ETSecretStore::instance()->password(ETLocrAPI::passwordSecretName(QStringLiteral("anna"))),
                 QStringLiteral("geheim"));
        // The password is kept in the secret store alone and must not turn up in the settings as
        // well.
        QVERIFY(!locrApiTestSetting(QStringLiteral("password")).isValid());
    }

    void logoutWithClearForgetsTheStoredLogin()
    {
        logInAnna();
        // Called while anna is logged in, login works as a logout here. It returns true, drops the
        // credentials and empties both the stored name and the stored password.
        QVERIFY(ETLocrAPI::instance()->login(false));
        QVERIFY(!ETLocrAPI::credentials());
        QCOMPARE(locrApiTestSetting(QStringLiteral("username")), QVariant(QString()));
        QVERIFY(ETSecretStore::instance()->password(ETLocrAPI::passwordSecretName(QStringLiteral("anna"))).isEmpty());
    }

    void oldPlainPasswordMovesToTheSecretStore()
    {
        ETConfigGeneral* general = ETConfigGeneral::instance();
        general->openSettings();
        general->settings()->setValue(QStringLiteral("locrService/username"), QStringLiteral("anna"));
        // The older form keeps the encoded password beside the user name. locrApiTestStoreLogin
        // cannot be used, as it would put the password into the secret store at once.
        general->settings()->setValue(QStringLiteral("locrService/password"),
                                      ETOnlineService::encodeCredential(QStringLiteral("geheim")));
        general->closeSettings();
        ETLocrAPI::instance()->loadSettings();
        QVERIFY(ETLocrAPI::hasCredentials());
        // Loading alone moves the password: the login works, the entry in the settings is gone and
        // the secret store has the plain text.
        QVERIFY(!locrApiTestSetting(QStringLiteral("password")).isValid());
        QCOMPARE(ETSecretStore::instance()->password(ETLocrAPI::passwordSecretName(QStringLiteral("anna"))),
                 QStringLiteral("geheim"));
    }

    void uploadSendsTheFormAndReadsTheReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("album");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("ok");
        QTest::addColumn<QString>("photoId");
        // A null album name leaves the add_to_album_name item out, whereas the empty name of the
        // next row still sends it, without a value.
        QTest::newRow("already uploaded, into a null album")
            << locrApiTestFixture("post_photo_211.xml") << QString() << QStringLiteral("Foto wurde schon hochgeladen")
            << QStringLiteral("211") << 0 << QString();
        // The id decides about success, not the code: the reply names an error but also an id, so
        // ok is 1 and the message is still passed on.
        QTest::newRow("unknown code with an id, empty album name")
            << locrApiTestFixture("post_photo_5_with_id.xml") << QStringLiteral("")
            << QStringLiteral("nicht bekannter Fehlercode") << QStringLiteral("5") << 1 << QStringLiteral("9001");
        QTest::newRow("uploaded into an album") << locrApiTestFixture("post_photo_id.xml") << QStringLiteral("Urlaub")
                                                << QString() << QString() << 1 << QStringLiteral("9002");
        // Here the empty reply means that no answer comes at all; the message is the connector's
        // own.
        QTest::newRow("no document") << QByteArray() << QStringLiteral("Urlaub")
                                     << QStringLiteral("Error locr uploadPhoto invalid Doc") << QString() << 0
                                     << QString();
    }
    void uploadSendsTheFormAndReadsTheReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, album);
        QFETCH(QString, message);
        QFETCH(QString, code);
        QFETCH(int, ok);
        QFETCH(QString, photoId);
        logInAnna();
        const QString picture = ZelkTest::makeTempDir(QStringLiteral("upload")) + QStringLiteral("/bild.jpg");
        // Any bytes will do, because the upload sends the file as it is and the test compares them
        // unchanged.
        QVERIFY(ZelkTest::writeFile(picture, "jpeg-bytes"));
        // Without a reply to give, the connector is pointed at port 1 of the loopback address
        // instead of the local server, so uploadPhoto gets no document. init puts the root back
        // before the next row.
        if (reply.isEmpty())
            QVERIFY(configure("http://127.0.0.1:1"));
        else
            m_locr->setReply(ZelkLabLocr::UploadPath, reply);
        QString id;
        const ETUploadResult result = ETLocrAPI::instance()->uploadPhoto(id, picture, album);
        QCOMPARE(result.message, message);
        QCOMPARE(result.code, code);
        QCOMPARE(result.ok, ok);
        QCOMPARE(id, photoId);
        // In that row the local server has received no upload, so there is no request to take from
        // the list below.
        if (reply.isEmpty())
            return;
        const ZelkHttpServer::Request sent = requestsTo(ZelkLabLocr::UploadPath).last();
        // The form has a fixed order: caption, description, the album if there is one, the five
        // signature items and the picture last.
        QStringList expected{QStringLiteral("caption=my locr picture"),
                             QStringLiteral("description=my upload description")};
        if (!album.isNull())
            expected << QStringLiteral("add_to_album_name=") + album;
        expected << locrApiTestSigned();
        QCOMPARE(locrApiTestItems(sent), expected);
        QCOMPARE(sent.parts.last().name, QByteArray("file"));
        QCOMPARE(sent.parts.last().contentType, QByteArray("image/jpeg"));
        QCOMPARE(sent.parts.last().data, QByteArray("jpeg-bytes"));
        // Unlike the album request, an upload carries its signature items in the form and leaves
        // the query empty.
        QVERIFY(sent.queryItems.isEmpty());
    }

    void specialKeyOfTheUser_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("answer");
        QTest::newRow("key given") << QByteArray("K") << QStringLiteral("geheim") << QStringLiteral("K");
        QTest::newRow("no key") << QByteArray() << QStringLiteral("geheim") << QString();
        QTest::newRow("wrong password") << QByteArray("K") << QStringLiteral("falsch") << QString();
    }
    void specialKeyOfTheUser()
    {
        QFETCH(QByteArray, key);
        QFETCH(QString, password);
        QFETCH(QString, answer);
        m_locr->setSpecialKey(key);
        // No login is loaded before this call: the name and the password come in as arguments, and
        // the signature items are made from them.
        QCOMPARE(ETLocrAPI::instance()->getSpecialApiKey(QStringLiteral("anna"), password), answer);
        const QStringList names = locrApiTestNames(locrApiTestItems(requestsTo(ZelkLabLocr::SpecialKeyPath).last()));
        // auth_user_name comes twice, once as the item of this call in front and once among the
        // five signature items.
        QCOMPARE(names, QStringList({"auth_user_name", "auth_user_name", "auth_token", "api_signature", "user_name",
                                     "client"}));
    }

    void specialKeyIsTheWholeText()
    {
        QDomDocument reply;
        // The key is all text below the root, child elements included: a, K, b and c join to aKbc.
        QVERIFY(bool(reply.setContent(QByteArray("<special_api_key>a<key>K</key>b<x>c</x></special_api_key>"))));
        QCOMPARE(ETLocrAPI::parseSpecialKey(reply), QStringLiteral("aKbc"));
        // A reply without a key gives an empty text, the same answer that a wrong password gives
        // in specialKeyOfTheUser.
        QVERIFY(bool(reply.setContent(locrApiTestFixture("special_api_key_none.xml"))));
        QVERIFY(ETLocrAPI::parseSpecialKey(reply).isEmpty());
    }

    void searchJobShowsThePicturesOfThePage_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("cancelAtFirst");
        QTest::newRow("three thumbnails") << locrApiTestThreeThumbnails() << 3 << 3 << false;
        // Without an address there is no thumbnail to load, so the record gives no picture. The
        // reply has no total_counts either, so the total stays at the 0 the search began with.
        QTest::newRow("records without photo_file_url") << locrApiTestFixture("photo_list_no_total.xml") << 0 << 0
                                                        << false;
        // The total is still 3, since it comes with the photo page, which is read before the first
        // thumbnail is fetched.
        QTest::newRow("cancelled during the first thumbnail") << locrApiTestThreeThumbnails() << 0 << 3 << true;
    }
    void searchJobShowsThePicturesOfThePage()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, pictures);
        QFETCH(int, total);
        QFETCH(bool, cancelAtFirst);
        ETLocrAPI* locr = ETLocrAPI::instance();
        locr->clearResults();
        m_locr->setReply(ZelkLabLocr::PhotosPath, reply);
        ETSearchParameters search;
        search.searchTerm = QStringLiteral("Dom");
        search.kinds = 1;
        locr->setLastSearch(search);
        // The job is held in a local pointer so that the route handlers below can reach it while
        // it runs.
        std::unique_ptr<ETBackgroundJob> job(locr->createSearchJob(ETOnlineService::NavigateFirst, search));
        QVERIFY(job);
        const QByteArray jpeg = locrApiTestJpeg();
        for (int n = 1; n <= 3; ++n) {
            // The handler runs on the server's thread while execute on this thread waits for the
            // reply, so the cancel arrives in the middle of the first download.
            m_server.setRouteHandler("/t/" + QByteArray::number(n) + ".jpg",
                                     [&job, cancelAtFirst, jpeg](const ZelkHttpServer::Request&) {
                                         if (cancelAtFirst)
                                             job->markCancelled();
                                         return ZelkHttpServer::Reply{200, jpeg, 0, "image/jpeg"};
                                     });
        }
        job->execute();
        QCoreApplication::processEvents();
        QCOMPARE(locr->model()->rowCount(), pictures);
        QCOMPARE(locr->paging().total, total);
        // A cancel stops after the download under way.
        QCOMPARE(requestsTo("/t/2.jpg").size(), cancelAtFirst || pictures == 0 ? 0 : 1);
        // The rows without pictures have no first index to look at.
        if (pictures > 0) {
            const QModelIndex first = locr->model()->index(0);
            QCOMPARE(first.data(Qt::DisplayRole).toString(), QStringLiteral("c1"));
            QCOMPARE(first.data(Qt::SizeHintRole).toSize().height(), locr->model()->iconSize().height() + 20);
        }
        locr->clearResults();
        // The handlers refer to the local job and have to go before it is destroyed at the end of
        // this function.
        for (int n = 1; n <= 3; ++n)
            m_server.setRouteHandler("/t/" + QByteArray::number(n) + ".jpg", {});
    }

    void selectedPicturesWithOneNameDownloadIntoNewFiles()
    {
        ETLocrAPI* locr = ETLocrAPI::instance();
        locr->clearResults();
        // All three records are called "dom", so each would be saved as locr_dom.jpg if nothing
        // kept the names apart.
        m_locr->setReply(ZelkLabLocr::PhotosPath, locrApiTestThreeThumbnails("dom"));
        const QByteArray jpeg = locrApiTestJpeg();
        for (int n = 1; n <= 3; ++n)
            m_server.setRoute("/t/" + QByteArray::number(n) + ".jpg", ZelkHttpServer::Reply{200, jpeg, 0, "image/jpeg"});
        // The full-size address is made of the path, the name and the suffix, here p/, dom and
        // jpg. The three records share it, so it is asked for three times.
        m_server.setRoute("/p/dom.jpg", ZelkHttpServer::Reply{200, jpeg, 0, "image/jpeg"});
        QWidget parent;
        // The selection below needs the list view, which is set up under this parent.
        QVERIFY(locr->setupWidgets(&parent));
        std::unique_ptr<ETBackgroundJob> job(locr->createSearchJob(ETOnlineService::NavigateFirst, {}));
        job->execute();
        QCoreApplication::processEvents();
        QCOMPARE(locr->model()->rowCount(), 3);
        locr->selectAll();
        QVERIFY(locr->canAddSelection());
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("downloads"));
        // The natural target name is already taken by a file with other content, which the
        // download must not overwrite.
        QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/locr_dom.jpg"), "mine"));
        ZelkScriptedRequester scripted;
        locr->downloadPhoto(folder + QLatin1Char('/'), nullptr);
        // The file that was there before and one new file for each of the three pictures.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 4);
        QCOMPARE(ZelkTest::readFile(folder + QStringLiteral("/locr_dom.jpg")), QByteArray("mine"));
        QCOMPARE(requestsTo("/p/dom.jpg").size(), 3);
        locr->clearResults();
    }

    void toolTipOfPlaceAndCoordinates_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("tip");
        // Both numbers have two decimals and are padded to a width of five. 50.9413 becomes 50.94
        // and fills it; 6.9583 becomes 6.96 and gets one blank in front, hence the two blanks
        // after the colon.
        QTest::newRow("with a place") << QStringLiteral("Köln") << QStringLiteral("50.9413")
                                      << QStringLiteral("Ort: Köln\nBreitengrad: 50.94\nLängengrad:  6.96");
        // An empty place drops its whole line instead of leaving the label without a value.
        QTest::newRow("without a place") << QString() << QStringLiteral("50.9413")
                                         << QStringLiteral("Breitengrad: 50.94\nLängengrad:  6.96");
        // Qt shows a tool tip as rich text when it looks like markup. Such a place is therefore
        // escaped and the tip is marked as rich text throughout, with line breaks in place of the
        // newlines.
        QTest::newRow("a place that reads like markup")
            << QStringLiteral("<b>Köln</b>") << QStringLiteral("50.9413")
            << QStringLiteral("<qt>Ort: &lt;b&gt;Köln&lt;/b&gt;<br>Breitengrad: 50.94<br>Längengrad:  6.96</qt>");
        // A text that is no number counts as 0 and is padded like any other value, which gives
        // 0.00 after two blanks.
        QTest::newRow("not a number") << QString() << QStringLiteral("Nord")
                                      << QStringLiteral("Breitengrad:  0.00\nLängengrad:  6.96");
    }
    void toolTipOfPlaceAndCoordinates()
    {
        QFETCH(QString, place);
        QFETCH(QString, latitude);
        QFETCH(QString, tip);
        ETLocrPhotoItem item;
        item.location_name = place;
        item.latitude = latitude;
        item.longitude = QStringLiteral("6.9583");
        QCOMPARE(ETImageLocrControllerImageListModel::toolTip(item), tip);
    }

    void downloadNamesStayInTheFolderAndDoNotCollide_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ext");
        QTest::newRow("plain") << QStringLiteral("dom") << QStringLiteral("jpg");
        // Used as it stands, this name would lead into the folder above the chosen one.
        QTest::newRow("climbing name") << QStringLiteral("../x") << QStringLiteral("jpg");
        // The suffix comes from the service as well and is treated like the name; with its slash
        // it would point into a subfolder.
        QTest::newRow("suffix with a folder") << QStringLiteral("y") << QStringLiteral("p/q");
    }
    void downloadNamesStayInTheFolderAndDoNotCollide()
    {
        QFETCH(QString, name);
        QFETCH(QString, ext);
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("download"));
        ETLocrPhotoItem item;
        item.name = name;
        item.ext = ext;
        QSet<QString> files;
        for (int i = 0; i < 3; ++i) {
            const QString file = ETLocrAPI::downloadFileFor(folder, item);
            // The file has to lie directly in the chosen folder, neither above it nor in a folder
            // below.
            QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(folder).absoluteFilePath());
            QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
            // Creating the file takes the name, so the next pass, with the same record, has to
            // find another one.
            QVERIFY(ZelkTest::writeFile(file, "x"));
            files << file;
        }
        // A set keeps equal names once, so a size of 3 means that all three differed.
        QCOMPARE(files.size(), 3);
    }

    void moreReadingOpensOnlyTheWebPageOfOneSelection_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("both");
        QTest::addColumn<QString>("opened");
        QTest::newRow("one picture with its page") << QStringLiteral("https://www.locr.invalid/photo/1") << false
                                                   << QStringLiteral("https://www.locr.invalid/photo/1");
        // Both pictures have a page, but it is not clear which one is meant, so nothing is opened.
        QTest::newRow("two pictures") << QStringLiteral("https://www.locr.invalid/photo/1") << true << QString();
        QTest::newRow("no page") << QString() << false << QString();
        // Only web addresses are passed on; a file address from the service never reaches the
        // opener.
        QTest::newRow("not a web page") << QStringLiteral("file:///etc/passwd") << false << QString();
    }
    void moreReadingOpensOnlyTheWebPageOfOneSelection()
    {
        QFETCH(QString, page);
        QFETCH(bool, both);
        QFETCH(QString, opened);
        QList<QUrl> urls;
        // Records the addresses instead of starting a browser.
        ETPlatformIndependent::setUrlOpener([&urls](const QUrl& url) {
            urls << url;
            return true;
        });
        // The opener refers to the local list. The guard is declared after that list, so it runs
        // first on leaving and takes the opener off while the list still exists.
        const auto restore = qScopeGuard([] { ETPlatformIndependent::setUrlOpener({}); });
        ETLocrAPI* locr = ETLocrAPI::instance();
        QWidget parent;
        QVERIFY(locr->setupWidgets(&parent));
        ETLocrImageListView* view = locr->resultView();
        QVERIFY(view);
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("results"));
        for (int n = 0; n < 2; ++n) {
            const QString file = folder + QStringLiteral("/%1_thumb.jpg").arg(n);
            QVERIFY(ZelkTest::writeFile(file, locrApiTestJpeg()));
            ETImage* image = ETItemRegistry::instance()->imageForFile(QFileInfo(file));
            QVERIFY(image && image->metaData());
            auto* item = new ETLocrPhotoItem;
            item->photo_url = page;
            // keepPhoto gives the id under which the record can be found again. Stored as
            // OnlineId, it links the image in the model to its record and so to the page address.
            image->metaData()->setValue(ETMetaData::OnlineId, ETLocrAPI::keepPhoto(item));
            locr->model()->addImage(image);
        }
        QCOMPARE(locr->model()->rowCount(), 2);
        // Pictures in the model are not enough, one of them has to be selected.
        QVERIFY(!locr->canAddSelection());
        view->selectionModel()->select(locr->model()->index(0), QItemSelectionModel::Select);
        if (both)
            view->selectionModel()->select(locr->model()->index(1), QItemSelectionModel::Select);
        // Adding works for one and for two selected pictures, unlike the menu entry below, which
        // needs exactly one with a web page.
        QVERIFY(locr->canAddSelection());
        QCOMPARE(view->contextMenuEntries(),
                 opened.isEmpty() ? QStringList() : QStringList{QStringLiteral("Mehr lesen...")});
        // Called directly, even in the rows where the menu offers no entry, so the action has to
        // check the selection and the address itself.
        view->actionGoto();
        QCOMPARE(urls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
        locr->clearResults();
    }

    void photoAddresses_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("address");
        // The size number chooses the ending before the suffix: 1 gives _SQ, 2 gives _T, 3 gives
        // _S and 5 gives _L, while 0, 6 and 7 give none.
        QTest::newRow("thumbnail") << QStringLiteral("a/") << 2 << QStringLiteral("ROOT/a/b_T.jpg");
        QTest::newRow("full size") << QStringLiteral("a/") << 6 << QStringLiteral("ROOT/a/b.jpg");
        QTest::newRow("beyond the sizes") << QStringLiteral("a/") << 7 << QStringLiteral("ROOT/a/b.jpg");
        QTest::newRow("square") << QStringLiteral("a/") << 1 << QStringLiteral("ROOT/a/b_SQ.jpg");
        // A path that already begins with a scheme is used as it is, without the service root in
        // front.
        QTest::newRow("absolute http") << QStringLiteral("http://x.invalid/p/") << 5
                                       << QStringLiteral("http://x.invalid/p/b_L.jpg");
        QTest::newRow("absolute https") << QStringLiteral("https://x.invalid/p/") << 0
                                        << QStringLiteral("https://x.invalid/p/b.jpg");
        // The scheme is compared in lower case only, so this path counts as a relative one and
        // gets the root.
        QTest::newRow("upper-case scheme is relative") << QStringLiteral("HTTP://x/") << 3
                                                       << QStringLiteral("ROOT/HTTP://x/b_S.jpg");
    }
    void photoAddresses()
    {
        QFETCH(QString, path);
        QFETCH(int, size);
        QFETCH(QString, address);
        ETLocrPhotoItem item;
        item.path = path;
        item.name = QStringLiteral("b");
        // The suffix of the record plays no part here: the expected addresses all end in .jpg
        // although it says png.
        item.ext = QStringLiteral("png");
        // The port is known only once the server runs, so the rows write ROOT and the real address
        // is filled in here.
        address.replace(QStringLiteral("ROOT"), QString::fromLatin1(labRoot()));
        QCOMPARE(ETLocrAPI::photoUrl(&item, size), address);
    }
};

ZELK_TEST_MAIN(TestLocrAPI)
#include "tst_locrapi.moc"
