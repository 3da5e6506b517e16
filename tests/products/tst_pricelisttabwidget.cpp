/*
 * Checks the price list page by building ETPriceListDialogTabWidget for a group number and a price
 * key, then comparing its trees, labels and tooltips with exact German texts. The expected prices
 * come from product data that is loaded once before the first test. Tests build their own pages
 * because a page keeps the scale it computed first. State that outlives a page sits in shared
 * objects: the book page increment, the list of offered products and the configuration options.
 * Only the increment is reset before every test, so a test that changes one of the others has to
 * put it back itself.
 */
#include "PriceListTestSupport.h"

#include "ETAPMPriceKey.h"
#include "ETAPMPriceRow.h"
#include "ETApplicationConfig.h"
#include "ETPriceListDialogTabWidget.h"
#include "ETProductAbstract.h"
#include "ETStartScreenAbstract.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include <QFrame>
#include <QLabel>
#include <QRandomGenerator>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

using PriceListTestSupport::childNames;
using PriceListTestSupport::texts;

namespace {

// The two keys differ in their first two values only, so a price that changes between them depends
// on the kind of order, not on the -1 or the 7.
const ETAPMPriceKey kOnlinePost(0, 1, -1, 7);
const ETAPMPriceKey kCDShop(1, 0, -1, 7);
// Appears in column 1 of a row whose first price would be blank; the remaining price and fee
// columns of that row then hold a single space.
const QString kUnavailable = QStringLiteral("Bitte wählen Sie einen anderen Lieferweg");

// Gives one string per column, including the empty last column, so a comparison also fixes the
// number of columns.
QStringList headerTexts(const QTreeWidget* tree)
{
    return texts(tree->headerItem());
}

// Keeps the order of the rows, so comparing the result checks the sorting as well as the
// selection.
QStringList topLevelNames(const QTreeWidget* tree)
{
    QStringList names;
    for (int index = 0; index < tree->topLevelItemCount(); ++index)
        names << tree->topLevelItem(index)->text(0);
    return names;
}

// Matches the exact text of column 0 and returns the first hit, or nullptr when the row is
// missing. A test that goes on to use the item has to verify it first or depend on the row being
// there.
QTreeWidgetItem* topLevel(const QTreeWidget* tree, const QString& name)
{
    for (int index = 0; index < tree->topLevelItemCount(); ++index) {
        if (tree->topLevelItem(index)->text(0) == name)
            return tree->topLevelItem(index);
    }
    return nullptr;
}

// Accepts a null parent, because the loop condition tests it before each step. That allows
// child(topLevel(tree, family), type) with one check at the end: a missing family and a missing
// type both give nullptr.
QTreeWidgetItem* child(const QTreeWidgetItem* parent, const QString& name)
{
    for (int index = 0; parent && index < parent->childCount(); ++index) {
        if (parent->child(index)->text(0) == name)
            return parent->child(index);
    }
    return nullptr;
}

QStringList productNames(const QList<ETProductAbstract*>& products)
{
    QStringList names;
    for (const ETProductAbstract* product : products)
        names << product->name();
    return names;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot with a _data twin runs
// once per row of that twin, and init() runs before each of these runs.
class tst_PriceListTabWidget : public QObject
{
    Q_OBJECT

private slots:
    // A failure here keeps Qt Test from running any of the tests, which would otherwise fail one
    // by one for want of product data. Product 7751 serves as the probe that the registry was
    // filled.
    void initTestCase()
    {
        QVERIFY(!PriceListTestSupport::useResources().isEmpty());
        QVERIFY(ETProductRegistry::instance()->productById(7751));
    }

    // bookTableByPageCount() switches the increment off and leaves it off, so it is set again
    // before each test rather than once at the start.
    void init() { PriceListTestSupport::setBookPageIncrement(true); }

    void scaleText_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("package");
        QTest::addColumn<QString>("text");
        // A first value of 0 decides the heading before model and package are looked at, so models
        // 1 and 2 both give the plain price heading, with or without a package.
        QTest::newRow("first value 0") << 1 << 0 << 99 << false << "Preis (in €)";
        QTest::newRow("first value 0, package") << 2 << 0 << 10 << true << "Preis (in €)";
        QTest::newRow("model 1") << 1 << 100 << -1 << false << "ab 100 Stk";
        QTest::newRow("model 3") << 3 << 5 << 9 << false << "ab 5 Stk";
        // A package is named by its upper end: 1 to 10 becomes "für 10 Stk". The same model
        // without the package flag is named by its lower end, as the next row shows with 11.
        QTest::newRow("model 2 package") << 2 << 1 << 10 << true << "für 10 Stk";
        QTest::newRow("model 2 pieces") << 2 << 11 << -1 << false << "ab 11 Stk";
        // For model 4 the first value is an amount in cents, not a number of pieces: 5000 is shown
        // as 50,00 €.
        QTest::newRow("model 4") << 4 << 5000 << -1 << false << "ab 50,00 € Bestellwert";
        // A model without a wording of its own gives an empty heading instead of falling back to
        // the piece text.
        QTest::newRow("other model") << 6 << 3 << -1 << false << "";
    }
    void scaleText()
    {
        QFETCH(int, model);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, package);
        QFETCH(QString, text);
        // The page is only there to call the method on. The scale point is filled by hand, so the
        // result rests on its four fields and not on the prices of group 32.
        ETPriceListDialogTabWidget page(32, kOnlinePost);
        ETAPMPriceRow point;
        point.model = model;
        point.from = from;
        point.to = to;
        point.package = package;
        QCOMPARE(page.scaleText(point), text);
    }

