// Lines in the cart's orders: which lines an order takes, the pictures'
// order counts, small formats, where a coupon goes and the move of photo
// lines between premium and standard quality.
#include "CartTestSupport.h"
#include "ETCoupon.h"
#include "ETImage.h"
#include "ETItemDVD.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETPlatformIndependent.h"
#include "ETProductRegistry.h"
#include "ZelkTest.h"

#include <QImage>
#include <QPointer>

#include <memory>

namespace {

// Key account numbers under which CartTest::order() looks up the cart's orders. In the cart's own
// list the books come first, then premium photos, then standard photos, and several tests below
// depend on that order.
constexpr int CartLinesBooks = 7008;
constexpr int CartLinesPremium = 7001;
constexpr int CartLinesStandard = 7128;

// Builds a coupon of type Value with a campaign number, so only its worth varies: 5 gives a
// discount, 0 gives one that applyCoupon() places nowhere.
ETCoupon cartLinesCoupon(int cents)
{
    ETCoupon coupon;
    coupon.setCampaignNumber(QStringLiteral("4711"));
    coupon.setType(ETCoupon::Value);
    coupon.setValue(cents);
    return coupon;
}

} // namespace

// The tests run against the one cart behind ETOrderGroup::instance(), so lines, coupons and
// included flags would leak from one test into the next unless they are reset. The two pictures
// are made once and outlive every line that orders them; their order counts are only right if each
// test starts with an empty cart.
class TestCartLines : public QObject
{
    Q_OBJECT

    std::unique_ptr<ETImage> m_picture;
    // A second item shows whether a count or a moved line belongs to the right picture and not
    // just to the cart.
    std::unique_ptr<ETImage> m_otherPicture;

private slots:
    // A failed check here makes Qt Test skip the test functions, so they can use the pictures and
    // these articles without looking again. The size of 3 stands for the books, premium and
    // standard orders that the tests address.
    void initTestCase()
    {
        QVERIFY(CartTest::setUpLineResources());
        m_picture = CartTest::linePicture(QStringLiteral("a.jpg"));
        m_otherPicture = CartTest::linePicture(QStringLiteral("b.jpg"));
        QVERIFY(m_picture && m_otherPicture);
        QVERIFY(CartTest::article(1130));
        QVERIFY(CartTest::article(2130));
        QCOMPARE(ETOrderGroup::instance()->orders().size(), 3);
    }

    // Qt Test calls this after each test function and after each data row, also when a check
    // failed and the function returned early. It takes out lines only by request; tests that set a
    // coupon or an included flag reset that themselves.
    void cleanup() { ETOrderGroup::instance()->removeAll(); }

    // Tries both ways into the cart, the single order and the group. Neither may return a line,
    // nor count the picture as ordered.
    void nullProductAddsNothing()
    {
        QVERIFY(!CartTest::order(CartLinesPremium)->addItem(m_picture.get(), nullptr, 1));
        QVERIFY(!ETOrderGroup::instance()->addItem(m_picture.get(), nullptr, 1));
        QVERIFY(ETOrderGroup::instance()->isEmpty());
        QCOMPARE(ETOrder::orderCount(m_picture.get()), 0);
    }

    void orderCountFollowsTheLines()
    {
        ETOrderGroup* cart = ETOrderGroup::instance();
        QVERIFY(cart->addItem(m_picture.get(), CartTest::article(1130), 1));
        // The amount of 2 is there to show that orderCount() and count() count lines, not prints:
        // amounts 1 and 2 give a count of 2, not 3.
        ETOrderItem* second = CartTest::order(CartLinesPremium)->addItem(m_picture.get(), CartTest::article(1131), 2);
        QVERIFY(second);
        QCOMPARE(second->order(), CartTest::order(CartLinesPremium));
        QCOMPARE(ETOrder::orderCount(m_picture.get()), 2);
        QCOMPARE(cart->count(), 2);
        QVERIFY(cart->hasPremiumPhotos());
        QVERIFY(!cart->hasStandardPhotos());

        QVERIFY(CartTest::order(CartLinesPremium)->remove(second));
        QCOMPARE(ETOrder::orderCount(m_picture.get()), 1);
        QCOMPARE(cart->count(), 1);
        cart->removeAll();
        QCOMPARE(ETOrder::orderCount(m_picture.get()), 0);
        QVERIFY(cart->isEmpty());
        QVERIFY(!cart->hasPremiumPhotos());
    }

