// A cart line on its own: the product it chooses for its item, the cropping
// a picture's format asks for, which changes it announces, and its part of
// the order description.
#include "CartTestSupport.h"
#include "ETImage.h"
#include "ETItemPrintFun.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETPlatformIndependent.h"
#include "ETProductRegistry.h"
#include "ZelkTest.h"

#include <QDomDocument>
#include <QImage>
#include <QSignalSpy>

#include <memory>

namespace {

// A photo product made in the editor, ordered as the product it names.
class OrderItemTestBook : public ETItemPrintFun
{
public:
    // The title is fixed and the product pointer is only stored, so a test picks the article by
    // what it passes here.
    explicit OrderItemTestBook(ETProductAbstract* product)
        : ETItemPrintFun(QStringLiteral("Urlaub"), nullptr, -1)
        , m_product(product)
    {
    }
    // Answers the article given at construction, whatever the cart line was asked for. That lets
    // photoProductKeepsItsOwnProduct offer 1130 and still expect 8601.
    ETProductAbstract* product() override { return m_product; }
    // Compared by address, so exactly one product is taken and every other is refused.
    bool acceptsProduct(ETProductAbstract* product) override { return product == m_product; }
    // What the cart line hands over, as the element a photo product writes.
    void writeOrderPosition(QDomDocument& doc, QDomNode& parent, int quantity, ETProductAbstract* product, int pos,
                            ETAPMBill*) override
    {
        // The element goes straight under the parent passed in, and art_id falls back to 0 when
        // the line hands over no product. Quantity and position are written as they arrive, so
        // orderDataComesFromPhotoProductsOnly can read back what the line passed.
        QDomElement position = doc.createElement(QStringLiteral("orderposition"));
        position.setAttribute(QStringLiteral("quantity"), quantity);
        position.setAttribute(QStringLiteral("art_id"), product ? product->id() : 0);
        position.setAttribute(QStringLiteral("pos"), pos);
        parent.appendChild(position);
    }

private:
    // Not owned: the class never deletes it, so the product has to outlive the book.
    ETProductAbstract* m_product;
};

} // namespace

// The tests share one picture and the orders of the ETOrderGroup singleton. A test that adds lines
// to an order therefore empties it again at its end, while lines built on the stack need no such
// step.
class TestOrderItem : public QObject
{
    Q_OBJECT

    std::unique_ptr<ETImage> m_picture;

private slots:
    void initTestCase()
    {
        // A failed check in initTestCase makes Qt Test skip all the test functions, so none of
        // them runs without its resources.
        QVERIFY(CartTest::setUpLineResources());
        const QString photoA = CartTest::writePhoto(QStringLiteral("a.jpg"));
        QVERIFY(!photoA.isEmpty());
        m_picture = std::make_unique<ETImage>(QFileInfo(photoA));
        // Looked up once here because a null article would go unnoticed later: comparing
        // line.product() with a null article passes when both are null.
        QVERIFY(CartTest::article(1399) && CartTest::article(1400) && CartTest::article(8601) && CartTest::article(8106));
    }

    void cleanupTestCase()
    {
        // The lines refer to the picture by plain pointer, so they go first and the picture is
        // deleted after them.
        ETOrderGroup::instance()->removeAll();
        m_picture.reset();
    }

    void croppingFollowsTheFormatHeight_data()
    {
        QTest::addColumn<int>("article");
        QTest::addColumn<int>("cropping");
        // The two rows sit on either side of the limit: 399 still gives cropping 1, 400 already
        // gives 2.
        QTest::newRow("height 399") << 1399 << 1;
        QTest::newRow("height 400") << 1400 << 2;
    }
    void croppingFollowsTheFormatHeight()
    {
        QFETCH(int, article);
        QFETCH(int, cropping);
        // Built without an order's addItem, so the cropping checked here is the one the
        // constructor chose.
        ETOrderItem line(m_picture.get(), CartTest::article(article), 1);
        QCOMPARE(line.product(), CartTest::article(article));
        QCOMPARE(line.cropping(), cropping);
        QCOMPARE(line.quarterTurns(), 0);
    }

    void changedProductAnnouncesOnceUnlessTheCroppingChanges()
    {
        // The line is added to a real order because the second spy listens to the order: a product
        // change has to reach it as pricesChanged.
        ETOrder* premium = ETOrderGroup::instance()->orderForKeyAccount(7001);
        ETOrderItem* line = premium->addItem(m_picture.get(), CartTest::article(1130), 1);
        QVERIFY(line);
        QSignalSpy changed(line, &ETOrderItem::changed);
        QSignalSpy prices(premium, &ETOrder::pricesChanged);
        line->setProduct(CartTest::article(1399));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(prices.count(), 1);
        QCOMPARE(line->cropping(), 1);
        line->setProduct(CartTest::article(1400));
        // One announcement from before plus two from this step: 1400 changes the product and also
        // moves the cropping from 1 to 2, so 1 + 2 = 3.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(line->cropping(), 2);
        // A product the picture does not take leaves the line as it is.
        ZelkTest::MessageRecorder recorder;
        // This overload takes a product name. An unknown one is reported once, and the signal
        // count staying at 3 shows that nothing was announced for it.
        line->setProduct(QStringLiteral("kein solches Produkt"));
        QCOMPARE(recorder.count(QStringLiteral("ETOrderItem::setProduct: Kann Produkt nicht ändern")), 1);
        QCOMPARE(line->product(), CartTest::article(1400));
        QCOMPARE(changed.count(), 3);
        premium->removeAll();
    }

