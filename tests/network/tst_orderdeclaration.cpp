#include "ZelkTest.h"

#include "ETAPMBill.h"
#include "ETCustomerAccess.h"
#include "ETKeyAccountManager.h"
#include "ETLabSession.h"
#include "ETOrder.h"
#include "ETOrderJobSource.h"
#include "ETOrderValue.h"
#include "ETOrderXMLBuilder.h"
#include "ETOrderingDetails.h"
#include "ETProductAbstract.h"
#include "ETPlatformIndependent.h"

#include <QDomDocument>
#include <QFile>
#include <QMap>

#include <memory>

namespace {

// The cart and its order as the test sets them.
struct OrderDeclarationTestOrders
{
    int keyAccountNumber = 7001;
    int payMethodId = 3;
    int input = 0;
    int delivery = 1;
    bool needsShipping = false;
    QList<int> amounts;
    QString couponCodeText;
    // The product the lines order, priced by the bill.
    ETProductAbstract* product = nullptr;

    // The run's value as the cart takes it, with the installed customer's
    // part and the card brand of the ordering details.
    ETOrderValue value(ETOrder* cartOrder)
    {
        ETOrderValue value;
        value.inputSource = input;
        value.deliveryType = delivery;
        value.payMethod = payMethodId;
        value.needsShippingAddress = needsShipping;
        value.priceKey = ETAPMPriceKey(input, delivery, -1, 7);
        value.customer = ETOrderValue::Customer::taken();
        value.customer.cardBrand = ETOrderingDetails::instance()->cardBrand(value.customer.value(QStringLiteral("cardtype")));
        ETOrderValue::Order order;
        order.order = cartOrder;
        order.keyAccount = keyAccountNumber;
        order.title = QStringLiteral("Bestellung vom 1.2.2026");
        order.couponValid = !couponCodeText.isEmpty();
        order.couponCode = couponCodeText;
        order.couponCampaign = QStringLiteral("77");
        order.billKeyAccount = keyAccountNumber;
        for (int line = 0; line < amounts.size(); ++line) {
            if (product)
                order.productCounts[product] += amounts.at(line);
            // Line 0 stands for a picture, which writes nothing; the others
            // for products without a job (a position without parts).
            ETOrderValue::Line taken;
            taken.kind = line == 0 ? ETOrderValue::Line::Kind::Picture : ETOrderValue::Line::Kind::Product;
            taken.amount = amounts.at(line);
            taken.product = product;
            taken.description = QStringLiteral("Zeile %1").arg(line);
            order.lines.append(taken);
        }
        value.orders.append(order);
        return value;
    }
};

class OrderDeclarationTestCustomer : public ETCustomerAccess
{
public:
    QMap<QString, QString> values;
    int mode = 0;

    QString value(const QString& key) const override { return values.value(key.toLower()); }
    QString country() const override { return QString(); }
    QStringList accountFieldKeys() const override { return {}; }
    int shippingAddressMode() const override { return mode; }
    void writeShippingAttributes(QDomElement& element) const override
    {
        element.setAttribute(QStringLiteral("lastname"), QStringLiteral("Muster"));
        element.setAttribute(QStringLiteral("iso_country"), QStringLiteral("DE"));
    }
    int selectedStoreId() const override { return 42; }
};

// A processor whose picture jobs write two positions each.
class OrderDeclarationTestJobs : public ETOrderJobSource
{
public:
    const ETOrder* imageJobOrder = nullptr;
    int jobs = 2;

    bool hasImageJobFor(const ETOrder* order) const override { return order == imageJobOrder; }
    void writePositions(const ETOrder*, QDomDocument& document, QDomElement& root, int& index, ETAPMBill*) override
    {
        for (int job = 0; job < jobs; ++job) {
            for (int i = 0; i < 2; ++i) {
                QDomElement position = document.createElement(QStringLiteral("orderposition"));
                position.setAttribute(QStringLiteral("index"), index++);
                position.setAttribute(QStringLiteral("job"), job);
                root.appendChild(position);
            }
        }
    }
    QString orderFolder() const override { return QString(); }
    QStringList preparedFiles() const override { return {}; }
};

QStringList orderDeclarationChildren(const QDomElement& parent)
{
    QStringList names;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names << child.tagName();
    return names;
}

} // namespace

// The declaration and finish documents of an order: order way, payment
// data, shipping address, title and the positions with their indexes.
class TestOrderDeclaration : public QObject
{
    Q_OBJECT

    OrderDeclarationTestOrders m_orders;
    OrderDeclarationTestCustomer m_customer;
    std::unique_ptr<ETOrder> m_order;
    // The conversation the documents are sent in, as the lab client fills
    // its session ids into them.
    std::unique_ptr<ETLabSession> m_session;

