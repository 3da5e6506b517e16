/*
 * Checks the way from a small XML element to a total and to the lines of a bill. Most cases parse
 * an article or transfer element, build a price list or product from it, ask for a price by order
 * way and amount, and compare the result with numbers worked out by hand. A result of -1 means
 * that there is no price, which is kept apart from a price of 0. Slots ending in _data supply the
 * rows for the slot of the same name. Two plain reference walks give a second answer that the
 * level search has to agree with, and one case reads prices on four threads during reloads.
 */
#include "ETAPMBill.h"
#include "ETAPMBillPosition.h"
#include "ETAPMBillPositionInvalid.h"
#include "ETAPMPriceList.h"
#include "ETAPMProductDescription.h"
#include "ETProductAbstract.h"
#include "ZelkTest.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QList>
#include <QRandomGenerator>
#include <QTextStream>

#include <atomic>
#include <memory>
#include <set>
#include <chrono>
#include <thread>
#include <tuple>
#include <vector>

namespace {

// Text that does not parse gives a null element, so a typing error in a test article shows up as
// missing prices and not as a parse error. The returned element outlives the local document
// because QDom nodes are reference-counted handles.
QDomElement priceListElement(const QString& xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        return QDomElement();
    return document.documentElement();
}

// count, model, level, price, package count, package size
using BillLine = std::tuple<int, int, int, int, int, int>;

// Turns the positions into tuples that QCOMPARE can compare as a whole, in the order of the bill.
// The package size exists only in ETAPMBillPosition, so a position of another type gets 0 there.
QList<BillLine> linesOf(const ETAPMBill& bill)
{
    QList<BillLine> lines;
    const QList<ETAPMBillPositionAbstract*> positions = bill.positions();
    for (const ETAPMBillPositionAbstract* position : positions) {
        const auto* priced = qobject_cast<const ETAPMBillPosition*>(position);
        lines.append(BillLine(position->count(), position->model(), position->level(), position->price(),
                              position->packageCount(), priced ? priced->packageSize() : 0));
    }
    return lines;
}

// No order way is given, so these steps hold for all four. A step's price applies to the whole
// quantity: 10 pieces cost 10 * 17 = 170, less than 9 pieces at 9 * 19 = 171.
const QString kModel1Steps = QStringLiteral(
    "<article id='1' name='Abzug'><base_prices>"
    "<price type='B' level='0' quantity='1' price='19'/>"
    "<price type='B' level='1' quantity='10' price='17'/>"
    "<price type='B' level='2' quantity='50' price='15'/>"
    "</base_prices></article>");

// The capital L makes level 1 a package with one price of 399 for everything in it. Its size is
// not written down but follows from the next threshold: 26 - 1 = 25 pieces. From 26 on, further
// pieces cost 15 each.
const QString kModel2Package = QStringLiteral(
    "<article id='2' name='Abzug'><base_prices>"
    "<price type='L' level='1' quantity='1' price='399'/>"
    "<price type='l' level='2' quantity='26' price='15'/>"
    "</base_prices></article>");

// Counts the amounts that maxPrice asks with.
class AmountProbe : public ETProductAbstract
{
public:
    AmountProbe(int flags)
        : ETProductAbstract(1, QStringLiteral("probe"))
    {
        // The flags decide whether maxPrice passes its amount on or asks with 0, so each test
        // picks them here.
        setFlags(flags);
    }
    // Records the amount and answers with a number that names the order way: 0, 1, 10 or 11. As
    // all four differ, the maximum also tells which order way won.
    int price(int amount, const ETAPMPriceKey& key) const override
    {
        amounts.append(amount);
        return key.inputSource() * 10 + key.deliveryType();
    }
    using ETProductAbstract::price;
    // Mutable because price() is const but has to record its calls, one entry per call in call
    // order.
    mutable QList<int> amounts;
};

// The level walks as the engine once did them: over every level number up
// to the highest, stored or not. The engine must answer the same.
int findLevelOverEveryNumber(const ETAPMPriceList& list, const ETAPMPriceKey& key, int quantity, bool packageOnly)
{
    ETAPMPriceKey probe(key);
    // Running downwards makes the first hit the highest level reached. With kModel1Steps and 30
    // pieces, level 2 needs 50 and fails, level 1 needs 10 and is returned. Level 0 is not looked
    // up, so the answer 0 does not tell whether a base price exists.
    for (int level = list.maxLevel(); level >= 1; --level) {
        probe.setLevel(level);
        const ETAPMPriceList::Entry found = list.entry(probe);
        // With packageOnly set, a level whose threshold is reached is still passed over unless it
        // is a package.
        if (found.valid && found.quantity <= quantity && (!packageOnly || found.package))
            return level;
    }
    return 0;
}

int priceForQuantityOverEveryNumber(const ETAPMPriceList& list, const ETAPMPriceKey& key, int model, int quantity)
{
    // The model argument replaces the one in the key, so of the caller's key only the order way
    // counts.
    ETAPMPriceKey probe(key);
    probe.setModel(model);
    // Unlike the other walk, this one includes level 0 and runs upwards, so the lowest level wins
    // when two levels have the same threshold.
    for (int level = 0; level <= list.maxLevel(); ++level) {
        probe.setLevel(level);
        const ETAPMPriceList::Entry found = list.entry(probe);
        // The threshold has to be equal, not just reached: with kModel1Steps 10 gives 17, but 11
        // gives -1.
        if (found.valid && found.quantity == quantity)
            return found.price;
    }
    return -1;
}

// An article of random price elements: levels from a sparse set, every type
// letter and order way.
QString randomArticle(quint32 seed)
{
    // A fixed seed makes the article repeatable, so a failing row can be run again with the same
    // prices.
    QRandomGenerator random(seed);
    const QStringList types = {"B", "L", "l", "F", "Z", ""};
    const QStringList ways = {"", "0", "1"};
    // At most 14 elements spread over 13 or 41 level numbers, which leaves gaps between the stored
    // levels.
    const int highest = random.bounded(2) ? 12 : 40;
    QString xml = QStringLiteral("<article id='7' name='Zufall'><base_prices>");
    const int count = 1 + random.bounded(14);
    for (int i = 0; i < count; ++i) {
        xml += QStringLiteral("<price type='%1' level='%2' quantity='%3' price='%4' input_source='%5' "
                              "delivery_type='%6'/>")
                   .arg(types.at(random.bounded(types.size())))
                   .arg(random.bounded(highest + 1))
                   .arg(random.bounded(-5, 400))
                   .arg(random.bounded(1, 5000))
                   .arg(ways.at(random.bounded(ways.size())), ways.at(random.bounded(ways.size())));
    }
    return xml + QStringLiteral("</base_prices></article>");
}

} // namespace