    // An item the cart took over lives while a line orders it, also while
    // its lines move to another order, and goes with the last line; one
    // without a line goes at once.
    void adoptedItemGoesWithItsLastLine()
    {
        ETOrderGroup* cart = ETOrderGroup::instance();
        const QString file = CartTest::writePhoto(QStringLiteral("adopted.jpg"));
        // QPointer turns null when the object is destroyed, which lets the test see the deletion
        // without touching freed memory.
        QPointer<ETImage> item = new ETImage(QFileInfo(file));
        QVERIFY(cart->addItem(item, CartTest::article(1130), 1));
        QVERIFY(cart->addItem(item, CartTest::article(1131), 1));
        // Adopted only after its lines exist, since an item without a line is deleted on adoption,
        // as the last part of this test shows.
        ETOrder::adoptItem(item);
        QVERIFY(CartTest::order(CartLinesPremium)->remove(CartTest::order(CartLinesPremium)->orderItems().first()));
        // No event loop runs here, so a deleteLater() would stay pending. Sending the deferred
        // deletes by hand makes the next check meaningful: without it the item would still be
        // there even if its deletion had been requested.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(item);
        // The remaining line changes from the premium to the standard order. The item must not
        // count as unordered in between, or the deferred delete sent next would destroy it.
        QCOMPARE(cart->moveToStandardPhotos(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(item);
        QCOMPARE(ETOrder::orderCount(item), 1);
        cart->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!item);

        QPointer<ETImage> alone = new ETImage(QFileInfo(file));
        ETOrder::adoptItem(alone);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alone);
    }

    // Lines over the whole cart: found by id, counted in cart order, and
    // the orders that took part in an order emptied after it.
    void linesOverTheWholeCart()
    {
        ETOrderGroup* cart = ETOrderGroup::instance();
        QCOMPARE(cart->firstKeyAccount(), 0);
        // The standard line goes in first on purpose: its index of 2 below proves that findIndex()
        // follows the order of the cart's list and not the order of adding.
        ETOrderItem* standard = CartTest::order(CartLinesStandard)->addItem(m_picture.get(), CartTest::article(2130), 2);
        ETOrderItem* firstPremium = CartTest::order(CartLinesPremium)->addItem(m_picture.get(), CartTest::article(1130), 3);
        ETOrderItem* secondPremium = CartTest::order(CartLinesPremium)->addItem(m_otherPicture.get(), CartTest::article(1131), 4);
        QVERIFY(standard && firstPremium && secondPremium);
        // The books come first, then premium, then standard photos.
        QCOMPARE(cart->firstKeyAccount(), CartLinesPremium);
        QCOMPARE(cart->findIndex(firstPremium), 0);
        QCOMPARE(cart->findIndex(secondPremium), 1);
        QCOMPARE(cart->findIndex(standard), 2);
        QCOMPARE(cart->findOrderItem(secondPremium->id()), secondPremium);
        // Sums the amounts, 2 + 3 + 4, where count() would give the number of lines.
        QCOMPARE(cart->totalAmount(), 9);
        ZelkTest::MessageRecorder recorder;
        // A picture's id is not a line's id, so the search ends with null and one message.
        QVERIFY(!cart->findOrderItem(m_picture->id()));
        QCOMPARE(recorder.count(QStringLiteral("ETOrderGroup::findOrderItem: Item nicht gefunden. Das sollte nie passieren!")),
                 1);
        // A line that belongs to no order also gets index 0, the same as the first line. Only the
        // message tells the two cases apart.
        ETOrderItem outside(m_picture.get(), nullptr, 1);
        QCOMPARE(cart->findIndex(&outside), 0);
        QCOMPARE(recorder.count(QStringLiteral("ETOrderGroup::findIndex: Item nicht gefunden. Das sollte nie passieren!")), 1);

        // The included flag chooses the orders that removeAllWithFlag(1) empties. The standard
        // order is not flagged and keeps its line, which moves up from index 2 to 0. The flag is
        // taken back at once because the order outlives this test.
        CartTest::order(CartLinesPremium)->setIncluded(true);
        cart->removeAllWithFlag(1);
        CartTest::order(CartLinesPremium)->setIncluded(false);
        QCOMPARE(CartTest::order(CartLinesPremium)->count(), 0);
        QCOMPARE(CartTest::order(CartLinesStandard)->count(), 1);
        QCOMPARE(cart->findIndex(standard), 0);
    }

    void lineOfAnotherProductTypeIsRefused()
    {
        ZelkTest::MessageRecorder recorder;
        // An order takes only products of its own type: 2130 is a standard article, so the premium
        // order returns null, reports it once and leaves the picture's count at 0.
        QVERIFY(!CartTest::order(CartLinesPremium)->addItem(m_picture.get(), CartTest::article(2130), 1));
        QCOMPARE(recorder.count(QStringLiteral("Item konnte nicht in Warenkorb eingefügt werden.")), 1);
        QCOMPARE(CartTest::order(CartLinesPremium)->count(), 0);
        QCOMPARE(ETOrder::orderCount(m_picture.get()), 0);
        // The cart hands the line to the product's own order.
        QVERIFY(ETOrderGroup::instance()->addItem(m_picture.get(), CartTest::article(2130), 1));
        QCOMPARE(CartTest::order(CartLinesStandard)->count(), 1);
    }

