// What the cart answers over all its orders: its price totals, the product
// that weighs most in a bill, the heading of a product type, the orders with
// a lab session and whether an id belongs to the cart.
#include "CartTestSupport.h"
#include "ETImage.h"
#include "ETKeyAccountManager.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETProductRegistry.h"
#include "ZelkTest.h"

#include <QCoreApplication>
#include <QEvent>

#include <memory>

namespace {

// Fills the program's one cart with lines in the orders of three key accounts and compares its
// answers with sums and lists worked out by hand. initTestCase() loads the resources and makes two
// pictures that serve the whole run; a test then adds lines through CartTest::order() and asks
// ETOrderGroup. The cart is a shared instance, so cleanup() empties it after each test and data
// row, while the included flag is put back by the test that sets it. The expected lists rely on
// the cart's sequence of orders: books, premium, standard.
constexpr int CartTotalsBooks = 7008;
constexpr int CartTotalsPremium = 7001;
constexpr int CartTotalsStandard = 7128;

} // namespace

class TestCartTotals : public QObject
{
    Q_OBJECT

    std::unique_ptr<ETImage> m_picture;
    // The test owns both pictures and hands the cart plain pointers. They outlive removeAll(), so
    // a picture can still be asked for its id afterwards, and the same one can stand in several
    // lines.
    std::unique_ptr<ETImage> m_otherPicture;

private slots:
    void initTestCase()
    {
        QVERIFY(CartTest::setUpLineResources());
        m_picture = CartTest::linePicture(QStringLiteral("a.jpg"));
        m_otherPicture = CartTest::linePicture(QStringLiteral("b.jpg"));
        QVERIFY(m_picture && m_otherPicture);
        QVERIFY(CartTest::article(1130) && CartTest::article(1131) && CartTest::article(8700));
        // The sums and sequences expected below are written for three orders.
        QCOMPARE(ETOrderGroup::instance()->orders().size(), 3);
    }

