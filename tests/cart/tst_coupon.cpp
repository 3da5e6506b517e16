// Coupons: the terms read from the lab's coupon-check replies, and the
// discount they grant on orders of the cart built here from a small price
// list (a poster of 1999, a print of 299, a canvas of 4504, an add-on and
// the delivery article 90: 495 by post, nothing when collected).
#include "CartTestSupport.h"
#include "ETAPMBill.h"
#include "ETCoupon.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETPlatformIndependent.h"
#include "ETProductRegistry.h"
#include "ZelkTest.h"

#include <QDomDocument>

#include <memory>

namespace {

// Builds coupons from reply markup or fixture files, fills one order of the cart with articles of
// known price and compares the discount in cents, which is negative or 0. couponFromTerms() and
// couponFromFixture() both go through ETCoupon::readReply(), the former for terms written in a
// test, the latter for whole replies. The result depends on the order's lines, the coupon's
// conditions and the order way, which the cart, the pay method or a price key supplies. Cart and
// order are shared by the tests, so init() sets the way and pay method and cleanup() removes
// coupons and lines.
constexpr int CouponPrints = 7001;
constexpr int CouponPoster = 8001;
constexpr int CouponPrint = 8002;
constexpr int CouponCanvas = 8003;
// An add-on costs 50 a piece (three make 150 below). Its price counts in a condition total, but
// its pieces do not count towards a quantity coupon.
constexpr int CouponAddOn = 8100;
constexpr int CouponDelivery = 90;

// The price keys of the four order ways.
const ETAPMPriceKey CouponOnlineCollected(0, 0, -1, 7);
// In a price key the first number is the input source (0 online, 1 CD) and the second the delivery
// (0 collected, 1 by post). Only by post does article 90 add its 495.
const ETAPMPriceKey CouponOnlineByPost(0, 1, -1, 7);
const ETAPMPriceKey CouponCdCollected(1, 0, -1, 7);
const ETAPMPriceKey CouponCdByPost(1, 1, -1, 7);

// A coupon read from a reply whose "coupons" element holds the markup.
ETCoupon couponFromTerms(const QString& couponMarkup)
{
    QDomDocument document;
    document.setContent(QStringLiteral("<content><coupons>%1</coupons></content>").arg(couponMarkup));
    ETCoupon coupon;
    // readReply() takes the parent and the name of the element below it that holds the coupon, so
    // the document's root, "content", is passed and not "coupons" itself.
    coupon.readReply(document.documentElement(), QStringLiteral("coupons"));
    return coupon;
}

// The coupon of a reply fixture (tests/fixtures/cart/coupons).
ETCoupon couponFromFixture(const QString& name)
{
    QDomDocument document;
    document.setContent(ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("cart/coupons/") + name)));
    ETCoupon coupon;
    // In a fixture "content" lies one level below the root, so it is fetched first; passing the
    // root would find no coupon.
    coupon.readReply(document.documentElement().firstChildElement(QStringLiteral("content")),
                     QStringLiteral("coupons"));
    return coupon;
}

} // namespace

class TestCoupon : public QObject
{
    Q_OBJECT

    static ETOrder* prints() { return ETOrderGroup::instance()->orderForKeyAccount(CouponPrints); }

