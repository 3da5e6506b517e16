/*
 * Checks the lists of request actions that the networking factory builds, by reading their names,
 * key accounts, flags and XML; only the refused login is actually run. initTestCase sets up what
 * the tests share: the resource directory, the key account files and an RSA key pair. init then
 * takes back the connect strategy and the public key before each test, so a test that needs them
 * has to set them itself. The tests own the actions they get and delete them.
 */
#include "ZelkTest.h"

#include "ETKeyAccountManager.h"
#include "ETLabSession.h"
#include "ETNetworkingAction.h"
#include "ETNetworkingFactory.h"
#include "ETOrderingDetails.h"
#include "ETPlatformIndependent.h"
#include "ETSignOnOptions.h"
#include "ETSslRsa.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QProcess>

#include <memory>

namespace {

// Keeps the order of the actions, so one comparison covers names, number and sequence.
QStringList networkingFactoryNames(const QList<ETNetworkingAction*>& actions)
{
    QStringList names;
    for (const ETNetworkingAction* action : actions)
        names << action->requestName();
    return names;
}

// Returns an empty string both for an empty pwd element and for none at all, since a null
// QDomElement has empty text.
QString networkingFactoryPassword(const ETNetworkingAction* action)
{
    QDomDocument doc;
    doc.setContent(action->requestXml());
    return doc.documentElement().firstChildElement(QStringLiteral("pwd")).text();
}

} // namespace

// Which requests the factory makes for a task (the server choice is named
// "nothing": it sends its own requests), in which order, and how a
// login's password travels: as typed, or for the retail partner's own login
// only RSA-encrypted with the lab's public key.
class TestNetworkingFactory : public QObject
{
    Q_OBJECT

    QString m_resources;
    QString m_privateKey;
    QDomDocument m_signOn;

    // The strategy goes into the ordering details singleton and stays there after the test; init()
    // resets it with an empty word.
    void setConnectStrategy(const QString& word)
    {
        m_signOn.setContent(QStringLiteral("<sign_on_options connect_strategy=\"%1\"/>").arg(word));
        ETOrderingDetails::instance()->setSignOnOptions(ETSignOnOptions(m_signOn.documentElement()));
    }