// Needed so that lists of these types can be columns of test data and be fetched by QFETCH.
Q_DECLARE_METATYPE(BillLine)
Q_DECLARE_METATYPE(ETAPMPriceRow)

// The price engine of one article: reading the price elements, the four
// discount models, the model choice and combined transfer prices.
class TestPriceList : public QObject
{
    Q_OBJECT
private slots:
    void model1Steps_data()
    {
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("total");
        // One piece short of the step at 10 still pays the base price for all 9 pieces.
        QTest::newRow("below the first step") << 9 << 0 << 9 * 19;
        QTest::newRow("at the first step") << 10 << 1 << 10 * 17;
        QTest::newRow("at the second step") << 50 << 2 << 50 * 15;
        QTest::newRow("above the last step") << 200 << 2 << 200 * 15;
    }
    void model1Steps()
    {
        QFETCH(int, quantity);
        QFETCH(int, level);
        QFETCH(int, total);
        const ETAPMPriceList list(nullptr, priceListElement(kModel1Steps));
        const ETAPMPriceKey key(0, 1);
        // findLevel needs the model in its key and finds the level itself. price() below gets a
        // key with an open model and has to choose that too.
        QCOMPARE(list.findLevel(ETAPMPriceKey(0, 1, -1, 1), quantity), level);
        ETAPMBill bill;
        QCOMPARE(list.price(key, quantity, 0, &bill, nullptr), total);
        // The division is exact because every expected total is quantity times unit price. Pieces
        // without a package appear as that many packages of size 1.
        QCOMPARE(linesOf(bill), QList<BillLine>({BillLine(quantity, 1, level, total / quantity, quantity, 1)}));
    }

    void model1WithoutBasePrice()
    {
        const ETAPMPriceList list(nullptr, priceListElement(QStringLiteral(
            "<article><base_prices>"
            "<price type='B' level='1' quantity='10' price='17'/>"
            "<price type='B' level='2' quantity='50' price='15'/>"
            "</base_prices></article>")));
        ETAPMBill bill;
        // Level 0 is missing and 5 is below the first step at 10, so nothing applies and the bill
        // stays untouched.
        QCOMPARE(list.priceByModel(ETAPMPriceKey(1, 0), 1, 5, 0, &bill), -1);
        QVERIFY(bill.positions().isEmpty());
        // The bill may be null when only the price is wanted.
        QCOMPARE(list.priceByModel(ETAPMPriceKey(1, 0), 1, 10, 0, nullptr), 170);
        // No model prices 5 pieces: the bill gets a line that asks for
        // another order way.
        QCOMPARE(list.chooseModel(ETAPMPriceKey(1, 0), 5, 0), 7);
        // The same -1 as from priceByModel above, but here a line is left behind, which takes the
        // bill from no positions to one.
        QCOMPARE(list.price(ETAPMPriceKey(1, 0), 5, 0, &bill, nullptr), -1);
        QCOMPARE(bill.positions().size(), 1);
        QVERIFY(qobject_cast<ETAPMBillPositionInvalid*>(bill.positions().first()));
    }

    void model2Package_data()
    {
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<BillLine>>("lines");
        // A package that is not full costs the same as a full one. The line counts the 10 pieces
        // used, next to one package of size 25.
        QTest::newRow("inside the package") << 10 << 399 << QList<BillLine>({BillLine(10, 2, 1, 399, 1, 25)});
        QTest::newRow("package full") << 25 << 399 << QList<BillLine>({BillLine(25, 2, 1, 399, 1, 25)});
        // 25 pieces fill the package for 399 and the other 15 cost 15 each: 399 + 225 = 624. The
        // line for the single pieces carries model 1, although model 2 was asked for.
        QTest::newRow("package and single pieces")
            << 40 << 399 + 15 * 15
            << QList<BillLine>({BillLine(25, 2, 1, 399, 1, 25), BillLine(15, 1, 2, 15, 15, 1)});
        QTest::newRow("nothing") << 0 << 0 << QList<BillLine>();
    }
    void model2Package()
    {
        QFETCH(int, quantity);
        QFETCH(int, total);
        QFETCH(QList<BillLine>, lines);
        const ETAPMPriceList list(nullptr, priceListElement(kModel2Package));
        ETAPMBill bill;
        QCOMPARE(list.priceByModel(ETAPMPriceKey(0, 0), 2, quantity, 0, &bill), total);
        QCOMPARE(linesOf(bill), lines);
        QCOMPARE(list.chooseModel(ETAPMPriceKey(0, 0), quantity, 0), 2);
        // Pricing appends to a bill, so the second call needs an empty one. Otherwise the lines of
        // the first call would be compared as well.
        ETAPMBill chosen;
        QCOMPARE(list.price(ETAPMPriceKey(0, 0), quantity, 0, &chosen, nullptr), total);
        QCOMPARE(linesOf(chosen), lines);
    }