    void priceText_data()
    {
        QTest::addColumn<int>("cents");
        QTest::addColumn<bool>("showZero");
        QTest::addColumn<int>("currency");
        QTest::addColumn<QString>("text");
        // Without showZero, both 0 and the -1 of a missing price become a single space. With it, 0
        // is written out as 0,00.
        QTest::newRow("zero") << 0 << false << 0 << " ";
        QTest::newRow("zero shown") << 0 << true << 0 << "0,00";
        QTest::newRow("no price") << -1 << false << 0 << " ";
        // A negative amount with showZero gives an empty string, not the space of the blank cases,
        // so the two must not be treated as the same.
        QTest::newRow("negative shown") << -5 << true << 0 << "";
        QTest::newRow("price") << 1234 << false << 0 << "12,34";
        // The second currency changes the amount and the format: 1234 cents are doubled to 24.68,
        // written with a point where the first currency has a comma.
        QTest::newRow("second currency") << 1234 << false << 1 << "24.68";
    }
    void priceText()
    {
        QFETCH(int, cents);
        QFETCH(bool, showZero);
        QFETCH(int, currency);
        QFETCH(QString, text);
        ETPriceListDialogTabWidget page(32, kOnlinePost);
        // priceText() has no currency parameter; it uses the one last handed to updatePrices(), so
        // this call has to come first.
        page.updatePrices(currency, kOnlinePost);
        QCOMPARE(page.priceText(cents, showZero), text);
    }

