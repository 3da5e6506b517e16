/*
 * Checks how ETAPMBill turns products and quantities, or a cart order, into priced lines and then
 * adds the handling fee, the payment fee and the voucher. Amounts are whole cents, so the expected
 * sums can be followed by hand from the XML constants. The transfer article, the payment fee and
 * the pay method live in singletons, which init() resets so that one test cannot change the next.
 * Tests of the written order items first call prepareOrderRecords(), because
 * writePriceAttributes() uses up the records made there, piece by piece. The last tests cover the
 * price class codes and the surcharge rows.
 */
#include "CatalogueTestSupport.h"

#include "ETAPMBill.h"
#include "ETAPMBillPositionAbstract.h"
#include "ETAppearanceConfig.h"
#include "ETCoupon.h"
#include "ETKeyAccountManager.h"
#include "ETOrder.h"
#include "ETOrderItem.h"
#include "ETOrderGroup.h"
#include "ETPriceClass.h"
#include "ETProductAbstract.h"
#include "ZelkTest.h"

#include <QDomDocument>

#include <memory>

namespace {

// Key accounts of the catalogue fixtures: 7001 premium prints (master),
// 7002 books.
constexpr int kPrints = 7001;
constexpr int kBooks = 7002;
// The cart's order way: online by post.
const ETAPMPriceKey kCartKey(0, 1, -1, 7);

// Builds a product the test itself owns. The bill's lines hand back this same pointer, so the
// product is declared before the bill and outlives it.
std::unique_ptr<ETProductAbstract> product(int keyAccount, const QString& xml)
{
    return std::make_unique<ETProductAbstract>(keyAccount, CatalogueTestSupport::element(xml));
}

// A fresh product owned by the key-account manager (transfer articles and
// fees are deleted when replaced).
ETProductAbstract* managed(int keyAccount, const QString& xml)
{
    // release() gives up the local ownership. If the unique_ptr kept it, the product would be
    // deleted here and the manager would hold a dangling pointer.
    return product(keyAccount, xml).release();
}

// One price at level 0, 19 cents a piece, so ten prints cost 190.
const QString kPrint = QStringLiteral(
    "<article id='101' name='10x15'><base_prices><price type='B' level='0' quantity='1' price='19'/>"
    "</base_prices></article>");
// Parsed from an add_on element and reported by isAddOn(). The price names neither level nor
// quantity; three pieces cost 150.
const QString kAddOn = QStringLiteral(
    "<add_on id='102' name='Passepartout'><base_prices><price type='B' price='50'/></base_prices></add_on>");
// The single price is bound to input_source 1. Under kCartKey, whose first value is 0, the article
// therefore has no price, while a key starting with 1 finds the 80 cents.
const QString kUnpriced = QStringLiteral(
    "<article id='103' name='Nur CD'><base_prices><price type='B' input_source='1' price='80'/>"
    "</base_prices></article>");
// Level 1 (type L) is one price of 399 for a whole package, and level 2 (type l) charges 15 for
// each piece from the 26th on. The package thus holds 25 pieces, and an order of 40 splits into
// 399 + 15 * 15 = 624.
const QString kPackage = QStringLiteral(
    "<article id='104' name='Paket'><base_prices>"
    "<price type='L' level='1' quantity='1' price='399' transfer_unit_price='7'/>"
    "<price type='l' level='2' quantity='26' price='15' transfer_unit_price='7'/>"
    "</base_prices></article>");
// Its transfer_base_price of 500 is higher than the 400 of kSmallBook, which makes this the book
// that carries the base price in a mixed order.
const QString kBigBook = QStringLiteral(
    "<article id='201' name='Buch gross'><base_prices>"
    "<price type='B' price='2999' transfer_base_price='500' transfer_unit_price='100'/>"
    "</base_prices></article>");
// Cheaper in both transfer prices. Its 400 must not show up in an item while kBigBook is in the
// same bill.
const QString kSmallBook = QStringLiteral(
    "<article id='202' name='Buch klein'><base_prices>"
    "<price type='B' price='1999' transfer_base_price='400' transfer_unit_price='50'/>"
    "</base_prices></article>");
// A fixed price: 495 is charged once for the bill, whether it holds one print or ten.
const QString kFixedTransfer = QStringLiteral(
    "<transfer id='90' name='Versand' model='1'><base_prices><price type='F' price='495'/></base_prices></transfer>");
// Takes effect in two steps: the tests register it for pay method 3 at the key account, and the
// order group must then have pay method 3 selected.
const QString kPaymentFee = QStringLiteral(
    "<fee id='91' name='Nachnahme'><base_prices><price type='F' price='600'/></base_prices></fee>");

// Copies the attributes into a sorted map, so a test can compare the complete set in one step. An
// attribute too many then fails just like a missing or wrong one, and the order in the DOM plays
// no part.
QMap<QString, QString> attributesOf(const QDomElement& element)
{
    QMap<QString, QString> values;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        values.insert(attributes.item(i).nodeName(), attributes.item(i).nodeValue());
    return values;
}

} // namespace