    // Fills the prints order with pieces of the articles.
    static bool order(std::initializer_list<std::pair<int, int>> pieces)
    {
        // Lines are added without a picture (null), since only article and amount matter for the
        // price. At the first article that cannot be added it returns false, and the lines added
        // before stay until cleanup().
        for (const auto& [id, amount] : pieces) {
            if (!prints()->addItem(nullptr, CartTest::article(id), amount))
                return false;
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        // The tests work on a copy of the price fixtures in a temporary folder. Both resource
        // folders are set before the first article is looked up.
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("cart/prices")), resources));
        QVERIFY(ETPlatformIndependent::setResourceDir(resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        for (int id : {CouponPoster, CouponPrint, CouponCanvas, CouponAddOn})
            QVERIFY(CartTest::article(id));
        // The rows about add-ons rest on this: were 8100 an ordinary article, its three pieces
        // would count towards the minimum quantity.
        QVERIFY(CartTest::article(CouponAddOn)->isAddOn());
        QVERIFY(prints());
    }

    // Runs before each data row: online by post with pay method 3. Tests that change the delivery
    // or the pay method therefore need not set it back.
    void init()
    {
        ETOrderGroup::instance()->setOrderWay(0, 1);
        ETOrderGroup::instance()->setPayMethod(3);
    }

    // The prints order belongs to the cart and lasts from test to test, so a coupon assigned to it
    // or a line left in it would change the next discount.
    void cleanup()
    {
        ETOrderGroup::instance()->clearCoupons();
        prints()->removeAll();
    }

    void readsCouponCheckReplies_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("campaign");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("freeQuantity");
        QTest::addColumn<int>("paidQuantity");
        QTest::addColumn<int>("minimumPrice");
        QTest::addColumn<QList<int>>("articleIds");
        QTest::addColumn<QString>("warning");
        // An empty list of article ids stands for a coupon without conditions, which applies to
        // every article and the delivery.
        const QList<int> all;
        QTest::newRow("value") << "value.xml" << 0 << true << "K1" << 500 << 0 << 0 << 0 << 0 << all << "";
        // Both kinds of coupon use the "price" attribute; for a percent coupon the number lands in
        // percent() while value() stays 0.
        QTest::newRow("percent") << "percent.xml" << 1 << true << "P10" << 0 << 10 << 0 << 0 << 1000 << all << "";
        // The paid quantity is what remains of the minimum quantity after the free pieces: 3 − 1 =
        // 2.
        QTest::newRow("quantity") << "quantity.xml" << 2 << true << "Q3" << 0 << 0 << 1 << 2 << 0
                                  << QList<int>{CouponPrint} << "";
        QTest::newRow("unknown type") << "gift.xml" << 3 << false << QString() << 0 << 0 << 0 << 0 << 700 << all
                                      << "Unbekannter Gutscheintyp: gift";
        // The terms are still read (value 500), but without a campaign number the coupon is not
        // valid.
        QTest::newRow("no campaign number") << "nocampaign.xml" << 0 << false << QString() << 500 << 0 << 0 << 0 << 0
                                            << all << "";
        // Text that is no number reads as 0 and does not make the coupon invalid.
        QTest::newRow("numbers that are none") << "badnumbers.xml" << 0 << true << "B1" << 0 << 0 << 0 << 0 << 0
                                               << all << "";
        QTest::newRow("conditions") << "conditions.xml" << 0 << true << "C1" << 500 << 0 << 0 << 0 << 0
                                    << QList<int>{CouponPoster, CouponDelivery} << "";
        // A reply without a coupon is treated like one of unknown type: type 3, not valid, and a
        // warning that ends after the colon because there is no type to name.
        QTest::newRow("no coupon") << "nocoupon.xml" << 3 << false << QString() << 0 << 0 << 0 << 0 << 0 << all
                                   << "Unbekannter Gutscheintyp: ";
    }
    void readsCouponCheckReplies()
    {
        QFETCH(QString, file);
        QFETCH(int, type);
        QFETCH(bool, valid);
        QFETCH(QString, campaign);
        QFETCH(int, value);
        QFETCH(int, percent);
        QFETCH(int, freeQuantity);
        QFETCH(int, paidQuantity);
        QFETCH(int, minimumPrice);
        QFETCH(QList<int>, articleIds);
        QFETCH(QString, warning);
        ZelkTest::MessageRecorder recorder;
        const ETCoupon coupon = couponFromFixture(file);
        QCOMPARE(coupon.type(), type);
        QCOMPARE(coupon.isValid(), valid);
        QCOMPARE(coupon.campaignNumber(), campaign);
        // QString compares a null string equal to an empty one, so the line before cannot tell
        // them apart; a campaign number that was not read must be null.
        QCOMPARE(coupon.campaignNumber().isNull(), campaign.isNull());
        QCOMPARE(coupon.value(), value);
        QCOMPARE(coupon.percent(), percent);
        QCOMPARE(coupon.freeQuantity(), freeQuantity);
        QCOMPARE(coupon.paidQuantity(), paidQuantity);
        QCOMPARE(coupon.minimumPrice(), minimumPrice);
        QCOMPARE(coupon.articleIds(), articleIds);
        QCOMPARE(recorder.count(QStringLiteral("Unbekannter Gutscheintyp")), warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty())
            QVERIFY(recorder.warnings().contains(warning));
        // Without an assigned order the coupon costs nothing.
        QCOMPARE(coupon.price(), 0);
        // Asked through the base class, with an amount and a price key, a coupon without an order
        // costs nothing either.
        QCOMPARE(static_cast<const ETProductAbstract&>(coupon).price(1, CouponOnlineByPost), 0);
    }

    void aReplyReplacesTheTermsReadBefore()
    {
        ETCoupon coupon = couponFromFixture(QStringLiteral("conditions.xml"));
        coupon.setCode(QStringLiteral("SOMMER"));
        QDomDocument document;
        document.setContent(ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("cart/coupons/quantity.xml"))));
        coupon.readReply(document.documentElement().firstChildElement(QStringLiteral("content")),
                         QStringLiteral("coupons"));
        // Nothing of the first reply is mixed in: its articles 8001 and 90 and its value of 500
        // are gone. Only the code, which is set by setCode() and not by a reply, stays.
        QCOMPARE(coupon.articleIds(), QList<int>{CouponPrint});
        QCOMPARE(coupon.value(), 0);
        QCOMPARE(coupon.campaignNumber(), QStringLiteral("Q3"));
        QCOMPARE(coupon.code(), QStringLiteral("SOMMER"));
        // The root has no "coupons" directly below it, so this reads a reply without a coupon. It
        // clears the terms just read instead of leaving the old ones in force.
        coupon.readReply(document.documentElement(), QStringLiteral("coupons"));
        QVERIFY(!coupon.isValid());
        QVERIFY(coupon.campaignNumber().isNull());
    }

    void discountOnAnOrder_data()
    {
        QTest::addColumn<QString>("terms");
        QTest::addColumn<QList<int>>("pieces");
        QTest::addColumn<int>("conditionTotal");
        QTest::addColumn<int>("discount");
        // Pieces: article id and amount, pairwise. Key: online by post.
        QTest::newRow("value above the total")
            << "<coupon type='value' price='5000' campaign_no='V'><condition art_id='8001'/></coupon>"
            << QList<int>{CouponPoster, 1} << 1999 << -1999;
        QTest::newRow("value below the total")
            << "<coupon type='value' price='500' campaign_no='V'><condition art_id='8001'/></coupon>"
            << QList<int>{CouponPoster, 1} << 1999 << -500;
        // 1999 × 10 / 100 = 199.9, cut to 199 and not rounded up to 200.
        QTest::newRow("percent truncates")
            << "<coupon type='percent' price='10' campaign_no='P'><condition art_id='8001'/></coupon>"
            << QList<int>{CouponPoster, 1} << 1999 << -199;
        QTest::newRow("percent above 100 takes the total")
            << "<coupon type='percent' price='250' campaign_no='P'><condition art_id='8001'/></coupon>"
            << QList<int>{CouponPoster, 1} << 1999 << -1999;
        // 1999 × 2000000000 is about 4 × 10^12, far beyond a 32-bit int, so the product must be
        // formed in 64 bits before it is divided and limited to the total.
        QTest::newRow("huge percent in 64 bits")
            << "<coupon type='percent' price='2000000000' campaign_no='P'><condition art_id='8001'/></coupon>"
            << QList<int>{CouponPoster, 1} << 1999 << -1999;
        QTest::newRow("one of four pieces free")
            << "<coupon type='quantity' free_quantity='1' minimum_quantity='3' campaign_no='Q'>"
               "<condition art_id='8002'/></coupon>"
            << QList<int>{CouponPrint, 4} << 4 * 299 << -299;
        // The minimum counts the free piece too: three in the order are enough, of which two are
        // paid.
        QTest::newRow("three pieces reach the minimum")
            << "<coupon type='quantity' free_quantity='1' minimum_quantity='3' campaign_no='Q'>"
               "<condition art_id='8002'/></coupon>"
            << QList<int>{CouponPrint, 3} << 3 * 299 << -299;
        QTest::newRow("two pieces are too few")
            << "<coupon type='quantity' free_quantity='1' minimum_quantity='3' campaign_no='Q'>"
               "<condition art_id='8002'/></coupon>"
            << QList<int>{CouponPrint, 2} << 2 * 299 << 0;
        // The free quantity is granted once, not again for each full group: seven pieces hold two
        // groups of three, but only two pieces are free, 598 in all.
        QTest::newRow("free pieces up to the free quantity")
            << "<coupon type='quantity' free_quantity='2' minimum_quantity='3' campaign_no='Q'>"
               "<condition art_id='8002'/></coupon>"
            << QList<int>{CouponPrint, 7} << 7 * 299 << -2 * 299;
        // The add-on's three pieces are passed over, so the one print alone reaches the minimum of
        // 1 and sets the price of the free piece, 299 and not 50. The total still holds the
        // add-on's 150.
        QTest::newRow("add-ons are no pieces and no first position")
            << "<coupon type='quantity' free_quantity='1' minimum_quantity='1' campaign_no='Q'>"
               "<condition art_id='8100'/><condition art_id='8002'/></coupon>"
            << QList<int>{CouponAddOn, 3, CouponPrint, 1} << 150 + 299 << -299;
        // The condition names the add-on only. Its 150 make up the total, but no piece counts, and
        // the print in the order does not help as the condition leaves it out.
        QTest::newRow("only add-ons")
            << "<coupon type='quantity' free_quantity='1' minimum_quantity='1' campaign_no='Q'>"
               "<condition art_id='8100'/></coupon>"
            << QList<int>{CouponAddOn, 3, CouponPrint, 1} << 150 << 0;
        QTest::newRow("delivery article counts the delivery charge")
            << "<coupon type='value' price='5000' campaign_no='V'><condition art_id='8001'/>"
               "<condition art_id='90'/></coupon>"
            << QList<int>{CouponPoster, 1} << 1999 + 495 << -1999 - 495;
        QTest::newRow("quantity with the delivery article")
            << "<coupon type='quantity' free_quantity='1' minimum_quantity='3' campaign_no='Q'>"
               "<condition art_id='8002'/><condition art_id='90'/></coupon>"
            << QList<int>{CouponPrint, 4} << 4 * 299 + 495 << -299 - 495;
        // One print misses the minimum of three, so no piece is free, yet the delivery charge
        // named in the conditions is still granted.
        QTest::newRow("quantity: the delivery charge alone")
            << "<coupon type='quantity' free_quantity='1' minimum_quantity='3' campaign_no='Q'>"
               "<condition art_id='8002'/><condition art_id='90'/></coupon>"
            << QList<int>{CouponPrint, 1} << 299 + 495 << -495;
        // The least order value is inclusive: 1999 meets a minimum of 1999, while the next row
        // asks for 2000 and gets nothing.
        QTest::newRow("least order value reached")
            << "<coupon type='value' price='500' minimum_price='1999' campaign_no='V'><condition art_id='8001'/></coupon>"
            << QList<int>{CouponPoster, 1} << 1999 << -500;
        QTest::newRow("least order value missed by a cent")
            << "<coupon type='value' price='500' minimum_price='2000' campaign_no='V'><condition art_id='8001'/></coupon>"
            << QList<int>{CouponPoster, 1} << 1999 << 0;
        QTest::newRow("condition on an article the order lacks")
            << "<coupon type='value' price='500' campaign_no='V'><condition art_id='8003'/></coupon>"
            << QList<int>{CouponPoster, 1} << 0 << 0;
        QTest::newRow("no condition: every article and the delivery")
            << "<coupon type='value' price='5000' campaign_no='V'/>"
            << QList<int>{CouponPoster, 1, CouponPrint, 4} << 1999 + 4 * 299 + 495 << -(1999 + 4 * 299 + 495);
        // 1999 + 1196 + 495 = 3690, of which 10 percent are 369.
        QTest::newRow("no condition: percent of everything")
            << "<coupon type='percent' price='10' campaign_no='P'/>"
            << QList<int>{CouponPoster, 1, CouponPrint, 4} << 1999 + 4 * 299 + 495 << -369;
        // The total is worked out without regard to the type; only the discount is 0 for a type
        // that is not known.
        QTest::newRow("unknown type") << "<coupon type='gift' price='500' campaign_no='G'/>"
                                      << QList<int>{CouponPoster, 1} << 1999 + 495 << 0;
    }
    void discountOnAnOrder()
    {
        QFETCH(QString, terms);
        QFETCH(QList<int>, pieces);
        QFETCH(int, conditionTotal);
        QFETCH(int, discount);
        // The list is read two by two, article id and then amount, each pair becoming a line in
        // that sequence.
        for (int i = 0; i + 1 < pieces.size(); i += 2)
            QVERIFY(order({{pieces.at(i), pieces.at(i + 1)}}));
        const ETCoupon coupon = couponFromTerms(terms);
        QCOMPARE(coupon.conditionTotal(prints(), CouponOnlineByPost), conditionTotal);
        QCOMPARE(coupon.discount(prints(), CouponOnlineByPost), discount);
        QCOMPARE(coupon.discount(nullptr, CouponOnlineByPost), 0);
    }

    // The free pieces are priced with the cart's order way, whatever key the
    // discount is asked for; the condition total uses that key.
    void quantityAmountUsesTheCartsOrderWay_data()
    {
        QTest::addColumn<int>("cartDelivery");
        QTest::addColumn<int>("keyDelivery");
        QTest::addColumn<int>("discount");
        // The key's collected delivery would cost nothing, but the cart's way is by post, so the
        // discount holds the 495 as well, 794 in all. The next row is the reverse: the key asks
        // for post, the cart has the goods collected, and only the print is free.
        QTest::newRow("cart by post, key collected") << 1 << 0 << -299 - 495;
        QTest::newRow("cart collected, key by post") << 0 << 1 << -299;
    }
    void quantityAmountUsesTheCartsOrderWay()
    {
        QFETCH(int, cartDelivery);
        QFETCH(int, keyDelivery);
        QFETCH(int, discount);
        QVERIFY(order({{CouponPrint, 4}}));
        ETOrderGroup::instance()->setDeliveryType(cartDelivery);
        const ETCoupon coupon = couponFromTerms(QStringLiteral(
            "<coupon type='quantity' free_quantity='1' minimum_quantity='3' campaign_no='Q'>"
            "<condition art_id='8002'/><condition art_id='90'/></coupon>"));
        QCOMPARE(coupon.discount(prints(), ETAPMPriceKey(0, keyDelivery, -1, 7)), discount);
    }

    // Without all ways the one way is the cart's input source with the
    // delivery part taken from the pay method, not from the cart's own key.
    void bestDiscountOfTheOrderWays_data()
    {
        QTest::addColumn<int>("payMethod");
        QTest::addColumn<int>("cartDelivery");
        QTest::addColumn<int>("currentWay");
        // Pay method 3 stands for delivery by post here although the cart says collected, so the
        // 495 count. Pay method 0, cash, means collected even where the cart says by post, and
        // without a pay method (-1) it is by post again.
        QTest::newRow("pay method 3, collected") << 3 << 0 << -(1999 + 495);
        QTest::newRow("cash, by post") << 0 << 1 << -1999;
        QTest::newRow("no pay method, collected") << -1 << 0 << -(1999 + 495);
    }
    void bestDiscountOfTheOrderWays()
    {
        QFETCH(int, payMethod);
        QFETCH(int, cartDelivery);
        QFETCH(int, currentWay);
        QVERIFY(order({{CouponPoster, 1}}));
        ETOrderGroup::instance()->setPayMethod(payMethod);
        ETOrderGroup::instance()->setDeliveryType(cartDelivery);
        ETCoupon coupon = couponFromTerms(QStringLiteral("<coupon type='value' price='5000' campaign_no='V'/>"));
        QCOMPARE(coupon.bestDiscount(prints(), false), currentWay);
        // With all ways the largest saving wins, that is the lowest number: by post 2494 are
        // covered, collected only 1999.
        QCOMPARE(coupon.bestDiscount(prints(), true), -(1999 + 495));
        QCOMPARE(coupon.bestDiscount(nullptr, true), 0);
        // The price is the current way's discount on the assigned order.
        QCOMPARE(coupon.price(), 0);
        coupon.setOrder(prints());
        QCOMPARE(coupon.price(), currentWay);
        // Through the base class the given key decides, not the pay method: collected, the
        // discount is 1999 in each of the rows.
        QCOMPARE(static_cast<const ETProductAbstract&>(coupon).price(1, CouponOnlineCollected), -1999);
    }

    void leastOrderValueMissedUnderEveryWay()
    {
        // The canvas at 4504 and the 495 by post make 4999, one cent below the minimum of 5000;
        // the ways with collection reach only 4504. So no way grants anything, and applyCoupon()
        // finds no order to assign.
        QVERIFY(order({{CouponCanvas, 1}}));
        ETCoupon coupon = couponFromTerms(QStringLiteral(
            "<coupon type='value' price='500' minimum_price='5000' campaign_no='M'>"
            "<condition art_id='8003'/><condition art_id='90'/></coupon>"));
        QVERIFY(coupon.isValid());
        QCOMPARE(coupon.conditionTotal(prints(), CouponOnlineByPost), 4999);
        for (const ETAPMPriceKey& key : {CouponOnlineCollected, CouponOnlineByPost, CouponCdCollected, CouponCdByPost})
            QCOMPARE(coupon.discount(prints(), key), 0);
        ZelkTest::MessageRecorder recorder;
        ETOrderGroup::instance()->applyCoupon(&coupon);
        QCOMPARE(recorder.count(QStringLiteral("no order to apply coupon to?!")), 1);
        // A warning, written also where diagnostic lines are off.
        QVERIFY(recorder.warnings().contains(QStringLiteral("no order to apply coupon to?!")));
        // A refused coupon leaves no trace: neither the caller's coupon nor the prints order is
        // changed.
        QVERIFY(!coupon.order());
        QVERIFY(!prints()->coupon().isValid());
    }

    void cartAssignsTheCouponToItsOrder()
    {
        QVERIFY(order({{CouponPoster, 1}}));
        // Collected with cash the current way saves less than by post: the
        // cart looks at every way.
        ETOrderGroup::instance()->setOrderWay(0, 0);
        ETOrderGroup::instance()->setPayMethod(0);
        ETCoupon coupon = couponFromTerms(QStringLiteral(
            "<coupon type='value' price='5000' campaign_no='V'><condition art_id='90'/></coupon>"));
        // The coupon pays for the delivery only, which costs nothing when collected, so the
        // current way alone would give no reason to assign it.
        QCOMPARE(coupon.bestDiscount(prints(), false), 0);
        ETOrderGroup::instance()->applyCoupon(&coupon);
        // applyCoupon() sets the order in the caller's coupon, and the order holds the coupon too,
        // itself pointing to that order.
        QCOMPARE(coupon.order(), prints());
        QCOMPARE(prints()->coupon().order(), prints());
        QCOMPARE(prints()->coupon().campaignNumber(), QStringLiteral("V"));
        ETOrderGroup::instance()->setPayMethod(3);
        // The price is worked out when asked for and follows the pay method: with 3 the way is by
        // post again, and the coupon assigned before now gives 495.
        QCOMPARE(prints()->coupon().price(), -495);
        const ETAPMBill bill(prints());
        QCOMPARE(bill.voucher(), -495);
    }

    // A coupon refers to its order without owning it. When the order is deleted, the coupon and
    // any copy made before must read a null order and a price of 0, and not reach for the deleted
    // object.
    void deletedOrderReadsAsNone()
    {
        // An order of the test's own, outside the cart, so that it can be deleted while the cart's
        // prints order stays whole.
        auto own = std::make_unique<ETOrder>(CouponPrints);
        QVERIFY(own->addItem(nullptr, CartTest::article(CouponPoster), 1));
        ETCoupon coupon = couponFromTerms(QStringLiteral("<coupon type='value' price='500' campaign_no='V'/>"));
        coupon.setOrder(own.get());
        const ETCoupon copy(coupon);
        QCOMPARE(coupon.price(), -500);
        own.reset();
        QVERIFY(!coupon.order());
        QVERIFY(!copy.order());
        QCOMPARE(coupon.price(), 0);
        QCOMPARE(copy.price(), 0);
        QCOMPARE(static_cast<const ETProductAbstract&>(coupon).price(1, CouponOnlineByPost), 0);
    }

    void copiesCarryEveryField()
    {
        ETCoupon coupon = couponFromTerms(QStringLiteral(
            "<coupon type='quantity' free_quantity='2' minimum_quantity='5' minimum_price='700' campaign_no='Q7'>"
            "<condition art_id='8002'/><condition art_id='90'/></coupon>"));
        coupon.setCode(QStringLiteral("SOMMER"));
        coupon.setOrder(prints());
        const ETCoupon percent = couponFromTerms(QStringLiteral("<coupon type='percent' price='15' campaign_no='P'/>"));
        const ETCoupon value = couponFromTerms(QStringLiteral("<coupon type='value' price='250' campaign_no='V'/>"));
        // Compares two coupons getter by getter; a field added to ETCoupon has to be added here as
        // well, or a copy that loses it goes unnoticed.
        const auto same = [](const ETCoupon& a, const ETCoupon& b) {
            return a.code() == b.code() && a.campaignNumber() == b.campaignNumber() && a.order() == b.order()
                && a.type() == b.type() && a.articleIds() == b.articleIds() && a.value() == b.value()
                && a.freeQuantity() == b.freeQuantity() && a.paidQuantity() == b.paidQuantity()
                && a.percent() == b.percent() && a.minimumPrice() == b.minimumPrice() && a.name() == b.name()
                && a.keyAccount() == b.keyAccount() && a.isValid() == b.isValid();
        };
        // The list's type is spelled out because the first pointer is to a non-const coupon and
        // the others to const ones, from which the compiler cannot deduce a common type.
        for (const ETCoupon* original : std::initializer_list<const ETCoupon*>{&coupon, &percent, &value}) {
            const ETCoupon copy(*original);
            QVERIFY(same(copy, *original));
            // Assignment is tested apart from the copy constructor, as the two are separate
            // functions and either could miss a field.
            ETCoupon assigned;
            assigned = *original;
            QVERIFY(same(assigned, *original));
        }
        // The minimum quantity of 5 less 2 free pieces leaves 3 to pay.
        QCOMPARE(coupon.paidQuantity(), 3);
        QCOMPARE(coupon.keyAccountProductType(), 16);
    }

    void readingIntoACopyLeavesTheOriginal()
    {
        ETCoupon typed;
        typed.setCode(QStringLiteral("SOMMER"));
        // The copy takes the code along, then reads the reply by itself. The original must keep
        // its empty terms, so the two may not share what readReply() writes.
        ETCoupon checked(typed);
        QDomDocument document;
        document.setContent(ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("cart/coupons/value.xml"))));
        checked.readReply(document.documentElement().firstChildElement(QStringLiteral("content")),
                          QStringLiteral("coupons"));
        QVERIFY(checked.isValid());
        QCOMPARE(checked.value(), 500);
        QVERIFY(!typed.isValid());
        QVERIFY(typed.campaignNumber().isNull());
        QCOMPARE(typed.value(), 0);
        QCOMPARE(typed.code(), QStringLiteral("SOMMER"));
        QCOMPARE(checked.code(), QStringLiteral("SOMMER"));
    }
};

ZELK_TEST_MAIN(TestCoupon)
#include "tst_coupon.moc"