    void smallFormat_data()
    {
        // Each row lists the articles to put into the premium order, one line each, and whether
        // one of them makes hasSmallFormat() true. A single small print is enough, whatever else
        // is in the order.
        QTest::addColumn<QList<int>>("articles");
        QTest::addColumn<bool>("small");
        QTest::newRow("no lines") << QList<int>{} << false;
        QTest::newRow("130 x 200") << QList<int>{1130} << true;
        QTest::newRow("131 x 131") << QList<int>{1131} << false;
        QTest::newRow("small accessory is not looked at") << QList<int>{1131, 1100} << false;
        QTest::newRow("one small line among others") << QList<int>{1131, 1100, 1130} << true;
        QTest::newRow("the picture DVD has no format") << QList<int>{1131, 1500} << false;
    }
    void smallFormat()
    {
        QFETCH(QList<int>, articles);
        QFETCH(bool, small);
        // The DVD article takes a slideshow.
        ETItemDVD slideshow;
        for (int id : articles)
            QVERIFY(CartTest::order(CartLinesPremium)->addItem(id == 1500 ? static_cast<ETOrderableItem*>(&slideshow)
                                                                : m_picture.get(),
                                                     CartTest::article(id), 1));
        QCOMPARE(CartTest::order(CartLinesPremium)->hasSmallFormat(), small);
        // The lines point to the local slideshow, so they have to go before it does; cleanup()
        // runs only after this function has returned.
        CartTest::order(CartLinesPremium)->removeAll();
    }

    void couponGoesToTheFirstOrderWithTheLargestDiscount()
    {
        ETOrderGroup* cart = ETOrderGroup::instance();
        // Standard is added before premium, so that the coupon's landing on premium can only come
        // from the list's order, not from which line came first.
        QVERIFY(cart->addItem(m_picture.get(), CartTest::article(2130), 1));
        QVERIFY(cart->addItem(m_picture.get(), CartTest::article(1130), 1));
        ETCoupon coupon = cartLinesCoupon(5);
        cart->applyCoupon(&coupon);
        // Premium photos come before standard photos in the list.
        QCOMPARE(coupon.order(), CartTest::order(CartLinesPremium));
        QCOMPARE(CartTest::order(CartLinesPremium)->coupon().value(), 5);
        QVERIFY(!CartTest::order(CartLinesStandard)->coupon().isValid());
        QVERIFY(!CartTest::order(CartLinesBooks)->coupon().isValid());
        cart->clearCoupons();
        QVERIFY(!CartTest::order(CartLinesPremium)->coupon().isValid());
    }

    // Two ways to find no order: a coupon worth 0 with a line in the cart, and a coupon worth 5
    // with nothing to reduce.
    void couponWithoutDiscountIsNotApplied_data()
    {
        QTest::addColumn<int>("cents");
        QTest::addColumn<bool>("lines");
        QTest::newRow("no discount") << 0 << true;
        QTest::newRow("empty cart") << 5 << false;
    }
    void couponWithoutDiscountIsNotApplied()
    {
        QFETCH(int, cents);
        QFETCH(bool, lines);
        ETOrderGroup* cart = ETOrderGroup::instance();
        if (lines)
            QVERIFY(cart->addItem(m_picture.get(), CartTest::article(1130), 1));
        ETCoupon coupon = cartLinesCoupon(cents);
        ZelkTest::MessageRecorder recorder;
        cart->applyCoupon(&coupon);
        QCOMPARE(recorder.count(QStringLiteral("no order to apply coupon to?!")), 1);
        QVERIFY(!coupon.order());
        // A const local list keeps the range-based for from detaching, and the list alive while
        // the loop runs.
        const QList<ETOrder*> orders = cart->orders();
        for (const ETOrder* each : orders)
            QVERIFY(!each->coupon().isValid());
    }

    void orderTotalsComeFromItsBill()
    {
        ETOrder* premium = CartTest::order(CartLinesPremium);
        QCOMPARE(premium->positionsTotal(), 0);
        QCOMPARE(premium->total(), 0);
        QVERIFY(premium->addItem(m_picture.get(), CartTest::article(1130), 2));
        QVERIFY(premium->addItem(m_otherPicture.get(), CartTest::article(1131), 1));
        // Unit price times amount, in cents: 2 * 49 for article 1130 plus 45 for 1131 makes 143.
        // Without coupon or other charges the total is the same.
        QCOMPARE(premium->positionsTotal(), 2 * 49 + 45);
        QCOMPARE(premium->total(), 2 * 49 + 45);
        QCOMPARE(CartTest::order(CartLinesStandard)->total(), 0);
    }