    void model2BelowEveryStep()
    {
        // A base entry of the model does not count: no step reaches 10.
        const ETAPMPriceList list(nullptr, priceListElement(QStringLiteral(
            "<article><base_prices>"
            "<price type='l' level='0' price='20'/>"
            "<price type='l' level='1' quantity='26' price='15'/>"
            "<price type='B' level='0' price='30'/>"
            "</base_prices></article>")));
        QCOMPARE(list.priceByModel(ETAPMPriceKey(0, 1), 2, 10, 0, nullptr), -1);
        // Zero pieces cost 0 even though no step covers them, so the amount 0 is not treated as a
        // missing price.
        QCOMPARE(list.priceByModel(ETAPMPriceKey(0, 1), 2, 0, 0, nullptr), 0);
        // Model 2 has no price for 10 pieces, so the choice moves on to model 1 and its unit
        // price: 10 * 30 = 300.
        QCOMPARE(list.chooseModel(ETAPMPriceKey(0, 1), 10, 0), 1);
        QCOMPARE(list.price(ETAPMPriceKey(0, 1), 10, 0, nullptr, nullptr), 300);
        // 30 pieces reach the step at 26, and model 2 prices all of them at 15, not only those
        // above the threshold.
        QCOMPARE(list.price(ETAPMPriceKey(0, 1), 30, 0, nullptr, nullptr), 30 * 15);
    }

    void model3FixedPrice()
    {
        const ETAPMPriceList list(nullptr, priceListElement(QStringLiteral(
            "<article><base_prices>"
            "<price type='F' input_source='0' level='0' price='495'/>"
            "<price type='F' input_source='0' level='1' quantity='10' price='295'/>"
            "</base_prices></article>")));
        ETAPMBill bill;
        // Nothing ordered means no fixed price and no line, which is why the bill is still empty
        // for the calls that follow.
        QCOMPARE(list.priceByModel(ETAPMPriceKey(0, 0), 3, 0, 0, &bill), 0);
        QVERIFY(bill.positions().isEmpty());
        // The quantity only selects the step and does not multiply the price: 5 pieces stay at
        // level 0 for 495, 12 pass the threshold of 10 and cost 295.
        QCOMPARE(list.priceByModel(ETAPMPriceKey(0, 0), 3, 5, 0, &bill), 495);
        QCOMPARE(list.priceByModel(ETAPMPriceKey(0, 0), 3, 12, 0, &bill), 295);
        // Both calls wrote into the same bill, so their lines stand in call order. The count is 1
        // because a fixed price is charged once, whatever the number of pieces.
        QCOMPARE(linesOf(bill), QList<BillLine>({BillLine(1, 3, 0, 495, 1, 1), BillLine(1, 3, 1, 295, 1, 1)}));
        // An order way without entries prices at 0, not -1.
        QCOMPARE(list.priceByModel(ETAPMPriceKey(1, 0), 3, 5, 0, nullptr), 0);
        // The model choice accepts that 0 as a price, so the full look-up ends at 0 as well.
        QCOMPARE(list.price(ETAPMPriceKey(1, 0), 5, 0, nullptr, nullptr), 0);
    }

    void model4OrderValue_data()
    {
        QTest::addColumn<int>("orderValue");
        QTest::addColumn<int>("price");
        QTest::addColumn<QList<BillLine>>("lines");
        QTest::newRow("no order value") << 0 << 0 << QList<BillLine>();
        // 4999 misses the threshold of 5000, so the model 3 base price is charged, and the line
        // names model 3 and not 4.
        QTest::newRow("below the first step falls back to the fixed base price")
            << 4999 << 495 << QList<BillLine>({BillLine(1, 3, 0, 495, 1, 1)});
        // Free delivery still gets a line, with price 0. This differs from the first row, where an
        // order value of 0 leaves no line at all.
        QTest::newRow("free from the step on") << 5000 << 0 << QList<BillLine>({BillLine(1, 4, 1, 0, 1, 1)});
    }
    void model4OrderValue()
    {
        QFETCH(int, orderValue);
        QFETCH(int, price);
        QFETCH(QList<BillLine>, lines);
        const ETAPMPriceList list(nullptr, priceListElement(QStringLiteral(
            "<transfer model='1'><base_prices>"
            "<price type='F' level='0' price='495'/>"
            "<price type='Z' level='1' quantity='5000' price='0'/>"
            "</base_prices></transfer>")));
        ETAPMBill bill;
        // The step is picked by the order value. The 3 pieces neither reach a threshold nor
        // multiply the price.
        QCOMPARE(list.priceByModel(ETAPMPriceKey(1, 1), 4, 3, orderValue, &bill), price);
        QCOMPARE(linesOf(bill), lines);
        // The choice prices model 4 with the order value 0: it wins.
        QCOMPARE(list.chooseModel(ETAPMPriceKey(1, 1), 3, orderValue), 4);
        // The chosen model is then priced with the real order value: 4999 costs 495, although the
        // choice was made with 0.
        QCOMPARE(list.price(ETAPMPriceKey(1, 1), 3, orderValue, nullptr, nullptr), price);
    }

    void modelChoice_data()
    {
        QTest::addColumn<QString>("prices");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("price");
        // Neither price names a level or quantity, so both are base prices at level 0. The unit
        // price overtakes the fixed 400 at 8 pieces: 5 cost 250, 8 cost 400, 10 would cost 500.
        const QString unitOrFixed = QStringLiteral("<price type='B' price='50'/><price type='F' price='400'/>");
        QTest::newRow("fixed price cheaper") << unitOrFixed << 10 << 3 << 400;
        QTest::newRow("equal prices: the lower model") << unitOrFixed << 8 << 1 << 400;
        QTest::newRow("unit price cheaper") << unitOrFixed << 5 << 1 << 250;
        const QString unitOrPackage =
            QStringLiteral("<price type='B' price='10'/><price type='l' level='1' quantity='1' price='20'/>");
        // Model 1 would cost only 5 * 10 = 50, yet model 2 wins with 5 * 20 = 100. Once model 2
        // has a price, the prices are not compared.
        QTest::newRow("model 2 is taken at once") << unitOrPackage << 5 << 2 << 100;
        // The letter X is stored under model 6, which has no way of pricing, so the choice ends at
        // 7 for no model.
        QTest::newRow("unknown letter is never priced") << QStringLiteral("<price type='X' price='1'/>") << 1 << 7
                                                        << -1;
    }
    void modelChoice()
    {
        QFETCH(QString, prices);
        QFETCH(int, quantity);
        QFETCH(int, model);
        QFETCH(int, price);
        const ETAPMPriceList list(nullptr, priceListElement(QStringLiteral("<article><base_prices>%1</base_prices>"
                                                                           "</article>")
                                                                .arg(prices)));
        QCOMPARE(list.chooseModel(ETAPMPriceKey(0, 1), quantity, 0), model);
        QCOMPARE(list.price(ETAPMPriceKey(0, 1), quantity, 0, nullptr, nullptr), price);
    }

