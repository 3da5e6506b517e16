#include "ZelkHttpServer.h"
#include "ZelkLabFlickr.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationConfig.h"
#include "ETConfigGeneral.h"
#include "ETBackgroundJob.h"
#include "ETFlickrAPI.h"
#include "ETImage.h"
#include "ETImageListView.h"
#include "ETImageFlickrControllerImageListModel.h"
#include "ETItemRegistry.h"
#include "ETMetaData.h"
#include "ETPlatformIndependent.h"
#include "ETSearchImageController.h"
#include "ETSecretStore.h"

#include <QBuffer>
#include <QDir>
#include <QSet>
#include <QCryptographicHash>
#include <QFont>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QUrlQuery>

#include <memory>
#include <thread>

namespace {

constexpr const char* flickrApiTestKey = "0123456789abcdef0123456789abcdef";
constexpr const char* flickrApiTestSecret = "fedcba9876543210";

quint16 flickrApiTestClosedPort()
{
    // Port 0 lets the system pick a free port. The listening socket closes when the function
    // returns, which leaves a number that nothing of this test listens on and that a call can fail
    // to reach.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// The stored login as the settings and the secret store hold it.
struct FlickrApiTestStored
{
    // A default record has five empty fields; init() stores it to mean that nobody is logged in.
    QString fullname;
    QString username;
    QString frob;
    QString token;
    QString nsid;
};

// Puts a login in place without the connector's help. The token goes to the secret store, the
// other four fields to the settings group, which is the split that flickrApiTestStored() reads
// back. The connector itself learns of the record only when it loads its settings or logs in.
void flickrApiTestStore(const FlickrApiTestStored& stored)
{
    ETConfigGeneral* general = ETConfigGeneral::instance();
    general->openSettings();
    QSettings* settings = general->settings();
    // The whole group goes first, so a plain token that an earlier test left in it does not
    // survive.
    settings->remove(QStringLiteral("flickrService"));
    settings->beginGroup(QStringLiteral("flickrService"));
    settings->setValue(QStringLiteral("fullname"), stored.fullname);
    settings->setValue(QStringLiteral("username"), stored.username);
    settings->setValue(QStringLiteral("frob"), stored.frob);
    settings->setValue(QStringLiteral("nsid"), stored.nsid);
    settings->endGroup();
    general->closeSettings();
    ETSecretStore::instance()->setPassword(QLatin1String(ETFlickrAPI::TokenSecretName), stored.token);
}

// Reads the record from the two stores directly and not through the connector, so a test sees what
// was really saved and not just what the connector holds in memory.
FlickrApiTestStored flickrApiTestStored()
{
    FlickrApiTestStored stored;
    ETConfigGeneral* general = ETConfigGeneral::instance();
    general->openSettings();
    QSettings* settings = general->settings();
    settings->beginGroup(QStringLiteral("flickrService"));
    stored.fullname = settings->value(QStringLiteral("fullname")).toString();
    stored.username = settings->value(QStringLiteral("username")).toString();
    stored.frob = settings->value(QStringLiteral("frob")).toString();
    stored.nsid = settings->value(QStringLiteral("nsid")).toString();
    // Must be asked while the group is open, because the key would otherwise be looked up outside
    // it.
    const bool plainToken = settings->contains(QStringLiteral("token"));
    settings->endGroup();
    general->closeSettings();
    stored.token = ETSecretStore::instance()->password(QLatin1String(ETFlickrAPI::TokenSecretName));
    // A token in the settings replaces the real one by a text that equals no expected token. Each
    // comparison of the token thus also checks that none lies in the settings.
    if (plainToken)
        stored.token = QStringLiteral("<plain token in the settings>");
    return stored;
}

QList<QPair<QString, QString>> flickrApiTestItems(const QUrl& url)
{
    // Decoded names and values in the order of the address, so a test can check the order by
    // index.
    return QUrlQuery(url).queryItems(QUrl::FullyDecoded);
}

QByteArray flickrApiTestFixture(const char* name)
{
    return ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("online/flickr/") + QLatin1String(name)));
}

// The received query items as "name=value" lines, "api_sig" left out.
QString flickrApiTestReceived(const ZelkHttpServer::Request& request)
{
    QStringList lines;
    for (const auto& item : request.queryItems) {
        if (item.first != "api_sig")
            lines << QString::fromUtf8(item.first + '=' + item.second);
    }
    return lines.join(QLatin1Char('\n'));
}

// The search items that every search page carries around the optional ones.
QString flickrApiTestSearch(const QString& middle, int page, const QString& advanced)
{
    // Builds the expected text in the order in which the connector sends its items. The optional
    // ones have two places: the tags after the user, and the advanced ones between the sort order
    // and the key. Either argument may hold several lines or be empty, and an empty one adds no
    // line. The page is the number on the wire, which counts from 1.
    QStringList lines{QStringLiteral("method=flickr.photos.search"), QStringLiteral("user_id=me")};
    if (!middle.isEmpty())
        lines << middle;
    lines << QStringLiteral("license=4,5") << QStringLiteral("per_page=6") << QStringLiteral("page=%1").arg(page)
          << QStringLiteral("extras=original_format,original_secret") << QStringLiteral("sort=relevance");
    if (!advanced.isEmpty())
        lines << advanced;
    lines << QStringLiteral("api_key=%1").arg(QLatin1String(flickrApiTestKey)) << QStringLiteral("auth_token=token-1");
    return lines.join(QLatin1Char('\n'));
}

QByteArray flickrApiTestJpeg(const QColor& color)
{
    // The colour makes the bytes differ from picture to picture, so a test can tell by content
    // which file was fetched.
    QImage image(24, 18, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Names the format because the buffer has no suffix to derive it from.
    image.save(&buffer, "JPEG");
    return bytes;
}

// A PNG photo 4001 on server 65 of the farm, with the original's secret.
ETFlickrPhoto flickrApiTestPhoto(const QString& farm, const QString& originalSecret)
{
    // The two secrets differ, and so do the format "png" and the "jpg" of the smaller copies. An
    // address built from this photo therefore shows which of them went into it.
    ETFlickrPhoto photo;
    photo.id = QStringLiteral("4001");
    photo.secret = QStringLiteral("a1b2c3");
    photo.server = QStringLiteral("65");
    photo.farm = farm;
    photo.originalformat = QStringLiteral("png");
    photo.originalsecret = originalSecret;
    return photo;
}

} // namespace

// The Flickr connector against the local stand-in of the service: the
// signature of its calls, the encoding of values, and the login through the
// browser authorisation with its stored record.
class TestFlickrAPI : public QObject
{
    Q_OBJECT

    // The routes outlive the server: its thread answers through them until
    // the server has stopped.
    std::unique_ptr<ZelkLabFlickr> m_flickr;
    // Runs for the whole test class; init() clears only what it has recorded.
    ZelkHttpServer m_server;
    QString m_resources;
    // Filled by the opener set in initTestCase instead of starting a browser.
    QList<QUrl> m_opened;

    // Points the connector to the given port with the given secret. The port may be one where
    // nobody listens, which is how tests make the service unreachable; init() sets the usual
    // values again before the next test.
    bool configure(const QByteArray& secret, quint16 port)
    {
        const QByteArray root = "http://127.0.0.1:" + QByteArray::number(port);
        // The "%1" in the static address is a placeholder for the farm: a photo of farm 7 is asked
        // for under /farm7 on the same server.
        const QByteArray text = "<config><keyaccountname>Test</keyaccountname><language>de</language>"
                                "<country>82</country><currency>EUR</currency>"
                                "<useFlickrService>true</useFlickrService><flickr apikey=\""
            + QByteArray(flickrApiTestKey) + "\" sharedsecret=\"" + secret + "\" web=\"" + root + "\" api=\"" + root
            + "\" www=\"https://www.flickr.invalid\" static=\"" + root + "/farm%1\"/></config>";
        if (!ZelkTest::writeFile(m_resources + QStringLiteral("/default.xml"), text))
            return false;
        ETApplicationConfig::instance()->load();
        // Compares what the connector now reports with what was written, so a configuration that
        // was not taken over fails at once and not in some later check.
        return ETFlickrAPI::webRoot().port() == port && ETFlickrAPI::sharedSecret() == QLatin1String(secret);
    }

