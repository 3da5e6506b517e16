// What each order way adds to the cart's products: the fees of the pay
// method the way takes, told before the way is chosen just as the bills
// tell them after;
// and the one way whose prices the shop sets (a CD handed in and paid at
// the shop, where the demo edition hides its prices). Demo edition: one
// print of key account 4102, whose invoice costs a fee when it is posted.
#include "CartTestSupport.h"
#include "DemoResources.h"
#include "ETAPMBill.h"
#include "ETImage.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETProductRegistry.h"
#include "ZelkTest.h"

#include <QCoreApplication>
#include <QEvent>

#include <memory>

namespace {

// The cart on the way, with the pay method it takes there.
void wayChargesTake(int inputSource, int deliveryType)
{
    ETOrderGroup* cart = ETOrderGroup::instance();
    cart->setInputSource(inputSource);
    cart->setDeliveryType(deliveryType);
    cart->updatePayMethod();
}

} // namespace

class TestWayCharges : public QObject
{
    Q_OBJECT

    std::unique_ptr<ETImage> m_picture;

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        const QString photo = CartTest::writePhoto(QStringLiteral("urlaub.jpg"));
        QVERIFY(!photo.isEmpty());
        m_picture = std::make_unique<ETImage>(QFileInfo(photo));
        QVERIFY(ETOrderGroup::instance()->addItem(m_picture.get(), ETProductRegistry::instance()->productById(9011), 1));
    }

    void cleanupTestCase()
    {
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void theWayTellsItsFeesBeforeItIsChosen_data()
    {
        QTest::addColumn<int>("inputSource");
        QTest::addColumn<int>("deliveryType");
        QTest::addColumn<bool>("withFee");
        QTest::addColumn<bool>("pricesShown");
        QTest::newRow("CD at the shop") << 1 << 0 << false << false;
        QTest::newRow("CD by post") << 1 << 1 << true << true;
        QTest::newRow("online, pick-up") << 0 << 0 << false << true;
        // The invoice, which the wizard offers last and so preselects.
        QTest::newRow("online, by post") << 0 << 1 << true << true;
    }
    void theWayTellsItsFeesBeforeItIsChosen()
    {
        QFETCH(int, inputSource);
        QFETCH(int, deliveryType);
        QFETCH(bool, withFee);
        QFETCH(bool, pricesShown);
        ETOrderGroup* cart = ETOrderGroup::instance();
        const ETAPMPriceKey key(inputSource, deliveryType, -1, 7);
        // Told from another way...
        wayChargesTake(inputSource == 0 ? 1 : 0, 0);
        const int told = cart->paymentFee(key);
        const bool shownBefore = cart->showPrices(key);
        // ...as the bill of the order says once the way is taken.
        wayChargesTake(inputSource, deliveryType);
        ETOrder* order = cart->nonEmptyOrders().value(0);
        QVERIFY(order);
        const int billed = ETAPMBill(order).paymentFee();
        QCOMPARE(told, billed);
        QCOMPARE(billed > 0, withFee);
        QCOMPARE(cart->paymentFee(key), billed);
        QCOMPARE(shownBefore, pricesShown);
        QCOMPARE(cart->showPrices(key), pricesShown);
        QCOMPARE(cart->showPrices(), pricesShown);
        // The cart's total is the bill's, fee included.
        QCOMPARE(cart->grandTotal(), ETAPMBill(order).grandTotal());
    }
};

ZELK_TEST_MAIN(TestWayCharges)
#include "tst_waycharges.moc"