    QDomElement declare(ETOrderJobSource* processor = nullptr)
    {
        static QDomDocument doc;
        const ETOrderValue value = m_orders.value(m_order.get());
        const QString text = m_session->withSessionId(
            ETOrderXMLBuilder().buildOrderDeclarationRequest(processor, value, value.orders.first()),
            value.orders.first().keyAccount);
        if (!doc.setContent(text))
            return QDomElement();
        return doc.documentElement();
    }

private slots:
    void initTestCase()
    {
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ETPlatformIndependent::setResourceDir(resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        for (const char* name : {"keyaccount.xml", "orderingdetails7001.xml"})
            QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("network/declaration/") + QLatin1String(name)),
                                resources + QLatin1Char('/') + QLatin1String(name)));
        QCOMPARE(ETKeyAccountManager::instance()->masterKeyAccount(), 7001);
        ETOrderingDetails::instance()->load();
        m_session = std::make_unique<ETLabSession>();
        m_session->setSessionID(7001, QStringLiteral("S-7001"));
        m_session->setSessionID(7002, QStringLiteral("S-7002"));
        ETCustomerAccess::install(&m_customer);
        m_order = std::make_unique<ETOrder>(7001);
    }

    void cleanupTestCase()
    {
        ETCustomerAccess::install(nullptr);
        m_order.reset();
    }

    void init()
    {
        m_orders = OrderDeclarationTestOrders();
        m_customer.values.clear();
        m_customer.mode = 0;
    }

    void payment_data()
    {
        QTest::addColumn<int>("payMethod");
        QTest::addColumn<QString>("cardType");
        QTest::addColumn<QString>("formBased");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QStringList>("attributes");
        QTest::newRow("14 form without brand")
            << 14 << QString() << "1" << "form_based_payment_info"
            << QStringList{"paymethod_id=14", "template=no", "force_server_side_url_calculation=yes"};
        QTest::newRow("1 first card of the details")
            << 1 << QString() << "1" << "form_based_payment_info"
            << QStringList{"paymethod_id=1", "cc_brand=VISA", "template=no", "force_server_side_url_calculation=yes"};
        QTest::newRow("1 customer's card") << 1 << QStringLiteral("AMEX") << "1" << "form_based_payment_info"
                                           << QStringList{"paymethod_id=1", "cc_brand=AMEX", "template=no",
                                                          "force_server_side_url_calculation=yes"};
        QTest::newRow("9 transfer brand")
            << 9 << QString() << "1" << "form_based_payment_info"
            << QStringList{"paymethod_id=9", "otf_brand=GIRO", "template=no", "force_server_side_url_calculation=yes"};
        QTest::newRow("12 debit") << 12 << QString() << "0" << "debit_info" << QStringList();
        QTest::newRow("3 nothing") << 3 << QString() << "0" << QString() << QStringList();
    }
    void payment()
    {
        QFETCH(int, payMethod);
        QFETCH(QString, cardType);
        QFETCH(QString, formBased);
        QFETCH(QString, element);
        QFETCH(QStringList, attributes);
        m_orders.payMethodId = payMethod;
        m_customer.values.insert(QStringLiteral("cardtype"), cardType);
        m_customer.values.insert(QStringLiteral("otf_method"), QStringLiteral("GIRO"));
        m_customer.values.insert(QStringLiteral("accountowner"), QStringLiteral("Max Muster"));
        m_customer.values.insert(QStringLiteral("account"), QStringLiteral("1234567890"));
        const QDomElement root = declare();
        QCOMPARE(root.tagName(), QStringLiteral("orderdeclaration_request"));
        QCOMPARE(root.attribute(QStringLiteral("form_based_payment")), formBased);
        QCOMPARE(root.firstChildElement(QStringLiteral("pay_method")).attribute(QStringLiteral("id")),
                 QString::number(payMethod));
        const QStringList names = orderDeclarationChildren(root);
        QCOMPARE(names.contains(QStringLiteral("form_based_payment_info")), element == QLatin1String("form_based_payment_info"));
        QCOMPARE(names.contains(QStringLiteral("debit_info")), element == QLatin1String("debit_info"));
        if (element.isEmpty())
            return;
        const QDomElement info = root.lastChildElement();
        QCOMPARE(info.tagName(), element);
        if (element == QLatin1String("debit_info")) {
            // Every field, the empty ones too, in order.
            QCOMPARE(orderDeclarationChildren(info),
                     (QStringList{"debit_holder", "debit_bankname", "debit_bankcode", "debit_account_number",
                                  "external_debit_zipcode", "external_debit_city",
                                  "external_debit_street_and_housenumber"}));
            QCOMPARE(info.firstChildElement(QStringLiteral("debit_holder")).text(), QStringLiteral("Max Muster"));
            QCOMPARE(info.firstChildElement(QStringLiteral("debit_bankname")).text(), QString());
            return;
        }
        QStringList found;
        const QDomNamedNodeMap map = info.attributes();
        for (int i = 0; i < map.count(); ++i)
            found << map.item(i).nodeName() + QLatin1Char('=') + map.item(i).nodeValue();
        found.sort();
        attributes.sort();
        QCOMPARE(found, attributes);
    }

    void header_data()
    {
        QTest::addColumn<int>("keyAccount");
        QTest::addColumn<int>("inputSource");
        QTest::addColumn<bool>("titled");
        QTest::addColumn<QString>("inputId");
        QTest::newRow("book: no title") << 7001 << 0 << false << "0";
        QTest::newRow("poster: title") << 7002 << 0 << true << "0";
        QTest::newRow("input source 2 is written 1") << 7001 << 2 << false << "1";
    }
    void header()
    {
        QFETCH(int, keyAccount);
        QFETCH(int, inputSource);
        QFETCH(bool, titled);
        QFETCH(QString, inputId);
        m_orders.keyAccountNumber = keyAccount;
        m_orders.input = inputSource;
        m_orders.couponCodeText = QStringLiteral("SOMMER");
        const QDomElement root = declare();
        QCOMPARE(root.hasAttribute(QStringLiteral("title")), titled);
        QCOMPARE(orderDeclarationChildren(root),
                 (QStringList{"ocsid", "input_source", "delivery_type", "pay_method", "location", "transfer",
                              "coupon_campaign"}));
        QCOMPARE(root.firstChildElement(QStringLiteral("ocsid")).text(), QStringLiteral("S-%1").arg(keyAccount));
        QCOMPARE(root.firstChildElement(QStringLiteral("input_source")).attribute(QStringLiteral("id")), inputId);
        QCOMPARE(root.firstChildElement(QStringLiteral("delivery_type")).attribute(QStringLiteral("id")), QStringLiteral("1"));
        QCOMPARE(root.firstChildElement(QStringLiteral("location")).attribute(QStringLiteral("id")), QStringLiteral("42"));
        const QDomElement coupon = root.firstChildElement(QStringLiteral("coupon_campaign"));
        QCOMPARE(coupon.attribute(QStringLiteral("id")), QStringLiteral("77"));
        QCOMPARE(coupon.attribute(QStringLiteral("code")), QStringLiteral("SOMMER"));
    }

    void shippingAddress_data()
    {
        QTest::addColumn<bool>("needed");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("element");
        QTest::newRow("known address") << true << 2 << true << false;
        QTest::newRow("new address") << true << 1 << false << true;
        QTest::newRow("billing address") << true << 0 << false << false;
        QTest::newRow("none needed, mode 2") << false << 2 << false << false;
        QTest::newRow("none needed, mode 1") << false << 1 << false << false;
    }
    void shippingAddress()
    {
        QFETCH(bool, needed);
        QFETCH(int, mode);
        QFETCH(bool, existing);
        QFETCH(bool, element);
        m_orders.needsShipping = needed;
        m_customer.mode = mode;
        const QDomElement root = declare();
        QCOMPARE(root.attribute(QStringLiteral("use_existing_shipping_address")),
                 existing ? QStringLiteral("yes") : QString());
        QCOMPARE(root.hasAttribute(QStringLiteral("use_existing_shipping_address")), existing);
        const QDomElement address = root.firstChildElement(QStringLiteral("shipping_address"));
        QCOMPARE(!address.isNull(), element);
        if (element) {
            QCOMPARE(address.attribute(QStringLiteral("lastname")), QStringLiteral("Muster"));
            QCOMPARE(root.lastChildElement().tagName(), QStringLiteral("shipping_address"));
        }
    }

    // Every line with an amount takes an index, also one that writes
    // nothing (the picture of line 0); lines of amount 0 take none. Each
    // position: its quantity and index.
    void linePositions_data()
    {
        QTest::addColumn<QList<int>>("amounts");
        QTest::addColumn<QStringList>("positions");
        QTest::newRow("2 0 1") << QList<int>{2, 0, 1} << QStringList{"1:1"};
        QTest::newRow("only zero") << QList<int>{0, 0} << QStringList();
        QTest::newRow("1 1 1") << QList<int>{1, 1, 1} << QStringList{"1:1", "1:2"};
        QTest::newRow("3 2 0 5") << QList<int>{3, 2, 0, 5} << QStringList{"2:1", "5:2"};
        QTest::newRow("0 2 4") << QList<int>{0, 2, 4} << QStringList{"2:0", "4:1"};
    }
    void linePositions()
    {
        QFETCH(QList<int>, amounts);
        QFETCH(QStringList, positions);
        m_orders.amounts = amounts;
        const QDomElement root = declare();
        QStringList found;
        for (QDomElement p = root.firstChildElement(QStringLiteral("orderposition")); !p.isNull();
             p = p.nextSiblingElement(QStringLiteral("orderposition")))
            found << p.attribute(QStringLiteral("quantity")) + QLatin1Char(':') + p.attribute(QStringLiteral("pos"));
        QCOMPARE(found, positions);
    }

    // A processor with a picture job for this order writes the positions
    // with one counter across its jobs; the lines write none. Another
    // order's job leaves them to the lines.
    void processorPositions()
    {
        m_orders.amounts = {1, 1};
        OrderDeclarationTestJobs jobs;
        jobs.imageJobOrder = m_order.get();
        QDomElement root = declare(&jobs);
        QStringList found;
        for (QDomElement p = root.firstChildElement(QStringLiteral("orderposition")); !p.isNull();
             p = p.nextSiblingElement(QStringLiteral("orderposition")))
            found << p.attribute(QStringLiteral("job")) + QLatin1Char('/') + p.attribute(QStringLiteral("index"));
        QCOMPARE(found, (QStringList{"0/0", "0/1", "1/2", "1/3"}));

        ETOrder other(7002);
        jobs.imageJobOrder = &other;
        root = declare(&jobs);
        // Line 0 (a picture) takes index 0 and writes nothing, line 1 its
        // position with index 1.
        found.clear();
        for (QDomElement p = root.firstChildElement(QStringLiteral("orderposition")); !p.isNull();
             p = p.nextSiblingElement(QStringLiteral("orderposition")))
            found << p.attribute(QStringLiteral("job")) + QLatin1Char('/') + p.attribute(QStringLiteral("pos"));
        QCOMPARE(found, (QStringList{"/1"}));
    }

    // The declaration carries the bill: the positions' prices and the
    // handling fee, each as the price list gives it.
    void pricesOfPositionsAndTransfer()
    {
        const auto article = [](const QString& xml) {
            QDomDocument document;
            document.setContent(xml);
            return new ETProductAbstract(7001, document.documentElement());
        };
        ETKeyAccountManager::instance()->setKeyAccountProduct(
            7001, article(QStringLiteral("<transfer id='90' name='Versand' model='1'><base_prices>"
                                         "<price type='F' price='495'/></base_prices></transfer>")));
        std::unique_ptr<ETProductAbstract> book(article(QStringLiteral(
            "<article id='201' name='Buch'><base_prices><price type='B' price='2999'/></base_prices></article>")));
        m_orders.product = book.get();
        m_orders.amounts = {0, 2};
        const QDomElement root = declare();
        ETKeyAccountManager::instance()->setKeyAccountProduct(7001, nullptr);
        QCOMPARE(root.firstChildElement(QStringLiteral("transfer")).attribute(QStringLiteral("id")), QStringLiteral("90"));
        QCOMPARE(root.firstChildElement(QStringLiteral("transfer")).attribute(QStringLiteral("price")), QStringLiteral("495"));
        const QDomElement position = root.firstChildElement(QStringLiteral("orderposition"));
        QCOMPARE(position.attribute(QStringLiteral("price")), QStringLiteral("5998"));
        QCOMPARE(position.attribute(QStringLiteral("discount_type")), QStringLiteral("-"));
    }

    void finish_data()
    {
        QTest::addColumn<QString>("payment");
        QTest::addColumn<bool>("element");
        QTest::addColumn<QString>("query");
        QTest::newRow("two marks") << QStringLiteral("a?b?c") << true << QStringLiteral("b?c");
        QTest::newRow("no mark") << QStringLiteral("https://pay.invalid/ok") << true
                                 << QStringLiteral("https://pay.invalid/ok");
        QTest::newRow("empty") << QString() << false << QString();
    }
    void finish()
    {
        QFETCH(QString, payment);
        QFETCH(bool, element);
        QFETCH(QString, query);
        m_orders.keyAccountNumber = 7002;
        QDomDocument doc;
        const ETOrderValue value = m_orders.value(m_order.get());
        QVERIFY(doc.setContent(m_session->withSessionId(
            ETOrderXMLBuilder().buildOrderFinishRequest(value.orders.first(), payment), 7002)));
        const QDomElement root = doc.documentElement();
        QCOMPARE(root.tagName(), QStringLiteral("orderfinish_request"));
        QCOMPARE(root.firstChildElement(QStringLiteral("ocsid")).text(), QStringLiteral("S-7002"));
        const QDomElement queryElement = root.firstChildElement(QStringLiteral("form_based_payment_query_string"));
        QCOMPARE(!queryElement.isNull(), element);
        QCOMPARE(queryElement.text(), query);
    }
};

ZELK_TEST_MAIN(TestOrderDeclaration)
#include "tst_orderdeclaration.moc"