    // Posters are priced for CD orders only: online there is no scale.
    void withoutScalePoints()
    {
        ETPriceListDialogTabWidget page(32, kOnlinePost);
        QVERIFY(page.scalePoints().isEmpty());
        QCOMPARE(page.handlingFeeType(), 2);
        QTreeWidget* tree = page.treeWidgetProducts();
        // Even with no scale points there is one price column, under the plain heading. Fee type 2
        // adds the two fee columns, and an empty column closes the row, which makes five.
        QCOMPARE(headerTexts(tree), QStringList({"Produkt", "Preis (in €)", "Bearbeitungsgebühr*", "Mengenzuschlag**", ""}));
        QCOMPARE(tree->headerItem()->toolTip(2), QStringLiteral("Bearbeitungsgebühr beinhaltet Versand & Verpackung (in €)"));
        QCOMPARE(tree->headerItem()->toolTip(3), QStringLiteral("Mengenzuschlag für jeden weiteren Artikel (in €)"));
        QVERIFY(tree->headerItem()->font(1).bold());
        // The order is the natural one: by plain string comparison "Poster 10" would come before
        // "Poster 9".
        QCOMPARE(topLevelNames(tree), QStringList({"Poster 9", "Poster 10"}));
        // The first fill after a new page sets the product column's width.
        QCOMPARE(tree->columnWidth(0), 230);
        // Sets a width that differs from 230, so that the next update would be caught if it
        // applied the initial width again and overrode what the user had dragged.
        tree->setColumnWidth(0, 100);
        page.updatePrices(0, kOnlinePost);
        QCOMPARE(tree->columnWidth(0), 100);
        for (int index = 0; index < tree->topLevelItemCount(); ++index)
            QCOMPARE(texts(tree->topLevelItem(index)).mid(1), QStringList({kUnavailable, " ", " ", ""}));
        // The page is never shown in this test, so isVisible() would be false for every child.
        // isHidden() tells whether the widget itself was hidden, which works without a window.
        QVERIFY(page.frameDetails()->isHidden());
        // Fee type 2: the note, no fee table.
        QVERIFY(!page.lTransfer()->isHidden());
        QVERIFY(page.lTransfer()->text().startsWith(QStringLiteral("* Bei Bestellung mehrerer Produkte")));
        QVERIFY(page.treeWidgetTransfer()->isHidden());
        QVERIFY(page.lTransferHead()->isHidden());
        QCOMPARE(page.label()->text(), QStringLiteral("<h2>Preis&uuml;bersicht</h2>"));
        // The date is compared as a fixed text, so it has to come from the loaded data; a date
        // taken from the clock would fail on other days.
        QCOMPARE(page.labelDate()->text(), QStringLiteral("Stand vom: 06.05.26 "));
        QCOMPARE(page.lTax()->text(), QStringLiteral("Alle Preise verstehen sich inklusive Mehrwertsteuer."));

        // The scale is computed once: the CD prices need a new page.
        page.updatePrices(0, kCDShop);
        QVERIFY(page.scalePoints().isEmpty());
        // With the CD key the same product gets a real price and both fees, which shows that the
        // blanks above came from the order type and not from the product.
        ETPriceListDialogTabWidget cdPage(32, kCDShop);
        QCOMPARE(headerTexts(cdPage.treeWidgetProducts()).at(1), QStringLiteral("Preis (in €)"));
        QCOMPARE(texts(cdPage.treeWidgetProducts()->topLevelItem(0)),
                 QStringList({"Poster 9", "9,99", "4,95", "0,50", ""}));
    }

    // Rows, the storage article, an unavailable product and the image DVD
    // of the premium prints.
    void productRows()
    {
        ETPriceListDialogTabWidget page(1, kOnlinePost);
        QTreeWidget* tree = page.treeWidgetProducts();
        QCOMPARE(headerTexts(tree),
                 QStringList({"Produkt", "Preis (in €)", "ab 100 Stk", "Bearbeitungsgebühr*", "Mengenzuschlag**", ""}));
        QCOMPARE(topLevelNames(tree), QStringList({"9x13 Premium", "10x15 Premium", "Nur auf CD 20x30", "Bilder-DVD"}));
        // The columns follow the header: 0,39 for small numbers, 0,29 from 100 pieces, then the
        // two fees and the empty last column.
        QCOMPARE(texts(topLevel(tree, "10x15 Premium")), QStringList({"10x15 Premium", "0,39", "0,29", "2,95", "0,10", ""}));
        QVERIFY(topLevel(tree, "10x15 Premium")->textAlignment(1) & Qt::AlignRight);
        // Its column 1 would be blank: unavailable, fees blank too.
        QCOMPARE(texts(topLevel(tree, "Nur auf CD 20x30")).mid(1), QStringList({kUnavailable, " ", " ", " ", ""}));
        // The DVD has a price in the first step only. Column 1 is filled, so the row counts as
        // available and the missing second price is merely left blank.
        QCOMPARE(texts(topLevel(tree, "Bilder-DVD")).mid(1, 2), QStringList({"9,90", " "}));
        QVERIFY(page.frameDetails()->isHidden());
    }