    // What a user does in the browser: the authorisation page is visited.
    void approveInBrowser(const QUrl& url)
    {
        const QString page = ZelkTest::makeTempDir(QStringLiteral("auth")) + QStringLiteral("/page.html");
        QVERIFY(ETOnlineService::downloadFile(url.toString(QUrl::FullyEncoded), page));
    }

private slots:
    void initTestCase()
    {
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        // The folder must be known before init() loads a configuration from it for the first time.
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(m_server.start());
        // The routes are attached to the server that is already running and stay there for the
        // whole class.
        m_flickr = std::make_unique<ZelkLabFlickr>(m_server, flickrApiTestKey, flickrApiTestSecret);
        // The opener keeps a pointer to this test object. Returning true tells the caller that the
        // address was opened.
        ETPlatformIndependent::setUrlOpener([this](const QUrl& url) {
            m_opened << url;
            return true;
        });
    }

    void cleanupTestCase()
    {
        // Removes the opener before the object it refers to is gone.
        ETPlatformIndependent::setUrlOpener({});
    }

    void init()
    {
        // Comes first, because the previous test may have left a closed port or another secret
        // behind, and the logout must not run against that.
        QVERIFY(configure(flickrApiTestSecret, m_server.port()));
        ETFlickrAPI::instance()->logout(false);
        // Emptied after the logout, so that the record is blank whatever the logout left there.
        flickrApiTestStore({});
        // Cleared after the logout too: requests and addresses that belong to the preparation must
        // not count in the test.
        m_server.clearRequests();
        m_opened.clear();
        m_flickr->setUser("token-1", "12345@N01", "anna", "Anna Muster");
    }

    void signatureSortsAndStopsAtItsOwnItem_data()
    {
        QTest::addColumn<QByteArray>("secret");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QString>("signature");
        QTest::newRow("method and key") << QByteArray("s") << QByteArray("method=flickr.auth.getFrob&api_key=k")
                                        << QStringLiteral("270882b23d01b660ee6987ffb34e90cd");
        QTest::newRow("same name ordered by value") << QByteArray("s") << QByteArray("a=2&a=1&b=1")
                                                    << QStringLiteral("da504ce5edb0cb18a68eb79774cb40c8");
        // The expected value is that of the row above: neither api_sig itself nor the item after
        // it adds anything to the signature.
        QTest::newRow("api_sig and what follows are not signed")
            << QByteArray("s") << QByteArray("a=2&a=1&b=1&api_sig=x&z=9")
            << QStringLiteral("da504ce5edb0cb18a68eb79774cb40c8");
        // Spells out the text that is hashed: the secret "s", then each name directly followed by
        // its value, "q" with "a+b c" and "r" with "1,2". The percent codes are resolved before
        // hashing.
        QTest::newRow("values signed decoded") << QByteArray("s") << QByteArray("q=a%2Bb%20c&r=1%2C2")
                                               << QString::fromLatin1(QCryptographicHash::hash(
                                                      "sqa+b cr1,2", QCryptographicHash::Md5).toHex());
    }
    void signatureSortsAndStopsAtItsOwnItem()
    {
        QFETCH(QByteArray, secret);
        QFETCH(QByteArray, query);
        QFETCH(QString, signature);
        // The secret enters through the configuration, as in the program, since signature() takes
        // only the address.
        QVERIFY(configure(secret, m_server.port()));
        QUrl url(QStringLiteral("http://127.0.0.1/services/rest/"));
        // Strict mode takes the query as it is written, percent codes included, without trying to
        // repair it.
        url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
        QCOMPARE(ETFlickrAPI::signature(url), signature);
    }

    void valuesArriveAsTypedAndSigned()
    {
        m_flickr->setMethodReply("flickr.test.echo", "<rsp stat=\"ok\"><echo/></rsp>");
        const std::unique_ptr<QDomDocument> reply =
            ETFlickrAPI::restCall({{QStringLiteral("method"), QStringLiteral("flickr.test.echo")},
                                   {QStringLiteral("q"), QStringLiteral("a+b c")},
                                   {QStringLiteral("r"), QStringLiteral("1,2&x=ü")},
                                   {QStringLiteral("api_key"), QString::fromLatin1(flickrApiTestKey)}},
                                  true);
        QVERIFY(reply);
        // The stand-in answers an unsigned or wrongly signed call with "err".
        QVERIFY(!reply->documentElement().firstChildElement(QStringLiteral("echo")).isNull());
        const ZelkHttpServer::Request request = m_server.requests().last();
        QCOMPARE(request.queryItem("q"), QByteArray("a+b c"));
        QCOMPARE(request.queryItem("r"), QStringLiteral("1,2&x=ü").toUtf8());
        // Looks at the raw request line, because decoded values would hide the encoding. The blank
        // goes as %20 and the plus as %2B, so the two cannot be mixed up, and the & inside the
        // value goes as %26, which would otherwise start a new item.
        QVERIFY2(request.target.contains("q=a%2Bb%20c&r=1%2C2%26x%3D%C3%BC&"), request.target.constData());
        // The signature has to close the query, as items behind it are not covered by it.
        QCOMPARE(request.queryItems.last().first, QByteArray("api_sig"));
    }

    void validStoredTokenNeedsNoQuestion()
    {
        flickrApiTestStore({QStringLiteral("Anna Muster"), QStringLiteral("anna"), QStringLiteral("f-0"),
                            QStringLiteral("token-1"), QStringLiteral("12345@N01")});
        // No answers are scripted: this login is expected to ask nothing, and the count confirms
        // it.
        ZelkScriptedRequester scripted;
        QVERIFY(ETFlickrAPI::instance()->login(true));
        QCOMPARE(scripted.count(), 0);
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(ETFlickrAPI::auth()->nsid, QStringLiteral("12345@N01"));
        // One call is enough for a stored login: the token is checked, and neither a frob nor a
        // new token is fetched.
        QCOMPARE(m_server.requests().size(), 1);
        QCOMPARE(m_server.requests().first().queryItem("method"), QByteArray("flickr.auth.checkToken"));
    }

    void browserAuthorisation_data()
    {
        QTest::addColumn<bool>("storeWithoutFullname");
        QTest::addColumn<bool>("finish");
        QTest::newRow("nothing stored, finished") << false << true;
        // The stored token is one the service would accept, yet without a full name the record
        // does not count as a login and the user is asked.
        QTest::newRow("empty full name is no login, finished") << true << true;
        QTest::newRow("nothing stored, cancelled at the second question") << false << false;
    }
    void browserAuthorisation()
    {
        QFETCH(bool, storeWithoutFullname);
        QFETCH(bool, finish);
        if (storeWithoutFullname)
            flickrApiTestStore({QString(), QStringLiteral("anna"), QStringLiteral("f-0"), QStringLiteral("token-1"),
                                QStringLiteral("12345@N01")});
        // Taken after the row's record is stored, as the cancelled case compares with it.
        const FlickrApiTestStored before = flickrApiTestStored();
        ZelkScriptedRequester scripted;
        // The first answer starts the authorisation, the second decides whether the login is
        // completed.
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Anmelden"))
                 << ZelkScriptedRequester::Answer::buttonText(
                        finish ? QStringLiteral("Anmeldung abschließen") : QStringLiteral("Abbrechen"));
        int openedDuringSecond = -1;
        // Called for each question. The first is passed over, because no address has been opened
        // by then.
        scripted.setOnRequest([&](const ZelkScriptedRequester::Request&) {
            if (scripted.count() != 2)
                return;
            // The user reads the second question while the browser opens.
            QTRY_COMPARE_WITH_TIMEOUT(m_opened.size(), 1, 3000);
            // Noted inside the question, since afterwards it could no longer be told whether the
            // browser opened before the answer or after it.
            openedDuringSecond = m_opened.size();
            // The approval is given in the cancelled row as well, so there it is only the user's
            // answer that prevents the login.
            approveInBrowser(m_opened.first());
        });
        const bool loggedIn = ETFlickrAPI::instance()->login(true);
        // Checked before anything else: if question and script did not match, the later failures
        // would only be consequences.
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 2);
        QCOMPARE(scripted.requests().first().title, QStringLiteral("Flickr Anmeldung"));
        QCOMPARE(openedDuringSecond, 1);
        QCOMPARE(m_opened.size(), 1);

        const QList<QByteArray> frobs = m_flickr->frobs();
        QVERIFY(!frobs.isEmpty());
        const QList<QPair<QString, QString>> items = flickrApiTestItems(m_opened.first());
        QCOMPARE(m_opened.first().path(), QStringLiteral("/services/auth/"));
        QCOMPARE(items.size(), 4);
        QCOMPARE(items.at(0), qMakePair(QStringLiteral("api_key"), QString::fromLatin1(flickrApiTestKey)));
        QCOMPARE(items.at(1), qMakePair(QStringLiteral("perms"), QStringLiteral("write")));
        QCOMPARE(items.at(2), qMakePair(QStringLiteral("frob"), QString::fromLatin1(frobs.last())));
        // Only the name is compared here, as the value depends on the new frob. The visit of the
        // page that approves this frob is confirmed just below.
        QCOMPARE(items.at(3).first, QStringLiteral("api_sig"));
        QVERIFY(m_flickr->isApproved(frobs.last()));

