// The products the assistants make, from their start tiles to the lab
// (CatalogueOrderSupport.h), in a class of its own for the time the
// calendars take: every month must arrive with its grid. The book's
// assistant runs first and takes the photos the program was started with;
// the calendar's assistant then starts with an empty pool and gets the
// photos dragged onto it, and its calendar must still show them.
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
            return row.assistant;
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