    // Outside prints and posters: a "[FRAME]" content product is a detail
    // row under the row of its type code, a "[DESIGN]" one too except on
    // canvas; a frame that is no content product is left out.
    void addOns()
    {
        // The codes are given in mixed letter case on purpose of the match: "Tasse1" here and
        // "tasse1" in other tests both bring up the same gift, so the case of the letters must not
        // matter.
        ETStartScreenAbstract::offeredProducts() << QStringLiteral("lw30x45") << QStringLiteral("LW20x30")
                                                 << QStringLiteral("Tasse1");
        ETPriceListDialogTabWidget canvas(256, kOnlinePost);
        ETPriceListDialogTabWidget gifts(2, kOnlinePost);
        // The list is static and would leak into later tests. Both pages have read it by now, and
        // a failing check below returns from the function at once, so it is emptied before the
        // first check.
        ETStartScreenAbstract::offeredProducts().clear();
        QTreeWidget* tree = canvas.treeWidgetProducts();
        QCOMPARE(topLevelNames(tree), QStringList({"Leinwand 20x30", "Leinwand 30x45"}));
        QCOMPARE(childNames(topLevel(tree, "Leinwand 30x45")), QStringList({"Rahmen Gold"}));
        // An add-on has a price of its own but no fees, and its last column holds a space where a
        // product row has an empty string.
        QCOMPARE(texts(topLevel(tree, "Leinwand 30x45")->child(0)), QStringList({"Rahmen Gold", "15,00", " ", " ", " "}));
        QCOMPARE(topLevel(tree, "Leinwand 20x30")->childCount(), 0);
        QVERIFY(!canvas.frameDetails()->isHidden());
        QCOMPARE(topLevelNames(gifts.treeWidgetProducts()), QStringList({"Tasse"}));
        // The design shows up under the gift, while the exact list of children for the canvas
        // above has no room for one.
        QCOMPARE(childNames(gifts.treeWidgetProducts()->topLevelItem(0)), QStringList({"Design Blau"}));
    }

    void listedProducts()
    {
        QStringList premium = productNames(ETPriceListDialogTabWidget::listedProducts(1));
        QVERIFY(premium.contains(QStringLiteral("10x15 Premium")));
        QVERIFY(premium.contains(QStringLiteral("Bilder-DVD")));
        // "[Storage]": not listed in any letter case (also "[storage]" books).
        QVERIFY(!premium.contains(QStringLiteral("Speicherplatz")));
        QVERIFY(!productNames(ETPriceListDialogTabWidget::listedProducts(8)).contains(QStringLiteral("Fotobuch klein")));

        // Gifts only when the start screen offers their type code.
        QVERIFY(ETPriceListDialogTabWidget::listedProducts(2).isEmpty());
        ETStartScreenAbstract::offeredProducts() << QStringLiteral("tasse1");
        QCOMPARE(productNames(ETPriceListDialogTabWidget::listedProducts(2)), QStringList({"Tasse"}));
        ETStartScreenAbstract::offeredProducts().clear();

        // Without "imagedvd" the DVD is not listed.
        PriceListTestSupport::setOption(ETApplicationConfig::instance(), QStringLiteral("imageordering"),
                                        QStringLiteral("imagedvd"), QStringLiteral("no"));
        premium = productNames(ETPriceListDialogTabWidget::listedProducts(1));
        ETPriceListDialogTabWidget page(1, kOnlinePost);
        PriceListTestSupport::setOption(ETApplicationConfig::instance(), QStringLiteral("imageordering"),
                                        QStringLiteral("imagedvd"), QStringLiteral("yes"));
        QVERIFY(!premium.contains(QStringLiteral("Bilder-DVD")));
        QVERIFY(!topLevelNames(page.treeWidgetProducts()).contains(QStringLiteral("Bilder-DVD")));
    }

