/*
 * Checks how the cross-selling registry reads its product groups and picks a recommendation for a
 * cart. Each group type maps to a kind that is a single bit, here 8 for books and 256 for canvas,
 * so kinds can be combined and queried as a mask. The registry is a singleton that keeps the last
 * configuration read, so tests read their own before they query it. The one for the missing file
 * has to stand first, since Qt Test runs the slots in the order they are declared. The draw goes
 * through a replaceable random source, which makes its result predictable.
 */
#include "CatalogueTestSupport.h"

#include "ETCrossSellingRegistry.h"
#include "ETPlatformIndependent.h"
#include "ETProductAbstract.h"
#include "ETProductRegistry.h"
#include "ZelkTest.h"

#include <QDir>
#include <QFile>

namespace {

// Two books, one canvas and a code that no product has, which must disappear on reading.
const QString kGroups = QStringLiteral(
    "<crossselling>"
    " <group type='book'><product>P1</product><product>P2</product><product>UNBEKANNT</product></group>"
    " <group type='canvas'><product>P3</product></group>"
    "</crossselling>");

// Looks the product up in the registry, so the sets below hold the same pointers that the registry
// works with.
ETProductAbstract* byCode(const QString& code)
{
    return ETProductRegistry::instance()->productByCode(code);
}

// Turns a list into a set, because the order of the codes does not matter in the comparisons.
QSet<QString> codes(const QStringList& list)
{
    return QSet<QString>(list.cbegin(), list.cend());
}

} // namespace