    void unchangedValuesAnnounceNothing()
    {
        ETOrder* premium = ETOrderGroup::instance()->orderForKeyAccount(7001);
        ETOrderItem* line = premium->addItem(m_picture.get(), CartTest::article(1130), 2);
        QVERIFY(line);
        QSignalSpy changed(line, &ETOrderItem::changed);
        QSignalSpy prices(premium, &ETOrder::pricesChanged);
        // Each setter gets the value the line already has. Cropping and optimisation are read back
        // from the line, so the test does not depend on their defaults.
        line->setAmount(2);
        line->setCropping(line->cropping());
        line->setEnableOptimization(line->isOptimizationEnabled());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(prices.count(), 0);
        line->setAmount(5);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(prices.count(), 1);
        // The cropping is no matter of price.
        line->setCropping(2);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(prices.count(), 1);
        line->incrementQuarterTurns();
        line->incrementQuarterTurns();
        // Turns have no unchanged case: each call announces, which takes the count from 2 to 4.
        QCOMPARE(line->quarterTurns(), 2);
        QCOMPARE(changed.count(), 4);
        premium->removeAll();
    }

    void amountsStayWithinWhatTheCartAllows_data()
    {
        QTest::addColumn<int>("made");
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("amount");
        // "made" goes in through addItem and "typed" through setAmount. Both have to end in the
        // range 0 to 999, so one expected amount serves for both.
        QTest::newRow("largest int") << 2147483647 << 2147483647 << 999;
        // Written as a subtraction because 2147483648 does not fit an int, so its negation would
        // have a wider type than the column.
        QTest::newRow("smallest int") << int(-2147483647 - 1) << int(-2147483647 - 1) << 0;
        QTest::newRow("negative") << -5 << -5 << 0;
        QTest::newRow("one too many") << 1000 << 1000 << 999;
        QTest::newRow("the most") << 999 << 999 << 999;
    }
    void amountsStayWithinWhatTheCartAllows()
    {
        QFETCH(int, made);
        QFETCH(int, typed);
        QFETCH(int, amount);
        ETOrder* premium = ETOrderGroup::instance()->orderForKeyAccount(7001);
        // The sum below is asked of the whole group, so a line left in this order would spoil 2 *
        // amount.
        premium->removeAll();
        ETOrderItem* line = premium->addItem(m_picture.get(), CartTest::article(1130), made);
        QVERIFY(line);
        QCOMPARE(line->amount(), amount);
        // Moves the line away from the expected amount first. With 1000 it goes 999, 7, 999;
        // without the 7 a setAmount that did nothing would pass as well.
        line->setAmount(7);
        line->setAmount(typed);
        QCOMPARE(line->amount(), amount);
        // Several such lines add up without overflowing.
        QVERIFY(premium->addItem(m_picture.get(), CartTest::article(1130), made));
        // Two lines of 999 give 1998. Adding the amounts as they were passed, 2147483647 twice,
        // would leave the range of int.
        QCOMPARE(ETOrderGroup::instance()->totalAmount(), 2 * amount);
        QVERIFY(premium->total() >= 0);
        premium->removeAll();
    }

    void photoProductKeepsItsOwnProduct()
    {
        // Declared before the line, so it is destroyed after it and the line's pointer to it stays
        // valid.
        OrderItemTestBook book(CartTest::article(8601));
        ETOrderItem line(&book, CartTest::article(1130), 1);
        QCOMPARE(line.product(), CartTest::article(8601));
        // The order follows from the book's product, not from the 1130 passed in, and the line
        // knows it without having been added.
        QCOMPARE(line.order(), ETOrderGroup::instance()->orderForKeyAccount(7008));
        QCOMPARE(line.cropping(), 1);
    }

    void orderText_data()
    {
        QTest::addColumn<int>("article");
        QTest::addColumn<bool>("optimize");
        QTest::addColumn<QString>("text");
        // The text is compared as a whole, so the order of the keys and the missing line break at
        // the end count too. QTY comes from the line's amount of 2.
        QTest::newRow("book, optimised")
            << 8601 << true
            << "[FOTOBOOK]\nTYPE=BKQ6\nPAGES=24\nDESCRIPTION=Fotobuch A4\nQTY=2\nOPTIMIZE=1";
        QTest::newRow("book, not optimised")
            << 8601 << false
            << "[FOTOBOOK]\nTYPE=BKQ6\nPAGES=24\nDESCRIPTION=Fotobuch A4\nQTY=2\nOPTIMIZE=0";
        // Unlike the book, the calendar has no PAGES entry and ends with MONTAGE.
        QTest::newRow("calendar the lab assembles")
            << 8106 << true << "[CALENDAR]\nTYPE=YRQ6\nDESCRIPTION=Wandkalender A4\nQTY=2\nOPTIMIZE=1\nMONTAGE=0";
    }
    void orderText()
    {
        QFETCH(int, article);
        QFETCH(bool, optimize);
        QFETCH(QString, text);
        OrderItemTestBook book(CartTest::article(article));
        // With no product passed, the book is the line's only source for one.
        ETOrderItem line(&book, nullptr, 2);
        line.setEnableOptimization(optimize);
        QCOMPARE(line.orderTxt(), text);
    }