    // Package steps, an order-value step and one handling fee per order.
    void packagesAndFeeTable()
    {
        ETPriceListDialogTabWidget page(128, kOnlinePost);
        // With fee type 1 the fee belongs to the whole order. The product table therefore has no
        // fee columns, and a second tree below it shows the fee instead.
        QCOMPARE(page.handlingFeeType(), 1);
        // Three steps in a row: a package of 10, single pieces from 11, and an order value of 5000
        // cents. The first step does not start at 0, so there is no plain price heading.
        QCOMPARE(headerTexts(page.treeWidgetProducts()),
                 QStringList({"Produkt", "für 10 Stk", "ab 11 Stk", "ab 50,00 € Bestellwert", ""}));
        QCOMPARE(topLevelNames(page.treeWidgetProducts()), QStringList({"Abzug 10x15", "Abzug 13x18"}));
        QCOMPARE(texts(page.treeWidgetProducts()->topLevelItem(0)), QStringList({"Abzug 10x15", "1,99", "0,15", "0,12", ""}));
        QVERIFY(page.lTransfer()->isHidden());
        QVERIFY(!page.lTransferHead()->isHidden());
        QVERIFY(!page.treeWidgetTransfer()->isHidden());
        QCOMPARE(page.lTransferHead()->text(),
                 QStringLiteral("<h2>Bearbeitungsgebühr pro Auftrag inklusive Porto und Verpackung</h2>"));
        QCOMPARE(headerTexts(page.treeWidgetTransfer()), QStringList({"Preis (in €)", "ab 20 Stk", ""}));
        QCOMPARE(page.treeWidgetTransfer()->topLevelItemCount(), 1);
        // A fee of zero is written as 0,00 and not blanked, since "no fee from 20 pieces" is
        // something the customer should be able to read.
        QCOMPARE(texts(page.treeWidgetTransfer()->topLevelItem(0)), QStringList({"2,95", "0,00", ""}));
    }

    // A handling fee of neither kind (the gifts' parcel fee of the dearest
    // product): no fee columns, no fee table and no fee note, and none of
    // the page's labels keeps the form's placeholder text.
    void otherHandlingFeeShowsNoFeeParts()
    {
        ETStartScreenAbstract::offeredProducts() << QStringLiteral("tasse1");
        ETPriceListDialogTabWidget page(2, kOnlinePost);
        // The page has picked up its products in the constructor, so the static list can be
        // emptied before any check can fail.
        ETStartScreenAbstract::offeredProducts().clear();
        page.resize(700, 400);
        // The checks below ask isVisible(), which is true only for widgets in a window that is
        // really shown. Without this step the negative checks would pass for any page.
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(ZelkTest::shot(&page, QStringLiteral("pricelist-parcelfee")));
        QCOMPARE(page.handlingFeeType(), 3);
        QCOMPARE(headerTexts(page.treeWidgetProducts()), QStringList({"Produkt", "Preis (in €)", ""}));
        QVERIFY(!page.treeWidgetTransfer()->isVisible());
        QVERIFY(!page.lTransferHead()->isVisible());
        QVERIFY(!page.lTransfer()->isVisible());
        // The search covers all nested children. Hidden labels may keep "TextLabel", the text Qt
        // Designer gives a new label; visible ones may not, and the object name is printed to find
        // the culprit.
        const QList<QLabel*> labels = page.findChildren<QLabel*>();
        for (const QLabel* label : labels)
            QVERIFY2(!label->isVisible() || label->text() != QLatin1String("TextLabel"), qPrintable(label->objectName()));
        // The counterpart to the negative checks: one label that must be visible proves that the
        // page was really on screen.
        QVERIFY(page.lTax()->isVisible());
    }

