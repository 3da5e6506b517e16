// The order sources of the ordering details and whether delivery to a store
// is offered.
#include "CartTestSupport.h"
#include "ETOrderingDetails.h"
#include "ETPlatformIndependent.h"
#include "ZelkTest.h"

#include <QFile>

// Checks which order sources the shared ordering details hold after loading an XML file or setting
// a list directly, and whether they count as pick-up. Delivery type 0 is a store, whatever the
// input source. The details are a singleton, so each test loads or sets its own sources before it
// checks them.
class TestOrderSources : public QObject
{
    Q_OBJECT

    QString m_resources;

private slots:
    void initTestCase()
    {
        m_resources = CartTest::setUpKeyAccountResources();
        QVERIFY(!m_resources.isEmpty());
    }

    void withStoreSource()
    {
        QVERIFY(CartTest::loadOrderingDetails(m_resources, QStringLiteral("orderingdetails-store.xml")));
        ETOrderingDetails* details = ETOrderingDetails::instance();
        const QList<ETOrderSource> sources = details->orderSources();
        QCOMPARE(sources.size(), 2);
        QCOMPARE(sources.at(0), (ETOrderSource {0, 0}));
        QCOMPARE(sources.at(1), (ETOrderSource {0, 1}));
        QVERIFY(details->hasPickUpOrderSource());
    }

    void postOnly()
    {
        QVERIFY(CartTest::loadOrderingDetails(m_resources, QStringLiteral("orderingdetails-post.xml")));
        ETOrderingDetails* details = ETOrderingDetails::instance();
        // Online and CD are both permitted, but both have delivery type 1, so neither counts as
        // pick-up.
        QCOMPARE(details->orderSources(), QList<ETOrderSource>({ETOrderSource {0, 1}, ETOrderSource {1, 1}}));
        QVERIFY(!details->hasPickUpOrderSource());
    }

    void reloadReplacesTheSources()
    {
        QVERIFY(CartTest::loadOrderingDetails(m_resources, QStringLiteral("orderingdetails-store.xml")));
        // Confirms that there was a store source to lose; otherwise the empty list below would
        // prove nothing.
        QVERIFY(ETOrderingDetails::instance()->hasPickUpOrderSource());
        // A file that cannot be read leaves no order source.
        QVERIFY(CartTest::loadOrderingDetails(m_resources, QString()));
        QVERIFY(ETOrderingDetails::instance()->orderSources().isEmpty());
        QVERIFY(!ETOrderingDetails::instance()->hasPickUpOrderSource());
    }

    void setOrderSources()
    {
        ETOrderingDetails* details = ETOrderingDetails::instance();
        // The pair {1, 1} is given twice and comes back once, after {1, 0}: three entries become
        // two.
        details->setOrderSources({ETOrderSource {1, 1}, ETOrderSource {1, 0}, ETOrderSource {1, 1}});
        QCOMPARE(details->orderSources(), QList<ETOrderSource>({ETOrderSource {1, 0}, ETOrderSource {1, 1}}));
        // A CD handed in at a store is a delivery to a store as well.
        QVERIFY(details->hasPickUpOrderSource());
        // An empty list is valid and clears the sources set above.
        details->setOrderSources({});
        QVERIFY(!details->hasPickUpOrderSource());
    }
};

ZELK_TEST_MAIN(TestOrderSources)
#include "tst_ordersources.moc"
