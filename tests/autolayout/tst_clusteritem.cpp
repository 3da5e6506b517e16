#include "ZelkTest.h"

#include "../support/ZelkPhotoGenerator.h"

#include "ETCluster.h"
#include "ETClusterItem.h"
#include "ETClusterList.h"
#include "ETImage.h"
#include "ETImageLoader.h"

#include <memory>

namespace {

QDateTime tstClusterItemAt(const QString& time)
{
    return QDateTime(QDate(2008, 7, 5), QTime::fromString(time, QStringLiteral("HH:mm:ss")));
}

} // namespace

class TestClusterItem : public QObject
{
    Q_OBJECT

private:
    QString m_folder;
    int m_count = 0;

    ETImage* photo(const QString& time, const QSize& size = ZelkPhotoGenerator::Landscape)
    {
        return ZelkPhotoGenerator::write(m_folder, QStringLiteral("p%1.jpg").arg(++m_count),
                                         ZelkPhotoGenerator::solid(size / 10, Qt::gray),
                                         time.isEmpty() ? QDateTime() : tstClusterItemAt(time));
    }

private slots:
    void initTestCase()
    {
        ETImageLoader::installServices();
        m_folder = ZelkTest::makeTempDir(QStringLiteral("items"));
    }

    // Two near-copies (distance 0.1) taken 60 s apart in an event of 600 s,
    // between its first and last picture.
    void dynamicRank_data()
    {
        QTest::addColumn<double>("firstStatic");
        QTest::addColumn<double>("secondStatic");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("firstDynamic");
        QTest::addColumn<double>("secondDynamic");
        QTest::newRow("no near-copy") << 0.8 << 0.6 << -1.0 << 0.0 << 0.0;
        QTest::newRow("better and worse") << 0.8 << 0.6 << 0.1 << 180.0 << -3600.0;
        QTest::newRow("worse and better") << 0.6 << 0.8 << 0.1 << -3600.0 << 180.0;
        QTest::newRow("equal ranks: the earlier is better") << 0.5 << 0.5 << 0.1 << 180.0 << -3600.0;
        QTest::newRow("distance 1: no likeness") << 0.8 << 0.6 << 1.0 << 0.0 << 0.0;
    }
    void dynamicRank()
    {
        QFETCH(double, firstStatic);
        QFETCH(double, secondStatic);
        QFETCH(double, distance);
        QFETCH(double, firstDynamic);
        QFETCH(double, secondDynamic);
        ETClusterList list;
        auto* cluster = new ETCluster(&list);
        new ETClusterItem(photo(QStringLiteral("10:00:00")), cluster);
        auto* first = new ETClusterItem(photo(QStringLiteral("10:04:00")), cluster);
        auto* second = new ETClusterItem(photo(QStringLiteral("10:05:00")), cluster);
        new ETClusterItem(photo(QStringLiteral("10:10:00")), cluster);
        QCOMPARE(cluster->duration(), 600);
        first->staticRank = firstStatic;
        second->staticRank = secondStatic;
        if (distance >= 0)
            first->setDistance(second, distance);
        for (ETClusterItem* item : cluster->items)
            item->computeDynamicRank();
        QVERIFY(qAbs(first->dynamicRank - firstDynamic) < 1e-6);
        QVERIFY(qAbs(second->dynamicRank - secondDynamic) < 1e-6);
        QCOMPARE(first->score(), 10 * first->dynamicRank + firstStatic);
        QCOMPARE(cluster->items.first()->dynamicRank, 0.0);
    }

    // A folder cluster whose pictures are not in time order has a negative
    // length: the worse copy still loses.
    void worseCopyLosesInAReversedCluster()
    {
        ETClusterList list;
        auto* cluster = new ETCluster(&list);
        auto* first = new ETClusterItem(photo(QStringLiteral("10:10:00")), cluster);
        auto* second = new ETClusterItem(photo(QStringLiteral("10:09:00")), cluster);
        new ETClusterItem(photo(QStringLiteral("10:00:00")), cluster);
        QCOMPARE(cluster->duration(), -600);
        first->staticRank = 0.8;
        second->staticRank = 0.6;
        first->setDistance(second, 0.1);
        second->computeDynamicRank();
        QVERIFY(qAbs(second->dynamicRank + 3600.0) < 1e-6);
    }

    void setDistanceKeepsTheFirstValue()
    {
        ETClusterList list;
        auto* cluster = new ETCluster(&list);
        auto* a = new ETClusterItem(photo(QStringLiteral("10:00:00")), cluster);
        auto* b = new ETClusterItem(photo(QStringLiteral("10:01:00")), cluster);
        a->setDistance(b, 0.2);
        b->setDistance(a, 0.3);
        QCOMPARE(a->distances, (QList<QPair<ETClusterItem*, double>>{{b, 0.2}}));
        QCOMPARE(b->distances, (QList<QPair<ETClusterItem*, double>>{{a, 0.2}}));
    }

