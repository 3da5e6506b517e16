/*
 * Sends the store list, account and coupon requests to a local HTTPS server and checks what their
 * replies leave in a recording customer record or a signal handler. Each test sets the reply for a
 * request name, lets the factory build the action, runs it and then compares the recorded values.
 * The recording record is installed once and shared by the tests, so a test that depends on its
 * earlier content sets that content or notes the counter first. Without a TLS server the tests are
 * skipped.
 */
#include "ZelkHttpServer.h"
#include "ZelkLab.h"
#include "ZelkLabXtci.h"
#include "ZelkTest.h"

#include "ETAPMBill.h"
#include "ETConfigNetwork.h"
#include "ETCustomerAccess.h"
#include "ETKeyAccountManager.h"
#include "ETNetworkingAction.h"
#include "ETNetworkingActionCouponCheck.h"
#include "ETNetworkingActionLocationList.h"
#include "ETNetworkingFactory.h"
#include "ETPlatformIndependent.h"

#include <QDomDocument>
#include <QFile>

#include <memory>

namespace {

// Records what the replies hand to the customer record.
class CustomerActionsTestCustomer : public ETCustomerAccess
{
public:
    // Starts with a store that no fixture contains. The row without entries expects an empty list,
    // and with an empty start a reply that replaced nothing would pass as well.
    QList<Store> stores = {Store{99, QStringLiteral("alt"), {}, {}, {}}};
    // Counts the replacements, so that a call which hands over an equal list is noticed too.
    int storeLists = 0;
    QString userInfo;
    QString addressInfo;

    QString value(const QString&) const override { return QString(); }
    QString country() const override { return QString(); }
    QStringList accountFieldKeys() const override { return {}; }
    // Keeps the tag name of the first element inside the node. A recorded "user" therefore shows
    // that the action handed over the parent of the user element, not the element itself.
    void readUserInfo(const QDomNode& content) override { userInfo = content.firstChildElement().tagName(); }
    void readAddressInfo(const QDomNode& content) override { addressInfo = content.firstChildElement().tagName(); }
    void replaceStores(const QList<Store>& list) override
    {
        stores = list;
        ++storeLists;
    }
};

// Turns a list into one line per store with the fields split by "|", so that QCOMPARE shows
// readable text. An empty list gives an empty string. The last four fields go into one arg() call,
// which fills its places in a single pass, so a percent sign in a name is not taken for a place.
QString customerActionsStores(const QList<ETCustomerAccess::Store>& stores)
{
    QStringList lines;
    for (const ETCustomerAccess::Store& store : stores)
        lines << QStringLiteral("%1|%2|%3|%4|%5").arg(store.id).arg(store.name, store.street, store.zip, store.city);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// The customer, store and coupon requests: what their replies hand to the
// customer record and the cart, and that a failed reply hands nothing.
class TestCustomerActions : public QObject
{
    Q_OBJECT

    ZelkHttpServer m_lab;
    // Installed by pointer and kept for the whole run; its fields carry over from one test
    // function to the next.
    CustomerActionsTestCustomer m_customer;
    bool m_started = false;

private slots:
    void initTestCase()
    {
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ETPlatformIndependent::setResourceDir(resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        // The key accounts have to lie in the resource folder under this fixed name. QFile::copy()
        // does not overwrite, which the fresh folder makes irrelevant.
        QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("network/declaration/keyaccount.xml")),
                            resources + QStringLiteral("/keyaccount.xml")));
        // The order server is reached over TLS; its certificate is made for
        // this run.
        QByteArray certificate;
        QByteArray key;
        // The server is started only when the certificate could be made; otherwise the flag stays
        // false and init() skips.
        m_started = ZelkLab::makeTestCertificate(ZelkTest::makeTempDir(QStringLiteral("tls")), &certificate, &key)
            && m_lab.startTls(certificate, key);
        if (m_started) {
            // The server's own certificate serves as the CA bundle, so the client can verify a
            // certificate that no public authority has signed.
            QVERIFY(ZelkTest::writeFile(resources + QStringLiteral("/ca-bundle.crt"), certificate));
            ETConfigNetwork::instance()->setServerURL(m_lab.url(QStringLiteral("/controller")).toString());
        }
        ETCustomerAccess::install(&m_customer);
    }

    void init()
    {
        // Runs before each test function, so a machine without TLS reports skipped tests instead
        // of failed connections.
        if (!m_started)
            QSKIP("no openssl command or no TLS backend");
    }

    void cleanupTestCase()
    {
        // Takes the pointer back before the test object, and the customer record inside it, is
        // destroyed.
        ETCustomerAccess::install(nullptr);
    }

