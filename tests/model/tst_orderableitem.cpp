/*
 * Pins down what ETOrderableItem does by itself, using a small subclass whose overrides are
 * trivial, and what the placeholder ETNullItem answers. The order tests build products from
 * catalogue XML, let the item write into DOM elements and compare what arrived there. The
 * catalogue resources are set up once before the tests run. Cart orders come from the ETOrderGroup
 * singleton, so a flag set on one stays in force beyond the call that set it.
 */
#include "../products/CatalogueTestSupport.h"
#include "ZelkTest.h"

#include "ETAPMBill.h"
#include "ETNullItem.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETProduct.h"
#include "ETProductFotoBook.h"

#include <QDomDocument>
#include <QSignalSpy>

#include <memory>

namespace {

// An orderable item whose resolution factor the test sets.
class FactorItem : public ETOrderableItem
{
public:
    explicit FactorItem(double factor) : ETOrderableItem(QStringLiteral("Faktor"), -1), m_factor(factor) {}
    bool containsItem(int id) override { return id == this->id(); }
    QImage image() override { return QImage(); }
    QImage image(const QSize&) override { return QImage(); }
    bool acceptsProduct(ETProductAbstract*) override { return true; }
    bool isOrderableInKeyAccount(int) override { return true; }
    void writeOrderPosition(QDomDocument&, QDomNode&, int, ETProductAbstract*, int, ETAPMBill*) override {}
    // Ignores the product, so resolutionLevel() can be tested with a null product and depends on
    // the chosen factor alone.
    double resolutionFactor(ETProductAbstract*) override { return m_factor; }

private:
    double m_factor;
};

// Builds a product from a one-article catalogue element. Just the key account and the article id
// vary; name and size stay fixed, so a difference between two products comes from these two
// arguments. The caller owns the result.
std::unique_ptr<ETProduct> product(int keyAccount, int article)
{
    return std::make_unique<ETProduct>(
        keyAccount, CatalogueTestSupport::element(QStringLiteral("<article id=\"%1\" name=\"Abzug\">"
                                                                 "<size width=\"100\" height=\"150\" dots_per_mm=\"10\"/>"
                                                                 "</article>")
                                                      .arg(article)));
}

// Copies the attributes into a QMap, which sorts by key, because a QDomNamedNodeMap promises no
// order. Comparing whole maps catches an unexpected extra attribute as well as a missing or wrong
// one.
QMap<QString, QString> attributesOf(const QDomElement& element)
{
    QMap<QString, QString> map;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        map.insert(attributes.item(i).nodeName(), attributes.item(i).nodeValue());
    return map;
}

} // namespace