class tst_Bill : public QObject
{
    Q_OBJECT

private:
    // Serves as the factory for the item elements. They are not inserted into the document, since
    // the tests look at nothing but their attributes.
    QDomDocument m_document;

    QDomElement newItem() { return m_document.createElement(QStringLiteral("item")); }

    // Sets the transfer article of a key account. An empty text passes nullptr and so takes the
    // article away, which init() uses as its reset.
    static void useTransfer(int keyAccount, const QString& xml)
    {
        ETKeyAccountManager::instance()->setKeyAccountProduct(keyAccount,
                                                              xml.isEmpty() ? nullptr : managed(keyAccount, xml));
    }

private slots:
    // Loads the catalogue the key accounts come from and then makes sure that 7001 and 7002 have
    // the product types the fixtures rely on. If a check fails here, Qt Test does not run the test
    // functions, which would otherwise report misleading amounts.
    void initTestCase()
    {
        QVERIFY(!CatalogueTestSupport::useCatalogueResources().isEmpty());
        QCOMPARE(ETKeyAccountManager::instance()->productType(kPrints), 1);
        QCOMPARE(ETKeyAccountManager::instance()->productType(kBooks), 8);
    }

    // Qt Test calls this before each test function and again before each data row. The books get
    // no reset of a payment fee because the tests register one for kPrints alone.
    void init()
    {
        useTransfer(kPrints, QString());
        useTransfer(kBooks, QString());
        ETKeyAccountManager::instance()->setProduct(kPrints, 3, nullptr);
        ETOrderGroup::instance()->setPayMethod(0);
    }

    // The plain case the other tests build on: 10 * 19 = 190 on a single line, and with no fee and
    // no voucher the subtotal and the grand total stay at 190.
    void tenPrints()
    {
        auto print = product(kPrints, kPrint);
        const ETAPMBill bill(kPrints, kCartKey, {{print.get(), 10}});
        QCOMPARE(bill.positions().size(), 1);
        QCOMPARE(bill.positions().first()->model(), 1);
        QCOMPARE(bill.positions().first()->level(), 0);
        QCOMPARE(bill.positionsTotal(), 190);
        QCOMPARE(bill.totalQuantity(), 10);
        QCOMPARE(bill.firstLinePrice(), 19);
        QVERIFY(bill.isOrderable());
        // Without transfer article there is no handling fee (never -1).
        QCOMPARE(bill.transferArticleId(), 0);
        QCOMPARE(bill.transferPrice(), 0);
        QCOMPARE(bill.subtotal(), 190);
        QCOMPARE(bill.grandTotal(), 190);
        QVERIFY(!bill.isFree());
    }

