// What the lab client reads of the cart through its access: a confirmed
// coupon reply goes to the order where it gives the largest discount, the
// lines' amounts and the order way come from the cart; the requests for the
// key accounts in the cart follow their login state.
#include "CartTestSupport.h"
#include "ETAPMBill.h"
#include "ETCartOrderAccess.h"
#include "ETImage.h"
#include "ETKeyAccountManager.h"
#include "ETNetworkingAction.h"
#include "ETNetworkingFactory.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETProductRegistry.h"
#include "ZelkTest.h"

#include <QDomDocument>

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
    ETCartOrderAccess m_access;

    static ETProductAbstract* article(int id) { return ETProductRegistry::instance()->productById(id); }
    static ETOrder* order(int keyAccount) { return ETOrderGroup::instance()->orderForKeyAccount(keyAccount); }

private slots:
    void initTestCase()
    {
        QVERIFY(CartTest::setUpLineResources());
        const QString photo = CartTest::writePhoto(QStringLiteral("a.jpg"));
        QVERIFY(!photo.isEmpty());
        m_picture = std::make_unique<ETImage>(QFileInfo(photo));
        QVERIFY(article(1130));
        QVERIFY(article(2130));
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
        QVERIFY(cart->addItem(m_picture.get(), article(2130), 1));
        QVERIFY(cart->addItem(m_picture.get(), article(1130), 2));
        m_access.applyCoupon(cartOrderAccessContent(coupon), QStringLiteral("SOMMER"));
        // Both orders would take it; the first one in the cart's list wins.
        const ETOrder* premium = order(CartOrderAccessPremium);
        QCOMPARE(premium->coupon().isValid(), applied);
        QVERIFY(!order(CartOrderAccessStandard)->coupon().isValid());
        if (applied) {
            QCOMPARE(m_access.couponCode(premium), QStringLiteral("SOMMER"));
            QCOMPARE(m_access.couponCampaign(premium), QStringLiteral("4711"));
            QVERIFY(m_access.couponIsValid(premium));
            QCOMPARE(premium->coupon().value(), 5);
        }
    }

    // A key account in the cart that is not logged in gets its session and
    // login before its price list; a logged-in one its price list only.
    void cartKeyAccountRequests()
    {
        QVERIFY(order(CartOrderAccessPremium)->addItem(m_picture.get(), article(1130), 1));
        ETNetworkingFactory factory;
        QList<ETNetworkingAction*> actions = factory.createCartKeyAccountActions();
        QStringList names;
        for (const ETNetworkingAction* action : std::as_const(actions)) {
            names << action->requestName();
            QCOMPARE(action->keyAccount(), CartOrderAccessPremium);
        }
        QCOMPARE(names, (QStringList{"session_request", "login_request", "pricelist_request"}));
        qDeleteAll(actions);

        ETKeyAccountManager::instance()->setSessionID(CartOrderAccessPremium, QStringLiteral("S"));
        ETKeyAccountManager::instance()->setLoggedIn(CartOrderAccessPremium);
        QVERIFY(ETKeyAccountManager::instance()->sessionState(CartOrderAccessPremium) != 0);
        actions = factory.createCartKeyAccountActions();
        QCOMPARE(actions.size(), 1);
        QCOMPARE(actions.first()->requestName(), QStringLiteral("pricelist_request"));
        QCOMPARE(actions.first()->keyAccount(), CartOrderAccessPremium);
        qDeleteAll(actions);
        ETKeyAccountManager::instance()->clearSession(CartOrderAccessPremium);
    }

    void linesAndOrderWay()
    {
        ETOrderGroup* cart = ETOrderGroup::instance();
        ETOrder* premium = order(CartOrderAccessPremium);
        QVERIFY(premium->addItem(m_picture.get(), article(1130), 2));
        QVERIFY(premium->addItem(m_picture.get(), article(1131), 3));
        QCOMPARE(m_access.lineAmounts(premium), (QList<int>{2, 3}));
        QCOMPARE(m_access.keyAccount(premium), CartOrderAccessPremium);
        cart->setPayMethod(12);
        QCOMPARE(m_access.payMethod(), 12);
        QCOMPARE(m_access.inputSource(), cart->inputSource());
        QCOMPARE(m_access.deliveryType(), cart->deliveryType());
        QVERIFY(m_access.bill(premium));
        QVERIFY(m_access.bill(nullptr));
    }
};

ZELK_TEST_MAIN(TestCartOrderAccess)
#include "tst_cartorderaccess.moc"
