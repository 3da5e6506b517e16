// The gifts of the demo catalogue from their start tile to the lab, one row
// each (CatalogueOrderSupport.h): each mug the mug tile offers (a colour of
// each coloured mug, both sizes of the photo mug), the mouse pad, the
// framed picture in its wooden frame and in one chosen from the "Rahmen"
// dock, and the canvases and the poster its product panel turns it into.
#include "CatalogueOrderSupport.h"

class TestCatalogueOrderGifts : public QObject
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
            return row.kind == CatalogueOrder::Kind::Gift && row.way == CatalogueOrder::Way::Online;
        });
    }
    void productReachesTheLab()
    {
        QFETCH(int, row);
        QString why;
        QVERIFY2(m_bench.run(CatalogueOrder::rows().at(row), &why), qPrintable(why));
    }
};

ZELK_TEST_MAIN(TestCatalogueOrderGifts)
#include "tst_catalogueordergifts.moc"