    // A cart order: its products' amounts, and its coupon as the voucher.
    void orderWithCoupon_data()
    {
        // The order holds 2 + 1 pieces at 100 cents, so each row starts from 300. The voucher is
        // expected as a negative amount, and the grand total includes the payment fee of 600
        // unless the bill is free.
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("voucher");
        QTest::addColumn<bool>("free");
        QTest::addColumn<int>("grandTotal");
        // A value coupon takes no more than the order's value.
        QTest::newRow("coupon above the total") << 500 << true << -300 << true << 0;
        // The 100 are taken off in full: 300 - 100 = 200, and the fee brings the bill to 800.
        QTest::newRow("coupon below the total") << 100 << true << -100 << false << 200 + 600;
        // An invalid coupon takes nothing off, so 300 + 600 = 900 remain to be paid.
        QTest::newRow("invalid coupon") << 500 << false << 0 << false << 300 + 600;
    }
    void orderWithCoupon()
    {
        QFETCH(int, value);
        QFETCH(bool, valid);
        QFETCH(int, voucher);
        QFETCH(bool, free);
        QFETCH(int, grandTotal);
        // Fee and pay method are both set in every row, so a payment fee of 0 can come only from
        // the bill being free and not from a missing setup.
        ETKeyAccountManager::instance()->setProduct(kPrints, 3, managed(kPrints, kPaymentFee));
        ETOrderGroup::instance()->setPayMethod(3);
        auto print = product(kPrints, QStringLiteral("<article id='110' name='Poster'><base_prices>"
                                                     "<price type='B' price='100'/></base_prices></article>"));
        ETOrder* order = ETOrderGroup::instance()->orderForKeyAccount(kPrints);
        QVERIFY(order);
        // The same product is added in two items. amountsPerProduct() must merge them into one
        // entry of 3, which the bill then prices as 300.
        QVERIFY(order->addItem(nullptr, print.get(), 2));
        QVERIFY(order->addItem(nullptr, print.get(), 1));
        QCOMPARE(order->amountsPerProduct(), (QMap<ETProductAbstract*, int>{{print.get(), 3}}));
        ETCoupon coupon;
        // The coupon of the invalid row differs from the others in having no campaign number,
        // while its value of 500 stays the same.
        coupon.setCampaignNumber(valid ? QStringLiteral("4711") : QString());
        coupon.setType(ETCoupon::Value);
        coupon.setValue(value);
        coupon.setOrder(order);
        order->setCoupon(coupon);

        // This constructor takes the key account, the amounts and the voucher from the order, so
        // none of them is passed here.
        const ETAPMBill bill(order);
        QCOMPARE(bill.keyAccount(), kPrints);
        QCOMPARE(bill.positionsTotal(), 300);
        QCOMPARE(bill.transferPrice(), 0);
        QCOMPARE(bill.voucher(), voucher);
        QCOMPARE(bill.isFree(), free);
        // A voucher of 500 on an order of 300 is cut to 300. Nothing is left to pay, and the
        // payment fee is dropped as well instead of turning a free order into one of 600.
        QCOMPARE(bill.paymentFee(), free ? 0 : 600);
        QCOMPARE(bill.grandTotal(), grandTotal);
        const QString table = bill.htmlTable(true);
        QCOMPARE(table.contains(QStringLiteral("Gutschein:")), voucher != 0);
        // The total row must close the table even when it shows zero; a free order still names its
        // price.
        if (free)
            QVERIFY(table.endsWith(QStringLiteral("<b><nobr>Gesamtpreis:</nobr></b></td>"
                                                  "<td align=\"right\"><b>0,00 €</b></td></tr>")));
        // The voucher is the coupon the cart order holds now.
        order->clearCoupon();
        // The bill is const and was not rebuilt, so the voucher is looked up in the order at each
        // call, while the total of the lines stays at 300.
        QCOMPARE(bill.voucher(), 0);
        QCOMPARE(bill.positionsTotal(), 300);
        // The order belongs to the order group and outlives this function, but print does not. The
        // items are removed so that none is left pointing to a deleted product.
        order->removeAll();
    }

    // An add-on is paid for but is not a piece of the order: the total is 190 + 150 = 340, while
    // the quantity stays 10 and does not become 13.
    void addOnCountsInTotalOnly()
    {
        auto print = product(kPrints, kPrint);
        auto addOn = product(kPrints, kAddOn);
        QVERIFY(addOn->isAddOn());
        const ETAPMBill bill(kPrints, kCartKey, {{print.get(), 10}, {addOn.get(), 3}});
        QCOMPARE(bill.positionsTotal(), 190 + 150);
        QCOMPARE(bill.totalQuantity(), 10);
    }

    // After removeAddOns() the totals must follow the lines that are left, so 340 falls back to
    // 190. The print is still the first line and keeps its price of 19.
    void addOnLinesCanBeDropped()
    {
        auto print = product(kPrints, kPrint);
        auto addOn = product(kPrints, kAddOn);
        ETAPMBill bill(kPrints, kCartKey, {{print.get(), 10}, {addOn.get(), 3}});
        QCOMPARE(bill.positions().size(), 2);
        bill.removeAddOns();
        QCOMPARE(bill.positions().size(), 1);
        QCOMPARE(bill.positions().first()->product(), print.get());
        QCOMPARE(bill.firstLinePrice(), 19);
        QCOMPARE(bill.positionsTotal(), 190);
    }