    void naturalOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("less");
        // Leading numbers are compared by value: 2 comes before 10, although the character "2"
        // sorts after "1".
        QTest::newRow("2 before 10") << "2 x" << "10 x" << true;
        QTest::newRow("10 after 2") << "10 x" << "2 x" << false;
        QTest::newRow("word 9 before word 10") << "Poster 9" << "Poster 10" << true;
        QTest::newRow("word 10 after word 9") << "Poster 10" << "Poster 9" << false;
        QTest::newRow("rest a prefix") << "10 x" << "10 x matt" << true;
        QTest::newRow("rest extended") << "10 x matt" << "10 x" << false;
        // When the numbers are equal, the rest is compared as a string: "ab" comes before "b"
        // despite being longer.
        QTest::newRow("rests as strings") << "10 ab" << "10 b" << true;
        QTest::newRow("leading zeros") << "09 x" << "10 x" << true;
        // Numbers count only after equal words. Poster precedes Puzzle, whatever the 10 and the 2
        // behind them say.
        QTest::newRow("different words") << "Poster 10" << "Puzzle 2" << true;
        QTest::newRow("different words reversed") << "Puzzle 2" << "Poster 10" << false;
        QTest::newRow("number against word") << "10 x" << "Poster" << true;
        // Equal names are not less than each other, as a comparison function for std::sort and its
        // relatives requires.
        QTest::newRow("equal") << "Poster 9" << "Poster 9" << false;
        // The second number has 20 digits and does not fit into an unsigned 64-bit integer, which
        // ends near 1.8e19. It must still sort after the 15-digit one.
        QTest::newRow("long numbers") << "123456789012345 x" << "99999999999999999999 x" << true;
    }
    void naturalOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, less);
        QCOMPARE(ETPriceListDialogTabWidget::naturalLess(a, b), less);
    }

    // Irreflexive, asymmetric and transitive over a mixed set, and a
    // shuffled list always sorts the same way.
    void naturalOrderIsStrict()
    {
        // A fixed seed gives the same names in every run, so a failure can be repeated.
        QRandomGenerator random(4711);
        // Words with and without a trailing space, and the empty one, yield names such as "Poster
        // 7", "Poster7" and plain "7", where the split between word and number differs.
        const QStringList words({"Poster ", "Poster", "Puzzle ", "Tasse ", "x", ""});
        QStringList names;
        while (names.size() < 200) {
            const QString word = words.at(random.bounded(int(words.size())));
            QString name = word + QString::number(random.bounded(30));
            if (random.bounded(2))
                name += QStringLiteral(" matt");
            // About one name in three gets a number in front as well, for example "5 x Poster 7
            // matt", which mixes names starting with a digit among those starting with a word.
            if (random.bounded(3) == 0)
                name = QString::number(random.bounded(12)) + QStringLiteral(" x ") + name;
            names << name;
        }
        const auto less = &ETPriceListDialogTabWidget::naturalLess;
        // The triple loop grows with the cube of the size: 40 names make 64,000 triples, all 200
        // would make 8 million.
        const QStringList sample = names.mid(0, 40);
        for (const QString& a : sample) {
            QVERIFY(!less(a, a));
            for (const QString& b : sample) {
                QVERIFY(!(less(a, b) && less(b, a)));
                for (const QString& c : sample) {
                    if (less(a, b) && less(b, c))
                        QVERIFY2(less(a, c), qPrintable(a + " / " + b + " / " + c));
                }
            }
        }
        QStringList expected;
        for (int round = 0; round < 5; ++round) {
            QStringList shuffled = names;
            std::shuffle(shuffled.begin(), shuffled.end(), QRandomGenerator(round));
            // A stable sort leaves names that compare as equal in their shuffled order. If two
            // different names were tied, the rounds would end in different lists, so this also
            // shows that ties occur only between identical names.
            std::stable_sort(shuffled.begin(), shuffled.end(), less);
            // The first round supplies the reference and is compared with itself; the four rounds
            // after it, each shuffled with another seed, do the real check.
            if (round == 0)
                expected = shuffled;
            QCOMPARE(shuffled, expected);
        }
        QVERIFY(std::is_sorted(expected.begin(), expected.end(), less));
    }

    // Row colours per the key table: the first row plain, the second
    // alternate; fee columns have colours of their own; text colour 43 for
    // CD orders at a shop.
    void rowColours_data()
    {
        QTest::addColumn<bool>("cdAtShop");
        QTest::newRow("CD at a shop") << true;
        QTest::newRow("online by post") << false;
    }
    void rowColours()
    {
        QFETCH(bool, cdAtShop);
        ETPriceListDialogTabWidget page(32, cdAtShop ? kCDShop : kOnlinePost);
        QTreeWidget* tree = page.treeWidgetProducts();
        QCOMPARE(tree->columnCount(), 5);
        ETAppearanceConfig* appearance = ETAppearanceConfig::instance();
        // One colour key per column: name, price, the two fees, and the empty column, which takes
        // the key of the name again. In the alternate row each key is 2 higher, for example 34
        // becomes 36.
        const QList<int> plain({33, 34, 38, 39, 33});
        const QList<int> alternate({35, 36, 40, 41, 35});
        for (int column = 0; column < 5; ++column) {
            QCOMPARE(tree->topLevelItem(0)->background(column).color(), appearance->color(plain.at(column)));
            QCOMPARE(tree->topLevelItem(1)->background(column).color(), appearance->color(alternate.at(column)));
        }
        const QColor text = cdAtShop ? QColor(0, 0, 0xc0) : QColor(Qt::black);
        // Samples a price cell of the first row and the empty last cell of the second, so the text
        // colour is seen to hold for both kinds of row.
        QCOMPARE(tree->topLevelItem(0)->foreground(1).color(), text);
        QCOMPARE(tree->topLevelItem(1)->foreground(4).color(), text);
        QCOMPARE(tree->palette().color(QPalette::Base), appearance->color(33));
        QCOMPARE(tree->palette().color(QPalette::AlternateBase), appearance->color(35));
    }

    // Expanding blanks the summaries, collapsing restores them.
    void expandAndCollapse()
    {
        ETPriceListDialogTabWidget page(8, kOnlinePost);
        QTreeWidget* tree = page.treeWidgetProducts();
        QVERIFY(!page.frameDetails()->isHidden());
        QTreeWidgetItem* family = topLevel(tree, "Zelk FOTOBUCH groß (ca. 21x28 cm)");
        QVERIFY(family);
        QTreeWidgetItem* type = child(family, "Leinencover");
        QVERIFY(type);
        // Five entries for columns 1 to 5: two scale prices, two fees and the blank last column.
        // Each value carries "ab " because it is the lowest among the rows below.
        const QStringList summary({"ab 29,99", "ab 27,99", "ab 4,95", "ab 1,00", " "});
        QCOMPARE(texts(family).mid(1), summary);
        QCOMPARE(page.collapsedTexts(family), summary);
        QCOMPARE(family->toolTip(0), QStringLiteral("Preisdetails einblenden"));

        // The button opens every level at once: the type inside the family is expanded too, and so
        // loses its summary as well.
        page.tbExpand()->click();
        QVERIFY(family->isExpanded());
        QCOMPARE(texts(family).mid(1), QStringList(5, " "));
        QCOMPARE(texts(type).mid(1), QStringList(5, " "));
        QCOMPARE(family->toolTip(0), QStringLiteral("Preisdetails ausblenden"));
        QCOMPARE(type->toolTip(0), QStringLiteral("Preisdetails ausblenden"));

        page.tbCollapse()->click();
        QCOMPARE(texts(family).mid(1), summary);
        QCOMPARE(family->toolTip(0), QStringLiteral("Preisdetails einblenden"));

        // One row by the tree itself.
        family->setExpanded(true);
        QCOMPARE(texts(family).mid(1), QStringList(5, " "));
        QCOMPARE(texts(type).mid(1), summary);
        family->setExpanded(false);
        QCOMPARE(texts(family).mid(1), summary);
    }

    // Base price and page step per type.
    void bookTableByPageStep()
    {
        ETPriceListDialogTabWidget page(8, kOnlinePost);
        QTreeWidget* tree = page.treeWidgetProducts();
        QCOMPARE(headerTexts(tree),
                 QStringList({"Produkt", "Preis (in €)", "ab 5 Stk", "Bearbeitungsgebühr*", "Mengenzuschlag**", ""}));
        // Families 9 to 11, the family of the storage book and the type in no
        // family do not appear.
        QCOMPARE(topLevelNames(tree), QStringList({"Zelk FOTOBUCH XL (ca. 30x30 cm)", "Zelk FOTOBUCH groß (ca. 21x28 cm)",
                                                  "Zelk FOTOBUCH mit Fenster"}));
        QTreeWidgetItem* family = topLevel(tree, "Zelk FOTOBUCH groß (ca. 21x28 cm)");
        QCOMPARE(family->childCount(), 2);
        QTreeWidgetItem* softcover = family->child(0);
        QTreeWidgetItem* linen = family->child(1);
        QCOMPARE(linen->text(0), QStringLiteral("Leinencover"));
        // The step row stays even when there is nothing to add: the base and the maximum are both
        // 24 pages here, so the step is 0.
        QCOMPARE(childNames(softcover), QStringList({"Grundpreis für 24 Seiten", "Weitere 0 Seiten (max 24 Seiten)"}));
        QCOMPARE(childNames(linen), QStringList({"Grundpreis für 24 Seiten", "Weitere 2 Seiten (max 28 Seiten)",
                                                 "Geschenkverpackung"}));
        // The base row carries everything that depends on the order: both scale prices and both
        // fees. The step and the gift wrapping below have a value in the first price column only.
        QCOMPARE(texts(linen->child(0)).mid(1), QStringList({"29,99", "27,99", "4,95", "1,00", " "}));
        // The page step: the 26-page book minus the 24-page one.
        QCOMPARE(texts(linen->child(1)).mid(1), QStringList({"2,00", " ", " ", " ", " "}));
        QCOMPARE(texts(linen->child(2)).mid(1), QStringList({"3,99", " ", " ", " ", " "}));
        QCOMPARE(page.collapsedTexts(linen), QStringList({"ab 29,99", "ab 27,99", "ab 4,95", "ab 1,00", " "}));
        // The cheaper type gives the family its summary.
        QCOMPARE(page.collapsedTexts(family), page.collapsedTexts(linen));
        QCOMPARE(topLevel(tree, "Zelk FOTOBUCH mit Fenster")->child(0)->text(0),
                 QStringLiteral("Leinencover Hochkant (ca. 21x28 cm)"));
    }

    // One row per page count; the cheapest book (a later one on a tie) and
    // the lowest fees give the summary.
    void bookTableByPageCount()
    {
        // Has to happen before the page is built, because the constructor already fills the table.
        PriceListTestSupport::setBookPageIncrement(false);
        ETPriceListDialogTabWidget page(8, kOnlinePost);
        QTreeWidget* tree = page.treeWidgetProducts();
        QTreeWidgetItem* linen = child(topLevel(tree, "Zelk FOTOBUCH groß (ca. 21x28 cm)"), "Leinencover");
        QVERIFY(linen);
        QCOMPARE(childNames(linen), QStringList({"26 Seiten", "28 Seiten", "30 Seiten", "Geschenkverpackung"}));
        // The same prices that the page step form shows for its base of 24 pages stand here in the
        // row labelled 26 pages.
        QCOMPARE(texts(linen->child(0)).mid(1), QStringList({"29,99", "27,99", "4,95", "1,00", " "}));
        QCOMPARE(texts(linen->child(2)).mid(1), QStringList({"29,99", "26,99", "3,95", "0,90", " "}));
        // Rows 0 and 2 tie at 29,99; the later one wins, so the second price is its 26,99 and not
        // 27,99. The fees are minimised column by column: 0,80 is below the 1,00 and 0,90 of both
        // rows checked above, so it comes from another one.
        QCOMPARE(page.collapsedTexts(linen), QStringList({"ab 29,99", "ab 26,99", "ab 3,95", "ab 0,80", " "}));
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so the generated moc code has to be
// included after it.
ZELK_TEST_MAIN(tst_PriceListTabWidget)
#include "tst_pricelisttabwidget.moc"
