/*
 * Checks single bill lines without a bill around them: how a line works out its total, when it
 * counts as a package, and what it shows as an HTML row and as a debug line. Lines are built
 * directly from count, product, model, level, price, package count and package size.
 * ETAPMBillPositionInvalid is tested next to the normal line, as it takes its place for a product
 * that cannot be ordered. The texts for amounts and packages can be replaced through the
 * ETOrderingDetails singleton, so the row tests depend on its texts being empty.
 */
#include "CatalogueTestSupport.h"

#include "ETAPMBillPosition.h"
#include "ETAPMBillPositionInvalid.h"
#include "ETOrderingDetails.h"
#include "ETProductAbstract.h"
#include "ZelkTest.h"

// The lines of a bill: totals, packages, HTML rows and debug lines.
class TestBillPositions : public QObject
{
    Q_OBJECT
private slots:
    // The rows expected below use the built-in wording, which holds only while the ordering
    // details supply no texts of their own for these models.
    void initTestCase()
    {
        QVERIFY(!CatalogueTestSupport::useCatalogueResources().isEmpty());
        // The ordering details name no discount-type texts.
        QVERIFY(ETOrderingDetails::instance()->singleDescription(1).isEmpty());
        QVERIFY(ETOrderingDetails::instance()->groupDescription(2).isEmpty());
    }

    void totals_data()
    {
        // The total is the price times the number of packages. For single pieces each piece counts
        // as one package, so 19 * 10 = 190, while a package of 399 taken once stays 399.
        QTest::addColumn<int>("price");
        QTest::addColumn<int>("packageCount");
        QTest::addColumn<int>("total");
        QTest::newRow("ten prints") << 19 << 10 << 190;
        QTest::newRow("one package") << 399 << 1 << 399;
        QTest::newRow("nothing") << 19 << 0 << 0;
    }
    void totals()
    {
        // The line is also copied, and the copy must give the same total and point to the same
        // product object.
        QFETCH(int, price);
        QFETCH(int, packageCount);
        QFETCH(int, total);
        ETProductAbstract product(7001, QStringLiteral("Abzug"));
        const ETAPMBillPosition line(packageCount, &product, 1, 0, price, packageCount, 1);
        QCOMPARE(line.total(), total);
        QCOMPARE(line.product(), &product);
        QCOMPARE(ETAPMBillPosition(line).total(), total);
        QCOMPARE(ETAPMBillPosition(line).product(), &product);
    }

    void packages_data()
    {
        // A package needs a size above 1. The value -1 marks a level without an upper bound and
        // must not be mistaken for a size.
        QTest::addColumn<int>("packageSize");
        QTest::addColumn<bool>("package");
        QTest::newRow("25 pieces") << 25 << true;
        QTest::newRow("single pieces") << 1 << false;
        QTest::newRow("highest level without bound") << -1 << false;
    }
    void packages()
    {
        QFETCH(int, packageSize);
        QFETCH(bool, package);
        // Varies the size alone. The product may be null here because isPackage() is not expected
        // to look at it.
        QCOMPARE(ETAPMBillPosition(10, nullptr, 2, 1, 399, 1, packageSize).isPackage(), package);
    }

    // A default line reports no product, id 0 and model 7, the same model the invalid line
    // reports, so it can be read without a null check on the line.
    void emptyLine()
    {
        const ETAPMBillPosition line;
        QCOMPARE(line.product(), nullptr);
        QCOMPARE(line.productId(), 0);
        QCOMPARE(line.model(), 7);
        QCOMPARE(line.count(), 0);
        QCOMPARE(line.total(), 0);
    }

    void htmlRows_data()
    {
        // The count is the number of pieces shown, whereas the total comes from price and package
        // count. The package row therefore says 10 pieces although it is one package of 25.
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("price");
        QTest::addColumn<int>("packageCount");
        QTest::addColumn<int>("packageSize");
        QTest::addColumn<bool>("withPrices");
        QTest::addColumn<QString>("row");
        QTest::newRow("single pieces with prices")
            << 1 << 10 << 19 << 10 << 1 << true
            << QStringLiteral("<tr><td bgColor=\"#eeeeee\">Abzug</td>"
                              "<td align=\"right\" bgColor=\"#eeeeee\">10 Stück</td>"
                              "<td align=\"right\" bgColor=\"#eeeeee\">0,19 €</td>"
                              "<td align=\"right\" bgColor=\"#eeeeee\">1,90 €</td></tr>");
        // The package size goes in front of the name. Two blank cells replace the prices, so the
        // row keeps its four columns.
        QTest::newRow("package without prices")
            << 2 << 10 << 399 << 1 << 25 << false
            << QStringLiteral("<tr><td bgColor=\"#eeeeee\">25-Stück-Paket Abzug</td>"
                              "<td align=\"right\" bgColor=\"#eeeeee\">10 Stück</td>"
                              "<td bgColor=\"#eeeeee\">&nbsp;</td><td bgColor=\"#eeeeee\">&nbsp;</td></tr>");
        // A fixed price (a picture DVD's): the line still names its
        // product and amount.
        QTest::newRow("fixed price with prices")
            << 3 << 1 << 495 << 1 << 1 << true
            << QStringLiteral("<tr><td bgColor=\"#eeeeee\">Abzug</td>"
                              "<td align=\"right\" bgColor=\"#eeeeee\">1 Stück</td>"
                              "<td align=\"right\" bgColor=\"#eeeeee\">4,95 €</td>"
                              "<td align=\"right\" bgColor=\"#eeeeee\">4,95 €</td></tr>");
    }
    // The level is fixed at 1 because it does not appear in a row.
    void htmlRows()
    {
        QFETCH(int, model);
        QFETCH(int, count);
        QFETCH(int, price);
        QFETCH(int, packageCount);
        QFETCH(int, packageSize);
        QFETCH(bool, withPrices);
        QFETCH(QString, row);
        ETProductAbstract product(7001, QStringLiteral("Abzug"));
        const ETAPMBillPosition line(count, &product, model, 1, price, packageCount, packageSize);
        QCOMPARE(line.htmlRow(QStringLiteral("#eeeeee"), withPrices), row);
    }