    // A product without a price for the order way still gets a line, but one that counts as 0. The
    // total is therefore 2 * 19 = 38, and this one line is enough to make the whole bill not
    // orderable.
    void invalidLineAddsNothing()
    {
        auto print = product(kPrints, kPrint);
        auto unpriced = product(kPrints, kUnpriced);
        const ETAPMBill bill(kPrints, kCartKey, {{print.get(), 2}, {unpriced.get(), 4}});
        QVERIFY(!bill.isOrderable());
        QCOMPARE(bill.positionsTotal(), 38);
        QVERIFY(bill.htmlTable(true).contains(QStringLiteral("Bitte wählen Sie einen anderen Bestellweg")));
        // The same article with a key whose first value matches its input_source: now the price is
        // found and 4 * 80 = 320.
        const ETAPMBill cdBill(kPrints, ETAPMPriceKey(1, 1, -1, 7), {{unpriced.get(), 4}});
        QVERIFY(cdBill.isOrderable());
        QCOMPARE(cdBill.positionsTotal(), 320);
    }

    // Adds the fees one after the other to 190 cents of prints: first the handling fee, then the
    // payment fee.
    void fees()
    {
        useTransfer(kPrints, kFixedTransfer);
        ETKeyAccountManager::instance()->setProduct(kPrints, 3, managed(kPrints, kPaymentFee));
        auto print = product(kPrints, kPrint);
        const ETAPMBill withoutMethod(kPrints, kCartKey, {{print.get(), 10}});
        QCOMPARE(withoutMethod.transferArticleId(), 90);
        QCOMPARE(withoutMethod.transferPrice(), 495);
        // The fee is already registered here, but init() left the pay method at 0, so it is not
        // charged and the total is 190 + 495 = 685.
        QCOMPARE(withoutMethod.paymentFee(), 0);
        QCOMPARE(withoutMethod.grandTotal(), 685);

        ETOrderGroup::instance()->setPayMethod(3);
        // The fee is priced with the cart's order way even for a bill of
        // another order way.
        const ETAPMBill bill(kPrints, ETAPMPriceKey(1, 0, -1, 7), {{print.get(), 10}});
        QCOMPARE(bill.paymentFeeArticleId(), 91);
        QCOMPARE(bill.paymentFee(), 600);
        // The price of the print names no input_source and holds for this order way too, which
        // gives 1285 in total.
        QCOMPARE(bill.grandTotal(), 190 + 495 + 600);
    }

    void restrictToArticles_data()
    {
        // The ids select article lines as well as the transfer article 90 and the fee article 91.
        // An id missing from the list removes its amount, except that an empty list means no
        // restriction.
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("positions");
        QTest::addColumn<int>("transfer");
        QTest::addColumn<int>("paymentFee");
        QTest::newRow("empty list keeps all") << QList<int>() << 2 << 190 + 150 << 495 << 600;
        // The add-on 102 and the transfer article 90 are not listed, so one line of 190 and the
        // fee of 600 remain.
        QTest::newRow("without transfer article") << QList<int>({101, 91}) << 1 << 190 << 0 << 600;
        // Here the fee article 91 is missing from the list, so the transfer price stays and the
        // payment fee goes.
        QTest::newRow("with transfer article") << QList<int>({101, 90}) << 1 << 190 << 495 << 0;
        // The fee is listed, yet its expected amount is 0: with no line and no transfer price
        // there is nothing left to pay for.
        QTest::newRow("only the fee") << QList<int>({91}) << 0 << 0 << 0 << 0;
    }
    void restrictToArticles()
    {
        QFETCH(QList<int>, ids);
        QFETCH(int, lines);
        QFETCH(int, positions);
        QFETCH(int, transfer);
        QFETCH(int, paymentFee);
        useTransfer(kPrints, kFixedTransfer);
        ETKeyAccountManager::instance()->setProduct(kPrints, 3, managed(kPrints, kPaymentFee));
        ETOrderGroup::instance()->setPayMethod(3);
        auto print = product(kPrints, kPrint);
        auto addOn = product(kPrints, kAddOn);
        ETAPMBill bill(kPrints, kCartKey, {{print.get(), 10}, {addOn.get(), 3}});
        // Remembered from the complete bill, because a kept transfer article must keep the price
        // worked out then, even though the add-on line has gone.
        const int before = bill.transferPrice();
        bill.restrictToArticles(ids);
        QCOMPARE(bill.positions().size(), lines);
        QCOMPARE(bill.positionsTotal(), positions);
        QCOMPARE(bill.transferPrice(), transfer);
        if (ids.contains(90))
            QCOMPARE(bill.transferPrice(), before);
        // A payment fee needs an amount it can be charged on, so the expected fee falls to 0 once
        // both positions and transfer are 0.
        QCOMPARE(bill.paymentFee(), positions + transfer > 0 ? paymentFee : 0);
    }