class tst_CrossSelling : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Books P1, P2 (key account 7504) and the canvas P3 (7505).
        QVERIFY(!CatalogueTestSupport::useResourcesWith(QStringLiteral("products/crossselling")).isEmpty());
        // Recommendations depend on the screen width, so a fixed width keeps the tests independent
        // of the machine they run on.
        ETPlatformIndependent::setScreenWidthsOverride({1280});
        QVERIFY(byCode(QStringLiteral("P1")));
        QVERIFY(byCode(QStringLiteral("P3")));
    }

    // Runs after each test function and data row, even after a failure, and puts back the screen
    // width and the random source that the next test expects.
    void cleanup()
    {
        ETPlatformIndependent::setScreenWidthsOverride({1280});
        ETCrossSellingRegistry::setRandomSource(nullptr);
    }

    // No "crossselling.xml" in the resource folder: enabled, no groups, and
    // the fixed recommendation.
    void missingFile()
    {
        ETCrossSellingRegistry* registry = ETCrossSellingRegistry::instance();
        QVERIFY(registry->isEnabled());
        // 1023 has the ten lowest bits set, so it covers both kinds used here as well as the
        // others up to 512.
        QVERIFY(registry->codesOfKinds(1023).isEmpty());
        QCOMPARE(registry->recommendProduct(), QStringLiteral("RV1"));
        QCOMPARE(registry->recommendProduct({byCode(QStringLiteral("P1"))}), QStringLiteral("RV1"));
    }

    void enabled_data()
    {
        // Two conditions must hold: the enable attribute is not switched off, and the screen is
        // wide enough. A missing attribute counts as yes. A width of 1024 is enough, while 1000 is
        // not.
        QTest::addColumn<QString>("xml");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("default") << "<crossselling/>" << 1280 << true;
        QTest::newRow("yes") << "<crossselling enable='yes'/>" << 1280 << true;
        QTest::newRow("no") << "<crossselling enable='no'/>" << 1280 << false;
        QTest::newRow("false") << "<crossselling enable='false'/>" << 1280 << false;
        QTest::newRow("narrow screen") << "<crossselling enable='yes'/>" << 1000 << false;
        QTest::newRow("just wide enough") << "<crossselling/>" << 1024 << true;
        QTest::newRow("broken file") << QString() << 1280 << true;
    }
    void enabled()
    {
        QFETCH(QString, xml);
        QFETCH(int, width);
        QFETCH(bool, enabled);
        // The first screen is too narrow in each row, so the result shows that the widest screen
        // counts, not the first.
        ETPlatformIndependent::setScreenWidthsOverride({800, width});
        ETCrossSellingRegistry* registry = ETCrossSellingRegistry::instance();
        registry->readConfiguration(CatalogueTestSupport::element(xml));
        QCOMPARE(registry->isEnabled(), enabled);
    }

    void groups()
    {
        ETCrossSellingRegistry* registry = ETCrossSellingRegistry::instance();
        registry->readConfiguration(CatalogueTestSupport::element(kGroups));
        // Unknown codes are dropped.
        QCOMPARE(registry->codesOfKinds(8), codes({"P1", "P2"}));
        QCOMPARE(registry->codesOfKinds(256), codes({"P3"}));
        QCOMPARE(registry->codesOfKinds(1023), codes({"P1", "P2", "P3"}));
        // No group of this kind was read, which gives an empty set.
        QCOMPARE(registry->codesOfKinds(2), QSet<QString>());
        QCOMPARE(ETCrossSellingRegistry::productTypeCode(byCode(QStringLiteral("P3"))), QStringLiteral("P3"));
    }

    // A group with an unknown type is kept under kind 1 instead of being dropped, so it must not
    // turn up among the books either.
    void unknownTypeIsKindOne()
    {
        ETCrossSellingRegistry* registry = ETCrossSellingRegistry::instance();
        registry->readConfiguration(
            CatalogueTestSupport::element(QStringLiteral("<crossselling><group type='spielzeug'><product>P1</product>"
                                                         "<product>Buch zwei</product></group></crossselling>")));
        // Product names resolve as well as type codes.
        QCOMPARE(registry->codesOfKinds(1), codes({"P1", "Buch zwei"}));
        QCOMPARE(registry->codesOfKinds(8), QSet<QString>());
    }

    void candidates_data()
    {
        // The candidates are the products from the groups found in the cart, less those already in
        // it. If nothing is left, the choice goes back to all groups. P2 and P3 leave P1, whereas
        // P3 alone empties its group and so leads to all three codes.
        QTest::addColumn<QStringList>("cart");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty cart") << QStringList() << QStringList({"P1", "P2", "P3"});
        QTest::newRow("one book") << QStringList({"P1"}) << QStringList({"P2"});
        QTest::newRow("both books") << QStringList({"P1", "P2"}) << QStringList({"P1", "P2", "P3"});
        QTest::newRow("canvas only") << QStringList({"P3"}) << QStringList({"P1", "P2", "P3"});
        QTest::newRow("book and canvas") << QStringList({"P2", "P3"}) << QStringList({"P1"});
    }
    void candidates()
    {
        QFETCH(QStringList, cart);
        QFETCH(QStringList, expected);
        ETCrossSellingRegistry* registry = ETCrossSellingRegistry::instance();
        registry->readConfiguration(CatalogueTestSupport::element(kGroups));
        QSet<ETProductAbstract*> products;
        for (const QString& code : cart)
            products.insert(byCode(code));
        QCOMPARE(registry->candidateCodes(products), codes(expected));
        // The draw picks among the candidates.
        ETCrossSellingRegistry::setRandomSource([](int low, int high) { return high; });
        QVERIFY(codes(expected).contains(registry->recommendProduct(products)));
        // The lowest and the highest answer of the source are both tried, as these are the ends
        // where an index could miss the set.
        ETCrossSellingRegistry::setRandomSource([](int low, int) { return low; });
        QVERIFY(codes(expected).contains(registry->recommendProduct(products)));
    }

    // With an empty cart there are three candidates, so the source is asked for a number from 0 to
    // 2. Each answer must lead to a different code, or the set would not reach all three.
    void everyCandidateCanBeDrawn()
    {
        ETCrossSellingRegistry* registry = ETCrossSellingRegistry::instance();
        registry->readConfiguration(CatalogueTestSupport::element(kGroups));
        QSet<QString> drawn;
        for (int i = 0; i < 3; ++i) {
            ETCrossSellingRegistry::setRandomSource([i](int low, int high) {
                Q_ASSERT(low == 0 && high == 2);
                return i;
            });
            drawn.insert(registry->recommendProduct({}));
        }
        QCOMPARE(drawn, codes({"P1", "P2", "P3"}));
        // A source that answers outside the range cannot read past the set.
        ETCrossSellingRegistry::setRandomSource([](int, int) { return 99; });
        QVERIFY(drawn.contains(registry->recommendProduct({})));
    }

    // Kinds are joined as bits: two books still give 8, and a book with a canvas gives 8 | 256 =
    // 264.
    void kinds()
    {
        ETCrossSellingRegistry* registry = ETCrossSellingRegistry::instance();
        registry->readConfiguration(CatalogueTestSupport::element(kGroups));
        const QSet<ETProductAbstract*> books = {byCode(QStringLiteral("P1")), byCode(QStringLiteral("P2"))};
        QCOMPARE(ETCrossSellingRegistry::kindsOfProducts(books), 8);
        QCOMPARE(ETCrossSellingRegistry::kindsOfProducts({byCode(QStringLiteral("P1")), byCode(QStringLiteral("P3"))}),
                 8 | 256);
        // The book kind is listed twice for a cart of books, then the kind
        // of the current recommendation once more.
        QCOMPARE(registry->kindCandidates(books, QStringLiteral("Leinwand")), QList<int>({8, 256, 8, 256}));
        // The current recommendation is a book this time, so 8 is added once more and stands in
        // the list three times out of four. A repeated kind is more likely to be drawn.
        QCOMPARE(registry->kindCandidates(books, QStringLiteral("Buch eins")), QList<int>({8, 256, 8, 8}));
        // RV1 belongs to no group that was read and adds nothing.
        QCOMPARE(registry->kindCandidates(books, QStringLiteral("RV1")), QList<int>({8, 256, 8}));
        QCOMPARE(registry->kindCandidates({}, QStringLiteral("RV1")), QList<int>({8, 256}));

        // Without a cart the list is 8, 256. The source returns the upper end, index 1, which is
        // 256.
        ETCrossSellingRegistry::setRandomSource([](int low, int high) {
            Q_ASSERT(low == 0 && high == 1);
            return high;
        });
        QCOMPARE(registry->recommendGroupKind(QStringLiteral("RV1")), 256);
    }
};

ZELK_TEST_MAIN(tst_CrossSelling)
#include "tst_crossselling.moc"
