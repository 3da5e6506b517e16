/*
 * Checks which proxy ETConfigNetwork hands out for a URL, when it sends a login, and where the
 * proxy password ends up. The choice is my, sys or no: the own host and port, the proxy from the
 * environment, or a direct connection. Proxy setters change the running object and its access
 * manager at once, while save() writes the proxy settings and load() reads them back; the password
 * goes through ETSecretStore instead of the settings file. Configuration and store are shared
 * instances, so init() puts both in a known state before each test and data row.
 */
#include "ETConfigNetwork.h"
#include "ETSecretStore.h"
#include "ETThreadSanitizer.h"
#include "PreferenceTestSupport.h"
#include "ZelkSilentKeyring.h"
#include "ZelkTest.h"

#include <QNetworkAccessManager>

namespace PTS = PreferenceTestSupport;

namespace {

const QString Secret = QStringLiteral("Pr0xy-S3cret!");
// An https address, so the system choice looks at https_proxy for it and not at http_proxy.
const QUrl LabUrl(QStringLiteral("https://lab.example/xtci"));

} // namespace

class TestNetworkPreferences : public QObject
{
    Q_OBJECT

private:
    ETConfigNetwork* config() { return ETConfigNetwork::instance(); }

    // Clears the stored preferences first, so load() sees only the given keys. With a plain
    // password among them, load() also moves it to the secret store.
    void loadWith(const QList<QPair<QString, QVariant>>& values)
    {
        PTS::clear();
        for (const auto& value : values)
            PTS::put(value.first, value.second);
        config()->load();
    }

    // Fills in the own proxy through the setters and saves nothing; a test that needs stored
    // values calls save() itself. The port is passed as text and may be empty or not a number.
    void useOwnProxy(const QString& host, const QString& port, bool auth, const QString& login,
                     const QString& password)
    {
        config()->setProxyChoice(QStringLiteral("my"));
        config()->setProxyHost(host);
        config()->setProxyPort(port);
        config()->setUseProxyAuth(auth);
        config()->setProxyLogin(login);
        config()->setProxyPassword(password);
    }

private slots:
    void init()
    {
        // Proxy variables of the machine would change what the sys choice finds, and
        // systemProxyWithoutOne() counts on there being none. This also undoes the qputenv() calls
        // of systemProxyFromTheEnvironment().
        qunsetenv("http_proxy");
        qunsetenv("https_proxy");
        qunsetenv("no_proxy");
        // Must come before load(), which asks the store for the password; the tests expect it to
        // find none there.
        ETSecretStore::instance()->useMemoryBackend();
        loadWith({});
    }

    void defaults()
    {
        QCOMPARE(config()->proxyChoice(), QStringLiteral("sys"));
        QCOMPARE(config()->proxyHost(), QString());
        QCOMPARE(config()->proxyPort(), QStringLiteral("8080"));
        QCOMPARE(config()->useProxyAuth(), false);
        QCOMPARE(config()->proxyAuthMode(), 0);
        QVERIFY(config()->networkAccessManager());
        QVERIFY(!config()->isSettingsOpen());
    }