    // The 40 pieces give a package line of 25 and a line of 15 single pieces. Removing the package
    // takes its 399 out of the total and leaves 15 * 15 = 225; the remaining pieces are not priced
    // anew.
    void removePackageLines()
    {
        auto package = product(kPrints, kPackage);
        ETAPMBill bill(kPrints, kCartKey, {{package.get(), 40}});
        QCOMPARE(bill.positions().size(), 2);
        bill.removePackageLines();
        QCOMPARE(bill.positions().size(), 1);
        QVERIFY(!bill.positions().first()->isPackage());
        QCOMPARE(bill.positionsTotal(), 15 * 15);
    }

    // prepareOrderRecords() spreads the lines over the pieces, one record for each. The items are
    // then written from the front of that list, and each write shortens it, so the order of the
    // calls below matters.
    void packageRecords()
    {
        auto package = product(kPrints, kPackage);
        ETAPMBill bill(kPrints, kCartKey, {{package.get(), 40}});
        bill.prepareOrderRecords();
        const QList<ETAPMBill::OrderRecord> records = bill.orderRecords(package.get());
        QCOMPARE(records.size(), 40);
        QCOMPARE(records.at(0).model, 2);
        QVERIFY(records.at(0).package);
        // The first piece carries the price of the whole package and the other 24 carry 0. Adding
        // up the records thus gives the package price once: 399 + 24 * 0 + 15 * 15 = 624.
        QCOMPARE(records.at(0).price, 399);
        for (int i = 1; i < 25; ++i) {
            QCOMPARE(records.at(i).price, 0);
            QVERIFY(records.at(i).package);
        }
        for (int i = 25; i < 40; ++i) {
            QCOMPARE(records.at(i).model, 2);
            QVERIFY(!records.at(i).package);
            QCOMPARE(records.at(i).price, 15);
            QCOMPARE(records.at(i).level, 2);
        }
        // Counts the pieces at the front that share one level. This is how many can go into a
        // single item, as an item has room for one discount level only.
        QCOMPARE(bill.leadingSameLevelRecords(package.get()), 25);

        QDomElement first = newItem();
        // Takes the 25 package records off the list. The price written is their sum, 399, not a
        // price per piece.
        bill.writePriceAttributes(first, package.get(), 25, true);
        // The whole map is compared, so this also shows that the transfer_unit_price of 7 is not
        // written while the key account has no transfer article.
        QCOMPARE(attributesOf(first), (QMap<QString, QString>{{QStringLiteral("discount_type"), QStringLiteral("L")},
                                                              {QStringLiteral("discount_level"), QStringLiteral("1")},
                                                              {QStringLiteral("price"), QStringLiteral("399")}}));
        // The package records are used up, so the count now starts at the first single piece.
        QCOMPARE(bill.leadingSameLevelRecords(package.get()), 15);
        QDomElement rest = newItem();
        // Takes the remaining 15 pieces at 15 cents each, hence a price of 225 and the type and
        // level of the second price entry.
        bill.writePriceAttributes(rest, package.get(), 15, true);
        QCOMPARE(attributesOf(rest), (QMap<QString, QString>{{QStringLiteral("discount_type"), QStringLiteral("l")},
                                                             {QStringLiteral("discount_level"), QStringLiteral("2")},
                                                             {QStringLiteral("price"), QStringLiteral("225")}}));
        QCOMPARE(bill.leadingSameLevelRecords(package.get()), 0);
    }

    // Level 0 has no discount, which the item shows as a dash in place of a type letter. The price
    // is again the sum of the pieces, 3 * 19 = 57.
    void levelZeroHasNoDiscountType()
    {
        auto print = product(kPrints, kPrint);
        ETAPMBill bill(kPrints, kCartKey, {{print.get(), 3}});
        bill.prepareOrderRecords();
        QDomElement item = newItem();
        bill.writePriceAttributes(item, print.get(), 3, true);
        QCOMPARE(item.attribute(QStringLiteral("discount_type")), QStringLiteral("-"));
        QCOMPARE(item.attribute(QStringLiteral("price")), QStringLiteral("57"));
        QDomElement plain = newItem();
        // A second bill is needed because the write above has used up the three records of the
        // first. With false as the last argument, neither discount attribute is written.
        ETAPMBill again(kPrints, kCartKey, {{print.get(), 3}});
        again.prepareOrderRecords();
        again.writePriceAttributes(plain, print.get(), 3, false);
        QVERIFY(!plain.hasAttribute(QStringLiteral("discount_type")));
        QVERIFY(!plain.hasAttribute(QStringLiteral("discount_level")));
    }