    void unknownModelGivesInvalidLine()
    {
        // A whole product is needed here instead of a bare list, because the bill line has to name
        // the product it belongs to.
        ETProductAbstract product(1, priceListElement(QStringLiteral(
            "<article id='5' name='Magnet'><base_prices><price type='X' price='1'/></base_prices></article>")));
        QCOMPARE(product.article()->priceList()->models(), std::set<int>({6}));
        ETAPMBill bill;
        // Asking for model 6 directly gives -1 and also a bill line, unlike model 1 without a
        // matching step, which leaves the bill empty.
        QCOMPARE(product.article()->priceList()->priceByModel(ETAPMPriceKey(0, 0), 6, 1, 0, &bill), -1);
        QCOMPARE(bill.positions().size(), 1);
        QCOMPARE(bill.positions().first()->product(), &product);
        // The line reports 7, the value for no model, and not the 6 that was asked for.
        QCOMPARE(bill.positions().first()->model(), 7);
    }

    void combinedTransferPrice_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("price");
        // The highest base price, 500, is taken once. The units add 2 * 100 + 3 * 50 = 350, and
        // 100 comes off because the base price already covers one piece of the product it came
        // from: 750 in all.
        QTest::newRow("type 2") << "2" << 500 + (2 * 100 + 3 * 50) - 100;
        // This type charges the highest base price alone and leaves the unit prices out.
        QTest::newRow("type 3") << "3" << 500;
    }
    void combinedTransferPrice()
    {
        QFETCH(QString, model);
        QFETCH(int, price);
        ETProductAbstract big(1, priceListElement(QStringLiteral(
            "<article id='1' name='Buch gross'><base_prices>"
            "<price type='B' price='2999' transfer_base_price='500' transfer_unit_price='100'/>"
            "</base_prices></article>")));
        ETProductAbstract small(1, priceListElement(QStringLiteral(
            "<article id='2' name='Buch klein'><base_prices>"
            "<price type='B' price='1999' transfer_base_price='400' transfer_unit_price='50'/>"
            "</base_prices></article>")));
        // The transfer has no price elements of its own. Its price comes entirely from the
        // products counted in the map.
        ETProductAbstract transfer(1, priceListElement(
            QStringLiteral("<transfer id='90' name='Versand' model='%1'/>").arg(model)));
        QCOMPARE(transfer.priceListType(), model.toInt());
        QCOMPARE(big.transferBasePrice(ETAPMPriceKey(0, 1)), 500);
        QCOMPARE(small.transferUnitPrice(ETAPMPriceKey(1, 0)), 50);
        // The highest base price is unique: the result does not depend on
        // the map's order of products.
        const QMap<ETProductAbstract*, int> counts = {{&big, 2}, {&small, 3}};
        ETAPMBill bill;
        QCOMPARE(transfer.price(ETAPMPriceKey(0, 1), 5, 0, &bill, &counts), price);
        // However many pieces are sent, the bill gets a single line, under model 5 and level 0.
        QCOMPARE(linesOf(bill), QList<BillLine>({BillLine(1, 5, 0, price, 1, 1)}));
        // Without counts there is nothing to combine, and the result is 0, not -1.
        QCOMPARE(transfer.price(ETAPMPriceKey(0, 1), 5, 0, nullptr, nullptr), 0);
    }

    void combinedTransferWithoutBasePrices()
    {
        ETProductAbstract print(1, priceListElement(QStringLiteral(
            "<article id='1'><base_prices><price type='B' price='19' transfer_unit_price='7'/></base_prices>"
            "</article>")));
        ETProductAbstract transfer(1, priceListElement(QStringLiteral("<transfer model='2'/>")));
        // No base price is given, so no piece is covered by one and all four units are charged: 4
        // * 7 = 28.
        const QMap<ETProductAbstract*, int> counts = {{&print, 4}};
        QCOMPARE(transfer.price(ETAPMPriceKey(1, 1), 4, 0, nullptr, &counts), 28);
    }

    void transferTypes_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<int>("type");
        // Only a transfer has a type. On an article the model attribute is ignored and the type
        // stays 0.
        QTest::newRow("article") << "<article model='2'/>" << 0;
        QTest::newRow("missing model") << "<transfer/>" << 1;
        QTest::newRow("model 0") << "<transfer model='0'/>" << 1;
        // Text that is no number ends at type 1, just like a missing model or model 0.
        QTest::newRow("model no number") << "<transfer model='zwei'/>" << 1;
        QTest::newRow("model 2") << "<transfer model='2'/>" << 2;
        QTest::newRow("model 5") << "<transfer model='5'/>" << 5;
    }
    void transferTypes()
    {
        QFETCH(QString, element);
        QFETCH(int, type);
        const ETAPMPriceList list(nullptr, priceListElement(element));
        QCOMPARE(list.type(), type);
    }

    void typeLetters_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("transfer");
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("package");
        QTest::newRow("empty article") << "" << false << 1 << false;
        // What an empty type means depends on the enclosing element: a fixed price in a transfer,
        // a unit price in an article.
        QTest::newRow("empty transfer") << "" << true << 3 << false;
        QTest::newRow("B") << "B" << false << 1 << false;
        QTest::newRow("L") << "L" << false << 2 << true;
        QTest::newRow("l") << "l" << false << 2 << false;
        // The first letter is enough for model 2, but only a type that is exactly L marks a
        // package.
        QTest::newRow("L and more") << "Lx" << false << 2 << false;
        QTest::newRow("F") << "F" << true << 3 << false;
        QTest::newRow("Z") << "Z" << false << 4 << false;
        // Letter case counts: a small b is not the unit price B and falls to model 6 with the
        // unknown letters.
        QTest::newRow("other") << "b" << false << 6 << false;
    }
    void typeLetters()
    {
        QFETCH(QString, type);
        QFETCH(bool, transfer);
        QFETCH(int, model);
        QFETCH(bool, package);
        const QString tag = transfer ? QStringLiteral("transfer") : QStringLiteral("article");
        // arg() fills every place of %1, so the opening and closing tags agree.
        const ETAPMPriceList list(nullptr, priceListElement(
            QStringLiteral("<%1><base_prices><price type='%2' price='5'/></base_prices></%1>").arg(tag, type)));
        QCOMPARE(list.models(), std::set<int>({model}));
        // The element names no order way, so it is stored for all four and any of them could be
        // asked here.
        const ETAPMPriceList::Entry stored = list.entry(ETAPMPriceKey(1, 0, 0, model));
        QVERIFY(stored.valid);
        QCOMPARE(stored.package, package);
        QCOMPARE(stored.price, 5);
    }

    void orderWays_data()
    {
        QTest::addColumn<QString>("inputSource");
        QTest::addColumn<QString>("deliveryType");
        QTest::addColumn<QList<int>>("stored"); // input source * 10 + delivery type
        // An empty attribute stands for both of its values, so one element can become up to four
        // entries.
        QTest::newRow("both empty") << "" << "" << QList<int>({0, 1, 10, 11});
        QTest::newRow("online only") << "0" << "" << QList<int>({0, 1});
        QTest::newRow("CD by post") << "1" << "1" << QList<int>({11});
        // A value other than 0 or 1 is not taken for an empty one: the element then stores no
        // entry at all.
        QTest::newRow("input source 2 stores nothing") << "2" << "" << QList<int>();
        QTest::newRow("delivery no number stores nothing") << "" << "x" << QList<int>();
    }
    void orderWays()
    {
        QFETCH(QString, inputSource);
        QFETCH(QString, deliveryType);
        QFETCH(QList<int>, stored);
        const ETAPMPriceList list(nullptr, priceListElement(QStringLiteral(
            "<article><base_prices><price type='B' price='9' input_source='%1' delivery_type='%2'/>"
            "</base_prices></article>").arg(inputSource, deliveryType)));
        // The tens digit is the input source and the units digit the delivery type, so 10 means
        // input source 1 and delivery type 0. All four are asked, which also catches entries that
        // should not exist.
        for (int way : {0, 1, 10, 11}) {
            const bool present = list.entry(ETAPMPriceKey(way / 10, way % 10, 0, 1)).valid;
            QCOMPARE(present, stored.contains(way));
        }
        // The model counts even when nothing was stored.
        QCOMPARE(list.models(), std::set<int>({1}));
    }

    void readingPriceElements()
    {
        // The recorder has to exist before the list, because the constructor reads the elements
        // and gives the message then.
        ZelkTest::MessageRecorder recorder;
        const ETAPMPriceList list(nullptr, priceListElement(QStringLiteral(
            "<article>\n"
            "  <base_prices>\n"
            "    <price type='F' price='100'/>\n"
            "    <price type='F' level='2' quantity='20' price='80'/>\n"
            "    <price type='F' level='-1' quantity='5' price='1'/>\n"
            "  </base_prices>\n"
            "  <discount_prices>\n"
            "    <price type='F' level='2' quantity='20' price='70' input_source='1'/>\n"
            "  </discount_prices>\n"
            "</article>\n")));
        // A negative level cannot be stored.
        QCOMPARE(recorder.count(QStringLiteral("ETAPMPriceList::readPrice: Level -1")), 1);
        // Line breaks and indentation are no price elements.
        QCOMPARE(list.models(), std::set<int>({3}));
        QCOMPARE(list.maxLevel(), 2);
        QCOMPARE(list.entry(ETAPMPriceKey(0, 0, 0, 3)).price, 100);
        // The discount names input source 1 only, so input source 0 keeps its base price of 80.
        QCOMPARE(list.entry(ETAPMPriceKey(0, 0, 2, 3)).price, 80);
        // The discount prices override the base prices.
        QCOMPARE(list.entry(ETAPMPriceKey(1, 0, 2, 3)).price, 70);
        QCOMPARE(list.entry(ETAPMPriceKey(1, 1, 2, 3)).price, 70);
        // Levels may have gaps: level 1 was never given, and it is not filled in from level 0 or
        // 2.
        QVERIFY(!list.entry(ETAPMPriceKey(0, 0, 1, 3)).valid);
    }

    void commentStoresBasePriceZero()
    {
        // The comment node is read like a price element without attributes: model 1, level 0,
        // every order way, price 0.
        const ETAPMPriceList list(nullptr, priceListElement(QStringLiteral(
            "<article><base_prices><!-- kein Preis --></base_prices></article>")));
        QCOMPARE(list.models(), std::set<int>({1}));
        for (int way : {0, 1, 10, 11}) {
            const ETAPMPriceList::Entry stored = list.entry(ETAPMPriceKey(way / 10, way % 10, 0, 1));
            QVERIFY(stored.valid);
            QCOMPARE(stored.price, 0);
        }
        // A stored price of 0 makes the article free. Without that entry the result would be -1.
        QCOMPARE(list.price(ETAPMPriceKey(1, 0), 7, 0, nullptr, nullptr), 0);
    }

    void priceRows_data()
    {
        QTest::addColumn<ETAPMPriceKey>("pattern");
        QTest::addColumn<QList<ETAPMPriceRow>>("rows");
        // The values of a row are model, first quantity, last quantity and package. The last
        // quantity is one less than the next threshold of the same model, such as 10 - 1 = 9, and
        // -1 marks a step without an upper end.
        const QList<ETAPMPriceRow> all = {{1, 1, 9, false}, {1, 10, 49, false}, {1, 50, -1, false},
                                          {2, 1, 25, true}, {2, 26, -1, false}};
        QTest::newRow("order way") << ETAPMPriceKey(0, 1) << all;
        // Every step is stored for both delivery types, so the open pattern matches each of them
        // twice. The rows still appear once.
        QTest::newRow("every key") << ETAPMPriceKey() << all;
        QTest::newRow("other order way") << ETAPMPriceKey(1, 1) << QList<ETAPMPriceRow>();
        // The row ends at 9 although the pattern leaves out level 1, so the end is taken from the
        // whole list and not just from the matching entries.
        QTest::newRow("level 0 of model 1") << ETAPMPriceKey(0, 1, 0, 1) << QList<ETAPMPriceRow>({all.first()});
        // Model 2 starts at level 1 here, so a pattern for its level 0 finds nothing.
        QTest::newRow("level 0 of another model") << ETAPMPriceKey(0, 1, 0, 2) << QList<ETAPMPriceRow>();
        QTest::newRow("model 2") << ETAPMPriceKey(-1, -1, -1, 2) << all.mid(3);
    }
    void priceRows()
    {
        QFETCH(ETAPMPriceKey, pattern);
        QFETCH(QList<ETAPMPriceRow>, rows);
        const ETAPMPriceList list(nullptr, priceListElement(QStringLiteral(
            "<article><base_prices>"
            "<price type='B' input_source='0' level='0' quantity='1' price='19'/>"
            "<price type='B' input_source='0' level='1' quantity='10' price='17'/>"
            "<price type='B' input_source='0' level='2' quantity='50' price='15'/>"
            "<price type='L' input_source='0' level='1' quantity='1' price='399'/>"
            "<price type='l' input_source='0' level='2' quantity='26' price='15'/>"
            "</base_prices></article>")));
        const ETAPMPriceRows found = list.priceRows(pattern);
        // Comparing as a list also checks the order in which the rows are handed out: by model,
        // then by quantity.
        QCOMPARE(QList<ETAPMPriceRow>(found.begin(), found.end()), rows);
    }

    void priceForQuantity_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("price");
        QTest::newRow("first step") << 1 << 1 << 19;
        QTest::newRow("second step") << 1 << 10 << 17;
        // price() would charge 17 each for 11 pieces. This look-up wants a step that starts at
        // exactly that quantity.
        QTest::newRow("no step of that quantity") << 1 << 11 << -1;
        QTest::newRow("model without entries") << 3 << 1 << -1;
    }
    void priceForQuantity()
    {
        QFETCH(int, model);
        QFETCH(int, quantity);
        QFETCH(int, price);
        const ETAPMPriceList list(nullptr, priceListElement(kModel1Steps));
        // The pair holds the model first and then the quantity. The key only gives the order way
        // and leaves its own model open.
        QCOMPARE(list.priceForQuantity(ETAPMPriceKey(1, 1), qMakePair(model, quantity)), price);
    }

    // The engine walks only the stored levels; over the demo price lists and
    // random level sets it answers exactly as the walk over every number.
    void levelWalks_data()
    {
        QTest::addColumn<QStringList>("articles");
        const QDir resources(ZelkTest::sourceResourcesDir());
        const QStringList files = resources.entryList({QStringLiteral("pricelist*.xml")}, QDir::Files);
        // Without this check a wrong directory would yield no rows for the demo lists, and the
        // comparison would quietly cover the random articles only.
        QVERIFY(files.size() >= 6);
        for (const QString& file : files) {
            QDomDocument document;
            QVERIFY(document.setContent(ZelkTest::readFile(resources.absoluteFilePath(file))));
            QStringList articles;
            for (const QString& tag : {QStringLiteral("article"), QStringLiteral("transfer")}) {
                const QDomNodeList elements = document.elementsByTagName(tag);
                for (int i = 0; i < elements.size(); ++i) {
                    // A row carries plain text and not DOM nodes, so each article is written out
                    // here and parsed again in the test itself.
                    QString text;
                    QTextStream stream(&text);
                    elements.at(i).save(stream, 0);
                    articles << text;
                }
            }
            QVERIFY(!articles.isEmpty());
            QTest::newRow(qPrintable(file)) << articles;
        }
        for (quint32 seed = 1; seed <= 8; ++seed)
            QTest::addRow("random levels %u", seed) << QStringList{randomArticle(seed)};
    }
    void levelWalks()
    {
        QFETCH(QStringList, articles);
        for (const QString& article : articles) {
            const QDomElement element = priceListElement(article);
            const ETAPMPriceList list(nullptr, element);
            // Around every threshold of the article, and some plain amounts.
            std::set<int> quantities = {-1, 0, 1, 2, 9, 10, 25, 26, 49, 50, 51, 199, 200, 1000, 100000};
            const QDomNodeList prices = element.elementsByTagName(QStringLiteral("price"));
            for (int i = 0; i < prices.size(); ++i) {
                const int threshold = prices.at(i).toElement().attribute(QStringLiteral("quantity")).toInt();
                // One below, at and one above is where a wrong comparison would show. The set
                // drops repeated values, and an element without a quantity counts as threshold 0.
                quantities.insert({threshold - 1, threshold, threshold + 1});
            }
            for (int way = 0; way < 4; ++way) {
                // Model 7 (no model) makes no complete key.
                for (int model = 1; model <= 6; ++model) {
                    // The four order ways are packed into one number: way 2 is input source 1 and
                    // delivery type 0. The level 0 is only there to complete the key, as the
                    // reference walks replace it.
                    const ETAPMPriceKey key(way / 2, way % 2, 0, model);
                    for (int quantity : quantities) {
                        // Both settings are compared, because a level without a package may hide a
                        // lower level that has one.
                        for (bool packageOnly : {false, true}) {
                            QCOMPARE(list.findLevel(key, quantity, packageOnly),
                                     findLevelOverEveryNumber(list, key, quantity, packageOnly));
                        }
                        QCOMPARE(list.priceForQuantity(key, qMakePair(model, quantity)),
                                 priceForQuantityOverEveryNumber(list, key, model, quantity));
                    }
                }
            }
        }
    }

    // One price element of a very high level costs no walk over every
    // level number below it.
    void veryHighLevelPricesAtOnce()
    {
        const ETAPMPriceList list(nullptr, priceListElement(QStringLiteral(
            "<article><base_prices>"
            "<price type='B' level='0' quantity='1' price='30'/>"
            "<price type='B' level='1000000' quantity='100' price='20'/>"
            "</base_prices></article>")));
        // Walking over every number would take up to a million look-ups for a single query.
        QCOMPARE(list.maxLevel(), 1000000);
        QElapsedTimer timer;
        // The clock starts after the list was read, so only the queries are timed.
        timer.start();
        for (int i = 0; i < 100; ++i) {
            QCOMPARE(list.price(ETAPMPriceKey(0, 0), 150, 0, nullptr, nullptr), 150 * 20);
            QCOMPARE(list.price(ETAPMPriceKey(1, 1), 99, 0, nullptr, nullptr), 99 * 30);
            QCOMPARE(list.priceForQuantity(ETAPMPriceKey(0, 1), qMakePair(1, 100)), 20);
        }
        // 300 queries: well under a millisecond each.
        QVERIFY2(timer.elapsed() < 300, qPrintable(QString::number(timer.elapsed())));
    }

    void dump()
    {
        // The elements stand in an order different from the expected output, so the test also
        // shows that the dump is sorted.
        const ETAPMPriceList list(nullptr, priceListElement(QStringLiteral(
            "<article><base_prices>"
            "<price type='F' input_source='1' delivery_type='0' price='495'/>"
            "<price type='B' input_source='0' delivery_type='1' level='1' quantity='10' price='17'/>"
            "<price type='B' input_source='0' delivery_type='1' price='19'/>"
            "</base_prices></article>")));
        // Created after the list, so that it records the lines of the dump alone.
        ZelkTest::MessageRecorder recorder;
        list.dump();
        // The models come first in rising order, then the entries in key order. An element without
        // a quantity is shown with Q: 0.
        QCOMPARE(recorder.messages(),
                 QStringList({QStringLiteral("Discountmodel: 1"), QStringLiteral("Discountmodel: 3"),
                              QStringLiteral("Key: (IS: 0, PY: 1, Level: 0, Model: 1) => (P: 19, Q: 0)"),
                              QStringLiteral("Key: (IS: 0, PY: 1, Level: 1, Model: 1) => (P: 17, Q: 10)"),
                              QStringLiteral("Key: (IS: 1, PY: 0, Level: 0, Model: 3) => (P: 495, Q: 0)")}));
    }

    void qualityLevels_data()
    {
        QTest::addColumn<double>("pixelsPerMm");
        QTest::addColumn<int>("level");
        QTest::newRow("6.0") << 6.0 << 2;
        QTest::newRow("5.0") << 5.0 << 2;
        QTest::newRow("1.0") << 1.0 << 1;
        QTest::newRow("0.5") << 0.5 << 0;
        // Nothing measurable gives -1. That sets it apart from level 0, which is a real but lowest
        // level, as for 0.5.
        QTest::newRow("0.0") << 0.0 << -1;
        QTest::newRow("negative") << -3.0 << -1;
    }
    void qualityLevels()
    {
        QFETCH(double, pixelsPerMm);
        QFETCH(int, level);
        const ETAPMProductDescription withoutSize(nullptr, priceListElement(QStringLiteral("<article/>")));
        QCOMPARE(withoutSize.qualityLevel(pixelsPerMm), level);
        const ETAPMProductDescription withSize(nullptr, priceListElement(QStringLiteral(
            "<article><size width='102' height='152' dots_per_mm='12'/></article>")));
        // A size that names no thresholds gives the same levels as no size at all, so
        // dots_per_mm='12' does not shift them.
        QCOMPARE(withSize.qualityLevel(pixelsPerMm), level);
    }

    void sizes()
    {
        // A null element is accepted and leaves the defaults: sizes and id 0, an empty name and 10
        // dots per mm.
        const ETAPMProductDescription missing(nullptr, QDomElement());
        QCOMPARE(missing.width(), 0);
        QCOMPARE(missing.height(), 0);
        QCOMPARE(missing.dotsPerMm(), 10);
        QCOMPARE(missing.name(), QString());
        QCOMPARE(missing.id(), 0);
        const ETAPMProductDescription given(nullptr, priceListElement(QStringLiteral(
            "<article id='9011' name='10x15'><size width='102' height='152' dpmm_green='8' dpmm_yellow='2.5'/>"
            "</article>")));
        QCOMPARE(given.width(), 102);
        QCOMPARE(given.height(), 152);
        // The default of 10 holds only when the size element is missing. A size element without
        // dots_per_mm gives 0.
        QCOMPARE(given.dotsPerMm(), 0);
        QCOMPARE(given.greenThreshold(), 8.0);
        QCOMPARE(given.yellowThreshold(), 2.5);
        // 3.0 lies between the yellow threshold 2.5 and the green one 8, which is the middle
        // level.
        QCOMPARE(given.qualityLevel(3.0), 1);
        QCOMPARE(given.id(), 9011);
        QCOMPARE(given.name(), QStringLiteral("10x15"));
    }

    void orderTxtLines()
    {
        const ETAPMProductDescription article(nullptr, priceListElement(QStringLiteral(
            "<article name='Tasse'><order_txt_lines head='[PHOTOPRODUCT]'>"
            "<line>TYPES=alle</line><line>TYPE=ZGE001</line><!-- Umfang --><line>SCALE=10x8</line>"
            "</order_txt_lines></article>")));
        // Names are found without regard to case but must match as a whole: the line TYPES=alle
        // comes first and does not answer for type.
        QCOMPARE(article.orderTxtValue(QStringLiteral("type")), QStringLiteral("ZGE001"));
        QCOMPARE(article.orderTxtValue(QStringLiteral("SCALE")), QStringLiteral("10x8"));
        // The description is no stored value. It appears only in the full list of lines below,
        // made from the article's name.
        QVERIFY(article.orderTxtValue(QStringLiteral("DESCRIPTION")).isNull());
        QVERIFY(article.orderTxtValue(QStringLiteral("[PHOTOPRODUCT]")).isNull());
        // The head comes first and the description last. The XML comment keeps its place among the
        // lines as an empty string.
        QCOMPARE(article.orderTxtLines(),
                 QStringList({QStringLiteral("[PHOTOPRODUCT]"), QStringLiteral("TYPES=alle"),
                              QStringLiteral("TYPE=ZGE001"), QString(), QStringLiteral("SCALE=10x8"),
                              QStringLiteral("DESCRIPTION=Tasse")}));
        QVERIFY(article.isAccessoryOrPhotoProduct());
    }

    void reloadReplacesPrices()
    {
        ETAPMProductDescription article(nullptr, priceListElement(QStringLiteral(
            "<article id='1' name='alt'><order_txt_lines head='[A]'><l>TYPE=X</l></order_txt_lines>"
            "<base_prices><price type='B' level='3' quantity='100' price='9'/><price type='B' price='19'/>"
            "</base_prices></article>")));
        QCOMPARE(article.priceList()->maxLevel(), 3);
        article.reload(priceListElement(QStringLiteral(
            "<article id='2' name='neu'><base_prices><price type='F' price='250'/></base_prices></article>")));
        // The highest level has to fall back from 3 to 0 as well, since it describes the old
        // entries.
        QCOMPARE(article.priceList()->maxLevel(), 0);
        QCOMPARE(article.priceList()->models(), std::set<int>({3}));
        // Prices are replaced and not merged: the old unit price of model 1 must not survive next
        // to the new fixed price.
        QVERIFY(!article.priceList()->entry(ETAPMPriceKey(0, 0, 0, 1)).valid);
        QCOMPARE(article.price(ETAPMPriceKey(0, 0), 3, 0, nullptr, nullptr), 250);
        QCOMPARE(article.name(), QStringLiteral("neu"));
        QCOMPARE(article.id(), 2);
        // Without order-text lines in the new element the old ones stay.
        QCOMPARE(article.orderTxtValue(QStringLiteral("TYPE")), QStringLiteral("X"));
    }

    void maxPriceAmountOnlyWithFlag1()
    {
        AmountProbe plain(7);
        // CD by post is the dearest of the four order ways here.
        QCOMPARE(plain.maxPrice(5), 11);
        // With the flag set, the caller's amount goes out once for each of the four order ways.
        QCOMPARE(plain.amounts, QList<int>({5, 5, 5, 5}));
        AmountProbe dvd(0);
        // The price is of no interest here, only the amounts recorded: without the flag the 5 is
        // replaced by 0 in every call.
        dvd.maxPrice(5);
        QCOMPARE(dvd.amounts, QList<int>({0, 0, 0, 0}));
    }

    void maxPriceOfAnArticle()
    {
        const ETProductAbstract product(1, priceListElement(QStringLiteral(
            "<article><base_prices>"
            "<price type='B' input_source='1' delivery_type='0' price='30'/>"
            "<price type='B' input_source='0' delivery_type='1' price='50'/>"
            "</base_prices></article>")));
        // The amount 0 still gives the unit price 50 and not 0 * 50. The order ways without an
        // entry do not disturb the maximum.
        QCOMPARE(product.maxPrice(0), 50);
        // Each element names one order way, so input source 1 with delivery type 1 has no price.
        QCOMPARE(product.price(1, ETAPMPriceKey(1, 1)), -1);
    }

    void pricesWhileReloading()
    {
        ETProductAbstract product(1, priceListElement(kModel1Steps));
        // Reloading with equal prices makes 10 * 17 = 170 the only right answer at any moment, so
        // another value reveals a half-finished reload.
        const QDomElement same = priceListElement(kModel1Steps);
        std::atomic<bool> stop {false};
        // The readers only count their errors. QCOMPARE would merely return from the lambda, so
        // the check waits until the threads are joined.
        std::atomic<int> wrong {0};
        std::vector<std::thread> readers;
        for (int i = 0; i < 4; ++i) {
            // Everything is captured by reference, so product, stop and wrong must live until the
            // last reader is joined.
            readers.emplace_back([&] {
                while (!stop.load()) {
                    const int price = product.price(ETAPMPriceKey(1, 0), 10, 0, nullptr, nullptr);
                    // A reload replaces the prices in one step.
                    if (price != 170)
                        ++wrong;
                    // The result is dropped: the call is there to read the name while a reload
                    // replaces it.
                    product.name();
                    // Readers that never pause would keep the shared lock
                    // taken for good (the system's read-write lock prefers
                    // readers) and starve the reloading writer.
                    std::this_thread::sleep_for(std::chrono::microseconds(20));
                }
            });
        }
        // No check may stand between starting and joining the threads. A failing one would leave
        // the function early, and destroying a thread that is not joined ends the program.
        for (int i = 0; i < 200; ++i)
            product.reload(same);
        stop = true;
        for (std::thread& reader : readers)
            reader.join();
        QCOMPARE(wrong.load(), 0);
        // After the last reload the product still has to give its price to a reader that has no
        // competition.
        QCOMPARE(product.price(ETAPMPriceKey(1, 0), 10, 0, nullptr, nullptr), 170);
    }
};

ZELK_TEST_MAIN(TestPriceList)
#include "tst_pricelist.moc"
