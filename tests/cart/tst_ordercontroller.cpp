// Putting lists of items into the cart through the controller of a product
// type: the amount and product each item gets, how often the prices are
// announced while a long list goes in, and a failed add.
#include "CartTestSupport.h"
#include "ETImage.h"
#include "ETOrder.h"
#include "ETOrderController.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETPlatformIndependent.h"
#include "ETProductRegistry.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include <QImage>
#include <QMessageBox>
#include <QSignalSpy>

#include <memory>

namespace {

// An item no product of the catalogue fits, so that the order refuses it.
class OrderControllerTestUnorderable : public ETOrderableItem
{
public:
    OrderControllerTestUnorderable() : ETOrderableItem(QStringLiteral("Unbestellbar"), -1) {}
    bool containsItem(int id) override { return id == this->id(); }
    QImage image() override { return QImage(); }
    QImage image(const QSize&) override { return QImage(); }
    bool acceptsProduct(ETProductAbstract*) override { return false; }
    bool isOrderableInKeyAccount(int) override { return false; }
    void writeOrderPosition(QDomDocument&, QDomNode&, int, ETProductAbstract*, int, ETAPMBill*) override {}
    double resolutionFactor(ETProductAbstract*) override { return 1.0; }
};

} // namespace

// Drives the controller of product type 1 and reads the result from the order of key account 7001.
// Both live in the shared cart. Lines are removed after a test, but settings made on the
// controller, such as its default product and amount, carry over to the next one.
class TestOrderController : public QObject
{
    Q_OBJECT

    std::unique_ptr<ETImage> m_picture;

    static ETOrderController* premiumController()
    {
        return ETOrderGroup::instance()->controllerForProductType(1);
    }
    static ETOrder* premiumOrder() { return ETOrderGroup::instance()->orderForKeyAccount(7001); }

private slots:
    void initTestCase()
    {
        QVERIFY(CartTest::setUpLineResources());
        const QString photoA = CartTest::writePhoto(QStringLiteral("a.jpg"));
        QVERIFY(!photoA.isEmpty());
        m_picture = std::make_unique<ETImage>(QFileInfo(photoA));
        // The addItems calls below name no product, so their lines take this default. It is set
        // once and holds for the whole run.
        premiumController()->setDefaultProduct(ETProductRegistry::instance()->productById(1130));
    }

    void cleanup() { ETOrderGroup::instance()->removeAll(); }
    void cleanupTestCase() { m_picture.reset(); }

    void oneControllerPerProductType()
    {
        ETOrderController* controller = premiumController();
        QCOMPARE(controller->productType(), 1);
        QCOMPARE(premiumController(), controller);
        QVERIFY(ETOrderGroup::instance()->controllerForProductType(128) != controller);
        // The other tests add through the controller and count in premiumOrder(), which works only
        // because both lead to the same order.
        QCOMPARE(controller->order(), premiumOrder());
    }

    void amountBelowOneTakesTheDefaultAmount_data()
    {
        QTest::addColumn<int>("times");
        QTest::addColumn<int>("amount");
        QTest::newRow("no amount") << 0 << 3;
        QTest::newRow("negative amount") << -2 << 3;
        QTest::newRow("amount given") << 2 << 2;
    }
    // An amount below one is replaced by the default: 0 and -2 both give 3, while 2 stays 2. The
    // same picture given twice makes two lines and is not merged into one.
    void amountBelowOneTakesTheDefaultAmount()
    {
        QFETCH(int, times);
        QFETCH(int, amount);
        ETOrderController* controller = premiumController();
        controller->setDefaultAmount(3);
        controller->addItems(times, ETOrderableItemList{m_picture.get(), m_picture.get()}, false, true);
        // Set back before the checks, since a failing QCOMPARE returns at once and cleanup leaves
        // the default amount alone.
        controller->setDefaultAmount(1);
        const QList<ETOrderItem*> lines = premiumOrder()->orderItems();
        QCOMPARE(lines.size(), 2);
        for (const ETOrderItem* line : lines) {
            QCOMPARE(line->amount(), amount);
            QCOMPARE(line->product(), ETProductRegistry::instance()->productById(1130));
        }
    }

    void pricesAreAnnouncedEveryTenItems()
    {
        ETOrderableItemList items;
        for (int i = 0; i < 25; ++i)
            items << m_picture.get();
        QSignalSpy prices(premiumOrder(), &ETOrder::pricesChanged);
        QList<int> linesAtAnnouncement;
        // The spy only counts the signals; this connection also records how many lines the order
        // had at each one.
        connect(premiumOrder(), &ETOrder::pricesChanged, this,
                [&linesAtAnnouncement] { linesAtAnnouncement << premiumOrder()->count(); });
        premiumController()->addItems(items, false, true);
        // The lambda refers to a local list, while the order and this object live on. Left
        // connected, it would write to a dead variable at the next price change.
        disconnect(premiumOrder(), &ETOrder::pricesChanged, this, nullptr);
        QCOMPARE(premiumOrder()->count(), 25);
        // Prices are announced after the first item, then after ten more each time, and once at
        // the end: 1, 11, 21 and 25. That makes four signals for 25 items.
        QCOMPARE(linesAtAnnouncement, (QList<int>{1, 11, 21, 25}));
        QCOMPARE(prices.count(), 4);
        QVERIFY(premiumOrder()->updatesEnabled());
    }

    void failedAddStopsTheListWithOneMessage()
    {
        OrderControllerTestUnorderable unorderable;
        ZelkScriptedRequester scripted;
        // The answer is queued before the add, because the message appears while addItems is still
        // running.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        premiumController()->addItems(
            ETOrderableItemList{m_picture.get(), m_picture.get(), &unorderable, m_picture.get(), m_picture.get()}, false,
            true);
        // The two pictures before the refused item stay in the order, and the two after it are not
        // added. One message covers the whole list.
        QCOMPARE(premiumOrder()->count(), 2);
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Kopieren fehlgeschlagen"));
        QVERIFY(scripted.errors().isEmpty());
        // Updates must be on again after a stopped list as well, not just after a complete one.
        QVERIFY(premiumOrder()->updatesEnabled());
    }

    void listFromAPictureSourceGoesIn()
    {
        // The controller base's hand-over of a picture source.
        premiumController()->addList(ETOrderableItemList{m_picture.get()});
        QCOMPARE(premiumOrder()->count(), 1);
    }
};

ZELK_TEST_MAIN(TestOrderController)
#include "tst_ordercontroller.moc"