    // Two pieces are prepared and five are asked for. The call reports this but still writes a
    // price for the full amount, 5 * 19 = 95 and not 2 * 19 = 38, and leaves no records behind.
    void morePiecesThanPrepared()
    {
        auto print = product(kPrints, kPrint);
        auto other = product(kPrints, kAddOn);
        ETAPMBill bill(kPrints, kCartKey, {{print.get(), 2}});
        bill.prepareOrderRecords();
        QDomElement item = newItem();
        // Must exist before the call below, as it can record only messages sent during its
        // lifetime.
        ZelkTest::MessageRecorder recorder;
        bill.writePriceAttributes(item, print.get(), 5, true);
        QVERIFY(recorder.contains(QStringLiteral("ETAPMBill::writePriceAttributes")));
        QCOMPARE(item.attribute(QStringLiteral("price")), QStringLiteral("95"));
        QCOMPARE(bill.orderRecords(print.get()).size(), 0);
        // Nothing prepared at all: no attributes, no crash.
        QDomElement none = newItem();
        bill.writePriceAttributes(none, other.get(), 1, true);
        QVERIFY(none.attributes().isEmpty());
    }

    void transferPricesOfBooks_data()
    {
        // The model of the transfer article decides whether transfer prices go into the items:
        // models 2 and 3 write them, model 1 does not. The price of the books themselves is the
        // same in each row.
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("written");
        QTest::newRow("type 2") << 2 << true;
        QTest::newRow("type 3") << 3 << true;
        QTest::newRow("type 1") << 1 << false;
    }
    void transferPricesOfBooks()
    {
        QFETCH(int, model);
        QFETCH(bool, written);
        // This transfer article has no price of its own. The amounts come from the transfer prices
        // of the two books.
        useTransfer(kBooks, QStringLiteral("<transfer id='95' name='Versand' model='%1'/>").arg(model));
        auto big = product(kBooks, kBigBook);
        auto small = product(kBooks, kSmallBook);
        ETAPMBill bill(kBooks, kCartKey, {{big.get(), 2}, {small.get(), 3}});
        bill.prepareOrderRecords();

        // The first piece of the book with the highest base price carries it,
        // alone in its item: no unit price.
        QDomElement single = newItem();
        bill.writePriceAttributes(single, big.get(), 1, true);
        QCOMPARE(single.attribute(QStringLiteral("price")), QStringLiteral("2999"));
        QCOMPARE(single.hasAttribute(QStringLiteral("transfer_base_price")), written);
        QVERIFY(!single.hasAttribute(QStringLiteral("transfer_unit_price")));
        if (written)
            QCOMPARE(single.attribute(QStringLiteral("transfer_base_price")), QStringLiteral("500"));

        // The base price went with the first piece, so the second big book brings its unit price
        // of 100 instead. Together the two calls use up both records of this book.
        QDomElement second = newItem();
        bill.writePriceAttributes(second, big.get(), 1, true);
        QVERIFY(!second.hasAttribute(QStringLiteral("transfer_base_price")));
        QCOMPARE(second.hasAttribute(QStringLiteral("transfer_unit_price")), written);
        if (written)
            QCOMPARE(second.attribute(QStringLiteral("transfer_unit_price")), QStringLiteral("100"));

        // The small book has a base price of 400, but the 500 of the big one is already charged,
        // so its three pieces bring unit prices only. The item price is 3 * 1999 = 5997.
        QDomElement others = newItem();
        bill.writePriceAttributes(others, small.get(), 3, true);
        QCOMPARE(others.attribute(QStringLiteral("price")), QStringLiteral("5997"));
        QVERIFY(!others.hasAttribute(QStringLiteral("transfer_base_price")));
        QCOMPARE(others.hasAttribute(QStringLiteral("transfer_unit_price")), written);
    }

    // The same two pieces as above, now written with one call. The first brings the base price and
    // the second the unit price, so one item holds both attributes, and the price is 2 * 2999 =
    // 5998.
    void baseAndUnitPriceInOneItem()
    {
        useTransfer(kBooks, QStringLiteral("<transfer id='95' name='Versand' model='2'/>"));
        auto big = product(kBooks, kBigBook);
        ETAPMBill bill(kBooks, kCartKey, {{big.get(), 2}});
        bill.prepareOrderRecords();
        QDomElement item = newItem();
        bill.writePriceAttributes(item, big.get(), 2, true);
        QCOMPARE(item.attribute(QStringLiteral("transfer_base_price")), QStringLiteral("500"));
        QCOMPARE(item.attribute(QStringLiteral("transfer_unit_price")), QStringLiteral("100"));
        QCOMPARE(item.attribute(QStringLiteral("price")), QStringLiteral("5998"));
    }

