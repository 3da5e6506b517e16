// A picture DVD in an edition whose catalogue sells no picture DVD.
#include "DocumentTestSupport.h"
#include "ETItemDVD.h"
#include "ETProductRegistry.h"
#include "ZelkTest.h"

class TestDvdWithoutProduct : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!DocumentTestSupport::useDocumentResources().isEmpty()); }

    void noKeyAccountOrdersTheDvd()
    {
        // Without this guard the checks below would prove nothing, as they are meant for a
        // registry that holds no picture DVD product.
        QVERIFY(!ETProductRegistry::instance()->imageDVDProduct());
        ETItemDVD dvd;
        for (int keyAccount : {0, 7102, 7106})
            QVERIFY(!dvd.isOrderableInKeyAccount(keyAccount));
        // A null product must be refused even here, where the registry has no DVD product either.
        QVERIFY(!dvd.acceptsProduct(nullptr));
    }
};

ZELK_TEST_MAIN(TestDvdWithoutProduct)
#include "tst_dvdwithoutproduct.moc"