    // Texts set for model 2 replace the built-in ones. The single text gets the count, here 10,
    // and the group text gets the package size 25 and then the product name.
    void descriptionsOfTheOrderingDetails()
    {
        ETProductAbstract product(7001, QStringLiteral("Abzug"));
        ETOrderingDetails* details = ETOrderingDetails::instance();
        details->setSingleDescription(2, QStringLiteral("%1 Abzüge"));
        details->setGroupDescription(2, QStringLiteral("Paket zu %1: %2"));
        const QString row = ETAPMBillPosition(10, &product, 2, 1, 399, 1, 25).htmlRow(QStringLiteral("white"), false);
        // Reset before the checks, not after them: a failed QVERIFY2 leaves the function at once,
        // and the texts would stay in the singleton for the tests that follow.
        details->setSingleDescription(2, QString());
        details->setGroupDescription(2, QString());
        QVERIFY2(row.contains(QStringLiteral(">Paket zu 25: Abzug<")), qPrintable(row));
        QVERIFY2(row.contains(QStringLiteral(">10 Abzüge<")), qPrintable(row));
    }

    // The name goes into HTML, so angle brackets and the ampersand must be escaped, in normal rows
    // and in those of invalid lines alike.
    void namesAreEscaped()
    {
        ETProductAbstract product(7001, QStringLiteral("Rahmen <gold> & silber"));
        const QString row = ETAPMBillPosition(1, &product, 1, 0, 100, 1, 1).htmlRow(QStringLiteral("white"), false);
        QVERIFY2(row.contains(QStringLiteral(">Rahmen &lt;gold&gt; &amp; silber<")), qPrintable(row));
        const QString invalid = ETAPMBillPositionInvalid(&product).htmlRow(QStringLiteral("white"), true);
        QVERIFY2(invalid.contains(QStringLiteral("<td>Rahmen &lt;gold&gt; &amp; silber</td>")), qPrintable(invalid));
    }

    // An invalid line counts nothing and costs nothing. Its message spans the three columns behind
    // the name and is the same with and without prices.
    void invalidLine()
    {
        ETProductAbstract product(7001, QStringLiteral("Poster"));
        const ETAPMBillPositionInvalid line(&product);
        QCOMPARE(line.total(), 0);
        QCOMPARE(line.count(), 0);
        QCOMPARE(line.model(), 7);
        QVERIFY(!line.isPackage());
        QCOMPARE(line.htmlRow(QStringLiteral("#ffffff"), true),
                 QStringLiteral("<tr bgcolor=\"#ffffff\"><td>Poster</td><td colspan=\"3\" align=\"right\">"
                                "<b><i>Bitte wählen Sie einen anderen Bestellweg</i></b></td></tr>"));
        QCOMPARE(line.htmlRow(QStringLiteral("#ffffff"), false), line.htmlRow(QStringLiteral("#ffffff"), true));
        // The meta object names the real class of a line, which tells an invalid line from a
        // default one that also has model 7.
        QCOMPARE(QString::fromLatin1(line.metaObject()->className()), QStringLiteral("ETAPMBillPositionInvalid"));
    }

    // Compares the complete list of messages, so each debugPrint() must send exactly one, in the
    // order of the calls.
    void debugLines()
    {
        ETProductAbstract product(7001, QStringLiteral("Abzug"));
        ZelkTest::MessageRecorder recorder;
        ETAPMBillPosition(10, &product, 2, 1, 399, 1, 25).debugPrint();
        ETAPMBillPositionInvalid(&product).debugPrint();
        QCOMPARE(recorder.messages(),
                 QStringList({QStringLiteral("# 10 * Abzug, Modell: 2, Package: ( 399 cent für 25 ) * 1 Stk. "
                                             "Discountlevel=1"),
                              QStringLiteral("# Abzug, Nicht bestellbar")}));
    }
};

// Must stand before the moc include below, which holds the meta object of the class above.
ZELK_TEST_MAIN(TestBillPositions)
#include "tst_billpositions.moc"