    // Qt Test calls this after each data row too. What removeAll() leaves to deleteLater() goes
    // only with a DeferredDelete event, so the events are sent after it and before the next test
    // starts.
    void cleanup()
    {
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void totalsAddTheOrdersWithLines()
    {
        ETOrderGroup* cart = ETOrderGroup::instance();
        QCOMPARE(cart->positionsTotal(), 0);
        QCOMPARE(cart->grandTotal(), 0);
        // An empty cart has no line that lacks a price, so it counts as completely priced.
        QVERIFY(cart->isCompletelyPriced(cart->priceKey()));

        // 2 × 0,49 + 0,45 in the premium order, 3 × 5,00 in the books; the
        // standard order stays empty.
        QVERIFY(CartTest::order(CartTotalsPremium)->addItem(m_picture.get(), CartTest::article(1130), 2));
        QVERIFY(CartTest::order(CartTotalsPremium)->addItem(m_otherPicture.get(), CartTest::article(1131), 1));
        QVERIFY(CartTest::order(CartTotalsBooks)->addItem(m_picture.get(), CartTest::article(8700), 3));
        QCOMPARE(cart->positionsTotal(), 143 + 1500);
        QCOMPARE(cart->grandTotal(), 143 + 1500);
        QCOMPARE(cart->transferPrice(), 0);
        QVERIFY(cart->isCompletelyPriced(cart->priceKey()));

        // The first line is the one with article 1130, added first: 5 × 49 = 245, plus 45 and 1500
        // makes 1790. The total follows the changed amount without a call to refresh it.
        CartTest::order(CartTotalsPremium)->orderItems().first()->setAmount(5);
        QCOMPARE(cart->positionsTotal(), 5 * 49 + 45 + 1500);
    }

    void bestProductCostsMostPerPiece_data()
    {
        QTest::addColumn<QList<int>>("articles");
        QTest::addColumn<QList<int>>("amounts");
        QTest::addColumn<int>("best");
        QTest::newRow("none") << QList<int>() << QList<int>() << 0;
        QTest::newRow("one") << QList<int>{1131} << QList<int>{1} << 1131;
        QTest::newRow("dearest of three") << QList<int>{1130, 1399, 1100} << QList<int>{1, 1, 1} << 1399;
        // Fifty pieces of article 1130 at 49 come to 2450, yet the price of a single piece
        // decides, so 1400 is expected.
        QTest::newRow("amounts do not count") << QList<int>{1130, 1400} << QList<int>{50, 1} << 1400;
    }
    void bestProductCostsMostPerPiece()
    {
        QFETCH(QList<int>, articles);
        QFETCH(QList<int>, amounts);
        QFETCH(int, best);
        // The map is sorted by the products' addresses and not by the rows' sequence, so the
        // answer must not depend on which product comes first.
        QMap<ETProductAbstract*, int> products;
        for (qsizetype i = 0; i < articles.size(); ++i)
            products.insert(CartTest::article(articles.at(i)), amounts.at(i));
        ETProductAbstract* found = ETOrderGroup::bestProductForKey(products, ETOrderGroup::instance()->priceKey());
        // No products give a null pointer, which the row "none" expects as 0.
        QCOMPARE(found ? found->id() : 0, best);
    }

    void productTypeHeading()
    {
        ETOrderGroup* cart = ETOrderGroup::instance();
        const QString books = ETKeyAccountManager::instance()->productTypeText(CartTotalsBooks);
        QVERIFY(!books.isEmpty());
        QCOMPARE(cart->productTypeHtml(8), QStringLiteral("<nobr>%1</nobr>").arg(books));
        // Recording starts after the lookup of type 8, so the single message counted below belongs
        // to type 32. A type without an order gets a placeholder heading and a log line.
        ZelkTest::MessageRecorder recorder;
        QCOMPARE(cart->productTypeHtml(32), QStringLiteral("<nobr>{Type 32}</nobr>"));
        QCOMPARE(recorder.count(QStringLiteral("ETOrderGroup::orderForProductType(32) == NULL")), 1);
    }

    void ordersWithSessionFollowTheKeyAccounts()
    {
        ETOrderGroup* cart = ETOrderGroup::instance();
        QVERIFY(cart->ordersWithSession({}).isEmpty());
        // The key accounts are handed over as standard, books; the answer comes in the cart's own
        // sequence, books first.
        const QList<ETOrder*> expected{CartTest::order(CartTotalsBooks), CartTest::order(CartTotalsStandard)};
        QCOMPARE(cart->ordersWithSession({CartTotalsStandard, CartTotalsBooks}), expected);
        // The cart has no order for 4711, so that key account adds nothing to the answer, not even
        // a null pointer.
        QCOMPARE(cart->ordersWithSession({CartTotalsBooks, 4711}), QList<ETOrder*>{CartTest::order(CartTotalsBooks)});
    }

    void idsOfOrdersLinesAndItems()
    {
        ETOrderGroup* cart = ETOrderGroup::instance();
        // An order's id is found while it has no lines: here 200000 + 7128 = 207128.
        QVERIFY(cart->containsId(200000 + CartTotalsStandard));
        QVERIFY(!cart->containsId(m_picture->id()));
        ETOrderItem* line = CartTest::order(CartTotalsPremium)->addItem(m_picture.get(), CartTest::article(1130), 1);
        QVERIFY(line);
        // The id is kept in a number because the line must not be used once removeAll() has run.
        const int lineId = line->id();
        QVERIFY(cart->containsId(lineId));
        QVERIFY(cart->containsId(m_picture->id()));
        QVERIFY(!cart->containsId(m_otherPicture->id()));
        cart->removeAll();
        QVERIFY(!cart->containsId(lineId));
        QVERIFY(!cart->containsId(m_picture->id()));
    }

    void itemsLinesAndPicturesGoOrderByOrder()
    {
        // Lines are added to the later order first: the answers still follow
        // the cart's order list (books, premium, standard), then line order.
        ETOrderGroup* cart = ETOrderGroup::instance();
        ETOrderItem* premiumB = CartTest::order(CartTotalsPremium)->addItem(m_otherPicture.get(), CartTest::article(1131), 2);
        ETOrderItem* premiumA = CartTest::order(CartTotalsPremium)->addItem(m_picture.get(), CartTest::article(1130), 3);
        ETOrderItem* book = CartTest::order(CartTotalsBooks)->addItem(m_picture.get(), CartTest::article(8700), 4);
        QVERIFY(premiumA && premiumB && book);

        const QList<ETOrderItem*> lines{book, premiumB, premiumA};
        QCOMPARE(cart->items(), lines);
        const ETOrderableItemList items = cart->orderableItems();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0), m_picture.get());
        QCOMPARE(items.at(1), m_otherPicture.get());
        QCOMPARE(items.at(2), m_picture.get());
        // The first picture stands in a book line and in a premium line and is listed twice: there
        // is one entry for each line, with no merging of duplicates.
        const ETImageList pictures{m_picture.get(), m_otherPicture.get(), m_picture.get()};
        QCOMPARE(cart->images(), pictures);
        QCOMPARE(CartTest::order(CartTotalsPremium)->images(), (ETImageList{m_otherPicture.get(), m_picture.get()}));
        QVERIFY(CartTest::order(CartTotalsStandard)->images().isEmpty());

