// The cart made from the edition's key accounts: its orders, how they are
// found, and the order way read from the appearance and the ordering details.
#include "ETApplicationConfig.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderingDetails.h"
#include "ETPlatformIndependent.h"
#include "ZelkTest.h"

#include <QFile>
#include <QSignalSpy>

// Works on a temporary copy of the cart fixture, because tests replace the configuration and the
// ordering details in it. The cart singleton is made once and its settings carry over from test to
// test, so the order of the slots matters.
class TestOrderGroup : public QObject
{
    Q_OBJECT

    QString m_resources;

    // Writes the configuration and then sets the file name anew, which the price tests rely on to
    // bring the new content into effect. If writing fails the configuration is left alone and the
    // caller gets false.
    bool useApplicationConfig(const QByteArray& xml)
    {
        if (!ZelkTest::writeFile(m_resources + QStringLiteral("/default.xml"), xml))
            return false;
        ETApplicationConfig::instance()->setFileName(QStringLiteral("default.xml"));
        return true;
    }

private slots:
    void initTestCase()
    {
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("cart/cart")), m_resources));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        // Gives the program a temporary directory for its own files too.
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        // The cart reads the ordering details it finds when it is made.
        ETOrderingDetails::instance()->load();
    }

    // The positions follow the list of key accounts, not their numbers: 7008 comes before 7001.
    // The lookups by product type below depend on this order.
    void oneOrderPerKeyAccountInListOrder()
    {
        const QList<ETOrder*> orders = ETOrderGroup::instance()->orders();
        QCOMPARE(orders.size(), 3);
        QCOMPARE(orders.at(0)->keyAccount(), 7008);
        QCOMPARE(orders.at(1)->keyAccount(), 7001);
        QCOMPARE(orders.at(2)->keyAccount(), 7128);
        // In both ids checked, the id is the key account plus 200000: 7008 gives 207008 and 7128
        // gives 207128.
        QCOMPARE(orders.at(0)->id(), 207008);
        QCOMPARE(orders.at(2)->id(), 207128);
        QCOMPARE(orders.at(2)->productType(), 128);
        QVERIFY(ETOrderGroup::instance()->isEmpty());
        QVERIFY(!ETOrderGroup::instance()->hasItems(7001));
    }

    // The mask combines product types as bits, and the first order in the list that matches one of
    // them wins. 161 is 128 + 32 + 1. The rows for 128 and 32 do not find 7001, so it is bit 1
    // that makes it match here, ahead of 7128.
    void ordersByKeyAccountAndProductType_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("keyAccount");
        QTest::newRow("books") << 8 << 7008;
        QTest::newRow("standard photos") << 128 << 7128;
        // The photo orders: the first in list order.
        QTest::newRow("photo orders") << 161 << 7001;
        // 1023 sets the ten lowest bits, so the first order of the list is found.
        QTest::newRow("every type") << 1023 << 7008;
        // A key account of 0 in this table means that no order is expected.
        QTest::newRow("posters: none") << 32 << 0;
    }
    void ordersByKeyAccountAndProductType()
    {
        QFETCH(int, mask);
        QFETCH(int, keyAccount);
        ETOrderGroup* cart = ETOrderGroup::instance();
        const QString warning = QStringLiteral("ETOrderGroup::orderForProductType(%1) == NULL").arg(mask);

        ZelkTest::MessageRecorder recorder;
        ETOrder* order = cart->findOrderForProductType(mask);
        QCOMPARE(order ? order->keyAccount() : 0, keyAccount);
        // Read before the second lookup, because the two differ in this: findOrderForProductType
        // stays silent when nothing matches, while orderForProductType logs the warning once.
        QCOMPARE(recorder.count(warning), 0);

        QCOMPARE(cart->orderForProductType(mask), order);
        QCOMPARE(recorder.count(warning), order ? 0 : 1);
        // In the row without a match this asks for key account 0, which must give null as well.
        QCOMPARE(cart->orderForKeyAccount(keyAccount), order);
    }

    void ordersOfProductTypesKeepListOrder()
    {
        const QList<ETOrder*> photos = ETOrderGroup::instance()->ordersOfProductTypes(161);
        QCOMPARE(photos.size(), 2);
        QCOMPARE(photos.at(0)->keyAccount(), 7001);
        QCOMPARE(photos.at(1)->keyAccount(), 7128);
        QVERIFY(ETOrderGroup::instance()->ordersOfProductTypes(32).isEmpty());
    }

    // Only the delivery type is configured: pick-up, online, and the first
    // pay method of (0, 0), which the details list without pay methods.
    void orderWayFromTheAppearanceAndTheDetails()
    {
        // Reads the values the cart was made with, so this test has to run before the ones below
        // that set them. Qt Test runs the slots in the order of their declaration.
        ETOrderGroup* cart = ETOrderGroup::instance();
        QCOMPARE(cart->inputSource(), 0);
        QCOMPARE(cart->deliveryType(), 0);
        QCOMPARE(cart->payMethod(), 0);
        QCOMPARE(cart->priceKey(), ETAPMPriceKey(0, 0, -1, 7));

        // Details that do not list (0, 0) permit no pay method.
        const QString details = m_resources + QStringLiteral("/orderingdetails7008.xml");
        // QFile::copy refuses to overwrite, so the old details are removed first.
        QVERIFY(QFile::remove(details));
        QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("cart/orderingdetails-post.xml")), details));
        ETOrderingDetails::instance()->load();
        // The order way is still (0, 0), which the new details do not list, so the pay method
        // becomes -1. The tests after this one set their own.
        cart->updatePayMethod();
        QCOMPARE(cart->payMethod(), -1);
    }

    // An address is needed for delivery type 1 unless the pay method is 0 or 3. For delivery type
    // 0 the rows expect none, even with pay methods 1 and 12, which need one by post.
    void shippingAddress_data()
    {
        QTest::addColumn<int>("deliveryType");
        QTest::addColumn<int>("payMethod");
        QTest::addColumn<bool>("needed");
        QTest::newRow("pick-up, card") << 0 << 1 << false;
        QTest::newRow("pick-up, debit") << 0 << 12 << false;
        QTest::newRow("post, bill") << 1 << 3 << false;
        QTest::newRow("post, cash") << 1 << 0 << false;
        QTest::newRow("post, card") << 1 << 1 << true;
        QTest::newRow("post, 2") << 1 << 2 << true;
        QTest::newRow("post, 10") << 1 << 10 << true;
        QTest::newRow("post, 12") << 1 << 12 << true;
    }
    void shippingAddress()
    {
        QFETCH(int, deliveryType);
        QFETCH(int, payMethod);
        QFETCH(bool, needed);
        ETOrderGroup* cart = ETOrderGroup::instance();
        cart->setDeliveryType(deliveryType);
        cart->setPayMethod(payMethod);
        QCOMPARE(cart->needsShippingAddress(), needed);
    }

    // Prices disappear only when three things meet: source 1, pay method 0 and hiding not switched
    // off. The last two rows each change one of the first two and get the prices back.
    void pricesOfCDOrders_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("inputSource");
        QTest::addColumn<int>("payMethod");
        QTest::addColumn<bool>("shown");
        // A configuration without the element hides the prices just as enabled="yes" does.
        QTest::newRow("CD, cash, hiding by default") << QByteArray("<config/>") << 1 << 0 << false;
        QTest::newRow("CD, cash, hiding enabled")
            << QByteArray("<config><hidepricesforcdorders enabled=\"yes\"/></config>") << 1 << 0 << false;
        QTest::newRow("CD, cash, hiding disabled")
            << QByteArray("<config><hidepricesforcdorders enabled=\"no\"/></config>") << 1 << 0 << true;
        QTest::newRow("CD, bill") << QByteArray("<config/>") << 1 << 3 << true;
        QTest::newRow("online, cash") << QByteArray("<config/>") << 0 << 0 << true;
    }
    void pricesOfCDOrders()
    {
        QFETCH(QByteArray, config);
        QFETCH(int, inputSource);
        QFETCH(int, payMethod);
        QFETCH(bool, shown);
        QVERIFY(useApplicationConfig(config));
        ETOrderGroup* cart = ETOrderGroup::instance();
        cart->setInputSource(inputSource);
        cart->setPayMethod(payMethod);
        QCOMPARE(cart->showPrices(), shown);
        // The cart outlives the test, so the source goes back to 0.
        cart->setInputSource(0);
    }

    void changedInputSourceAnnouncesPrices()
    {
        ETOrderGroup* cart = ETOrderGroup::instance();
        // Makes the starting value certain before the spy is attached, so that a signal from this
        // call is not counted.
        cart->setInputSource(0);
        QSignalSpy prices(cart, &ETOrderGroup::pricesChanged);
        // Setting the value it already has must not announce anything.
        cart->setInputSource(0);
        QCOMPARE(prices.count(), 0);
        cart->setInputSource(1);
        QCOMPARE(cart->priceKey().inputSource(), 1);
        // Every order announces its prices once.
        QCOMPARE(prices.count(), 3);
        cart->setInputSource(0);
    }
};

ZELK_TEST_MAIN(TestOrderGroup)
#include "tst_ordergroup.moc"
