/*
 * Builds products from short XML price-list elements, either through the factory or by calling a
 * product constructor directly, and checks the class, the parsed values and the warnings that
 * result. The catalogue resources are loaded once before the other slots run, and the expectations
 * rest on them as well as on the XML, so the same print-fun code can give different results under
 * key accounts 7001 and 7002. Table-driven slots read their rows from the _data slot of the same
 * name. Where warnings matter, a recorder is set up before the product is made, because parsing is
 * what raises them.
 */
#include "CatalogueTestSupport.h"

#include "ETAPMProductDescription.h"
#include "ETCoupon.h"
#include "ETKeyAccountManager.h"
#include "ETProduct.h"
#include "ETProductCalendar.h"
#include "ETProductContent.h"
#include "ETProductFactory.h"
#include "ETProductFotoBook.h"
#include "ETProductGame.h"
#include "ETProductImageDVD.h"
#include "ZelkTest.h"

#include <memory>
#include <typeinfo>

using CatalogueTestSupport::element;

namespace {

// The returned pointer takes ownership of the new product, so a test that stops at a failed check
// still frees it. It is empty when the factory refuses the element, which unknownKinds relies on.
std::unique_ptr<ETProductAbstract> etMake(int keyAccount, const QString& xml)
{
    return std::unique_ptr<ETProductAbstract>(ETProductFactory::instance()->create(keyAccount, element(xml)));
}

} // namespace