    // Depends on m_resources, so it is of use only after initTestCase has set the directory. The
    // factory looks for the key at this place.
    QString publicKeyPath() const { return m_resources + QStringLiteral("/keyaccount/PublicKey.pem"); }

private slots:
    void initTestCase()
    {
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QByteArray config = ZelkTest::readFile(ZelkTest::sourceResourcesDir() + QStringLiteral("/default.xml"));
        // Replacing the closing tag puts the new element inside the root. Its maildomain already
        // contains the @ sign, which partnerContactEmail relies on.
        config.replace("</config>", " <partnerlogin host=\"127.0.0.1:1\" clientid=\"4711\" maildomain=\"@partner.invalid\"/>\n</config>");
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/default.xml"), config));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        // The documents must be in place before the key account manager is first used below, which
        // expects 7001 as the master account.
        for (const char* name : {"keyaccount.xml", "orderingdetails7001.xml"})
            QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("network/documents/") + QLatin1String(name)),
                                m_resources + QLatin1Char('/') + QLatin1String(name)));
        QCOMPARE(ETKeyAccountManager::instance()->masterKeyAccount(), 7001);
        ETOrderingDetails::instance()->load();

        // The lab's key pair of this run; the program gets the public half.
        QVERIFY(QDir().mkpath(m_resources + QStringLiteral("/keyaccount")));
        m_privateKey = ZelkTest::makeTempDir(QStringLiteral("labkey")) + QStringLiteral("/lab.key");
        QProcess generate;
        // The key size decides the length of the encrypted password: the 344 characters checked
        // later hold for 2048 bits.
        generate.start(QStringLiteral("openssl"), {QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("RSA"),
                                                   QStringLiteral("-pkeyopt"), QStringLiteral("rsa_keygen_bits:2048"),
                                                   QStringLiteral("-out"), m_privateKey});
        // A skip in initTestCase makes QtTest skip all test functions of the class, including
        // those that need no key.
        if (!generate.waitForFinished(60000) || generate.exitCode() != 0)
            QSKIP("no openssl command");
    }

    // QtTest calls this before every test function and every data row. So the encryption test
    // writes the public key anew for each row, and the test without a key starts without the file.
    void init()
    {
        setConnectStrategy(QString());
        QFile::remove(publicKeyPath());
    }

    void loginActions_data()
    {
        QTest::addColumn<QString>("coupon");
        QTest::addColumn<QStringList>("names");
        // The expected lists hold the server choice under its name "nothing", since it is an
        // action of its own at the front.
        QTest::newRow("no coupon") << QString()
                                   << QStringList{"nothing", "session_request", "login_request"};
        QTest::newRow("coupon last") << QStringLiteral("SOMMER")
                                     << QStringList{"nothing", "session_request", "login_request",
                                                    "couponcheck_request"};
    }
    void loginActions()
    {
        QFETCH(QString, coupon);
        QFETCH(QStringList, names);
        ETNetworkingFactory factory;
        const QList<ETNetworkingAction*> actions =
            factory.createLoginActions(7002, QStringLiteral("max"), QStringLiteral("geheim"), coupon);
        QCOMPARE(networkingFactoryNames(actions), names);
        // Every action carries the key account, the server choice and the coupon check included.
        for (const ETNetworkingAction* action : actions)
            QCOMPARE(action->keyAccount(), 7002);
        // The login is third in both rows, because a coupon check is added only at the end. With
        // the empty connect strategy the password is sent as typed.
        QCOMPARE(networkingFactoryPassword(actions.at(2)), QStringLiteral("geheim"));
        if (!coupon.isEmpty())
            QVERIFY(actions.last()->requestXml().contains(coupon));
        qDeleteAll(actions);
    }

    // The retail partner's own login: "remote id|password" encrypted with
    // the public key; the lab's private key reads it back.
    void retailPartnerLoginEncrypts_data()
    {
        QTest::addColumn<QString>("remoteId");
        QTest::addColumn<QString>("plain");
        QTest::newRow("remote id") << QStringLiteral("R-815") << QStringLiteral("R-815|geheim");
        // Without a remote id the password is not encrypted on its own: the text that comes back
        // from decrypting is empty.
        QTest::newRow("no remote id") << QString() << QString();
    }
    void retailPartnerLoginEncrypts()
    {
        QFETCH(QString, remoteId);
        QFETCH(QString, plain);
        QProcess extract;
        // Derives the public half from this run's private key and writes it where the factory
        // reads it, so the two match.
        extract.start(QStringLiteral("openssl"), {QStringLiteral("pkey"), QStringLiteral("-in"), m_privateKey,
                                                  QStringLiteral("-pubout"), QStringLiteral("-out"), publicKeyPath()});
        QVERIFY(extract.waitForFinished(60000) && extract.exitCode() == 0);
        setConnectStrategy(QStringLiteral("tirel"));
        ETNetworkingFactory factory;
        // Has to be set before the action is created, because the login text is encrypted at that
        // point and stays fixed in the XML.
        factory.labSession().setRemoteSessionId(remoteId);
        std::unique_ptr<ETNetworkingAction> login(
            factory.createLoginAction(7001, QStringLiteral("max"), QStringLiteral("geheim")));
        QVERIFY(!login->requestXml().contains(QStringLiteral("geheim")));
        const QString sent = networkingFactoryPassword(login.get());
        // A 2048-bit key gives 256 bytes, and Base64 turns each started group of 3 bytes into 4
        // characters: 86 * 4 = 344. The length is the same in both rows, however short the plain
        // text is.
        QCOMPARE(sent.size(), 344);
        ETSslRsa lab;
        QVERIFY(lab.loadPrivateKey(m_privateKey));
        // The start value differs from both expected texts. In the row without a remote id it
        // shows that decrypting really set an empty string.
        QString decrypted = QStringLiteral("unchanged");
        QVERIFY(lab.decryptFromBase64(sent, decrypted, true));
        QCOMPARE(decrypted, plain);
    }

    // Without the key the login is refused unsent; the password appears
    // nowhere.
    void retailPartnerLoginWithoutKey()
    {
        setConnectStrategy(QStringLiteral("tirel"));
        // Created before the factory is used, because the message about the key is already written
        // while the action is being made.
        ZelkTest::MessageRecorder recorder;
        ETNetworkingFactory factory;
        factory.labSession().setRemoteSessionId(QStringLiteral("R-815"));
        std::unique_ptr<ETNetworkingAction> login(
            factory.createLoginAction(7001, QStringLiteral("max"), QStringLiteral("geheim")));
        QVERIFY(recorder.contains(QStringLiteral("ETNetworkingFactory::login could not load public key")));
        QVERIFY(recorder.contains(QStringLiteral("PublicKey.pem")));
        // The action still exists without a key, but its password element stays empty; the refusal
        // itself comes only from run().
        QVERIFY(networkingFactoryPassword(login.get()).isEmpty());
        const ETNetworkingResult result = login->run();
        QCOMPARE(result.errorCode(), ETNetworkingFactory::LoginRefused);
        QVERIFY(result.hasError());
        QVERIFY(!recorder.contains(QStringLiteral("geheim")));
        QVERIFY(!recorder.contains(QStringLiteral("controller"))); // nothing went out
    }

    // Three configured key accounts: the master's four, then three each;
    // from the second key account on, session and end only when outdated.
    void priceUpdate()
    {
        ETKeyAccountManager* accounts = ETKeyAccountManager::instance();
        const QList<int> before = accounts->keyAccountNumbers();
        // The account manager is a singleton, so 7003 may already be there and also stays for
        // later tests.
        if (!accounts->keyAccountNumbers().contains(7003))
            accounts->addKeyAccount(7003, 32, 0);
        QCOMPARE(accounts->keyAccountNumbers().size(), 3);
        ETNetworkingFactory factory;
        const QList<ETNetworkingAction*> actions = factory.createPriceUpdateActions();
        // 4 actions for the master and 3 for each of the 3 accounts, 13 in all.
        QCOMPARE(actions.size(), 4 + 3 * 3);
        QStringList expected = {"nothing", "session_request", "orderingdetails_request", "endsession_request"};
        for (int i = 0; i < 3; ++i)
            expected << "session_request" << "pricelist_request" << "endsession_request";
        QCOMPARE(networkingFactoryNames(actions), expected);
        const QList<int> numbers = accounts->keyAccountNumbers();
        // Account i starts at index 4 + 3 * i, with session, price list and end in that order. For
        // i = 1 these are 7, 8 and 9, and only 7 and 9 carry the flag.
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                QCOMPARE(actions.at(4 + 3 * i + j)->keyAccount(), numbers.at(i));
            QCOMPARE(actions.at(4 + 3 * i)->onlyIfOutdated(), i > 0);
            QCOMPARE(actions.at(4 + 3 * i + 2)->onlyIfOutdated(), i > 0);
            // The generic edition fetches price lists unconditionally.
            QVERIFY(!actions.at(4 + 3 * i + 1)->onlyIfOutdated());
            QCOMPARE(actions.at(4 + 3 * i + 1)->progressText(), QStringLiteral("Preislistenabgleich..."));
        }
        for (int i = 0; i < 4; ++i)
            QVERIFY(!actions.at(i)->onlyIfOutdated());
        qDeleteAll(actions);
    }

    void masterData_data()
    {
        QTest::addColumn<int>("keyAccount");
        QTest::addColumn<bool>("withOrderingDetails");
        QTest::addColumn<QStringList>("names");
        // Key account 0 gives an empty list, even though ordering details are asked for.
        QTest::newRow("key account 0") << 0 << true << QStringList();
        QTest::newRow("with ordering details") << 7002 << true
                                               << QStringList{"orderingdetails_request", "pricelist_request"};
        QTest::newRow("price list only") << 7002 << false << QStringList{"pricelist_request"};
    }
    // These lists contain neither server choice nor session requests, only the downloads
    // themselves, with the ordering details ahead of the price list.
    void masterData()
    {
        QFETCH(int, keyAccount);
        QFETCH(bool, withOrderingDetails);
        QFETCH(QStringList, names);
        ETNetworkingFactory factory;
        const QList<ETNetworkingAction*> actions = factory.createMasterDataActions(keyAccount, withOrderingDetails);
        QCOMPARE(networkingFactoryNames(actions), names);
        qDeleteAll(actions);
    }

    void partnerContactEmail_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("email");
        QTest::newRow("domain added") << QStringLiteral("max") << QStringLiteral("max@partner.invalid");
        QTest::newRow("address kept") << QStringLiteral("a@b") << QStringLiteral("a@b");
    }
    void partnerContactEmail()
    {
        QFETCH(QString, login);
        QFETCH(QString, email);
        ETNetworkingFactory factory;
        const QList<ETNetworkingAction*> actions = factory.createPartnerLoginActions(
            7001, login, QStringLiteral("geheim"), QString(), QStringLiteral("TICKET-1"));
        QCOMPARE(networkingFactoryNames(actions),
                 (QStringList{"nothing", "session_request", "userchange_request"}));
        // The ticket travels in the session request, ahead of the user change.
        QVERIFY(actions.at(1)->requestXml().contains(QStringLiteral("TICKET-1")));
        QDomDocument doc;
        QVERIFY(doc.setContent(actions.at(2)->requestXml()));
        const QDomNodeList contacts = doc.elementsByTagName(QStringLiteral("contact_email"));
        QCOMPARE(contacts.size(), 1);
        QCOMPARE(contacts.at(0).toElement().text(), email);
        // The password is passed to the factory but must not appear in any of the three requests.
        for (const ETNetworkingAction* action : actions)
            QVERIFY(!action->requestXml().contains(QStringLiteral("geheim")));
        qDeleteAll(actions);
    }
};

ZELK_TEST_MAIN(TestNetworkingFactory)
#include "tst_networkingfactory.moc"