class TestOrderableItem : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before the first test and runs no test function if it fails, so missing
    // catalogue resources show up here and not as odd product errors later.
    void initTestCase() { QVERIFY(!CatalogueTestSupport::useCatalogueResources().isEmpty()); }

    void resolutionLevel_data()
    {
        // The bounds 0.5, 0.25 and 0.125 belong to the level below them: 0.3 gives 2, but exactly
        // 0.25 gives 1, the same as 0.2. The top differs, as exactly 1.0 already reaches level 4.
        // These bounds are exact in binary, so the comparisons don't suffer from rounding.
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("level");
        QTest::addRow("2.0") << 2.0 << 4;
        QTest::addRow("exactly 1.0") << 1.0 << 4;
        QTest::addRow("0.75") << 0.75 << 3;
        QTest::addRow("exactly 0.5") << 0.5 << 2;
        QTest::addRow("0.3") << 0.3 << 2;
        QTest::addRow("exactly 0.25") << 0.25 << 1;
        QTest::addRow("0.2") << 0.2 << 1;
        QTest::addRow("exactly 0.125") << 0.125 << 0;
        QTest::addRow("0.0") << 0.0 << 0;
    }

    void resolutionLevel()
    {
        QFETCH(double, factor);
        QFETCH(int, level);
        FactorItem item(factor);
        QCOMPARE(item.resolutionLevel(nullptr), level);
    }

    void visibleDescriptionChangesOnlyTheText()
    {
        FactorItem item(1.0);
        QCOMPARE(item.objectName(), QStringLiteral("Faktor"));
        QSignalSpy spy(&item, &ETAbstractItem::itemChanged);
        // Text equal to the name given at construction counts as no change and must stay silent;
        // the first different text emits exactly one signal.
        item.setVisibleDescription(QStringLiteral("Faktor"));
        QCOMPARE(spy.count(), 0);
        item.setVisibleDescription(QStringLiteral("Neu"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<ETAbstractItem*>(), &item);
        QCOMPARE(item.visibleDescription(), QStringLiteral("Neu"));
        QCOMPARE(item.objectName(), QStringLiteral("Faktor"));
    }

    void defaultsIgnoreTheProduct()
    {
        // No product is passed to the calls below, so the defaults have to answer without
        // dereferencing one.
        FactorItem item(0.3);
        QCOMPARE(item.defaultProduct(), nullptr);
        QCOMPARE(item.quality(nullptr), -1);
        QCOMPARE(item.qualityColor(nullptr), QColor(Qt::white));
        QVERIFY(item.orderTxtLines().isEmpty());
        QVERIFY(item.htmlPreview().isEmpty());
        QVERIFY(item.images().isEmpty());
        QCOMPARE(item.optimizeJob(), nullptr);
        QCOMPARE(item.createOptimizeJob(), nullptr);
        QVERIFY(item.canOptimizeLayout());
        QVERIFY(item.canOptimizeImage());
        QVERIFY(item.locrServiceData().isEmpty());

        // The placeholder accepts a null product yet can't be ordered, doesn't contain its own id
        // 1, and reports the top level 4 although its image is null.
        ETNullItem placeholder;
        QCOMPARE(placeholder.id(), 1);
        QCOMPARE(placeholder.objectName(), QStringLiteral("NullItem"));
        QVERIFY(placeholder.acceptsProduct(nullptr));
        QVERIFY(!placeholder.isOrderableInKeyAccount(7001));
        QVERIFY(!placeholder.containsItem(1));
        QVERIFY(placeholder.image().isNull());
        QCOMPARE(placeholder.resolutionLevel(nullptr), 4);
    }

    void orderAttributesWithoutBill_data()
    {
        QTest::addColumn<int>("optimizeFlag"); // -1: no pointer
        QTest::addColumn<QString>("optimize");
        QTest::addRow("no flag") << -1 << "0";
        QTest::addRow("false") << 0 << "0";
        QTest::addRow("true") << 1 << "1";
    }

    void orderAttributesWithoutBill()
    {
        QFETCH(int, optimizeFlag);
        QFETCH(QString, optimize);
        FactorItem item(1.0);
        auto print = product(7001, 4711);
        QDomDocument doc;
        QDomElement position = doc.createElement(QStringLiteral("orderposition"));
        // For -1 the flag is false too, but its address isn't passed on. A null pointer and a
        // pointer to false are thus separate cases that must both write "0".
        bool flag = optimizeFlag == 1;
        // Quantity 3 and position 2 differ on purpose of the check: swapped arguments would change
        // the expected map.
        item.writeOrderAttributes(doc, position, 3, print.get(), 2, nullptr, optimizeFlag < 0 ? nullptr : &flag);
        const QMap<QString, QString> expected{{QStringLiteral("quantity"), QStringLiteral("3")},
                                              {QStringLiteral("archive"), QStringLiteral("0")},
                                              {QStringLiteral("art_id"), QStringLiteral("4711")},
                                              {QStringLiteral("pos"), QStringLiteral("2")},
                                              {QStringLiteral("ignore_image_size"), QStringLiteral("1")},
                                              {QStringLiteral("optimize"), optimize}};
        QCOMPARE(attributesOf(position), expected);

        // The bill adds its price attributes (none yet) and nothing else.
        ETAPMBill bill;
        // A fresh element is needed, since attributes left over from the first call would hide any
        // that the call with a bill failed to write.
        QDomElement billed = doc.createElement(QStringLiteral("orderposition"));
        item.writeOrderAttributes(doc, billed, 3, print.get(), 2, &bill, optimizeFlag < 0 ? nullptr : &flag);
        QCOMPARE(attributesOf(billed), expected);
    }

    // "archive" says whether the cart order of the product's key account
    // copies its pictures to the online album; a product of a key account
    // without an order gives 0.
    void archiveOfTheServingCartOrder()
    {
        ETOrder* prints = ETOrderGroup::instance()->orderForKeyAccount(7001);
        ETOrder* books = ETOrderGroup::instance()->orderForKeyAccount(7002);
        QVERIFY(prints && books);
        QCOMPARE(prints->id(), 207001);
        prints->setCopyToWebAlbum(true);

        FactorItem item(1.0);
        QDomDocument doc;
        auto print = product(7001, 1);
        QDomElement position = doc.createElement(QStringLiteral("orderposition"));
        item.writeOrderAttributes(doc, position, 1, print.get(), 1, nullptr, nullptr);
        QCOMPARE(position.attribute(QStringLiteral("archive")), QStringLiteral("1"));

        auto book = product(7002, 2);
        // Writes into the same element again. The "1" from the print must be overwritten with "0",
        // which shows that the attribute is written for a negative answer too and not just left
        // out.
        item.writeOrderAttributes(doc, position, 1, book.get(), 1, nullptr, nullptr);
        QCOMPARE(position.attribute(QStringLiteral("archive")), QStringLiteral("0"));

        auto stray = product(7099, 3);
        item.writeOrderAttributes(doc, position, 1, stray.get(), 1, nullptr, nullptr);
        QCOMPARE(position.attribute(QStringLiteral("archive")), QStringLiteral("0"));
        // The order lives in the singleton, so the flag would otherwise stay on for later users of
        // key account 7001. Writing once more also shows that the flag is read at the time of the
        // call.
        prints->setCopyToWebAlbum(false);
        item.writeOrderAttributes(doc, position, 1, print.get(), 1, nullptr, nullptr);
        QCOMPARE(position.attribute(QStringLiteral("archive")), QStringLiteral("0"));
    }

    void placeholderOrderPosition_data()
    {
        QTest::addColumn<int>("keyAccount");
        QTest::addColumn<int>("article");
        QTest::addRow("print") << 7001 << 4711;
        QTest::addRow("book") << 7002 << 99;
    }

    void placeholderOrderPosition()
    {
        QFETCH(int, keyAccount);
        QFETCH(int, article);
        auto anyProduct = product(keyAccount, article);
        ETNullItem placeholder;
        QDomDocument doc;
        QDomElement parent = doc.createElement(QStringLiteral("order"));
        doc.appendChild(parent);
        ETAPMBill bill;
        // The placeholder puts its values straight into the given parent as child elements,
        // without an "orderposition" element around them.
        placeholder.writeOrderPosition(doc, parent, 2, anyProduct.get(), 5, &bill);

        QStringList names;
        QStringList texts;
        for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            names << child.tagName();
            texts << child.text();
            // Fails for an empty element or one that starts with a nested element, which
            // child.text() alone would not tell apart.
            QVERIFY(child.firstChild().isText());
        }
        QCOMPARE(names, QStringList({"filename", "quantity", "art_id", "crc", "filesize", "pos", "name"}));
        // Quantity 2, position 5 and the article come from the call, the rest is constant. In the
        // first row the article equals the file size 4711; the second row, with article 99, proves
        // that the size doesn't follow the article.
        QCOMPARE(texts, QStringList({"!abort", "2", QString::number(article), "42", "4711", "5", "NullItem"}));
        QVERIFY(parent.firstChildElement(QStringLiteral("orderposition")).isNull());
    }
};

ZELK_TEST_MAIN(TestOrderableItem)
#include "tst_orderableitem.moc"
