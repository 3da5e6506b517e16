// What the lab client gets of the cart: a confirmed coupon reply goes
// to the order where it gives the largest discount; the
// coupon, the lines' amounts and the order way come with the cart's order
// value, taken when the run starts; the requests for the key accounts in
// the cart follow their login state.
#include "CartTestSupport.h"
#include "ETAPMBill.h"
#include "ETImage.h"
#include "ETKeyAccountManager.h"
#include "ETLabSession.h"
#include "ETNetworkingAction.h"
#include "ETNetworkingFactory.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETProductRegistry.h"
#include "ZelkTest.h"

#include <QDomDocument>
#include <QFileInfo>
#include <QStringList>

#include <memory>

namespace {

constexpr int CartOrderAccessPremium = 7001;
constexpr int CartOrderAccessStandard = 7128;

QDomElement cartOrderAccessContent(const QString& coupon)
{
    static QDomDocument doc;
    doc.setContent(QStringLiteral("<content><coupons>%1</coupons></content>").arg(coupon));
    return doc.documentElement();
}

} // namespace

class TestCartOrderAccess : public QObject
{
    Q_OBJECT

    std::unique_ptr<ETImage> m_picture;
    std::unique_ptr<ETImage> m_otherPicture;

private slots:
    void initTestCase()
    {
        QVERIFY(CartTest::setUpLineResources());
        m_picture = CartTest::linePicture(QStringLiteral("a.jpg"));
        m_otherPicture = CartTest::linePicture(QStringLiteral("b.jpg"));
        QVERIFY(m_picture && m_otherPicture);
        QVERIFY(CartTest::article(1130));
        QVERIFY(CartTest::article(2130));
    }

    void cleanup()
    {
        ETOrderGroup::instance()->clearCoupons();
        ETOrderGroup::instance()->removeAll();
    }

    void couponReply_data()
    {
        QTest::addColumn<QString>("coupon");
        QTest::addColumn<bool>("applied");
        QTest::newRow("value coupon") << QStringLiteral("<coupon type=\"value\" price=\"5\" campaign_no=\"4711\"/>") << true;
        QTest::newRow("no campaign") << QStringLiteral("<coupon type=\"value\" price=\"5\"/>") << false;
        QTest::newRow("unknown type") << QStringLiteral("<coupon type=\"gift\" price=\"5\" campaign_no=\"4711\"/>") << false;
        QTest::newRow("no coupon") << QString() << false;
    }
    void couponReply()
    {
        QFETCH(QString, coupon);
        QFETCH(bool, applied);
        ETOrderGroup* cart = ETOrderGroup::instance();
        QVERIFY(cart->addItem(m_picture.get(), CartTest::article(2130), 1));
        QVERIFY(cart->addItem(m_picture.get(), CartTest::article(1130), 2));
        cart->applyCouponReply(cartOrderAccessContent(coupon), QStringLiteral("SOMMER"));
        // Both orders would take it; the first one in the cart's list wins.
        const ETOrder* premium = CartTest::order(CartOrderAccessPremium);
        QCOMPARE(premium->coupon().isValid(), applied);
        QVERIFY(!CartTest::order(CartOrderAccessStandard)->coupon().isValid());
        if (applied) {
            // The run's value carries it.
            for (ETOrder* each : cart->orders())
                each->setIncluded(true);
            const ETOrderValue value = cart->orderValue();
            QCOMPARE(value.orders.size(), 2);
            const ETOrderValue::Order& taken = value.orders.first();
            QCOMPARE(taken.order, premium);
            QCOMPARE(taken.couponCode, QStringLiteral("SOMMER"));
            QCOMPARE(taken.couponCampaign, QStringLiteral("4711"));
            QVERIFY(taken.couponValid);
            QCOMPARE(premium->coupon().value(), 5);
        }
    }