        QCOMPARE(loggedIn, finish);
        if (finish) {
            // The login is stored as soon as it succeeded.
            const FlickrApiTestStored stored = flickrApiTestStored();
            QCOMPARE(stored.token, QStringLiteral("token-1"));
            QCOMPARE(stored.nsid, QStringLiteral("12345@N01"));
            QCOMPARE(stored.fullname, QStringLiteral("Anna Muster"));
            QCOMPARE(stored.username, QStringLiteral("anna"));
            // The frob saved with the login is the one just approved, not the "f-0" that the
            // second row had in store.
            QCOMPARE(stored.frob, QString::fromLatin1(frobs.last()));
        } else {
            // The new frob is kept with the other fields as they were.
            const FlickrApiTestStored stored = flickrApiTestStored();
            // The approval alone logs nobody in; the token is fetched only after the user has
            // confirmed.
            QVERIFY(!ETFlickrAPI::isLoggedIn());
            QCOMPARE(stored.frob, QString::fromLatin1(frobs.last()));
            // In the cancelled row nothing was stored before, so the fields are still empty here;
            // the next test does the same with filled ones.
            QCOMPARE(stored.token, before.token);
            QCOMPARE(stored.fullname, before.fullname);
            QCOMPARE(stored.nsid, before.nsid);
        }
    }

    void revokedTokenCancelledKeepsTheStoredFields()
    {
        flickrApiTestStore({QStringLiteral("Anna Muster"), QStringLiteral("anna"), QStringLiteral("f-0"),
                            QStringLiteral("token-old"), QStringLiteral("12345@N01")});
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Anmelden"))
                 << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Abbrechen"));
        QVERIFY(!ETFlickrAPI::instance()->login(true));
        QCOMPARE(scripted.count(), 2);
        const FlickrApiTestStored stored = flickrApiTestStored();
        // Of the five fields only the frob changes, since it was fetched before the user broke
        // off. The token stays although the service refused it.
        QCOMPARE(stored.frob, QString::fromLatin1(m_flickr->frobs().last()));
        QCOMPARE(stored.token, QStringLiteral("token-old"));
        QCOMPARE(stored.fullname, QStringLiteral("Anna Muster"));
        QCOMPARE(stored.username, QStringLiteral("anna"));
        QCOMPARE(stored.nsid, QStringLiteral("12345@N01"));
    }

    void cancelAtFirstQuestionAsksNothing()
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Abbrechen"));
        QVERIFY(!ETFlickrAPI::instance()->login(true));
        QCOMPARE(scripted.count(), 1);
        // The first question comes before any contact with the service, so no frob is fetched for
        // a user who declines.
        QVERIFY(m_server.requests().isEmpty());
        QVERIFY(m_opened.isEmpty());
    }

    void plainTokenMovesToTheSecretStore()
    {
        // The secret store gets an empty token here, so the only usable one is the plain token
        // written next.
        flickrApiTestStore({QStringLiteral("Anna Muster"), QStringLiteral("anna"), QStringLiteral("f-0"), QString(),
                            QStringLiteral("12345@N01")});
        ETConfigGeneral* general = ETConfigGeneral::instance();
        general->openSettings();
        // The slash names the same place as the group "flickrService" with the key "token".
        general->settings()->setValue(QStringLiteral("flickrService/token"), QStringLiteral("token-1"));
        general->closeSettings();
        // Loading the settings is what moves the token; no login and no question is needed for it.
        ETFlickrAPI::instance()->loadSettings();
        QVERIFY(ETFlickrAPI::isLoggedIn());
        QCOMPARE(ETFlickrAPI::auth()->token, QStringLiteral("token-1"));
        // Equal only if the secret store has the token and the settings no longer do, because
        // flickrApiTestStored() returns another text while a plain token remains.
        QCOMPARE(flickrApiTestStored().token, QStringLiteral("token-1"));
    }

    void logoutOpensTheLogoutPage()
    {
        ZelkScriptedRequester scripted;
        // Logging out without a login reports false and opens no page.
        QVERIFY(!ETFlickrAPI::instance()->login(false));
        QVERIFY(m_opened.isEmpty());

        flickrApiTestStore({QStringLiteral("Anna Muster"), QStringLiteral("anna"), QStringLiteral("f-0"),
                            QStringLiteral("token-1"), QStringLiteral("12345@N01")});
        // The stored token is valid, so this login neither asks nor opens an address. The one
        // address counted below comes from the logout.
        QVERIFY(ETFlickrAPI::instance()->login(true));
        QVERIFY(ETFlickrAPI::instance()->login(false));
        QVERIFY(!ETFlickrAPI::isLoggedIn());
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.first().path(), QStringLiteral("/logout.gne"));
        // The logout empties the stored record as well, in the settings and in the secret store;
        // otherwise the next start would log in again.
        const FlickrApiTestStored stored = flickrApiTestStored();
        QVERIFY(stored.fullname.isEmpty());
        QVERIFY(stored.username.isEmpty());
        QVERIFY(stored.frob.isEmpty());
        QVERIFY(stored.token.isEmpty());
        QVERIFY(stored.nsid.isEmpty());
        QCOMPARE(scripted.count(), 0);
    }

    void noReplyToTheFrobCall()
    {
        // The connector now calls a port where nobody listens, so the frob call gets no reply at
        // all, which differs from an error reply.
        QVERIFY(configure(flickrApiTestSecret, flickrApiTestClosedPort()));
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Anmelden"));
        ZelkTest::MessageRecorder recorder;
        QVERIFY(!ETFlickrAPI::instance()->login(true));
        QVERIFY(recorder.contains(QStringLiteral("Error ETFlickrAPI::login() retDoc == NULL")));
        // The second question and the browser depend on a frob, so neither comes.
        QCOMPARE(scripted.count(), 1);
        QVERIFY(m_opened.isEmpty());
    }

    void tokenCallsLeaveWhatTheReplyLacks()
    {
        flickrApiTestStore({QStringLiteral("Anna Muster"), QStringLiteral("anna"), QStringLiteral("f-unknown"),
                            QStringLiteral("token-old"), QStringLiteral("12345@N01")});
        ETFlickrAPI* service = ETFlickrAPI::instance();
        // Loading alone makes the connector count as logged in; it does not ask the service
        // whether the token still holds.
        service->loadSettings();
        QVERIFY(ETFlickrAPI::isLoggedIn());
        // The service refuses the token: nothing of the record changes.
        QVERIFY(!service->checkToken());
        // A refused check reports false but does not touch the record in memory.
        QCOMPARE(ETFlickrAPI::auth()->token, QStringLiteral("token-old"));
        QCOMPARE(ETFlickrAPI::auth()->fullname, QStringLiteral("Anna Muster"));
        // An unknown frob gets an error reply without "auth": the previous
        // token stays and decides.
        QVERIFY(service->updateToken());
        // The last request is the one for the token: after its error reply no further call checks
        // the old one, which is why the result is still true.
        QCOMPARE(m_server.requests().last().queryItem("method"), QByteArray("flickr.auth.getToken"));
        QCOMPARE(ETFlickrAPI::auth()->token, QStringLiteral("token-old"));
        QCOMPARE(ETFlickrAPI::auth()->nsid, QStringLiteral("12345@N01"));
    }

    void availabilityProbe()
    {
        QVERIFY(ETFlickrAPI::instance()->isAvailable());
        const ZelkHttpServer::Request request = m_server.requests().last();
        // The probe uses the XML-RPC address, unlike the other calls, and carries only the key.
        QCOMPARE(request.path, QByteArray(ZelkLabFlickr::XmlRpcPath));
        // Compared byte by byte, line breaks and indentation included, so a change in how the body
        // is written shows up here.
        QCOMPARE(request.body,
                 QByteArray("<methodCall>\n <methodName>flickr.test.echo</methodName>\n <params>\n  <param>\n"
                            "   <value>\n    <struct>\n     <member>\n      <name>api_key</name>\n      <value>\n"
                            "       <string>")
                     + flickrApiTestKey
                     + "</string>\n      </value>\n     </member>\n    </struct>\n   </value>\n  </param>\n"
                       " </params>\n</methodCall>\n");
        // With no reply the service counts as not available and a message is written; the probe
        // must not report success merely because the configuration is complete.
        QVERIFY(configure(flickrApiTestSecret, flickrApiTestClosedPort()));
        ZelkTest::MessageRecorder recorder;
        QVERIFY(!ETFlickrAPI::instance()->isAvailable());
        QVERIFY(recorder.contains(QStringLiteral("Error ETFlickrAPI::isAvailable() retDoc == NULL")));
    }

    void searchItemsAsReceived_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<int>("kinds");
        QTest::addColumn<int>("advanced");
        QTest::addColumn<QStringList>("position"); // latitude, minutes, longitude, minutes, radius
        // Counts from 0 as in the connector, while the expected text has the number sent, which is
        // one higher: 2 goes out as page=3.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("expected");
        // The tags are one item with the term as typed, followed by the mode that goes with them.
        // Both are missing when the term is empty.
        const QString tags = QStringLiteral("tags=Köln Dom\nmachine_tag_mode=OR");
        const QString dates =
            QStringLiteral("min_taken_date=2024-01-01T00:00:00\nmax_taken_date=2024-12-31T23:59:59\n");
        QTest::newRow("keyword, first page") << "Köln Dom" << 1 << 0 << QStringList() << 0
                                             << flickrApiTestSearch(tags, 1, QString());
        QTest::newRow("empty term sends no tags") << "" << 1 << 0 << QStringList() << 2
                                                  << flickrApiTestSearch(QString(), 3, QString());
        // Kind 5 is 1 + 4. The 4 asks for the dates, but without the advanced switch they are not
        // sent.
        QTest::newRow("date without the advanced options") << "Köln Dom" << 5 << 0 << QStringList() << 0
                                                           << flickrApiTestSearch(tags, 1, QString());
        // 50 degrees 30 minutes make 50.5, and 7 degrees 0 minutes make 7. A radius of 0 still
        // gives a box that reaches 0.016 to each side: 6.984 to 7.016 in longitude and 50.484 to
        // 50.516 in latitude, sent with the longitude first.
        QTest::newRow("advanced with date and position")
            << "Köln Dom" << 7 << 1 << QStringList{"50", "30", "7", "0", "0"} << 0
            << flickrApiTestSearch(tags, 1, dates + QStringLiteral("bbox=6.984,50.484,7.016,50.516"));
        // Empty fields count as 0, so the box lies around the point 0, 0. The dates stay out
        // because kind 3 lacks the 4.
        QTest::newRow("advanced with empty position fields")
            << "" << 3 << 1 << QStringList{"", "", "", "", ""} << 0
            << flickrApiTestSearch(QString(), 1, QStringLiteral("bbox=-0.016,-0.016,0.016,0.016"));
        // "50,5" is not read as a number and becomes 0, which gives the box of the row above. Kind
        // 11 is 1 + 2 + 8, and the 8 adds the content type ahead of the box.
        QTest::newRow("decimal comma reads as 0")
            << "" << 11 << 1 << QStringList{"50,5", "", "", "", "0"} << 0
            << flickrApiTestSearch(QString(), 1,
                                   QStringLiteral("content_type=4\nbbox=-0.016,-0.016,0.016,0.016"));
    }
    void searchItemsAsReceived()
    {
        QFETCH(QString, term);
        QFETCH(int, kinds);
        QFETCH(int, advanced);
        QFETCH(QStringList, position);
        QFETCH(int, page);
        QFETCH(QString, expected);
        m_flickr->setMethodReply("flickr.photos.search", flickrApiTestFixture("photos.xml"));
        ETSearchParameters search;
        search.searchTerm = term;
        search.kinds = kinds;
        search.advanced = advanced;
        // The dates are set in each row, also where they must not be sent, so their absence comes
        // from the kinds and the switch and not from empty fields.
        search.dateFrom = QStringLiteral("2024-01-01T00:00:00");
        search.dateTo = QStringLiteral("2024-12-31T23:59:59");
        // Rows without a position have an empty list and leave the fields as they are by default.
        if (position.size() == 5) {
            search.latitude = position.at(0);
            search.latitudeMin = position.at(1);
            search.longitude = position.at(2);
            search.longitudeMin = position.at(3);
            search.radius = position.at(4);
        }
        ETResultPaging paging;
        paging.page = page;
        QList<ETFlickrPhoto*> photos;
        QVERIFY(ETFlickrAPI::request(paging, photos, search, QStringLiteral("token-1")));
        // The records are freed before the first comparison, because a failed one leaves the
        // function at once.
        const int count = int(photos.size());
        qDeleteAll(photos);
        // A wrongly signed call would get the service's error reply.
        QCOMPARE(count, 3);
        const ZelkHttpServer::Request request = m_server.requests().last();
        QCOMPARE(flickrApiTestReceived(request), expected);
        QCOMPARE(request.queryItems.last().first, QByteArray("api_sig"));
    }

    void parsePhotosReadsPagingAndRecords_data()
    {
        QTest::addColumn<QString>("fixture");
        // Pages count from 0 here, as in a search, where page 0 is sent as 1. The expected 1 thus
        // stands for the second page.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("total");
        QTest::addColumn<QStringList>("first"); // id, title, originalformat, originalsecret, farm
        QTest::newRow("page and total given") << "photos.xml" << 1 << 14
                                              << QStringList{"4001", "Dom im Schnee", "png", "o9o8o7", "1"};
        // The fallbacks differ from an empty paging: a reply without a page gives 1 and one
        // without a total gives 1 as well.
        QTest::newRow("no page reads as the second page, no total as 1")
            << "photos_nopage.xml" << 1 << 1 << QStringList{"5001", "Ohne Seite", "jpg", "", "3"};
    }
    void parsePhotosReadsPagingAndRecords()
    {
        QFETCH(QString, fixture);
        QFETCH(int, page);
        QFETCH(int, total);
        QFETCH(QStringList, first);
        QDomDocument document;
        QVERIFY(document.setContent(flickrApiTestFixture(fixture.toLatin1().constData())));
        ETResultPaging paging;
        // The list starts with an entry of its own, because parsing appends and must not clear.
        // The first record read is therefore at index 1.
        QList<ETFlickrPhoto*> photos{new ETFlickrPhoto};
        QVERIFY(ETFlickrAPI::parsePhotos(document.documentElement().firstChildElement(QStringLiteral("photos")),
                                         photos, paging));
        QCOMPARE(paging.page, page);
        QCOMPARE(paging.total, total);
        // Makes sure that a record was read before index 1 is used.
        QVERIFY(photos.size() >= 2);
        const ETFlickrPhoto* photo = photos.at(1);
        QCOMPARE(QStringList({photo->id, photo->title, photo->originalformat, photo->originalsecret, photo->farm}),
                 first);
        QCOMPARE(photo->owner, QStringLiteral("12345@N01"));
        // Earlier entries stay; an empty original format becomes "jpg".
        if (photos.size() == 4)
            QCOMPARE(photos.at(2)->originalformat, QStringLiteral("jpg"));
        // Frees the entry made at the start together with the parsed ones; the caller owns them
        // all.
        qDeleteAll(photos);
    }

    void photoFileUrlBySizeCode_data()
    {
        // The code picks the letter at the end of the file name: 1 s, 2 t, 3 m, 5 b, 6 o.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("originalsecret");
        QTest::addColumn<QString>("file");
        QTest::newRow("square") << 1 << "o9" << "4001_a1b2c3_s.jpg";
        QTest::newRow("thumbnail") << 2 << "o9" << "4001_a1b2c3_t.jpg";
        QTest::newRow("small") << 3 << "o9" << "4001_a1b2c3_m.jpg";
        QTest::newRow("large") << 5 << "o9" << "4001_a1b2c3_b.jpg";
        // The original has a secret and a format of its own, so the name takes "o9" and "png" in
        // place of "a1b2c3" and "jpg".
        QTest::newRow("original") << 6 << "o9" << "4001_o9_o.png";
        // Without the second secret the name falls back to the ordinary one and "jpg", and the
        // place of the letter stays empty.
        QTest::newRow("original without its secret") << 6 << "" << "4001_a1b2c3_.jpg";
        // Code 4 gives the same name as an original without its secret: ordinary secret, no
        // letter.
        QTest::newRow("no letter for 4") << 4 << "o9" << "4001_a1b2c3_.jpg";
    }
    void photoFileUrlBySizeCode()
    {
        QFETCH(int, code);
        QFETCH(QString, originalsecret);
        QFETCH(QString, file);
        // Farm 7 fills the placeholder of the static address and server 65 becomes the folder
        // below it.
        ETFlickrPhoto photo = flickrApiTestPhoto(QStringLiteral("7"), originalsecret);
        QCOMPARE(ETFlickrAPI::photoFileUrl(photo, code),
                 QStringLiteral("http://127.0.0.1:%1/farm7/65/").arg(m_server.port()) + file);
    }

    void bestSourceUrlPrefersTheLargest_data()
    {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("expected");
        QTest::newRow("original first") << QStringList{"Square", "Original", "Large"} << "src-Original";
        QTest::newRow("large before medium") << QStringList{"Thumbnail", "Medium", "Large"} << "src-Large";
        QTest::newRow("medium before square") << QStringList{"Square", "Medium"} << "src-Medium";
        QTest::newRow("square before thumbnail") << QStringList{"Thumbnail", "Square"} << "src-Square";
        QTest::newRow("thumbnail alone") << QStringList{"Thumbnail"} << "src-Thumbnail";
        // Sizes are known here but none has a label the choice looks for, and the result is empty.
        // That differs from the last row, where no sizes are known at all and an address is built.
        QTest::newRow("none of the labels") << QStringList{"Small", "Large 1600"} << "";
        QTest::newRow("no sizes: the built original") << QStringList() << "built";
    }
    void bestSourceUrlPrefersTheLargest()
    {
        QFETCH(QStringList, labels);
        QFETCH(QString, expected);
        ETFlickrPhoto photo = flickrApiTestPhoto(QStringLiteral("1"), QStringLiteral("o9"));
        for (const QString& label : labels) {
            // The size is filed under its label and its source is made from the label, so the
            // result tells directly which entry was chosen.
            auto size = QSharedPointer<ETFlickrPhotoSize>::create();
            size->source = QStringLiteral("src-") + label;
            photo.sizes.insert(label, size);
        }
        // The port is known only at run time, so the row holds a marker, which is replaced by the
        // address built for size code 6.
        if (expected == QLatin1String("built"))
            expected = ETFlickrAPI::photoFileUrl(photo, 6);
        QCOMPARE(ETFlickrAPI::bestSourceUrl(photo), expected);
    }

    // A search without a login asks for one: broken off by the user at a
    // question, nothing more is said; a log-in the browser did not allow
    // fails with a word.
    void searchWithoutLoginRefused_data()
    {
        QTest::addColumn<QStringList>("answers");
        // Whether a message about the failure follows the questions.
        QTest::addColumn<bool>("told");
        QTest::newRow("broken off at the first question") << QStringList{QStringLiteral("Abbrechen")} << false;
        QTest::newRow("broken off at the second question")
            << QStringList{QStringLiteral("Anmelden"), QStringLiteral("Abbrechen")} << false;
        // The user confirms without having visited the page, so the service gives no token for the
        // frob.
        QTest::newRow("not allowed in the browser")
            << QStringList{QStringLiteral("Anmelden"), QStringLiteral("Anmeldung abschließen")} << true;
    }
    void searchWithoutLoginRefused()
    {
        QFETCH(QStringList, answers);
        QFETCH(bool, told);
        ZelkScriptedRequester scripted;
        for (const QString& answer : answers)
            scripted << ZelkScriptedRequester::Answer::buttonText(answer);
        // The failure message is one more box that needs an answer.
        if (told)
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        // The cast gives both sides of the comparison the same pointer type. A search without a
        // login yields no job at all, not one that fails later.
        QCOMPARE(ETFlickrAPI::instance()->createSearchJob(ETOnlineService::NavigateNone, ETSearchParameters()),
                 static_cast<ETBackgroundJob*>(nullptr));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        // One, two and three boxes for the three rows; the third has two questions and the
        // message.
        QCOMPARE(scripted.count(), int(answers.size()) + (told ? 1 : 0));
        if (told) {
            // The title tells the message from the questions, which carry "Flickr Anmeldung".
            QCOMPARE(scripted.lastRequest().title, QStringLiteral("Flickr Login"));
            QCOMPARE(scripted.lastRequest().text, QStringLiteral("Anmeldung fehlgeschlagen."));
        } else {
            QCOMPARE(scripted.lastRequest().title, QStringLiteral("Flickr Anmeldung"));
        }
        QVERIFY(!ETFlickrAPI::isLoggedIn());
    }

    void searchShowsThumbnailsWithTheirPhotos()
    {
        flickrApiTestStore({QStringLiteral("Anna Muster"), QStringLiteral("anna"), QStringLiteral("f-0"),
                            QStringLiteral("token-1"), QStringLiteral("12345@N01")});
        m_flickr->setMethodReply("flickr.photos.search", flickrApiTestFixture("photos.xml"));
        m_flickr->setMethodReply("flickr.photos.getSizes", flickrApiTestFixture("sizes.xml"));
        m_flickr->setMethodReply("flickr.photos.getInfo", flickrApiTestFixture("info_tags.xml"));
        // Size code 2 is the thumbnail, so the files end in "_t.jpg". The third photo lies on
        // another farm and server, which shows that both are taken from its record.
        m_flickr->setPhotoFile(1, "65/4001_a1b2c3_t.jpg", flickrApiTestJpeg(Qt::red));
        m_flickr->setPhotoFile(1, "65/4002_d4e5f6_t.jpg", flickrApiTestJpeg(Qt::green));
        m_flickr->setPhotoFile(2, "66/4003_a7a8a9_t.jpg", flickrApiTestJpeg(Qt::blue));
        ETFlickrAPI* service = ETFlickrAPI::instance();
        ETImageFlickrControllerImageListModel* model = service->model();
        QStringList files;
        // The same search runs twice, so that the file names of the second run can be compared
        // with those of the first.
        for (int run = 0; run < 2; ++run) {
            service->clearResults();
            ETSearchParameters search;
            search.searchTerm = QStringLiteral("Dom");
            search.kinds = ETSearchParameters::KindKeyword;
            service->setLastSearch(search);
            std::unique_ptr<ETBackgroundJob> job(service->createSearchJob(ETOnlineService::NavigateFirst, search));
            QVERIFY(job);
            // Runs right here on the test's own thread; the event loop afterwards delivers what
            // was queued.
            job->execute();
            QCoreApplication::processEvents();
            // Three and not six after the second run, as the results were cleared before it.
            QCOMPARE(model->rowCount(), 3);
            QCOMPARE(service->paging().page, 1);
            QCOMPARE(service->paging().total, 14);
            for (int row = 0; row < 3; ++row) {
                ETImage* image = model->imageAt(row);
                files << image->fileInfo().fileName();
                QVERIFY(image->fileInfo().absolutePath() + QLatin1Char('/') == service->thumbnailFolder());
            }
        }
        // No two pictures share a thumbnail file, also across searches.
        QCOMPARE(QSet<QString>(files.begin(), files.end()).size(), 6);

        ETImage* image = model->imageAt(0);
        // The picture carries only a number in its metadata; the connector resolves it to the
        // photo record.
        const ETFlickrPhoto* photo =
            ETFlickrAPI::photoForReference(image->metaData()->value(ETMetaData::OnlineId).toLongLong());
        QVERIFY(photo);
        QCOMPARE(photo->id, QStringLiteral("4001"));
        // This address comes from the reply with the sizes, which names no port. The tool tip
        // further down shows the address the connector builds itself, with the port of the server.
        QCOMPARE(image->metaData()->value(ETMetaData::OnlineUrl).toUrl(),
                 QUrl(QStringLiteral("http://127.0.0.1/farm1/65/4001_o9o8o7_o.png")));
        // Every photo has the same sizes here: the last one registered wins.
        QCOMPARE(ETItemRegistry::instance()->masterForUrl(QUrl(QStringLiteral("http://127.0.0.1/farm1/65/4001_o9o8o7_o.png"))),
                 model->imageAt(2));

        const QModelIndex first = model->index(0, 0);
        QCOMPARE(model->data(first, Qt::DisplayRole).toString(), QStringLiteral("Dom im Schnee"));
        QCOMPARE(model->data(first, Qt::ToolTipRole).toString(),
                 QStringLiteral("Titel: Dom im Schnee\nOriginal: http://127.0.0.1:%1/farm1/65/4001_o9o8o7_o.png\n"
                                "Tags: köln, winter")
                     .arg(m_server.port()));
        const QFont font = model->data(first, Qt::FontRole).value<QFont>();
        QCOMPARE(font.family(), QStringLiteral("Arial"));
        QCOMPARE(font.pointSize(), 8);
        // The extra 20 pixels below the icon leave room for the title.
        QCOMPARE(model->data(first, Qt::SizeHintRole).toSize(), model->iconSize() + QSize(0, 20));
        QCOMPARE(model->data(first, ETImageListModel::ImageRole).value<ETImage*>(), image);
        // The model has rows 0 to 2, so row 3 must give an invalid value and no access beyond the
        // list.
        QVERIFY(!model->data(model->index(3, 0), Qt::DisplayRole).isValid());

        // A title that reads like markup is shown as the text it is.
        const_cast<ETFlickrPhoto*>(photo)->title = QStringLiteral("<b>Dom</b> & <img src=x>");
        const QString tip = model->data(first, Qt::ToolTipRole).toString();
        // Qt guesses whether a tip is rich text. With markup in the title the model therefore
        // decides itself: it wraps the tip in a qt element, escapes the title and uses br in place
        // of line breaks.
        QVERIFY2(tip.startsWith(QLatin1String("<qt>Titel: &lt;b&gt;Dom&lt;/b&gt; &amp; &lt;img src=x&gt;<br>Original: ")),
                 qPrintable(tip));
        QVERIFY(tip.endsWith(QStringLiteral("<br>Tags: köln, winter</qt>")));
    }

    // The search job runs on a worker: its pictures, result list and paging
    // reach the connector on the GUI thread, where the view and the paging
    // buttons read them.
    void aSearchOnAWorkerHandsItsResultsOver()
    {
        flickrApiTestStore({QStringLiteral("Anna Muster"), QStringLiteral("anna"), QStringLiteral("f-0"),
                            QStringLiteral("token-1"), QStringLiteral("12345@N01")});
        m_flickr->setMethodReply("flickr.photos.search", flickrApiTestFixture("photos.xml"));
        m_flickr->setPhotoFile(1, "65/4001_a1b2c3_t.jpg", flickrApiTestJpeg(Qt::red));
        m_flickr->setPhotoFile(1, "65/4002_d4e5f6_t.jpg", flickrApiTestJpeg(Qt::green));
        m_flickr->setPhotoFile(2, "66/4003_a7a8a9_t.jpg", flickrApiTestJpeg(Qt::blue));
        ETFlickrAPI* service = ETFlickrAPI::instance();
        service->clearResults();
        // Delivers events left over from earlier tests, so that they cannot add rows during this
        // one.
        QCoreApplication::processEvents();
        std::unique_ptr<ETBackgroundJob> job(service->createSearchJob(ETOnlineService::NavigateFirst, {}));
        QVERIFY(job);
        // A plain thread without an event loop, so whatever the job hands over has to be received
        // by the GUI thread.
        std::thread worker([&job] { job->execute(); });
        // Joined before the results are read: the job is then finished and can be deleted, and
        // only queued deliveries are still to come.
        worker.join();
        // Runs the event loop until the rows are there, because the deliveries wait in the queue
        // of this thread.
        QTRY_COMPARE(service->model()->rowCount(), 3);
        QTRY_COMPARE(service->photos().size(), 3);
        QCOMPARE(service->paging().page, 1);
        QCOMPARE(service->paging().total, 14);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(service->model()->imageAt(row)->thread(), QCoreApplication::instance()->thread());
    }

    void selectedResultsAreFetchedFullSize()
    {
        flickrApiTestStore({QStringLiteral("Anna Muster"), QStringLiteral("anna"), QStringLiteral("f-0"),
                            QStringLiteral("token-1"), QStringLiteral("12345@N01")});
        m_flickr->setMethodReply("flickr.photos.search", flickrApiTestFixture("photos.xml"));
        m_flickr->setPhotoFile(1, "65/4001_a1b2c3_t.jpg", flickrApiTestJpeg(Qt::red));
        m_flickr->setPhotoFile(1, "65/4002_d4e5f6_t.jpg", flickrApiTestJpeg(Qt::green));
        m_flickr->setPhotoFile(2, "66/4003_a7a8a9_t.jpg", flickrApiTestJpeg(Qt::blue));
        // Two colours, so the bytes show which of the two files was saved. The content is JPEG
        // even under the name ending in png; the download is compared as bytes only.
        const QByteArray original = flickrApiTestJpeg(Qt::cyan);
        const QByteArray small = flickrApiTestJpeg(Qt::magenta);
        m_flickr->setPhotoFile(1, "65/4001_o9o8o7_o.png", original);
        // The second photo gets a file only for the small size.
        m_flickr->setPhotoFile(1, "65/4002_d4e5f6_m.jpg", small);
        ETFlickrAPI* service = ETFlickrAPI::instance();
        QWidget page;
        QVERIFY(qobject_cast<ETImageListView*>(service->setupWidgets(&page)));
        // 110 is the size after the widgets are set up, and moving the slider to 50 changes it to
        // 140 on the same model.
        QCOMPARE(service->model()->iconSize(), QSize(110, 110));
        service->sliderZoomChanged(50);
        QCOMPARE(service->model()->iconSize(), QSize(140, 140));
        service->clearResults();
        std::unique_ptr<ETBackgroundJob> job(service->createSearchJob(ETOnlineService::NavigateFirst, {}));
        QVERIFY(job);
        job->execute();
        QCoreApplication::processEvents();
        QCOMPARE(service->model()->rowCount(), 3);
        // Results alone are not enough; something must be selected before it can be added.
        QVERIFY(!service->canAddSelection());
        ETImageListView* view = service->resultView();
        view->selectionModel()->select(service->model()->index(0, 0), QItemSelectionModel::Select);
        // The plain Select flag adds to the selection, so both rows stay selected and both are
        // downloaded.
        view->selectionModel()->select(service->model()->index(1, 0), QItemSelectionModel::Select);
        QVERIFY(service->canAddSelection());

        const QString folder = ZelkTest::makeTempDir(QStringLiteral("downloads"));
        // The requester has no answers prepared, since the download is expected to run without
        // questions.
        ZelkScriptedRequester scripted;
        service->downloadPhoto(folder + QLatin1Char('/'), nullptr);
        // The original where offered, else the small copy, named as the original.
        QCOMPARE(ZelkTest::readFile(folder + QStringLiteral("/flickr_o.png")), original);
        // The name is built for the original, although the content is the small copy.
        QCOMPARE(ZelkTest::readFile(folder + QStringLiteral("/flickr_o.jpg")), small);
        // The same two pictures again into the same folder: existing files are kept and the new
        // ones get a number, which makes four files.
        service->downloadPhoto(folder + QLatin1Char('/'), nullptr);
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 4);
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/flickr_o_1.jpg")));
    }

    // A result dragged onto the page carries the address of its full-size
    // file, and the drop brings that file, not the thumbnail shown.
    void aDroppedResultBringsTheFullSizeFile()
    {
        flickrApiTestStore({QStringLiteral("Anna Muster"), QStringLiteral("anna"), QStringLiteral("f-0"),
                            QStringLiteral("token-1"), QStringLiteral("12345@N01")});
        // The addresses in the fixture have no port. The server's port is put in so that the
        // address the drag carries can really be fetched.
        const QByteArray lab = "http://127.0.0.1:" + QByteArray::number(m_server.port()) + '/';
        m_flickr->setMethodReply("flickr.photos.search", flickrApiTestFixture("photos.xml"));
        m_flickr->setMethodReply("flickr.photos.getSizes",
                                 flickrApiTestFixture("sizes.xml").replace("http://127.0.0.1/", lab));
        m_flickr->setMethodReply("flickr.photos.getInfo", flickrApiTestFixture("info_tags.xml"));
        // Thumbnail and original differ in colour, so the bytes of the dropped file tell which one
        // came.
        const QByteArray thumbnail = flickrApiTestJpeg(Qt::red);
        const QByteArray original = flickrApiTestJpeg(Qt::cyan);
        m_flickr->setPhotoFile(1, "65/4001_a1b2c3_t.jpg", thumbnail);
        m_flickr->setPhotoFile(1, "65/4002_d4e5f6_t.jpg", flickrApiTestJpeg(Qt::green));
        m_flickr->setPhotoFile(2, "66/4003_a7a8a9_t.jpg", flickrApiTestJpeg(Qt::blue));
        m_flickr->setPhotoFile(1, "65/4001_o9o8o7_o.png", original);
        ETFlickrAPI* service = ETFlickrAPI::instance();
        service->clearResults();
        std::unique_ptr<ETBackgroundJob> job(service->createSearchJob(ETOnlineService::NavigateFirst, {}));
        QVERIFY(job);
        job->execute();
        QCoreApplication::processEvents();
        ETImageFlickrControllerImageListModel* model = service->model();
        QCOMPARE(model->rowCount(), 3);

        const std::unique_ptr<QMimeData> dragged(model->mimeData({model->index(0, 0)}));
        QVERIFY(dragged);
        const QUrl full(QString::fromLatin1(lab) + QStringLiteral("farm1/65/4001_o9o8o7_o.png"));
        // Just one address goes along, that of the full-size file; the local thumbnail is not
        // offered as well.
        QCOMPARE(dragged->urls(), QList<QUrl>{full});
        // Building the list from the dragged data is what fetches the file.
        const ETImageList dropped(dragged.get());
        QCOMPARE(dropped.size(), 1);
        // The drop makes a picture of its own; the one in the result list stays a thumbnail.
        QVERIFY(dropped.first() != model->imageAt(0));
        QCOMPARE(ZelkTest::readFile(dropped.first()->absoluteFilePath()), original);
        // The new picture remembers the address it came from, not just the local file.
        QCOMPARE(dropped.first()->sourceUrl(), full);
    }

    void formatsOfTheReplyStayInsideTheFolders()
    {
        flickrApiTestStore({QStringLiteral("Anna Muster"), QStringLiteral("anna"), QStringLiteral("f-0"),
                            QStringLiteral("token-1"), QStringLiteral("12345@N01")});
        // This reply has formats that would matter as part of a file name; the test looks at where
        // the files end up.
        m_flickr->setMethodReply("flickr.photos.search", flickrApiTestFixture("photos_unsafe.xml"));
        m_flickr->setPhotoFile(1, "65/6001_c1_t.jpg", flickrApiTestJpeg(Qt::red));
        m_flickr->setPhotoFile(1, "65/6002_c2_t.jpg", flickrApiTestJpeg(Qt::green));
        ETFlickrAPI* service = ETFlickrAPI::instance();
        QWidget page;
        service->setupWidgets(&page);
        service->clearResults();
        std::unique_ptr<ETBackgroundJob> job(service->createSearchJob(ETOnlineService::NavigateFirst, {}));
        QVERIFY(job);
        job->execute();
        QCoreApplication::processEvents();
        QCOMPARE(service->model()->rowCount(), 2);
        for (ETFlickrPhoto* photo : service->photos()) {
            // The route is set for the very address the connector builds from the record, in
            // encoded form, so the downloads are answered whatever the format adds to the path.
            const QUrl original(ETFlickrAPI::photoFileUrl(*photo, 6));
            m_server.setRoute(original.path(QUrl::FullyEncoded).toLatin1(),
                              ZelkHttpServer::Reply{200, flickrApiTestJpeg(Qt::gray), 0, "image/jpeg"});
        }
        for (int row = 0; row < 2; ++row) {
            const QFileInfo thumbnail = service->model()->imageAt(row)->fileInfo();
            // Each thumbnail must lie directly in the thumbnail folder, neither above it nor in a
            // folder below.
            QCOMPARE(thumbnail.absolutePath() + QLatin1Char('/'), service->thumbnailFolder());
        }
        service->selectAll();
        const QString root = ZelkTest::makeTempDir(QStringLiteral("unsafe"));
        // The target is one level below a folder that is otherwise empty. A name that leads one
        // level up would leave its file there, where the last check counts.
        const QString folder = root + QStringLiteral("/inner");
        QVERIFY(QDir().mkpath(folder));
        ZelkScriptedRequester scripted;
        service->downloadPhoto(folder + QLatin1Char('/'), nullptr);
        // Both files must have arrived, as the check of the outer folder would also pass if
        // nothing had been saved.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
        QCOMPARE(QDir(root).entryList(QDir::Files).size(), 0);
    }

    void pictureWithoutSizesHasNoFullSizeAddress()
    {
        flickrApiTestStore({QStringLiteral("Anna Muster"), QStringLiteral("anna"), QStringLiteral("f-0"),
                            QStringLiteral("token-1"), QStringLiteral("12345@N01")});
        m_flickr->setMethodReply("flickr.photos.search", flickrApiTestFixture("photos_nopage.xml"));
        m_flickr->setPhotoFile(3, "70/5001_b1b2b3_t.jpg", flickrApiTestJpeg(Qt::red));
        // No answer at all to this call, unlike an error reply. The search must go on without the
        // sizes.
        m_flickr->setMethodUnanswered("flickr.photos.getSizes");
        ETFlickrAPI* service = ETFlickrAPI::instance();
        service->clearResults();
        std::unique_ptr<ETBackgroundJob> job(service->createSearchJob(ETOnlineService::NavigateFirst, {}));
        QVERIFY(job);
        job->execute();
        // Switched back right after the job and before the first check, because a failed check
        // would leave it on for the tests that follow.
        m_flickr->setMethodUnanswered("flickr.photos.getSizes", false);
        QCoreApplication::processEvents();
        // Shown with its title, but without an address of the full file.
        QCOMPARE(service->model()->rowCount(), 1);
        ETImage* image = service->model()->imageAt(0);
        QCOMPARE(image->title(), QStringLiteral("Ohne Seite"));
        // The address stays unset and is not filled with one built from the record. The reference
        // number is still there, so the photo can be found.
        QVERIFY(!image->metaData()->value(ETMetaData::OnlineUrl).isValid());
        QVERIFY(image->metaData()->value(ETMetaData::OnlineId).isValid());
    }

    void cancelledSearchShowsNoFurtherPicture()
    {
        flickrApiTestStore({QStringLiteral("Anna Muster"), QStringLiteral("anna"), QStringLiteral("f-0"),
                            QStringLiteral("token-1"), QStringLiteral("12345@N01")});
        m_flickr->setMethodReply("flickr.photos.search", flickrApiTestFixture("photos.xml"));
        m_flickr->setPhotoFile(1, "65/4001_a1b2c3_t.jpg", flickrApiTestJpeg(Qt::red));
        m_flickr->setPhotoFile(1, "65/4002_d4e5f6_t.jpg", flickrApiTestJpeg(Qt::green));
        m_flickr->setPhotoFile(2, "66/4003_a7a8a9_t.jpg", flickrApiTestJpeg(Qt::blue));
        ETFlickrAPI* service = ETFlickrAPI::instance();
        service->clearResults();
        std::unique_ptr<ETBackgroundJob> job(service->createSearchJob(ETOnlineService::NavigateFirst, {}));
        QVERIFY(job);
        // The user cancels once the first picture is shown.
        const QMetaObject::Connection cancel =
            connect(service, &ETFlickrAPI::addImageModel, job.get(), [&job](ETImage*) { job->markCancelled(); });
        job->execute();
        disconnect(cancel);
        QCoreApplication::processEvents();
        // The search found three, but the mark set at the first picture stops the loop before the
        // second is added.
        QCOMPARE(service->model()->rowCount(), 1);
    }

    void uploadFormAndReply_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("photoId");
        QTest::newRow("photo id") << "upload_photoid.xml" << "1234567";
        // An error reply has no photo id, and the result is an empty text.
        QTest::newRow("error reply") << "upload_err.xml" << "";
    }
    void uploadFormAndReply()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, photoId);
        // The latin1 copy lives until the end of the statement, long enough for the fixture to be
        // read by this name.
        m_flickr->setUploadReply(flickrApiTestFixture(fixture.toLatin1().constData()));
        // A PNG goes as a JPEG part all the same.
        const QString file = ZelkTest::makeTempDir(QStringLiteral("upload")) + QStringLiteral("/bild.png");
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::yellow);
        QVERIFY(picture.save(file, "PNG"));
        // The upload takes the login as an argument, so nothing has to be stored, and the token is
        // the only field it needs.
        ETFlickrAuth login;
        login.token = QStringLiteral("token-1");
        QCOMPARE(ETFlickrAPI::uploadPhoto(file, login), photoId);

        const ZelkHttpServer::Request request = m_server.requests().last();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, QByteArray("/services/upload/"));
        QCOMPARE(request.parts.size(), 4);
        QCOMPARE(request.parts.at(0).name, QByteArray("api_key"));
        QCOMPARE(request.parts.at(0).data, QByteArray(flickrApiTestKey));
        QCOMPARE(request.parts.at(1).name, QByteArray("auth_token"));
        QCOMPARE(request.parts.at(1).data, QByteArray("token-1"));
        QCOMPARE(request.parts.at(2).name, QByteArray("api_sig"));
        QCOMPARE(request.parts.at(2).data,
                 ZelkLabFlickr::signature(flickrApiTestSecret,
                                          {{"api_key", flickrApiTestKey}, {"auth_token", "token-1"}}));
        QCOMPARE(request.parts.at(3).name, QByteArray("photo"));
        QCOMPARE(request.parts.at(3).contentType, QByteArray("image/jpeg"));
        // The bytes of the PNG go out unchanged: only the type of the part says JPEG, nothing is
        // converted.
        QCOMPARE(request.parts.at(3).data, ZelkTest::readFile(file));
    }

    void photoSetsAndTheirPhotos()
    {
        flickrApiTestStore({QStringLiteral("Anna Muster"), QStringLiteral("anna"), QStringLiteral("f-0"),
                            QStringLiteral("token-1"), QStringLiteral("12345@N01")});
        // The user id for the request comes from the stored record, so it has to be loaded before
        // the call.
        ETFlickrAPI::instance()->loadSettings();
        m_flickr->setMethodReply("flickr.photosets.getList", flickrApiTestFixture("photosets.xml"));
        m_flickr->setMethodReply("flickr.photosets.getPhotos", flickrApiTestFixture("photoset.xml"));
        // As with the photos, parsing appends: the entry made here stays at index 0 and the sets
        // follow from index 1.
        QList<ETFlickrPhotoSet*> sets{new ETFlickrPhotoSet};
        QVERIFY(ETFlickrAPI::photosetgetList(sets));
        QCOMPARE(m_server.requests().last().queryItem("user_id"), QByteArray("12345@N01"));
        QCOMPARE(sets.size(), 3);
        QCOMPARE(sets.at(1)->id, QStringLiteral("72157-1"));
        // The number of photos is kept as text, just as the reply has it.
        QCOMPARE(sets.at(1)->photos, QStringLiteral("14"));
        QCOMPARE(sets.at(1)->farm, QStringLiteral("5"));
        QCOMPARE(sets.at(1)->title, QStringLiteral("Urlaub 2024"));
        QCOMPARE(sets.at(1)->description, QStringLiteral("Am Meer"));
        QCOMPARE(sets.at(2)->title, QStringLiteral("Ohne Beschreibung"));
        // A set without a description gives an empty text and is not left out.
        QCOMPARE(sets.at(2)->description, QString());

        QList<ETFlickrPhoto*> photos{new ETFlickrPhoto};
        ETResultPaging paging;
        QVERIFY(ETFlickrAPI::photosetgetPhotos(*sets.at(1), photos, paging));
        QCOMPARE(m_server.requests().last().queryItem("photoset_id"), QByteArray("72157-1"));
        QCOMPARE(photos.size(), 3);
        QCOMPARE(paging.page, 1);
        QCOMPARE(paging.total, 14);
        // Index 0 is the entry made above, so this is the second photo of the reply.
        const ETFlickrPhoto* photo = photos.at(2);
        QCOMPARE(photo->id, QStringLiteral("4002"));
        QCOMPARE(photo->owner, QStringLiteral("12345@N01"));
        QCOMPARE(photo->farm, QStringLiteral("5"));
        // The records of a set may come without data for an original; both fields then stay empty
        // and no default is filled in here.
        QVERIFY(photo->originalformat.isEmpty());
        QVERIFY(photo->originalsecret.isEmpty());
        // Without an original the thumbnail and the original use the secret.
        QVERIFY(ETFlickrAPI::photoFileUrl(*photo, 2).endsWith(QLatin1String("/farm5/65/4002_d4e5f6_t.jpg")));
        // The records are plain pointers that the caller owns, the two entries made at the start
        // included.
        qDeleteAll(sets);
        qDeleteAll(photos);
    }

    void addPhotoToASet_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<int>("ok");
        QTest::addColumn<QString>("message");
        QTest::newRow("added") << "addphoto_ok.xml" << true << 1 << "";
        QTest::newRow("error reply") << "addphoto_err.xml" << true << 0 << "";
        // The fixture plays no part in this row, since the request reaches no server.
        QTest::newRow("no reply") << "addphoto_ok.xml" << false << 0
                                  << "Error ETFlickrAPI::photosetaddPhoto() retDoc == NULL";
    }
    void addPhotoToASet()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, reachable);
        QFETCH(int, ok);
        QFETCH(QString, message);
        flickrApiTestStore({QStringLiteral("Anna Muster"), QStringLiteral("anna"), QStringLiteral("f-0"),
                            QStringLiteral("token-1"), QStringLiteral("12345@N01")});
        // The login is loaded while the server is still configured; the closed port is set only
        // afterwards, so the call itself is the first to fail.
        ETFlickrAPI::instance()->loadSettings();
        m_flickr->setMethodReply("flickr.photosets.addPhoto", flickrApiTestFixture(fixture.toLatin1().constData()));
        if (!reachable)
            QVERIFY(configure(flickrApiTestSecret, flickrApiTestClosedPort()));
        ETFlickrPhoto photo;
        photo.id = QStringLiteral("4001");
        // Created just before the call, so the message it finds belongs to this call.
        ZelkTest::MessageRecorder recorder;
        const ETUploadResult result = ETFlickrAPI::photosetaddPhoto(QStringLiteral("72157-1"), photo);
        QCOMPARE(result.ok, ok);
        // The message is filled only if no reply came. An error reply sets ok to 0 and leaves the
        // message empty.
        QCOMPARE(result.message, message);
        QVERIFY(result.code.isEmpty());
        if (!reachable) {
            QVERIFY(recorder.contains(message));
            // The server has recorded nothing in this case, so there is no last request to look
            // at.
            return;
        }
        // Signed; the stand-in answers a wrong signature with an error.
        const ZelkHttpServer::Request request = m_server.requests().last();
        QCOMPARE(request.queryItem("photo_id"), QByteArray("4001"));
        QCOMPARE(request.queryItem("auth_token"), QByteArray("token-1"));
        QCOMPARE(request.queryItems.last().first, QByteArray("api_sig"));
    }

    void navigationFollowsThePaging_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<bool>("forward");
        // With 6 results a page, 14 make three pages, 0 to 2: the first allows only forward, the
        // middle both ways, the last only backward.
        QTest::newRow("14 results, page 0") << 14 << 0 << false << true;
        QTest::newRow("14 results, page 1") << 14 << 1 << true << true;
        QTest::newRow("14 results, page 2") << 14 << 2 << true << false;
        QTest::newRow("12 results, page 0") << 12 << 0 << false << true;
        // 12 results fill exactly two pages. Page 1 is already the last, and no empty third page
        // is offered.
        QTest::newRow("12 results, page 1") << 12 << 1 << true << false;
    }
    void navigationFollowsThePaging()
    {
        QFETCH(int, total);
        QFETCH(int, page);
        QFETCH(bool, backward);
        QFETCH(bool, forward);
        QPushButton first;
        QPushButton previous;
        QPushButton next;
        QPushButton last;
        // A reference to the controller's own widgets, so the buttons set below are those the
        // connector switches.
        ETSearchImageController::Widgets& widgets = ETSearchImageController::instance()->widgets();
        const ETSearchImageController::Widgets saved = widgets;
        widgets.first = &first;
        widgets.previous = &previous;
        widgets.next = &next;
        widgets.last = &last;
        ETFlickrAPI* service = ETFlickrAPI::instance();
        const ETResultPaging before = service->paging();
        // Written directly into the connector's paging, so no search is needed.
        service->pagingRef().pageSize = 6;
        service->pagingRef().total = total;
        service->pagingRef().page = page;
        service->updateNavigation();
        // The real widgets and the old paging go back before the first comparison. A failed one
        // leaves the function, and the controller would keep pointers to buttons that no longer
        // exist.
        widgets = saved;
        service->pagingRef() = before;
        QCOMPARE(first.isEnabled(), backward);
        QCOMPARE(previous.isEnabled(), backward);
        QCOMPARE(next.isEnabled(), forward);
        QCOMPARE(last.isEnabled(), forward);
    }

    void sizesAndTagsOfAPhoto()
    {
        m_flickr->setMethodReply("flickr.photos.getSizes", flickrApiTestFixture("sizes.xml"));
        m_flickr->setMethodReply("flickr.photos.getInfo", flickrApiTestFixture("info_tags.xml"));
        ETFlickrPhoto photo;
        photo.id = QStringLiteral("4001");
        QVERIFY(ETFlickrAPI::photoGetSizes(photo));
        // The sizes are filed under their labels, which is how bestSourceUrl() finds the original
        // below.
        QCOMPARE(photo.sizes.size(), 5);
        QCOMPARE(photo.sizes.value(QStringLiteral("Large"))->width, 1024);
        // The address of the reply is taken as it is, without the port that a built address would
        // have.
        QCOMPARE(ETFlickrAPI::bestSourceUrl(photo), QStringLiteral("http://127.0.0.1/farm1/65/4001_o9o8o7_o.png"));
        QVERIFY(ETFlickrAPI::photoGetInfo(photo));
        // The tags are held by a pointer, so they must be known to exist before they are read.
        QVERIFY(photo.tags);
        // Tags are filed under their ids, and their text is the value.
        QCOMPARE(photo.tags->keys(), QStringList({"12345-4001-10", "12345-4001-20"}));
        QCOMPARE(photo.tags->value(QStringLiteral("12345-4001-10")), QStringLiteral("köln"));
        QCOMPARE(m_server.requests().last().queryItem("photo_id"), QByteArray("4001"));
    }
};

// As a test of one class in a source file, it needs the generated meta-object code below for its
// slots and data functions to be found.
ZELK_TEST_MAIN(TestFlickrAPI)
#include "tst_flickrapi.moc"
