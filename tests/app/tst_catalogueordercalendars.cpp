// The calendars of the demo catalogue from their start tile to the lab, one
// row each (CatalogueOrderSupport.h): each kind the start page offers (the
// assistant's calendar in tst_catalogueordercalendarassistant); every
// month must arrive with its grid.
#include "CatalogueOrderSupport.h"

class TestCatalogueOrderCalendars : public QObject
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
            return row.kind == CatalogueOrder::Kind::Calendar && row.way == CatalogueOrder::Way::Online && !row.assistant;
        });
    }
    void productReachesTheLab()
    {
        QFETCH(int, row);
        QString why;
        QVERIFY2(m_bench.run(CatalogueOrder::rows().at(row), &why), qPrintable(why));
    }
};

ZELK_TEST_MAIN(TestCatalogueOrderCalendars)
#include "tst_catalogueordercalendars.moc"