    void ownProxy_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("auth");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("expectedPort");
        QTest::addColumn<bool>("sendsLogin");
        QTest::newRow("empty port is 8080") << QString() << false << QString() << QString() << 8080 << false;
        QTest::newRow("port") << QStringLiteral("3128") << false << QString() << QString() << 3128 << false;
        // Only an empty port falls back to 8080; text that is not a number becomes port 0.
        QTest::newRow("port not a number") << QStringLiteral("abc") << false << QString() << QString() << 0 << false;
        // Ports are 16 bits wide, so the upper part is lost: 70000 - 65536 = 4464.
        QTest::newRow("port cut to 16 bits") << QStringLiteral("70000") << false << QString() << QString()
                                             << (70000 & 0xffff) << false;
        QTest::newRow("login and password") << QStringLiteral("3128") << true << QStringLiteral("anna") << Secret
                                            << 3128 << true;
        // A login is sent only when authentication is on and both login and password are filled;
        // each of the last three rows breaks one of these conditions.
        QTest::newRow("empty password sends no login")
            << QStringLiteral("3128") << true << QStringLiteral("anna") << QString() << 3128 << false;
        QTest::newRow("empty login sends nothing") << QStringLiteral("3128") << true << QString() << Secret << 3128
                                                   << false;
        QTest::newRow("authentication off") << QStringLiteral("3128") << false << QStringLiteral("anna") << Secret
                                            << 3128 << false;
    }
    void ownProxy()
    {
        QFETCH(QString, port);
        QFETCH(bool, auth);
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(int, expectedPort);
        QFETCH(bool, sendsLogin);
        useOwnProxy(QStringLiteral("proxy.example"), port, auth, login, password);
        const QNetworkProxy proxy = config()->proxyFor(LabUrl);
        QCOMPARE(proxy.type(), QNetworkProxy::HttpProxy);
        QCOMPARE(proxy.hostName(), QStringLiteral("proxy.example"));
        QCOMPARE(int(proxy.port()), expectedPort);
        QCOMPARE(config()->useProxyAuthentication(), sendsLogin);
        // User and password are left out together, so no half-filled login reaches the proxy
        // object.
        QCOMPARE(proxy.user(), sendsLogin ? login : QString());
        QCOMPARE(proxy.password(), sendsLogin ? password : QString());
        QCOMPARE(config()->proxyAddressFor(LabUrl), QStringLiteral("proxy.example:%1").arg(expectedPort));
        // The manager follows at once.
        QCOMPARE(config()->networkAccessManager()->proxy().hostName(), QStringLiteral("proxy.example"));
        QCOMPARE(int(config()->networkAccessManager()->proxy().port()), expectedPort);
    }

    void authenticationNeedsTheOwnProxy()
    {
        // All conditions for a login hold here, so the later changes to false come from the choice
        // alone.
        useOwnProxy(QStringLiteral("proxy.example"), QStringLiteral("3128"), true, QStringLiteral("anna"), Secret);
        QVERIFY(config()->useProxyAuthentication());
        config()->setProxyChoice(QStringLiteral("sys"));
        QVERIFY(!config()->useProxyAuthentication());
        config()->setProxyChoice(QStringLiteral("no"));
        QVERIFY(!config()->useProxyAuthentication());
    }

    void ownProxyWithoutHostGoesDirect()
    {
        // Choosing the own proxy is not enough: with an empty host the port is ignored, the type
        // is NoProxy and the address text is empty.
        useOwnProxy(QString(), QStringLiteral("3128"), false, QString(), QString());
        QCOMPARE(config()->proxyFor(LabUrl).type(), QNetworkProxy::NoProxy);
        QCOMPARE(config()->proxyAddressFor(LabUrl), QString());
    }

    void noProxy()
    {
        // The host is set first to show that the choice no overrides it, also in the manager that
        // already used it.
        useOwnProxy(QStringLiteral("proxy.example"), QStringLiteral("3128"), false, QString(), QString());
        config()->setProxyChoice(QStringLiteral("no"));
        QCOMPARE(config()->proxyFor(LabUrl).type(), QNetworkProxy::NoProxy);
        QCOMPARE(config()->proxyAddressFor(LabUrl), QString());
        QCOMPARE(config()->networkAccessManager()->proxy().type(), QNetworkProxy::NoProxy);
    }

    void systemProxyWithoutOne()
    {
        // init() has removed the proxy variables, so the system lookup finds nothing and the
        // result is a direct connection.
        config()->setProxyChoice(QStringLiteral("sys"));
        QCOMPARE(config()->proxyFor(LabUrl).type(), QNetworkProxy::NoProxy);
        QCOMPARE(config()->proxyAddressFor(LabUrl), QString());
    }

    void systemProxyFromTheEnvironment()
    {
        qputenv("http_proxy", "http://sysproxy.example:3129");
        qputenv("https_proxy", "http://secure.example:8443");
        qputenv("no_proxy", "intranet.example");
        // The choice is already sys after init(). Setting it again comes after the variables are
        // filled, so the manager can pick up the new proxy.
        config()->setProxyChoice(QStringLiteral("sys"));
        QCOMPARE(config()->proxyAddressFor(LabUrl), QStringLiteral("secure.example:8443"));
        QCOMPARE(config()->proxyAddressFor(QUrl(QStringLiteral("http://lab.example/"))),
                 QStringLiteral("sysproxy.example:3129"));
        QCOMPARE(config()->proxyAddressFor(QUrl(QStringLiteral("https://intranet.example/"))), QString());
        // The manager takes the proxy for plain http.
        QCOMPARE(config()->networkAccessManager()->proxy().hostName(), QStringLiteral("sysproxy.example"));
    }

    void storedSettingsAreRead()
    {
        // Stored values are text: 1 turns the authentication flag on and 2 becomes the number 2.
        // Host, port and choice differ from the defaults, so each must really have been read.
        loadWith({{QStringLiteral("HttpProxy"), QStringLiteral("stored.example")},
                  {QStringLiteral("HttpProxyPort"), QStringLiteral("81")},
                  {QStringLiteral("HttpProxyChoice"), QStringLiteral("my")},
                  {QStringLiteral("HttpProxyUseAuth"), QStringLiteral("1")},
                  {QStringLiteral("HttpProxyLogin"), QStringLiteral("anna")},
                  {QStringLiteral("HttpProxyAuthMode"), QStringLiteral("2")},
                  {QStringLiteral("ServerURL"), QStringLiteral("https://lab.example")},
                  {QStringLiteral("ServerDTD"), QStringLiteral("http://lab.example/xtci.dtd")}});
        QCOMPARE(config()->proxyHost(), QStringLiteral("stored.example"));
        QCOMPARE(config()->proxyPort(), QStringLiteral("81"));
        QCOMPARE(config()->proxyChoice(), QStringLiteral("my"));
        QCOMPARE(config()->useProxyAuth(), true);
        QCOMPARE(config()->proxyLogin(), QStringLiteral("anna"));
        QCOMPARE(config()->proxyAuthMode(), 2);
        QCOMPARE(config()->serverURL(), QStringLiteral("https://lab.example"));
        QCOMPARE(config()->serverDTD(), QStringLiteral("http://lab.example/xtci.dtd"));
        // Without a password in the secret store there is no login to send.
        QCOMPARE(config()->proxyPassword(), QString());
        QVERIFY(!config()->useProxyAuthentication());
        QCOMPARE(config()->networkAccessManager()->proxy().hostName(), QStringLiteral("stored.example"));
    }

    void passwordGoesToTheSecretStore()
    {
        useOwnProxy(QStringLiteral("proxy.example"), QStringLiteral("3128"), true, QStringLiteral("anna"), Secret);
        config()->setProxyAuthMode(1);
        config()->save();
        QVERIFY(!PTS::has(QStringLiteral("HttpProxyPassword")));
        QVERIFY(!PTS::fileContent().contains(Secret.toUtf8()));
        QCOMPARE(ETSecretStore::instance()->password(QStringLiteral("HttpProxyPassword")), Secret);
        QCOMPARE(PTS::stored(QStringLiteral("HttpProxyLogin")), QVariant(QStringLiteral("anna")));
        QCOMPARE(PTS::stored(QStringLiteral("HttpProxyUseAuth")), QVariant(QStringLiteral("1")));
        QCOMPARE(PTS::stored(QStringLiteral("HttpProxyAuthMode")), QVariant(QStringLiteral("1")));

        // A later start reads it back.
        config()->setProxyPassword(QString());
        // The setter emptied only the value in memory; the store still has the secret, and load()
        // fetches it from there.
        config()->load();
        QCOMPARE(config()->proxyPassword(), Secret);
        QVERIFY(config()->useProxyAuthentication());

        // Clearing the password removes the secret.
        config()->setProxyPassword(QString());
        // Saving an empty password is what deletes the entry; the setter alone leaves it, as the
        // load() above shows.
        config()->save();
        QCOMPARE(ETSecretStore::instance()->password(QStringLiteral("HttpProxyPassword")), QString());
    }

    void plainPasswordIsMovedOutOfTheSettings()
    {
        // A password found in the settings is handled inside load(): it goes to the secret store,
        // its key leaves the file and it is usable at once. No save() is needed.
        loadWith({{QStringLiteral("HttpProxyChoice"), QStringLiteral("my")},
                  {QStringLiteral("HttpProxy"), QStringLiteral("proxy.example")},
                  {QStringLiteral("HttpProxyUseAuth"), QStringLiteral("1")},
                  {QStringLiteral("HttpProxyLogin"), QStringLiteral("anna")},
                  {QStringLiteral("HttpProxyPassword"), Secret}});
        QVERIFY(!PTS::has(QStringLiteral("HttpProxyPassword")));
        QVERIFY(!PTS::fileContent().contains(Secret.toUtf8()));
        QCOMPARE(ETSecretStore::instance()->password(QStringLiteral("HttpProxyPassword")), Secret);
        QCOMPARE(config()->proxyPassword(), Secret);
        QVERIFY(config()->useProxyAuthentication());
        QCOMPARE(config()->proxyFor(LabUrl).password(), Secret);
        // The other settings stay.
        QCOMPARE(PTS::stored(QStringLiteral("HttpProxyLogin")), QVariant(QStringLiteral("anna")));
    }

    void keyringFailureKeepsThePasswordForThisRun()
    {
        // init() gave the store a memory backend; this one replaces it, and the store takes
        // ownership. Here the password cannot go into a keyring.
        ETSecretStore::instance()->setBackend(std::make_unique<ZelkSilentKeyring>());
        useOwnProxy(QStringLiteral("proxy.example"), QStringLiteral("3128"), true, QStringLiteral("anna"), Secret);
        config()->save();
        QVERIFY(!PTS::fileContent().contains(Secret.toUtf8()));
        // The store then holds the password in memory and marks the key, so a later load() in the
        // same run still finds it, while the file stays without it.
        QVERIFY(ETSecretStore::instance()->isKeptForThisRunOnly(QStringLiteral("HttpProxyPassword")));
        config()->load();
        QCOMPARE(config()->proxyPassword(), Secret);
    }

    // A stored login whose password no keyring hands out is told apart from
    // one without a password; a password given later clears the mark.
    void passwordThatWasNotRead_data()
    {
        QTest::addColumn<bool>("keyringAnswers");
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("notRead");
        // The mark needs both a login and a keyring that gives no answer. An answering keyring
        // without an entry means there is simply no password, and without a login none is
        // expected.
        QTest::newRow("keyring silent") << false << QStringLiteral("anna") << true;
        QTest::newRow("keyring holds none") << true << QStringLiteral("anna") << false;
        QTest::newRow("no login") << false << QString() << false;
    }
    void passwordThatWasNotRead()
    {
        QFETCH(bool, keyringAnswers);
        QFETCH(QString, login);
        QFETCH(bool, notRead);
        // The backend is chosen before loadWith(), because load() makes the attempt to read the
        // password and sets the mark.
        if (keyringAnswers)
            ETSecretStore::instance()->useMemoryBackend();
        else
            ETSecretStore::instance()->setBackend(std::make_unique<ZelkSilentKeyring>());
        loadWith({{QStringLiteral("HttpProxyChoice"), QStringLiteral("my")},
                  {QStringLiteral("HttpProxy"), QStringLiteral("proxy.example")},
                  {QStringLiteral("HttpProxyUseAuth"), QStringLiteral("1")},
                  {QStringLiteral("HttpProxyLogin"), login}});
        QCOMPARE(config()->proxyPassword(), QString());
        QCOMPARE(config()->proxyPasswordNotRead(), notRead);
        QVERIFY(!config()->proxyPasswordForThisRunOnly());
        config()->setProxyPassword(Secret);
        QVERIFY(!config()->proxyPasswordNotRead());
        config()->save();
        // Only save() hands the password to the store: the silent keyring cannot keep it, so it
        // counts for this run only; the memory backend accepts it.
        QCOMPARE(config()->proxyPasswordForThisRunOnly(), !keyringAnswers);
        ETSecretStore::instance()->useMemoryBackend();
    }

    void nothingSecretIsLogged()
    {
        // Starts recording before loadWith(), since the move of the plain password already writes
        // a message.
        ZelkTest::MessageRecorder recorder;
        loadWith({{QStringLiteral("HttpProxyChoice"), QStringLiteral("my")},
                  {QStringLiteral("HttpProxy"), QStringLiteral("proxy.example")},
                  {QStringLiteral("HttpProxyUseAuth"), QStringLiteral("1")},
                  {QStringLiteral("HttpProxyLogin"), QStringLiteral("anna")},
                  {QStringLiteral("HttpProxyPassword"), Secret}});
        config()->proxyFor(LabUrl);
        config()->proxyAddressFor(LabUrl);
        config()->save();
        ETSecretStore::instance()->setBackend(std::make_unique<ZelkSilentKeyring>());
        // The second password contains the first, so the one search below finds either of them in
        // a message.
        config()->setProxyPassword(Secret + QStringLiteral("2"));
        config()->save();
        config()->load();
        config()->setProxyPassword(QString());
        config()->save();
        // An empty list would let the loop below pass without checking anything.
        QVERIFY(!recorder.messages().isEmpty()); // the move and the fall-back were reported
        for (const QString& line : recorder.messages())
            QVERIFY2(!line.contains(Secret), qPrintable(line));
    }

    void serverAddresses_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("dtd");
        QTest::newRow("no scheme") << QStringLiteral("lab.example/xtci") << QStringLiteral("https://lab.example/xtci")
                                   << QStringLiteral("http://lab.example/xtci");
        QTest::newRow("http") << QStringLiteral("http://lab.example/xtci") << QStringLiteral("https://lab.example/xtci")
                              << QStringLiteral("http://lab.example/xtci");
        QTest::newRow("https") << QStringLiteral("https://lab.example") << QStringLiteral("https://lab.example")
                               << QStringLiteral("http://lab.example");
        // Whatever stands before the first :// is replaced, by https for the server URL and by
        // http for the DTD; without a :// the scheme is put in front.
        QTest::newRow("other scheme") << QStringLiteral("ftp://lab.example") << QStringLiteral("https://lab.example")
                                      << QStringLiteral("http://lab.example");
        QTest::newRow("first separator only") << QStringLiteral("http://a.example/?u=x://y")
                                              << QStringLiteral("https://a.example/?u=x://y")
                                              << QStringLiteral("http://a.example/?u=x://y");
    }
    void serverAddresses()
    {
        QFETCH(QString, given);
        QFETCH(QString, url);
        QFETCH(QString, dtd);
        config()->setServerURL(given);
        config()->setServerDTD(given);
        QCOMPARE(config()->serverURL(), url);
        QCOMPARE(config()->serverDTD(), dtd);
        // Stored without a save(), unlike the proxy settings.
        QCOMPARE(PTS::stored(QStringLiteral("ServerURL")), QVariant(url));
        QCOMPARE(PTS::stored(QStringLiteral("ServerDTD")), QVariant(dtd));
        QVERIFY(!config()->isSettingsOpen());
        // save() leaves them alone.
        PTS::drop(QStringLiteral("ServerURL"));
        // With the stored key dropped, a save() that wrote server addresses would bring it back.
        config()->save();
        QVERIFY(!PTS::has(QStringLiteral("ServerURL")));
    }

    void proxySettersDoNotSave()
    {
        useOwnProxy(QStringLiteral("proxy.example"), QStringLiteral("3128"), false, QString(), QString());
        QVERIFY(!PTS::has(QStringLiteral("HttpProxy")));
        config()->save();
        QCOMPARE(PTS::stored(QStringLiteral("HttpProxy")), QVariant(QStringLiteral("proxy.example")));
        QCOMPARE(PTS::stored(QStringLiteral("HttpProxyChoice")), QVariant(QStringLiteral("my")));
        QCOMPARE(PTS::stored(QStringLiteral("HttpProxyPort")), QVariant(QStringLiteral("3128")));
    }

    void proxyValuesFromTheTransportThread()
    {
        useOwnProxy(QStringLiteral("proxy.example"), QStringLiteral("3128"), true, QStringLiteral("anna"), Secret);
        // Both results are captured by reference and written in the other thread; the test reads
        // them only after the wait has succeeded.
        QString address;
        bool auth = false;
        QThread* transport = ETThreadSanitizer::createThread([&] {
            address = config()->proxyAddressFor(LabUrl);
            auth = config()->useProxyAuthentication();
        });
        transport->start();
        QVERIFY(ETThreadSanitizer::wait(transport, 10000));
        // The caller owns the thread. It is deleted after the wait because destroying a running
        // QThread ends the program.
        delete transport;
        QCOMPARE(address, QStringLiteral("proxy.example:3128"));
        QVERIFY(auth);
    }
};

ZELK_TEST_MAIN(TestNetworkPreferences)
#include "tst_networkpreferences.moc"
