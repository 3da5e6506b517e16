// The pay methods, order sources, currencies and last change of the
// ordering details as the lab's file gives them.
#include "CartTestSupport.h"
#include "ETOrderingDetails.h"
#include "ETPlatformIndependent.h"
#include "ZelkTest.h"

#include <QDir>
#include <QFile>

namespace {

// Keeps the order of the records and repeated ids, since the tests compare both: the pay methods
// below start and end with 0.
QList<int> orderingDetailsIds(const QList<const ETOrderingDetailItem*>& records)
{
    QList<int> ids;
    for (const ETOrderingDetailItem* record : records)
        ids.append(record->id);
    return ids;
}

} // namespace

// Loads a details file into the singleton at the start of each test and compares what it reports.
// The tests therefore do not depend on what an earlier one left loaded.
class TestOrderingDetails : public QObject
{
    Q_OBJECT

    QString m_resources;

private slots:
    void initTestCase()
    {
        m_resources = CartTest::setUpKeyAccountResources();
        // The helper returns the resource directory, and an empty path would send the files below
        // to the wrong place.
        QVERIFY(!m_resources.isEmpty());
        QVERIFY(QDir().mkpath(m_resources + QStringLiteral("/icons/payment")));
        // Maps method names to icon files. It has to exist before the details are loaded, because
        // the test below expects visa.png and bill.png in the loaded records.
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/icons/payment/filenames.xml"),
                                    "<icons><method name=\"Visa\" icon=\"visa.png\"/>"
                                    "<method name=\"Rechnung\" icon=\"bill.png\"/></icons>"));
    }

    void payMethodsTheProgramKnows()
    {
        QVERIFY(CartTest::loadOrderingDetails(m_resources, QStringLiteral("orderingdetails-paymethods.xml")));
        const ETOrderingDetails* details = ETOrderingDetails::instance();
        // 4-7, 11, 13, 16 and above are dropped; an id that is no number
        // reads as 0 and stays.
        QCOMPARE(orderingDetailsIds(details->records(ETOrderingDetailItem::PayMethod)),
                 (QList<int>{0, 1, 2, 3, 8, 9, 10, 12, 14, 15, 0}));
        // Both records with id 0 are left out here, although the record list above keeps them.
        QCOMPARE(details->payMethodIds(), (QList<int>{1, 2, 3, 8, 9, 10, 12, 14, 15}));
        // 1 and 9 stand for every credit card and every transfer method.
        QCOMPARE(orderingDetailsIds(details->expandedPayMethods()),
                 (QList<int>{0, 101, 102, 2, 3, 8, 201, 202, 10, 12, 14, 15, 0}));
        const QList<const ETOrderingDetailItem*> cards = details->records(ETOrderingDetailItem::CreditCard);
        QCOMPARE(cards.size(), 2);
        // A card has an id of its own, such as 101, and leads back to the pay method it belongs
        // to: 1 for cards, 9 for transfer methods.
        QCOMPARE(cards.first()->payMethodId(), 1);
        QCOMPARE(cards.first()->icon, QStringLiteral("visa.png"));
        QCOMPARE(details->records(ETOrderingDetailItem::TransferMethod).last()->payMethodId(), 9);
        // An index, not an id. The two agree up to 3 because the list starts with 0, 1, 2, 3; from
        // index 4 on, where the id is 8, they no longer do.
        const ETOrderingDetailItem* bill = details->records(ETOrderingDetailItem::PayMethod).at(3);
        QCOMPARE(bill->brand, QStringLiteral("R"));
        QCOMPARE(bill->icon, QStringLiteral("bill.png"));
        QVERIFY(details->records(ETOrderingDetailItem::PayMethod).at(1)->blockable);
        QVERIFY(details->records(ETOrderingDetailItem::PayMethod).at(2)->additionalField);
        QVERIFY(!bill->additionalField);
    }

    void permittedPayMethods_data()
    {
        QTest::addColumn<int>("inputSource");
        QTest::addColumn<int>("deliveryType");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("first");
        QTest::addColumn<bool>("available");
        // The wizard's choice starts with the last pay method it offers, in
        // the pay-method list's order.
        QTest::addColumn<int>("preselected");
        QTest::newRow("online at a shop, no children: cash") << 0 << 0 << QList<int>{0} << 0 << true << 0;
        // With no children listed, this source permits the ids of payMethodIds(), so 0 is missing.
        // The first is 1 and the wizard's choice is the last, 15.
        QTest::newRow("CD by post, no children: every pay method")
            << 1 << 1 << QList<int>{1, 2, 3, 8, 9, 10, 12, 14, 15} << 1 << true << 15;
        // The ids keep the order of the file, so 9 is the first permitted one. The preselection
        // goes by the pay method list instead, where 9 comes after 3, and so arrives at 9 as well.
        QTest::newRow("online by post, listed") << 0 << 1 << QList<int>{9, 3} << 9 << true << 9;
        // Being listed is not enough: a source that permits no pay method is not available.
        QTest::newRow("other delivery type, no children: nothing") << 1 << 2 << QList<int>{} << -1 << false << -1;
        QTest::newRow("not listed") << 1 << 0 << QList<int>{} << -1 << false << -1;
        // -1 as delivery type asks for either one, but just for availability. The pay method
        // lookups do not treat it so and find nothing.
        QTest::newRow("online, either delivery") << 0 << -1 << QList<int>{} << -1 << true << -1;
    }
    void permittedPayMethods()
    {
        QFETCH(int, inputSource);
        QFETCH(int, deliveryType);
        QFETCH(QList<int>, ids);
        QFETCH(int, first);
        QFETCH(bool, available);
        QFETCH(int, preselected);
        QVERIFY(CartTest::loadOrderingDetails(m_resources, QStringLiteral("orderingdetails-paymethods.xml")));
        const ETOrderingDetails* details = ETOrderingDetails::instance();
        QCOMPARE(details->permittedPayMethodIds(inputSource, deliveryType), ids);
        QCOMPARE(details->firstPermittedPayMethod(inputSource, deliveryType), first);
        QCOMPARE(details->isOrderSourceAvailable(inputSource, deliveryType), available);
        QCOMPARE(details->preselectedPayMethod(inputSource, deliveryType), preselected);
    }

    // For the same source permittedPayMethodIds gives 9, 3. The records come out in the order of
    // the expanded list, with 9 replaced by 201 and 202.
    void permittedRecordsKeepTheExpandedOrder()
    {
        QVERIFY(CartTest::loadOrderingDetails(m_resources, QStringLiteral("orderingdetails-paymethods.xml")));
        // Permitted 9 and 3: the bill, then the transfer methods, as the
        // pay-method list orders them.
        QCOMPARE(orderingDetailsIds(ETOrderingDetails::instance()->permittedPayMethods(0, 1)),
                 (QList<int>{3, 201, 202}));
    }

    void orderSourcesAndShortcuts()
    {
        QVERIFY(CartTest::loadOrderingDetails(m_resources, QStringLiteral("orderingdetails-cdshop.xml")));
        const ETOrderingDetails* details = ETOrderingDetails::instance();
        // -1 leaves the delivery type open, so one usable source with input source 1 is enough.
        QVERIFY(details->isOrderSourceAvailable(1, -1));
        QVERIFY(!details->isOrderSourceAvailable(0, -1));
        QVERIFY(details->canCDPOS());
        // The source (1, 1) is in the list compared below but permits no pay method, so the
        // shortcut says no. The shortcuts follow availability, while orderSources() follows the
        // listing.
        QVERIFY(!details->canCDMailOrder());
        QVERIFY(!details->canOnlinePOS());
        QVERIFY(!details->canOnlineMailOrder());
        // Listed, though it permits nothing.
        QCOMPARE(details->orderSources(), (QList<ETOrderSource>{ETOrderSource{1, 0}, ETOrderSource{1, 1}}));
        QVERIFY(details->hasPickUpOrderSource());
    }

    // A record is found when the text starts with its name, so words after the name do no harm.
    // Pay methods are tried before transfer methods, which settles the row where both would fit.
    void recordForText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("id");
        QTest::newRow("pay method") << "Lastschrift (Konto)" << 2;
        QTest::newRow("pay method before transfer method of the same start") << "Rechnungskauf online" << 3;
        QTest::newRow("credit card") << "Visa Gold" << 101;
        QTest::newRow("transfer method") << "Giro direkt" << 201;
        QTest::newRow("case counts") << "visa" << -1;
        QTest::newRow("none") << "Scheck" << -1;
    }
    void recordForText()
    {
        QFETCH(QString, text);
        QFETCH(int, id);
        QVERIFY(CartTest::loadOrderingDetails(m_resources, QStringLiteral("orderingdetails-paymethods.xml")));
        const ETOrderingDetailItem* record = ETOrderingDetails::instance()->recordForText(text);
        // A null record becomes -1, the value of the rows in which nothing may be found.
        QCOMPARE(record ? record->id : -1, id);
    }

    void currenciesLastChangeAndSignOn()
    {
        QVERIFY(CartTest::loadOrderingDetails(m_resources, QStringLiteral("orderingdetails-paymethods.xml")));
        const ETOrderingDetails* details = ETOrderingDetails::instance();
        QCOMPARE(details->currency(), QStringLiteral("CHF"));
        QCOMPARE(details->secondCurrency(), QStringLiteral("EUR"));
        QCOMPARE(details->conversionRate(), 0.5);
        QCOMPARE(details->lastChange(), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        QVERIFY(details->signOnOptions().isValid());
    }

    void missingFile()
    {
        // Loads a full file first, so that the empty lists below show the old records being
        // dropped and not merely a program that never had any.
        QVERIFY(CartTest::loadOrderingDetails(m_resources, QStringLiteral("orderingdetails-paymethods.xml")));
        QVERIFY(CartTest::loadOrderingDetails(m_resources, QString()));
        const ETOrderingDetails* details = ETOrderingDetails::instance();
        QVERIFY(details->records(ETOrderingDetailItem::PayMethod).isEmpty());
        QVERIFY(details->orderSources().isEmpty());
        // The same call gives 9 with the full file.
        QCOMPARE(details->firstPermittedPayMethod(0, 1), -1);
        // Without a file the currency and the last change fall back to fixed values. The file
        // loaded before gave CHF, so EUR cannot be left over from it.
        QCOMPARE(details->currency(), QStringLiteral("EUR"));
        QCOMPARE(details->lastChange(), QDateTime(QDate(1970, 5, 26), QTime(9, 30)));
        QVERIFY(!details->signOnOptions().isValid());
    }
};

ZELK_TEST_MAIN(TestOrderingDetails)
#include "tst_orderingdetails.moc"