    void places_data()
    {
        QTest::addColumn<QList<double>>("scores");
        QTest::addColumn<QList<int>>("places");
        QTest::addColumn<double>("threshold");
        QTest::addColumn<QList<bool>>("selected");
        const QList<double> four{4, 3, 2, 1};
        QTest::newRow("0.5 selects one") << four << QList<int>{1, 2, 3, 4} << 0.5
                                         << QList<bool>{true, false, false, false};
        QTest::newRow("0.6 selects two") << four << QList<int>{1, 2, 3, 4} << 0.6
                                         << QList<bool>{true, true, false, false};
        QTest::newRow("order of the items plays no part")
            << QList<double>{1, 3, 4, 2} << QList<int>{4, 2, 1, 3} << 0.6 << QList<bool>{false, true, true, false};
        QTest::newRow("equal scores share the lowest place")
            << QList<double>{2, 2, 2} << QList<int>{3, 3, 3} << 1.0 << QList<bool>{false, false, false};
        QTest::newRow("alone at 0.5") << QList<double>{7} << QList<int>{1} << 0.5 << QList<bool>{false};
        QTest::newRow("alone above 0.5") << QList<double>{7} << QList<int>{1} << 0.51 << QList<bool>{true};
    }
    void places()
    {
        QFETCH(QList<double>, scores);
        QFETCH(QList<int>, places);
        QFETCH(double, threshold);
        QFETCH(QList<bool>, selected);
        ETClusterList list;
        auto* cluster = new ETCluster(&list);
        for (double score : scores)
            (new ETClusterItem(nullptr, cluster))->staticRank = score;
        for (int k = 0; k < scores.size(); ++k) {
            const ETClusterItem* item = cluster->items.at(k);
            QCOMPARE(item->rankPosition(), places.at(k));
            QCOMPARE(item->isSelected(threshold), selected.at(k));
            QCOMPARE(item->relativeRank(),
                     scores.size() == 1 ? 1.0 : double(item->worseCount() + 1) / scores.size());
        }
    }

    void bestImage_data()
    {
        QTest::addColumn<QList<double>>("scores");
        QTest::addColumn<QList<bool>>("landscape");
        QTest::addColumn<QList<bool>>("tagged");
        QTest::addColumn<int>("best");
        QTest::addColumn<int>("bestLandscape");
        QTest::newRow("the higher score") << QList<double>{5.7, 5.3} << QList<bool>{true, true}
                                          << QList<bool>{true, true} << 0 << 0;
        QTest::newRow("first of equals") << QList<double>{5.3, 5.3} << QList<bool>{true, true}
                                         << QList<bool>{true, true} << 0 << 0;
        QTest::newRow("untagged do not count") << QList<double>{9.0, 5.3} << QList<bool>{true, true}
                                               << QList<bool>{false, true} << 1 << 1;
        QTest::newRow("no tagged landscape: the best tagged")
            << QList<double>{5.7, 5.3, 9.0} << QList<bool>{false, false, true} << QList<bool>{true, true, false} << 0
            << 0;
        QTest::newRow("a weaker landscape wins") << QList<double>{5.7, 5.3} << QList<bool>{false, true}
                                                 << QList<bool>{true, true} << 0 << 1;
        QTest::newRow("none tagged") << QList<double>{5.7} << QList<bool>{true} << QList<bool>{false} << -1 << -1;
    }
    void bestImage()
    {
        QFETCH(QList<double>, scores);
        QFETCH(QList<bool>, landscape);
        QFETCH(QList<bool>, tagged);
        QFETCH(int, best);
        QFETCH(int, bestLandscape);
        ETClusterList list;
        auto* cluster = new ETCluster(&list);
        for (int k = 0; k < scores.size(); ++k) {
            auto* item = new ETClusterItem(
                photo(QStringLiteral("10:00:00"), landscape.at(k) ? ZelkPhotoGenerator::Landscape
                                                                  : ZelkPhotoGenerator::Portrait),
                cluster);
            item->staticRank = scores.at(k);
            item->setTagged(tagged.at(k));
        }
        auto pictureAt = [cluster](int k) { return k < 0 ? nullptr : cluster->items.at(k)->image; };
        QCOMPARE(cluster->bestImage(), pictureAt(best));
        QCOMPARE(cluster->bestImage(2), pictureAt(bestLandscape));
    }

    // The cluster model: neighbours, gaps, joins.
    void clustersJoinAndMeasureGaps()
    {
        ETClusterList list;
        auto* morning = new ETCluster(&list);
        new ETClusterItem(photo(QStringLiteral("09:00:00")), morning);
        new ETClusterItem(photo(QStringLiteral("09:30:00")), morning);
        auto* empty = new ETCluster(&list);
        auto* noon = new ETCluster(&list);
        (new ETClusterItem(photo(QStringLiteral("12:00:00")), noon))->setTagged(true);
        QCOMPARE(morning->distanceTo(noon), 9000);
        QCOMPARE(noon->distanceTo(morning), 9000);
        QCOMPARE(list.distanceToNext(morning), 2000000000);
        QCOMPARE(list.distanceToPrevious(morning), 2000000000);
        QCOMPARE(list.next(morning), empty);
        QCOMPARE(list.previous(morning), nullptr);
        (new ETClusterItem(nullptr, morning))->setTagged(true);
        QCOMPARE(morning->taggedCount(), 0);
        delete morning->items.takeLast();
        morning->neverJoin = 1;
        QVERIFY(!list.join(morning, noon));
        QCOMPARE(list.count(), 3);
        morning->neverJoin = 0;
        QVERIFY(list.join(morning, noon));
        QCOMPARE(list.count(), 2);
        QCOMPARE(morning->items.size(), 3);
        QCOMPARE(morning->items.last()->cluster, morning);
        QCOMPARE(list.taggedImages().size(), 1);
        QCOMPARE(list.clusterOf(morning->items.last()->image), morning);
    }
};

ZELK_TEST_MAIN(TestClusterItem)
#include "tst_clusteritem.moc"
