// The prints, the poster and the picture DVD of the demo catalogue from
// their start tile to the lab, one row each (CatalogueOrderSupport.h), and
// the photo book sent the other order ways: burnt here on CD and sent on
// CD by mail.
#include "CatalogueOrderSupport.h"

class TestCatalogueOrderPrints : public QObject
{
    Q_OBJECT

    CatalogueOrder::Bench m_bench;

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(m_bench.start(&why), qPrintable(why));
    }

    void cleanup() { m_bench.tidyUp(); }

    void productReachesTheLab_data()
    {
        CatalogueOrder::addRows([](const CatalogueOrder::Row& row) {
            return row.kind == CatalogueOrder::Kind::Prints || row.kind == CatalogueOrder::Kind::Dvd || row.way != CatalogueOrder::Way::Online;
        });
    }
    void productReachesTheLab()
    {
        QFETCH(int, row);
        QString why;
        QVERIFY2(m_bench.run(CatalogueOrder::rows().at(row), &why), qPrintable(why));
    }
};

ZELK_TEST_MAIN(TestCatalogueOrderPrints)
#include "tst_catalogueorderprints.moc"