    // The rows fit a base value per product type, 50 for standard and 20 for premium, with 100
    // added once the order has a line: 20 + 100 = 120. So a premium order with a line ranks above
    // an empty standard one at 50. An articleId of 0 means that no line is added.
    void sortValueWeighsTheProductTypeAndTheLines_data()
    {
        QTest::addColumn<int>("keyAccount");
        QTest::addColumn<int>("articleId");
        QTest::addColumn<int>("sortValue");
        QTest::newRow("standard photos, empty") << CartLinesStandard << 0 << 50;
        QTest::newRow("standard photos, with a line") << CartLinesStandard << 2130 << 150;
        QTest::newRow("premium photos, empty") << CartLinesPremium << 0 << 20;
        QTest::newRow("premium photos, with a line") << CartLinesPremium << 1130 << 120;
        QTest::newRow("books, with a line") << CartLinesBooks << 8700 << 130;
    }
    void sortValueWeighsTheProductTypeAndTheLines()
    {
        QFETCH(int, keyAccount);
        QFETCH(int, articleId);
        QFETCH(int, sortValue);
        if (articleId)
            QVERIFY(CartTest::order(keyAccount)->addItem(m_picture.get(), CartTest::article(articleId), 1));
        QCOMPARE(CartTest::order(keyAccount)->sortValue(), sortValue);
    }

    void firstDvdLineIsTheOrdersDvd()
    {
        ETOrder* premium = CartTest::order(CartLinesPremium);
        QVERIFY(premium->addItem(m_picture.get(), CartTest::article(1130), 1));
        // A print line alone does not count as the order's DVD.
        QVERIFY(!premium->dvdOrderItem());
        ETItemDVD dvd;
        ETItemDVD otherDvd;
        ETOrderItem* dvdLine = premium->addItem(&dvd, CartTest::article(1500), 1);
        QVERIFY(dvdLine);
        QVERIFY(premium->addItem(&otherDvd, CartTest::article(1500), 1));
        QCOMPARE(premium->dvdOrderItem(), dvdLine);
        QVERIFY(!CartTest::order(CartLinesStandard)->dvdOrderItem());
        // Both DVDs are locals, so their lines are removed while the items still exist.
        premium->removeAll();
        QVERIFY(!premium->dvdOrderItem());
    }

    void premiumLinesBecomeStandardLines()
    {
        ETOrderGroup* cart = ETOrderGroup::instance();
        QVERIFY(cart->addItem(m_picture.get(), CartTest::article(1130), 2));
        QVERIFY(cart->addItem(m_otherPicture.get(), CartTest::article(1131), 3));
        // The return value is the number of lines that could not move; 0 means that every one
        // found a standard product.
        QCOMPARE(cart->moveToStandardPhotos(), 0);
        QCOMPARE(CartTest::order(CartLinesPremium)->count(), 0);
        const QList<ETOrderItem*> lines = CartTest::order(CartLinesStandard)->orderItems();
        QCOMPARE(lines.size(), 2);
        // The same head, else the closest format area.
        QCOMPARE(lines.at(0)->product(), CartTest::article(2130));
        QCOMPARE(lines.at(0)->orderableItem(), m_picture.get());
        QCOMPARE(lines.at(0)->amount(), 2);
        QCOMPARE(lines.at(1)->product(), CartTest::article(2120));
        QCOMPARE(lines.at(1)->amount(), 3);
        // The picture still counts one line: the move replaces the premium line and does not leave
        // a second one behind.
        QCOMPARE(ETOrder::orderCount(m_picture.get()), 1);
        QVERIFY(cart->hasStandardPhotos());
        QVERIFY(!cart->hasPremiumPhotos());
    }

    void standardLineWithoutPremiumProductStays()
    {
        ETOrderGroup* cart = ETOrderGroup::instance();
        QVERIFY(cart->addItem(m_picture.get(), CartTest::article(2130), 1));
        QVERIFY(cart->addItem(m_otherPicture.get(), CartTest::article(2300), 4));
        // 2130 has the premium counterpart 1130 and moves; 2300 has none, so its line stays where
        // it was with its product and is counted in the result of 1.
        QCOMPARE(cart->moveToPremiumPhotos(), 1);
        QCOMPARE(CartTest::order(CartLinesPremium)->count(), 1);
        QCOMPARE(CartTest::order(CartLinesPremium)->orderItems().first()->product(), CartTest::article(1130));
        QCOMPARE(CartTest::order(CartLinesStandard)->count(), 1);
        QCOMPARE(CartTest::order(CartLinesStandard)->orderItems().first()->product(), CartTest::article(2300));
        QCOMPARE(ETOrder::orderCount(m_otherPicture.get()), 1);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included here,
// after the class.
ZELK_TEST_MAIN(TestCartLines)
#include "tst_cartlines.moc"