    void htmlTable_data()
    {
        // Builds the table expected for each combination of price display and payment fee. The
        // amounts belong to 10 prints and 3 add-ons, 340 cents before fees.
        QTest::addColumn<bool>("withPrices");
        QTest::addColumn<bool>("fee");
        QTest::addColumn<QString>("expected");
        // The places %1 and %2 stay open here and are filled in htmlTable(), since the colour and
        // the title come from singletons. The fee rows call arg() on their own template before
        // they are joined, so these places are not filled by mistake.
        const QString section = QStringLiteral(
            "<tr><td colspan=\"4\"><br><font color=\"%1\" size=\"12\"><b>%2</b></font></td></tr>");
        const QString pricedHeader = QStringLiteral(
            "<tr><td width=\"45%\"><b>Produkt</b></td><td align=\"right\" width=\"25%\"><b>Anzahl</b>&nbsp;&nbsp;</td>"
            "<td align=\"right\" width=\"10%\"><b>Einzelpreis&nbsp;&nbsp;</b></td>"
            "<td align=\"right\"><b>&nbsp;&nbsp;Gesamt</b></td></tr>");
        // Without prices the header has five cells instead of four, and the column titles for
        // prices are blank.
        const QString plainHeader = QStringLiteral(
            "<tr><td width=\"45%\">&nbsp;&nbsp;<b>Produkt</b></td><td align=\"right\" width=\"25%\"><b>Anzahl</b>"
            "&nbsp;&nbsp;</td><td align=\"right\" width=\"10%\"><b>&nbsp;&nbsp;</b></td>"
            "<td align=\"right\"><b>&nbsp;&nbsp;</b></td><td><b>&nbsp;&nbsp;</b></td></tr>");
        // One template for the payment fee, the handling fee and the grand total: a label across
        // two columns and an amount.
        const QString fee = QStringLiteral(
            "<tr><td>&nbsp;</td><td colspan=\"2\" align=\"right\"><b><nobr>%1</nobr></b></td>"
            "<td align=\"right\"><b>%2</b></td></tr>");
        // The rows of the lines come from the lines themselves; markers
        // stand for them here and are replaced in the test.
        QTest::newRow("with prices")
            << true << false
            << (section + pricedHeader + "\nROW0\nROW1\n" + fee.arg("Bearbeitungspauschale:", "4,95 €") + "\n" +
                fee.arg("Gesamtpreis:", "8,35 €"));
        // 340 + 600 + 495 = 1435. The payment fee stands above the handling fee, and the total
        // comes last.
        QTest::newRow("with prices and fee")
            << true << true
            << (section + pricedHeader + "\nROW0\nROW1\n" + fee.arg("Gebühr für Zahlverfahren:", "6,00 €") + "\n" +
                fee.arg("Bearbeitungspauschale:", "4,95 €") + "\n" + fee.arg("Gesamtpreis:", "14,35 €"));
        // Without prices there is no total row, and the handling fee is mentioned without an
        // amount.
        QTest::newRow("without prices")
            << false << false
            << (section + plainHeader + "\nROW0\nROW1\n" + fee.arg("zzgl. Bearbeitungspauschale", "&nbsp;"));
        // The payment fee keeps its amount even in a table without prices.
        QTest::newRow("without prices with fee")
            << false << true
            << (section + plainHeader + "\nROW0\nROW1\n" + fee.arg("Gebühr für Zahlverfahren:", "6,00 €") + "\n" +
                fee.arg("zzgl. Bearbeitungspauschale", "&nbsp;"));
    }
    void htmlTable()
    {
        QFETCH(bool, withPrices);
        QFETCH(bool, fee);
        QFETCH(QString, expected);
        useTransfer(kPrints, kFixedTransfer);
        ETKeyAccountManager::instance()->setProduct(kPrints, 3, managed(kPrints, kPaymentFee));
        // The fee is registered in each row; the pay method alone decides whether it appears.
        ETOrderGroup::instance()->setPayMethod(fee ? 3 : 0);
        auto print = product(kPrints, kPrint);
        auto addOn = product(kPrints, kAddOn);
        const ETAPMBill bill(kPrints, kCartKey, {{print.get(), 10}, {addOn.get(), 3}});
        QCOMPARE(bill.positions().size(), 2);
        const QString colour1 = ETAppearanceConfig::instance()->color(1).name();
        const QString colour12 = ETAppearanceConfig::instance()->color(12).name();
        // Runs before the row markers are replaced, so a percent sign inside a row cannot be taken
        // for a place to fill.
        expected = expected.arg(colour1, ETKeyAccountManager::instance()->productTypeText(kPrints));
        // The first line has colour 12 as its background and the second is white, so the order of
        // the lines shows in the result as well.
        expected.replace(QStringLiteral("ROW0"), bill.positions().at(0)->htmlRow(colour12, withPrices));
        expected.replace(QStringLiteral("ROW1"), bill.positions().at(1)->htmlRow(QStringLiteral("#ffffff"), withPrices));
        // Set up before the table is built because QString::arg only logs a warning when it finds
        // no place for a value; the text alone might not show it.
        ZelkTest::MessageRecorder messages;
        QCOMPARE(bill.htmlTable(withPrices), expected);
        // Every template gets as many values as it has places.
        QVERIFY2(!messages.contains(QStringLiteral("QString::arg")), qPrintable(messages.messages().join(QLatin1Char('\n'))));
    }