        // Pieces are summed, not lines: 2 + 3 = 5 in the premium order, and the 4 books make 9 for
        // the cart.
        QCOMPARE(CartTest::order(CartTotalsPremium)->totalAmount(), 5);
        QCOMPARE(CartTest::order(CartTotalsStandard)->totalAmount(), 0);
        QCOMPARE(cart->totalAmount(), 9);
        QVERIFY(!cart->hasUnavailableProducts());
        QVERIFY(cart->checkOrders());
    }

    void includedByKeyAccount_data()
    {
        QTest::addColumn<bool>("withLine");
        QTest::addColumn<bool>("included");
        // True only where the order has lines and is included as well; either one alone is not
        // enough.
        QTest::addColumn<bool>("hasIncludedItems");
        QTest::newRow("empty, not included") << false << false << false;
        QTest::newRow("empty, included") << false << true << false;
        QTest::newRow("lines, not included") << true << false << false;
        QTest::newRow("lines, included") << true << true << true;
    }
    void includedByKeyAccount()
    {
        QFETCH(bool, withLine);
        QFETCH(bool, included);
        QFETCH(bool, hasIncludedItems);
        ETOrderGroup* cart = ETOrderGroup::instance();
        if (withLine)
            QVERIFY(CartTest::order(CartTotalsPremium)->addItem(m_picture.get(), CartTest::article(1130), 1));
        cart->setIncluded(CartTotalsPremium, included);
        QCOMPARE(cart->isIncluded(CartTotalsPremium), included);
        QCOMPARE(CartTest::order(CartTotalsPremium)->isIncluded(), included);
        QCOMPARE(cart->hasIncludedItems(CartTotalsPremium), hasIncludedItems);
        // The other orders keep their own flag.
        QVERIFY(!cart->isIncluded(CartTotalsBooks));
        QVERIFY(!cart->hasIncludedItems(CartTotalsBooks));
        // A key account the cart has no order for is never included.
        cart->setIncluded(4711, true);
        QVERIFY(!cart->isIncluded(4711));
        QVERIFY(!cart->hasIncludedItems(4711));
        // The orders stay when the cart is emptied, so the flag is taken back here for the rows
        // and tests that follow.
        cart->setIncluded(CartTotalsPremium, false);
    }
};

ZELK_TEST_MAIN(TestCartTotals)
#include "tst_carttotals.moc"