// The class of product each price-list element makes, and what products
// answer.
class TestProductFactory : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this slot first and skips all the test slots if it fails, so a catalogue that
    // did not load shows up here and not as many odd product failures.
    void initTestCase()
    {
        QVERIFY(!CatalogueTestSupport::useCatalogueResources().isEmpty());
        // Compares the whole list, so an additional key account or a different order in the
        // catalogue fails too.
        QCOMPARE(ETKeyAccountManager::instance()->keyAccountNumbers(), QList<int>({7001, 7002}));
    }

    // The expected class travels as the typeid name because the column holds strings. Such names
    // differ between compilers, so write new rows with typeid and not with a literal name.
    void classes_data()
    {
        QTest::addColumn<int>("keyAccount");
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("className");
        // The tag outweighs the child: the same printfun child inside an article makes an
        // ETProductContent in the next row.
        QTest::newRow("transfer with print-fun child")
            << 7002 << "<transfer id='1'><printfun type='BKQ6' product_class='WXG1'/></transfer>"
            << typeid(ETProductAbstract).name();
        // The product_class attribute decides here. Without it, the same code BKQ6 makes a photo
        // book, as the "book code" row shows.
        QTest::newRow("content with a book type")
            << 7002 << "<article><printfun type='BKQ6' product_class='WXG1'/></article>"
            << typeid(ETProductContent).name();
        QTest::newRow("plain print-fun code") << 7002 << "<article><printfun type='WXC1'/></article>"
                                              << typeid(ETProduct).name();
        // A missing child is accepted without a warning and gives a plain product, whereas a child
        // with an empty type is refused in unknownKinds.
        QTest::newRow("no print-fun child") << 7002 << "<whatever id='3'/>" << typeid(ETProduct).name();
        QTest::newRow("book code") << 7002 << "<article><printfun type='BKQ6'/></article>"
                                   << typeid(ETProductFotoBook).name();
        QTest::newRow("book code with suffix") << 7002 << "<article><printfun type='BKQ41_24'/></article>"
                                               << typeid(ETProductFotoBook).name();
        QTest::newRow("calendar code") << 7002 << "<article><printfun type='YRQ13'/></article>"
                                       << typeid(ETProductCalendar).name();
        // The result depends on the key account: WXE1 is refused under 7002, see unknownKinds.
        QTest::newRow("DVD of the premium key account")
            << 7001 << "<article><printfun type='WXE1'/></article>" << typeid(ETProductImageDVD).name();
        QTest::newRow("memory game") << 7002 << "<article><printfun type='WXF1'/></article>"
                                     << typeid(ETProductGame).name();
    }
    void classes()
    {
        QFETCH(int, keyAccount);
        QFETCH(QString, xml);
        QFETCH(QString, className);
        ZelkTest::MessageRecorder recorder;
        const std::unique_ptr<ETProductAbstract> product = etMake(keyAccount, xml);
        QVERIFY(product);
        // typeid gives the dynamic class only for an expression of the polymorphic class type
        // itself; applied to a pointer it would name the pointer type.
        const ETProductAbstract& made = *product;
        QCOMPARE(QString::fromLatin1(typeid(made).name()), className);
        QCOMPARE(product->keyAccount(), keyAccount);
        QVERIFY(recorder.warnings().isEmpty());
    }

    // Each row is a well-formed article whose code yields no product for that key account. Book
    // codes may carry a suffix after an underscore, calendar codes may not.
    void unknownKinds_data()
    {
        QTest::addColumn<int>("keyAccount");
        QTest::addColumn<QString>("type");
        QTest::newRow("calendar code with a suffix") << 7002 << "YRQ6_2024";
        QTest::newRow("DVD of another key account") << 7002 << "WXE1";
        // The factory does the refusing: the ETProductFotoBook constructor accepts BKQ5 and turns
        // it into type 9, as photoBooks shows.
        QTest::newRow("book code not offered") << 7002 << "BKQ5";
        QTest::newRow("empty type") << 7001 << "";
    }
    void unknownKinds()
    {
        QFETCH(int, keyAccount);
        QFETCH(QString, type);
        ZelkTest::MessageRecorder recorder;
        QVERIFY(!etMake(keyAccount, QStringLiteral("<article><printfun type='%1'/></article>").arg(type)));
        // List equality demands exactly one warning ending in the code as given. For the empty
        // type the text stops after the colon and blank.
        QCOMPARE(recorder.warnings(), QStringList(QStringLiteral("Unknown print fun product: ") + type));
    }

    void addOnsAndDVDFlags()
    {
        // The add_on tag is enough to make an add-on; no printfun child is needed.
        const auto addOn = etMake(7001, QStringLiteral("<add_on id='6'/>"));
        QVERIFY(addOn->isAddOn());
        QCOMPARE(addOn->flags(), 7);
        const auto dvd = etMake(7001, QStringLiteral("<article><printfun type='WXE1'/></article>"));
        QVERIFY(!dvd->isAddOn());
        QCOMPARE(dvd->flags(), 0);
    }

    // Reloading updates the existing object in place, so the unique_ptr stays the owner. The name
    // follows the new element, from "alt" to "neu", but type 6 and 24 pages survive although the
    // new element says BKQ7 and 40.
    void reloadKeepsTheClass()
    {
        auto book = etMake(7002, QStringLiteral("<article id='1' name='alt'><printfun type='BKQ6' pages='24'/>"
                                                "</article>"));
        ETProductFactory::instance()->reload(book.get(), element(QStringLiteral(
            "<article id='1' name='neu'><printfun type='BKQ7' pages='40'/></article>")));
        auto* reloaded = dynamic_cast<ETProductFotoBook*>(book.get());
        QVERIFY(reloaded);
        QCOMPARE(reloaded->name(), QStringLiteral("neu"));
        QCOMPARE(reloaded->type().id(), 6);
        QCOMPARE(reloaded->pages(), 24);
    }

    // pageCount is pages plus 2 for the cover, so 24 gives 26, unless the order text names BKQ9 or
    // BKQ5. The books are constructed directly, which lets the rows use codes that the factory
    // refuses.
    void photoBooks_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<int>("typeId");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<bool>("warns");
        QTest::newRow("code with page count") << "<a><printfun type='BKQ6_24'/></a>" << 6 << 24 << 26 << false;
        QTest::newRow("attribute wins over the suffix")
            << "<a><printfun type='BKQ6_24' pages='30'/></a>" << 6 << 30 << 32 << false;
        QTest::newRow("order type BKQ9 counts no cover")
            << "<a><printfun type='BKQ9_40'/><order_txt_lines><l>TYPE=BKQ9</l></order_txt_lines></a>" << 9
            << 40 << 40 << false;
        // The order line decides, not the book's own type: the id is 6, yet 20 pages stay 20. The
        // trailing x shows that the order type need not be exactly BKQ5.
        QTest::newRow("order type BKQ5 counts no cover")
            << "<a><printfun type='BKQ6' pages='20'/><order_txt_lines><l>TYPE=BKQ5x</l></order_txt_lines></a>"
            << 6 << 20 << 20 << false;
        // This old code becomes type 9 and brings its own 36 pages, overriding even the pages
        // attribute of 20.
        QTest::newRow("old code 5") << "<a><printfun type='BKQ5' pages='20'/></a>" << 9 << 36 << 38 << false;
        QTest::newRow("old code 2") << "<a><printfun type='BKQ2_28'/></a>" << 6 << 28 << 30 << false;
        QTest::newRow("old code 4") << "<a><printfun type='BKQ4'/></a>" << 8 << 0 << 2 << false;
        // The type falls back to 0, but the suffix is still read as 20 pages and no warning is
        // raised.
        QTest::newRow("unknown old code") << "<a><printfun type='BKQ12_20'/></a>" << 0 << 20 << 22 << false;
        // The trailing blank costs a warning, though type and pages still come out right.
        QTest::newRow("code with a blank") << "<a><printfun type='BKQ6 ' pages='24'/></a>" << 6 << 24 << 26
                                           << true;
        QTest::newRow("no print-fun child") << "<a/>" << 0 << 0 << 2 << true;
    }
    void photoBooks()
    {
        QFETCH(QString, xml);
        QFETCH(int, typeId);
        QFETCH(int, pages);
        QFETCH(int, pageCount);
        QFETCH(bool, warns);
        ZelkTest::MessageRecorder recorder;
        const ETProductFotoBook book(7002, element(xml));
        QCOMPARE(book.type().id(), typeId);
        QCOMPARE(book.pages(), pages);
        QCOMPARE(book.pageCount(), pageCount);
        QVERIFY(book.isPrintFun());
        // Rows expecting type 0 are exempt from the hasType check.
        QVERIFY(book.hasType(ETProductType(typeId)) || typeId == 0);
        QCOMPARE(recorder.count(QStringLiteral("Konnte Album nicht richtig auseinandernehmen: ")), warns ? 1 : 0);
    }

    void calendars()
    {
        // Calendar code YRQ9 gives id 109 while book code BKQ9 gives 9, so the same number does
        // not clash between the two kinds.
        const ETProductCalendar calendar(7002, element(QStringLiteral("<a><printfun type='YRQ9'/></a>")));
        QCOMPARE(calendar.type(), ETProductType(109));
        QVERIFY(calendar.isPrintFun());
        const ETProductCalendar without(7002, element(QStringLiteral("<a/>")));
        QCOMPARE(without.type().id(), 0);
    }

    void contentProducts()
    {
        const ETProductContent content(7002, element(QStringLiteral(
            "<a><printfun type='WXG1' product_class='Design-Sommer'>"
            "<linked_type>BKQ6</linked_type><linked_type>BKQ7</linked_type></printfun></a>")));
        QCOMPARE(content.linkedTypes(), QList<ETProductType>({ETProductType(6), ETProductType(7)}));
        QCOMPARE(content.contentType(), QStringLiteral("WXG1"));
        QVERIFY(content.isLinkedTo(ETProductType(6)));
        QVERIFY(content.isLinkedTo(ETProductType(7)));
        QVERIFY(!content.isLinkedTo(ETProductType(8)));
        QVERIFY(content.hasProductClass(QStringLiteral("Design-Sommer"), false));
        // With false the text is compared literally, so the pattern characters do not match; with
        // true the same text is taken as a regular expression.
        QVERIFY(!content.hasProductClass(QStringLiteral("Design-.*"), false));
        QVERIFY(content.hasProductClass(QStringLiteral("Design-.*"), true));
        // The pattern must match the whole class, case-sensitively.
        QVERIFY(!content.hasProductClass(QStringLiteral("Design"), true));
        QVERIFY(!content.hasProductClass(QStringLiteral("design-.*"), true));
        // The unclosed group makes the expression invalid, which counts as no match.
        QVERIFY(!content.hasProductClass(QStringLiteral("Design-(["), true));
        // Both conditions must hold: type 8 fails below although its class text is equal, because
        // it is not a linked type.
        QVERIFY(content.matches(ETProductType(7), QStringLiteral("Design-S.*"), true));
        QVERIFY(!content.matches(ETProductType(8), QStringLiteral("Design-Sommer"), false));
        QVERIFY(content.hasKeyAccountProductType(8));
        QVERIFY(!content.hasKeyAccountProductType(1));
    }

    // The millimetres times 12 dots give 102 * 12 = 1224 by 152 * 12 = 1824. Only key account 7001
    // swaps the sides to follow the picture's orientation.
    void sizes_data()
    {
        QTest::addColumn<int>("keyAccount");
        QTest::addColumn<QSize>("reference");
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("print, landscape picture") << 7001 << QSize(3000, 2000) << QSize(1824, 1224);
        QTest::newRow("print, portrait picture") << 7001 << QSize(2000, 3000) << QSize(1224, 1824);
        QTest::newRow("book key account is never turned") << 7002 << QSize(3000, 2000) << QSize(1224, 1824);
        QTest::newRow("unlisted key account") << 9999 << QSize(3000, 2000) << QSize(1224, 1824);
    }
    void sizes()
    {
        QFETCH(int, keyAccount);
        QFETCH(QSize, reference);
        QFETCH(QSize, pixels);
        const ETProduct product(keyAccount, element(QStringLiteral(
            "<a><size width='102' height='152' dots_per_mm='12'/></a>")));
        QCOMPARE(product.sizeMm(), QSize(102, 152));
        QCOMPARE(product.pixelSize(), QSize(1224, 1824));
        QCOMPARE(product.pixelSizeFor(reference), pixels);
        // A missing size element gives 0 by 0, not the invalid -1 by -1 of a default QSize.
        const ETProduct noSize(keyAccount, element(QStringLiteral("<a/>")));
        QCOMPARE(noSize.sizeMm(), QSize(0, 0));
        QCOMPARE(noSize.pixelSize(), QSize(0, 0));
    }

    void productTexts()
    {
        const ETProduct product(7001, element(QStringLiteral(
            "<a id='17' name='Tasse &amp; Co'><order_txt_lines head='[ACCESSOIRE]'><l>TYPE=ZGE001</l>"
            "</order_txt_lines><base_prices><price type='B' input_source='1' price='1999'/>"
            "<price type='B' input_source='0' price='1799'/></base_prices></a>")));
        QCOMPARE(product.id(), 17);
        QCOMPARE(product.articleNumber(), 17);
        QVERIFY(product.isValid());
        QVERIFY(product.isAvailable());
        QVERIFY(!product.isPrintFun());
        QVERIFY(!product.isLargeFormat());
        QVERIFY(!product.isDesignProduct());
        QCOMPARE(product.keyAccountProductType(), 1);
        // Head, lines and a description made from the name are joined with hyphens. The name
        // appears here with a plain ampersand, while escapedNameList escapes it again.
        QCOMPARE(product.orderTxtJoined(), QStringLiteral("[ACCESSOIRE]-TYPE=ZGE001-DESCRIPTION=Tasse & Co"));
        QCOMPARE(product.escapedNameList(), QStringList(QStringLiteral("Tasse &amp; Co")));
        // Of the two prices, maxPrice and both priceText calls use the higher. Amounts are in
        // cents, so 1999 reads 19,99.
        QCOMPARE(product.maxPrice(0), 1999);
        QCOMPARE(product.priceText(true, false), QStringLiteral("19,99 Euro"));
        QCOMPARE(product.priceText(false, true), QStringLiteral("19,99*"));
        // The cart's current order way (online by post).
        QCOMPARE(product.price(), 1799);

        const ETProduct poster(7001, element(QStringLiteral("<a><order_txt_lines head='[FRAME]'/></a>")));
        QVERIFY(poster.isLargeFormat());
        QVERIFY(poster.isFrameProduct());
    }

    void nullProduct()
    {
        // One shared instance is handed out on each call, and the test does not own it.
        ETProductAbstract* product = ETProductAbstract::nullProduct();
        QCOMPARE(product, ETProductAbstract::nullProduct());
        QCOMPARE(product->name(), QStringLiteral("Null Product"));
        QCOMPARE(product->keyAccount(), 7001);
        QVERIFY(ETProductAbstract::isNullProduct(product));
        QVERIFY(!ETProductAbstract::isNullProduct(nullptr));
        // Same name and key account, yet not the null product: identity decides, not content.
        ETProductAbstract other(7001, QStringLiteral("Null Product"));
        QVERIFY(!ETProductAbstract::isNullProduct(&other));
    }

    void coupons()
    {
        ETCoupon coupon;
        QCOMPARE(coupon.name(), QStringLiteral("Coupon"));
        QCOMPARE(coupon.keyAccount(), 7001);
        QCOMPARE(coupon.keyAccountProductType(), 16);
        QVERIFY(!coupon.isValid());
        coupon.setCampaignNumber(QStringLiteral("K-17"));
        coupon.setCode(QStringLiteral("SOMMER"));
        QVERIFY(coupon.isValid());
        const ETCoupon copy(coupon);
        QVERIFY(copy.isValid());
        QCOMPARE(copy.code(), QStringLiteral("SOMMER"));
        QCOMPARE(copy.name(), QStringLiteral("Coupon"));
        // Starts from a valid copy so that the type is the only thing that can make it invalid.
        ETCoupon unknown;
        unknown = copy;
        unknown.setType(ETCoupon::Unknown);
        QVERIFY(!unknown.isValid());
        QCOMPARE(coupon.price(), 0);
        const ETProductAbstract& asProduct = coupon;
        QCOMPARE(asProduct.price(1, ETAPMPriceKey(0, 1)), 0);
        QCOMPARE(asProduct.maxPrice(1), 0);
    }
};

// The Q_OBJECT class lives in a .cpp file, so its moc output must be included after it for the
// test to link.
ZELK_TEST_MAIN(TestProductFactory)
#include "tst_productfactory.moc"