    void photoProductBringsItsSupplementsPerCopy()
    {
        ETOrder* books = ETOrderGroup::instance()->orderForKeyAccount(7008);
        OrderItemTestBook book(CartTest::article(8601));
        book.addSupplement(CartTest::article(8700));
        QVERIFY(books->addItem(&book, CartTest::article(8601), 3));
        QVERIFY(books->addItem(m_picture.get(), CartTest::article(8700), 1));
        // Amounts are summed per product over all lines: three books bring three supplements, and
        // the picture's own line of 8700 adds one, giving 4.
        const QMap<ETProductAbstract*, int> expected{{CartTest::article(8601), 3}, {CartTest::article(8700), 3 + 1}};
        QCOMPARE(books->amountsPerProduct(), expected);
        // Done while the book, a local, still exists, because a line in the order points to it.
        books->removeAll();
    }

    void htmlRowShowsPositionProductAmountAndPreview_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("article");
        QTest::addColumn<QString>("product");
        QTest::newRow("picture") << true << 1130 << "13x20 premium";
        QTest::newRow("photo book") << false << 8601 << "Fotobuch A4";
    }
    void htmlRowShowsPositionProductAmountAndPreview()
    {
        QFETCH(bool, picture);
        QFETCH(int, article);
        QFETCH(QString, product);
        OrderItemTestBook book(CartTest::article(article));
        // The cast gives both branches of the conditional one common type, since ETImage and the
        // test book are otherwise unrelated pointers.
        ETOrderableItem* item = picture ? static_cast<ETOrderableItem*>(m_picture.get()) : &book;
        ETOrderItem line(item, CartTest::article(article), 4);
        const QString preview = item->htmlPreview().join(QString());
        // Makes sure that the picture brings a preview and the book none, so the row comparison
        // below covers a filled and an empty last cell.
        QCOMPARE(picture, !preview.isEmpty());
        // The two-argument arg() fills both places in one pass, so a "%1" inside the preview would
        // not be replaced.
        QCOMPARE(line.htmlRow(7), QStringLiteral("<tr><td>7</td><td>%1</td><td>4</td><td>%2</td></tr>").arg(product, preview));
    }

    void orderDataComesFromPhotoProductsOnly()
    {
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("order"));
        doc.appendChild(root);
        OrderItemTestBook book(CartTest::article(8601));
        ETOrderItem bookLine(&book, nullptr, 3);
        ETOrderItem pictureLine(m_picture.get(), CartTest::article(1130), 2);
        // The picture's line goes first, while the root is empty, so that the single child counted
        // later can only come from the book's line.
        pictureLine.writeOrderData(doc, root, 1, nullptr);
        QVERIFY(!root.hasChildNodes());
        bookLine.writeOrderData(doc, root, 5, nullptr);
        QCOMPARE(root.childNodes().count(), 1);
        const QDomElement position = root.firstChildElement(QStringLiteral("orderposition"));
        QCOMPARE(position.attribute(QStringLiteral("quantity")), QStringLiteral("3"));
        // The line was made without a product, so 8601 shows that it passed on the book's own; a
        // null would have been written as 0.
        QCOMPARE(position.attribute(QStringLiteral("art_id")), QStringLiteral("8601"));
        QCOMPARE(position.attribute(QStringLiteral("pos")), QStringLiteral("5"));
    }

    void lineAnswersItsOwnIdAndItsItems()
    {
        ETOrderItem line(m_picture.get(), CartTest::article(1130), 1);
        ETOrderItem other(m_picture.get(), CartTest::article(1130), 1);
        // Two lines over the same picture need ids of their own, or hasId could not tell them
        // apart.
        QVERIFY(line.id() != m_picture->id() && line.id() != other.id());
        QVERIFY(line.hasId(line.id()));
        QVERIFY(line.hasId(m_picture->id()));
        QVERIFY(!line.hasId(other.id()));
        // A line without an item answers to its own id only, and asking it for another must not go
        // through the missing item.
        ETOrderItem empty(nullptr, CartTest::article(1130), 1);
        QVERIFY(empty.hasId(empty.id()));
        QVERIFY(!empty.hasId(m_picture->id()));
    }

    void pictureLineHasNoOrderText()
    {
        ETOrderItem line(m_picture.get(), CartTest::article(1130), 2);
        QVERIFY(line.orderTxt().isEmpty());
    }
};

// The class is declared in a source file, so its moc output has to be included after it.
ZELK_TEST_MAIN(TestOrderItem)
#include "tst_orderitem.moc"
