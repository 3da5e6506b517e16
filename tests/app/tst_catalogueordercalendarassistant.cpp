// The calendar the assistant makes from the start photos, from its start
// tile to the lab (CatalogueOrderSupport.h), in a class of its own for the
// time the calendars take: every month must arrive with its grid.
#include "CatalogueOrderSupport.h"

class TestCatalogueOrderCalendarAssistant : public QObject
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
            return row.kind == CatalogueOrder::Kind::Calendar && row.assistant;
        });
    }
    void productReachesTheLab()
    {
        QFETCH(int, row);
        QString why;
        QVERIFY2(m_bench.run(CatalogueOrder::rows().at(row), &why), qPrintable(why));
    }
};

ZELK_TEST_MAIN(TestCatalogueOrderCalendarAssistant)
#include "tst_catalogueordercalendarassistant.moc"