    void storeList_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("stores");
        QTest::newRow("no entries") << QStringLiteral("empty.xml") << QString();
        // The expected text has one line per store. The second and third have no usable number and
        // get 0, but stay in the list; the third also has no address, hence the three bars at its
        // end.
        QTest::newRow("missing and broken numbers are 0")
            << QStringLiteral("two.xml")
            << QStringLiteral("17|Foto Am Markt|Marktplatz 1|12345|Musterstadt\n"
                              "0|Ohne Nummer|Weg 2|54321|Beispielhausen\n"
                              "0|Kaputte Nummer|||");
    }
    void storeList()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, stores);
        QDomDocument doc;
        QVERIFY(doc.setContent(ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("network/stores/") + fixture))));
        // First the parser alone, on the root element of the fixture, so that a parsing error can
        // be told from an error on the way through the server.
        QCOMPARE(customerActionsStores(ETNetworkingActionLocationList::readStores(doc.documentElement())), stores);

        // The same through the lab: the list is replaced.
        const QByteArray content = ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("network/stores/") + fixture))
                                       .replace("<content>", "").replace("</content>", "").replace("<content/>", "");
        // The reply takes the inner part of the content, as the literal replies in the other tests
        // show, so the content tags of the fixture were cut out above.
        m_lab.setXtciRoute("locationlist_request", ZelkLabXtci::reply("locationlist_request", 0, content, QByteArray()));
        ETNetworkingFactory factory;
        std::unique_ptr<ETNetworkingAction> action(factory.createLocationListByZipAction(7001, QStringLiteral("12345")));
        QVERIFY(!action->run().hasError());
        QCOMPARE(customerActionsStores(m_customer.stores), stores);
    }

    // A failed search leaves the store list as it was.
    void failedStoreListKeepsTheStores()
    {
        // Sets its own list, so the result does not depend on which tests ran before.
        m_customer.stores = {ETCustomerAccess::Store{5, QStringLiteral("bleibt"), {}, {}, {}}};
        // The store list tests have already raised the counter, so it is compared with its value
        // before the request and not with 0.
        const int before = m_customer.storeLists;
        // The reply carries a complete location next to error code 2. It is thus the code that
        // keeps the list from being replaced, not a lack of content.
        m_lab.setXtciRoute("locationlist_request", ZelkLabXtci::reply("locationlist_request", 2, "<location><loc_id>1</loc_id></location>", QByteArray()));
        ETNetworkingFactory factory;
        std::unique_ptr<ETNetworkingAction> action(factory.createLocationListAction(7001));
        QVERIFY(action->run().hasError());
        QCOMPARE(m_customer.storeLists, before);
        QCOMPARE(m_customer.stores.first().name, QStringLiteral("bleibt"));
    }

    void accountReplies()
    {
        m_lab.setXtciRoute("userinfo_request", ZelkLabXtci::reply("userinfo_request", 0, "<user><email>a@b</email></user>", QByteArray()));
        m_lab.setXtciRoute("addressinfo_request", ZelkLabXtci::reply("addressinfo_request", 0, "<addresses/>", QByteArray()));
        ETNetworkingFactory factory;
        std::unique_ptr<ETNetworkingAction> user(factory.createUserInfoAction(7001));
        std::unique_ptr<ETNetworkingAction> address(factory.createAddressInfoAction(7001));
        QVERIFY(!user->run().hasError());
        QVERIFY(!address->run().hasError());
        // Each reply must have reached its own method: the names recorded are those of the
        // elements directly inside the content.
        QCOMPARE(m_customer.userInfo, QStringLiteral("user"));
        QCOMPARE(m_customer.addressInfo, QStringLiteral("addresses"));
    }

    // A confirmed coupon is reported with its code to whoever started the
    // check; a refused one not.
    void couponCheck()
    {
        QStringList coupons;
        // Joins the code and the campaign number, here "SOMMER:77". A missing coupon element would
        // yield "SOMMER:", because a null QDomElement returns an empty attribute, and the
        // comparison would fail.
        const auto record = [&coupons](const QDomNode& content, const QString& code) {
            coupons << code + QLatin1Char(':')
                    + content.firstChildElement(QStringLiteral("coupons"))
                          .firstChildElement(QStringLiteral("coupon"))
                          .attribute(QStringLiteral("campaign_no"));
        };
        m_lab.setXtciRoute("couponcheck_request",
                           ZelkLabXtci::reply("couponcheck_request", 0,
                                              "<coupons><coupon type=\"value\" price=\"500\" campaign_no=\"77\"/></coupons>",
                                              QByteArray()));
        ETNetworkingFactory factory;
        std::unique_ptr<ETNetworkingAction> check(factory.createCouponCheckAction(7001, QStringLiteral("SOMMER")));
        // The factory returns the base type, but the signal belongs to the coupon action, so the
        // cast has to succeed before connecting.
        auto* couponCheck = qobject_cast<ETNetworkingActionCouponCheck*>(check.get());
        QVERIFY(couponCheck);
        connect(couponCheck, &ETNetworkingActionCouponCheck::couponChecked, this, record);
        QCOMPARE(check->progressText(), QStringLiteral("Gutschein prüfen..."));
        QVERIFY(!check->run().hasError());
        QCOMPARE(coupons, QStringList{QStringLiteral("SOMMER:77")});
        // The code must also have gone to the server and not just come back from the action's own
        // memory.
        QVERIFY(m_lab.requests().last().body.contains("SOMMER"));

        m_lab.setXtciRoute("couponcheck_request", ZelkLabXtci::reply("couponcheck_request", 70, QByteArray(), QByteArray()));
        std::unique_ptr<ETNetworkingAction> refused(factory.createCouponCheckAction(7001, QStringLiteral("FALSCH")));
        connect(qobject_cast<ETNetworkingActionCouponCheck*>(refused.get()), &ETNetworkingActionCouponCheck::couponChecked,
                this, record);
        QVERIFY(refused->run().hasError());
        // The first coupon is still the only entry: the refused action uses the same handler and
        // would have added a second one.
        QCOMPARE(coupons.size(), 1);
    }
};

ZELK_TEST_MAIN(TestCustomerActions)
#include "tst_customeractions.moc"
