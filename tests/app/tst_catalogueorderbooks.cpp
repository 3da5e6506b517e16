// The photo books of the demo catalogue from their start tile to the lab,
// one row each (CatalogueOrderSupport.h): every format and binding the
// start page offers, and the book the assistant makes. The table covers
// every product tile of the start page.
#include "CatalogueOrderSupport.h"

class TestCatalogueOrderBooks : public QObject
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

    // Every product tile of the start page, and every product a tile lets
    // the user choose, has its rows; every row's tile is on the start page.
    void everyTileHasARow()
    {
        const QStringList tiles = CatalogueOrder::productTiles();
        QVERIFY(!tiles.isEmpty());
        const QList<CatalogueOrder::Row> table = CatalogueOrder::rows();
        for (const QString& tile : tiles) {
            const QString ids = tile.section(QStringLiteral(": "), 0, 0);
            const QStringList choices = ids.split(QLatin1Char(','));
            for (const QString& id : choices) {
                const bool covered = std::any_of(table.cbegin(), table.cend(), [&](const CatalogueOrder::Row& row) {
                    return row.tile == tile && (choices.size() == 1 || row.type == id);
                });
                QVERIFY2(covered, qPrintable(QStringLiteral("no row for %1 of the tile \"%2\"").arg(id, tile)));
            }
        }
        for (const CatalogueOrder::Row& row : table)
            QVERIFY2(tiles.contains(row.tile), qPrintable(row.name + QStringLiteral(": no tile ") + row.tile));
    }

    void productReachesTheLab_data()
    {
        CatalogueOrder::addRows([](const CatalogueOrder::Row& row) {
            return row.kind == CatalogueOrder::Kind::Book && row.way == CatalogueOrder::Way::Online;
        });
    }
    void productReachesTheLab()
    {
        QFETCH(int, row);
        QString why;
        QVERIFY2(m_bench.run(CatalogueOrder::rows().at(row), &why), qPrintable(why));
    }
};

ZELK_TEST_MAIN(TestCatalogueOrderBooks)
#include "tst_catalogueorderbooks.moc"