    // A key account in the cart that is not logged in gets its session and
    // login before its price list; a logged-in one its price list only.
    void cartKeyAccountRequests()
    {
        QVERIFY(CartTest::order(CartOrderAccessPremium)->addItem(m_picture.get(), CartTest::article(1130), 1));
        ETNetworkingFactory factory;
        QList<ETNetworkingAction*> actions = factory.createCartKeyAccountActions();
        QStringList names;
        for (const ETNetworkingAction* action : std::as_const(actions)) {
            names << action->requestName();
            QCOMPARE(action->keyAccount(), CartOrderAccessPremium);
        }
        QCOMPARE(names, (QStringList{"session_request", "login_request", "pricelist_request"}));
        qDeleteAll(actions);

        factory.labSession().setSessionID(CartOrderAccessPremium, QStringLiteral("S"));
        factory.labSession().setLoggedIn(CartOrderAccessPremium);
        QVERIFY(factory.labSession().sessionState(CartOrderAccessPremium) != 0);
        actions = factory.createCartKeyAccountActions();
        QCOMPARE(actions.size(), 1);
        QCOMPARE(actions.first()->requestName(), QStringLiteral("pricelist_request"));
        QCOMPARE(actions.first()->keyAccount(), CartOrderAccessPremium);
        qDeleteAll(actions);
    }

    void linesAndOrderWay()
    {
        ETOrderGroup* cart = ETOrderGroup::instance();
        ETOrder* premium = CartTest::order(CartOrderAccessPremium);
        QVERIFY(premium->addItem(m_picture.get(), CartTest::article(1130), 2));
        QVERIFY(premium->addItem(m_picture.get(), CartTest::article(1131), 3));
        cart->setPayMethod(12);
        premium->setIncluded(true);
        const ETOrderValue value = cart->orderValue();
        QCOMPARE(value.orders.size(), 1);
        const ETOrderValue::Order& taken = value.orders.first();
        QList<int> amounts;
        for (const ETOrderValue::Line& line : taken.lines)
            amounts << line.amount;
        QCOMPARE(amounts, (QList<int>{2, 3}));
        QCOMPARE(taken.keyAccount, CartOrderAccessPremium);
        QCOMPARE(value.payMethod, 12);
        QCOMPARE(value.inputSource, cart->inputSource());
        QCOMPARE(value.deliveryType, cart->deliveryType());
        // The bill of the value prices what the cart's bill prices.
        const std::unique_ptr<ETAPMBill> bill = value.bill(taken);
        QVERIFY(bill);
        QCOMPARE(bill->grandTotal(), ETAPMBill(premium).grandTotal());
        QCOMPARE(bill->keyAccount(), ETAPMBill(premium).keyAccount());
    }

    // The orders that take part come with the value as the cart held them
    // when the run started: a line added to the cart later does not reach it.
    void includedOrdersAreTakenAtTheStart()
    {
        ETImage& other = *m_otherPicture;
        ETOrderGroup* cart = ETOrderGroup::instance();
        ETOrder* premium = CartTest::order(CartOrderAccessPremium);
        QVERIFY(premium->addItem(m_picture.get(), CartTest::article(1130), 2));
        QVERIFY(premium->addItem(&other, CartTest::article(1130), 1));
        QVERIFY(premium->addItem(m_picture.get(), CartTest::article(1131), 3));
        ETOrder* standard = CartTest::order(CartOrderAccessStandard);
        QVERIFY(standard->addItem(&other, CartTest::article(2130), 1));
        premium->setIncluded(true);
        standard->setIncluded(true);

        const ETOrderValue value = cart->orderValue();
        QVERIFY(premium->addItem(&other, CartTest::article(1131), 1));

        QCOMPARE(value.orders.size(), 2);
        QCOMPARE(value.orders.at(0).order, premium);
        QCOMPARE(value.orders.at(0).lines.size(), 3);
        QCOMPARE(value.orders.at(1).order, standard);
        QCOMPARE(value.orders.at(1).lines.size(), 1);
    }
};

ZELK_TEST_MAIN(TestCartOrderAccess)
#include "tst_cartorderaccess.moc"