    // Price classes and surcharges.

    void freeOfCharge_data()
    {
        // The first character decides: codes starting with 0 are free of charge, as is an empty
        // code, whatever follows. So 01 is free, while 10 is not.
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("free");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("0") << "0" << true;
        QTest::newRow("00") << "00" << true;
        QTest::newRow("01") << "01" << true;
        QTest::newRow("1") << "1" << false;
        QTest::newRow("10") << "10" << false;
        QTest::newRow("11") << "11" << false;
    }
    void freeOfCharge()
    {
        QFETCH(QString, code);
        QFETCH(bool, free);
        const ETPriceClass priceClass(code);
        QCOMPARE(priceClass.isFreeOfCharge(), free);
        // A copy must keep the code exactly as given, including leading zeros and the empty code.
        const ETPriceClass copy = priceClass;
        QCOMPARE(copy.code(), code);
    }

    // Surcharges are collected in a map from product to count. An empty map must give no row at
    // all and a total of 0.
    void surcharges()
    {
        ETPriceClass::Surcharges map;
        QCOMPARE(ETPriceClass::surchargeRows(map, QStringLiteral("#eeeeee"), 1), QString());
        QCOMPARE(ETPriceClass::surchargeTotal(map), 0);

        auto layout = product(kPrints, QStringLiteral("<article id='301' name='Layout &amp; Rahmen'><base_prices>"
                                                      "<price type='B' price='99'/></base_prices></article>"));
        // Adding the same product again raises its count and makes no second entry: 2 + 3 = 5,
        // worth 5 * 99 = 495.
        ETPriceClass::addSurcharge(map, layout.get(), 2);
        ETPriceClass::addSurcharge(map, layout.get(), 3);
        QCOMPARE(map.size(), 1);
        QCOMPARE(map.value(layout.get()), 5);
        QCOMPARE(ETPriceClass::surchargeTotal(map), 5 * 99);

        // One surcharge on one piece: the row shows neither a count nor the word for a unit price.
        // The name holds a plain ampersand once the XML is read and must be escaped again for the
        // table.
        ETPriceClass::Surcharges one{{layout.get(), 1}};
        QCOMPARE(ETPriceClass::surchargeRows(one, QStringLiteral("#eeeeee"), 1),
                 QStringLiteral("<tr bgColor=\"#eeeeee\"><td>&nbsp;&nbsp;zzgl. Layout &amp; Rahmen</td>"
                                "<td align=\"right\">0,99 €&nbsp;&nbsp;</td><td align=\"right\"><b></b></td>"
                                "<td></td></tr>"));
        // The last argument multiplies the count: 2 surcharges on each of 3 pieces give 6, and the
        // price is now marked as a price per piece.
        ETPriceClass::Surcharges two{{layout.get(), 2}};
        QCOMPARE(ETPriceClass::surchargeRows(two, QStringLiteral("#ffffff"), 3),
                 QStringLiteral("<tr bgColor=\"#ffffff\"><td>&nbsp;&nbsp;zzgl. 6 x Layout &amp; Rahmen</td>"
                                "<td align=\"right\">à 0,99 €&nbsp;&nbsp;</td><td align=\"right\"><b></b></td>"
                                "<td></td></tr>"));
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
ZELK_TEST_MAIN(tst_Bill)
#include "tst_bill.moc"
