// The loyalty programmes read from the ordering details, and the tables of
// programme keys and display names.
#include "CartTestSupport.h"
#include "ETLoyaltyPartnerList.h"
#include "ETPlatformIndependent.h"
#include "ZelkTest.h"

#include <QFile>

// Reloads the shared partner list from prepared ordering details and checks what it then holds.
// The list is one instance for the whole program, so its content survives from one test to the
// next, and a test that depends on it must call loadDetails first. The resource directory prepared
// in initTestCase is where loadDetails places its fixture. The tests of keys and display names use
// static lookups and need no details.
class TestLoyaltyPartners : public QObject
{
    Q_OBJECT

    QString m_resources;

    // Returns false before the reload when the fixture cannot be placed. The list then still holds
    // the partners of the previous load, so callers wrap the call in QVERIFY.
    bool loadDetails(const QString& fixture)
    {
        if (!CartTest::placeOrderingDetails(m_resources, fixture))
            return false;
        ETLoyaltyPartnerList::instance()->load();
        return true;
    }

private slots:
    void initTestCase()
    {
        m_resources = CartTest::setUpKeyAccountResources();
        QVERIFY(!m_resources.isEmpty());
    }

    void onlyKnownKeysWithIds()
    {
        QVERIFY(loadDetails(QStringLiteral("orderingdetails-loyalty.xml")));
        const ETLoyaltyPartnerList* list = ETLoyaltyPartnerList::instance();
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->types(), QList<int>{1});
        QVERIFY(list->partnerForType(1));
        QCOMPARE(list->partnerForType(1)->id, 17);
        QVERIFY(!list->partnerForType(4));
    }

    void wrappedContentAndRepeatedTypes()
    {
        QVERIFY(loadDetails(QStringLiteral("orderingdetails-loyalty-wrapped.xml")));
        const ETLoyaltyPartnerList* list = ETLoyaltyPartnerList::instance();
        // Three partners but two types: count() includes the partner whose type is repeated, while
        // types() names a type once. The order 4, 1 shows that the types are not sorted by number.
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->types(), (QList<int>{4, 1}));
        QCOMPARE(list->partnerForType(4)->id, 41);
    }

    // The form the edition ships (and the demo lab sends): the lists right
    // below the root.
    void shippedFormWithoutContent()
    {
        QVERIFY(loadDetails(QStringLiteral("orderingdetails-loyalty-shipped.xml")));
        const ETLoyaltyPartnerList* list = ETLoyaltyPartnerList::instance();
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->types(), (QList<int>{2, 1}));
        QCOMPARE(list->partnerForType(2)->id, 23);
        QCOMPARE(list->partnerForType(1)->id, 17);
    }

    void noFileNoPartners()
    {
        // Fills the list first, so that the zero after the next load proves that load() drops the
        // old partners.
        QVERIFY(loadDetails(QStringLiteral("orderingdetails-loyalty.xml")));
        QVERIFY(loadDetails(QString()));
        QCOMPARE(ETLoyaltyPartnerList::instance()->count(), 0);
        QVERIFY(ETLoyaltyPartnerList::instance()->types().isEmpty());
        // Details without "loyalty_partners" list no programme.
        QVERIFY(loadDetails(QStringLiteral("orderingdetails-store.xml")));
        QCOMPARE(ETLoyaltyPartnerList::instance()->count(), 0);
    }

    void programmeTables_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("displayName");
        QTest::newRow("payback") << 1 << "payback" << "PAYBACK";
        QTest::newRow("webmiles") << 2 << "webmiles" << "webmiles";
        QTest::newRow("miles and more") << 4 << "milesandmore" << "Miles & More";
        QTest::newRow("unknown") << 8 << "" << "";
    }
    void programmeTables()
    {
        QFETCH(int, type);
        QFETCH(QString, key);
        QFETCH(QString, displayName);
        QCOMPARE(ETLoyaltyPartnerList::displayName(type), displayName);
        QCOMPARE(ETLoyaltyPartnerList::programmeKey(type), key);
        // Type 8 has an empty key, from which its number cannot be found again. The way back is
        // therefore checked only for rows with a key.
        if (!key.isEmpty())
            QCOMPARE(ETLoyaltyPartnerList::typeForKey(key), type);
    }

    // Keys match case-sensitively: "payback" gives 1, "PAYBACK" gives 0. Zero is the answer for a
    // key that is not found.
    void keysAreExact()
    {
        QCOMPARE(ETLoyaltyPartnerList::typeForKey(QStringLiteral("PAYBACK")), 0);
        QCOMPARE(ETLoyaltyPartnerList::typeForKey(QString()), 0);
    }
};

ZELK_TEST_MAIN(TestLoyaltyPartners)
#include "tst_loyaltypartners.moc"
