/*
 * Covers how cluster items are ranked and how clusters keep, join and measure them. Static ranks
 * and recorded near-copy distances feed computeDynamicRank, both ranks make up the score, and the
 * scores decide places, selection and the best picture. An item joins a cluster by being
 * constructed with it, and its position in the cluster's items matters for the duration and for
 * place(). Tests that need capture times or formats write small JPEGs into one shared folder;
 * where the picture plays no part, items may have a null image.
 */
#include "ZelkTest.h"

#include "../support/ZelkPhotoGenerator.h"

#include "ETAutoBookSettings.h"
#include "ETAutoImageSelection.h"
#include "ETCluster.h"
#include "ETClusterItem.h"
#include "ETClusterList.h"
#include "ETImage.h"
#include "ETImageLoader.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// All times fall on one day, so the difference between two of them is a plain number of seconds
// below 86400.
QDateTime tstClusterItemAt(const QString& time)
{
    return QDateTime(QDate(2008, 7, 5), QTime::fromString(time, QStringLiteral("HH:mm:ss")));
}

} // namespace

class TestClusterItem : public QObject
{
    Q_OBJECT

private:
    // Made once in initTestCase and shared by all tests, so photo() must not be called earlier.
    QString m_folder;
    // Counts on across the tests and is never reset, which gives every photo in the shared folder
    // its own file name.
    int m_count = 0;

    // Writes the picture at a tenth of the given size, which keeps the side ratio that decides the
    // format: 1040 x 1000 becomes 104 x 100 and is still wider than high. An empty time writes no
    // capture date.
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
        // A negative distance means that the test records none, and without a near-copy the
        // dynamic rank stays 0.
        QTest::newRow("no near-copy") << 0.8 << 0.6 << -1.0 << 0.0 << 0.0;
        // The better copy gains 180 and the worse one loses 3600. The equal ranks further down
        // give the same numbers, so it matters which copy is better, not by how much.
        QTest::newRow("better and worse") << 0.8 << 0.6 << 0.1 << 180.0 << -3600.0;
        QTest::newRow("worse and better") << 0.6 << 0.8 << 0.1 << -3600.0 << 180.0;
        // A tie in the static rank is decided by the order in the cluster, otherwise both copies
        // could win or both lose.
        QTest::newRow("equal ranks: the earlier is better") << 0.5 << 0.5 << 0.1 << 180.0 << -3600.0;
        // Here a distance is recorded, unlike in the first row, but at 1 it neither lifts nor
        // lowers a rank.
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
        // The constructor appends the item to the cluster, so the order of these calls is the
        // order of the items; the pointer need not be kept.
        new ETClusterItem(photo(QStringLiteral("10:00:00")), cluster);
        auto* first = new ETClusterItem(photo(QStringLiteral("10:04:00")), cluster);
        auto* second = new ETClusterItem(photo(QStringLiteral("10:05:00")), cluster);
        new ETClusterItem(photo(QStringLiteral("10:10:00")), cluster);
        // Last picture minus first: 10:10:00 - 10:00:00.
        QCOMPARE(cluster->duration(), 600);
        first->staticRank = firstStatic;
        second->staticRank = secondStatic;
        if (distance >= 0)
            first->setDistance(second, distance);
        // Static ranks and distances have to be set before this loop, since the dynamic rank is
        // worked out from them and does not follow later changes until it is computed again.
        for (ETClusterItem* item : cluster->items)
            item->computeDynamicRank();
        // An absolute tolerance, because the relative comparison of QCOMPARE is of no use for a
        // value that is nearly but not exactly 0.
        QVERIFY(qAbs(first->dynamicRank - firstDynamic) < 1e-6);
        QVERIFY(qAbs(second->dynamicRank - secondDynamic) < 1e-6);
        // The factor 10 lets the dynamic rank dominate: the better copy gets 10 * 180 + 0.8 =
        // 1800.8, the worse one 10 * -3600 + 0.6 = -35999.4.
        QCOMPARE(first->score(), 10 * first->dynamicRank + firstStatic);
        // The event's first picture has no recorded distance, so its neighbours' likeness leaves
        // it untouched.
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
        // The duration follows the order of the items, not the clock: 10:00:00 - 10:10:00 is -600
        // s.
        QCOMPARE(cluster->duration(), -600);
        first->staticRank = 0.8;
        second->staticRank = 0.6;
        first->setDistance(second, 0.1);
        second->computeDynamicRank();
        // The same -3600 as in a cluster of +600 s. If the sign of the duration came through, the
        // worse copy would be rewarded.
        QVERIFY(qAbs(second->dynamicRank + 3600.0) < 1e-6);
    }

    // One call records the pair on both sides. The second call comes from the other side with
    // another value and changes neither list.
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

    // Long near-copy lists are asked through an index: it keeps the first
    // value of every pair as the short lists do, and follows a cleared list.
    void longDistanceListsKeepTheFirstValue()
    {
        ETClusterList list;
        auto* cluster = new ETCluster(&list);
        // No capture time or format is asked for here, so null images will do.
        auto* item = new ETClusterItem(nullptr, cluster);
        QList<ETClusterItem*> others;
        for (int k = 0; k < 40; ++k)
            others << new ETClusterItem(nullptr, cluster);
        for (ETClusterItem* other : std::as_const(others))
            item->setDistance(other, 0.1);
        for (ETClusterItem* other : std::as_const(others)) {
            // Both directions are tried for each of the 40 pairs, once from the short list and
            // once from the long one; neither may add an entry or replace the 0.1.
            other->setDistance(item, 0.2);
            item->setDistance(other, 0.3);
        }
        QCOMPARE(item->distances.size(), 40);
        for (int k = 0; k < 40; ++k) {
            QCOMPARE(item->distances.at(k), qMakePair(others.at(k), 0.1));
            QCOMPARE(others.at(k)->distances, (QList<QPair<ETClusterItem*, double>>{{item, 0.1}}));
        }
        QVERIFY(!item->hasDistance(item));
        // An item that was never paired must not be found, even though it belongs to the same
        // cluster.
        QVERIFY(!item->hasDistance(new ETClusterItem(nullptr, cluster)));

        // The list is public and is cleared directly, without telling the item, so the index has
        // to notice the change by itself.
        item->distances.clear();
        QVERIFY(!item->hasDistance(others.at(5)));
        item->setDistance(others.at(5), 0.4);
        QCOMPARE(item->distances, (QList<QPair<ETClusterItem*, double>>{{others.at(5), 0.4}}));
        // Only one side was cleared, so the other still holds its first value and the two sides
        // now differ: 0.4 here, 0.1 there.
        QCOMPARE(others.at(5)->distances, (QList<QPair<ETClusterItem*, double>>{{item, 0.1}}));
        // The pair with others.at(5) exists again and is skipped, the other 39 are appended behind
        // it. That makes others.at(0) the second entry.
        for (ETClusterItem* other : std::as_const(others))
            item->setDistance(other, 0.5);
        QCOMPARE(item->distances.size(), 40);
        QVERIFY(item->hasDistance(others.at(39)));
        QCOMPARE(item->distances.at(1), qMakePair(others.at(0), 0.5));
    }

    // An item's place is its index in its cluster's items, also after the
    // items moved since it was last asked.
    void placeFollowsTheItems_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("as made") << QStringLiteral("none");
        QTest::newRow("another cluster joined") << QStringLiteral("join");
        QTest::newRow("first item taken out") << QStringLiteral("take first");
        QTest::newRow("reversed") << QStringLiteral("reverse");
        QTest::newRow("an item listed twice") << QStringLiteral("twice");
        QTest::newRow("an item's cluster does not list it") << QStringLiteral("unlisted");
        QTest::newRow("items handed to another cluster") << QStringLiteral("hand over");
    }
    void placeFollowsTheItems()
    {
        QFETCH(QString, change);
        ETClusterList list;
        auto* cluster = new ETCluster(&list);
        auto* other = new ETCluster(&list);
        for (int k = 0; k < 6; ++k) {
            new ETClusterItem(nullptr, cluster);
            new ETClusterItem(nullptr, other);
        }
        QList<ETClusterItem*> all = cluster->items + other->items;
        // Asking before the change makes each item settle on a number, which the change below then
        // makes out of date.
        for (const ETClusterItem* item : std::as_const(all))
            QCOMPARE(item->place(), item->cluster->items.indexOf(item));
        if (change == QLatin1String("join")) {
            QVERIFY(cluster->join(other));
        } else if (change == QLatin1String("take first")) {
            // The item has to leave this list before it is deleted, or the loop below would read
            // freed memory.
            all.removeOne(cluster->items.first());
            delete cluster->items.takeFirst();
        } else if (change == QLatin1String("reverse")) {
            std::reverse(cluster->items.begin(), cluster->items.end());
        } else if (change == QLatin1String("twice")) {
            // The fourth item now stands at 0 and at 4, and its place is the first of them, 0, as
            // with indexOf.
            cluster->items.prepend(cluster->items.at(3));
        } else if (change == QLatin1String("unlisted")) {
            // The item points to a cluster that does not contain it, so indexOf, and with it
            // place(), gives -1.
            cluster->items.at(2)->cluster = other;
        } else if (change == QLatin1String("hand over")) {
            // As a month hands its tagged pictures to its sub-clusters.
            for (int k = 0; k < 3; ++k) {
                // Index 1 each time, because the list closes up: the items once at 1, 2 and 3
                // leave in turn. Prepending turns them round, so they stand as 3, 2, 1 at the
                // front of the other cluster.
                ETClusterItem* item = cluster->items.takeAt(1);
                item->cluster = other;
                other->items.prepend(item);
            }
        }
        // Asked twice, so that the answer is right both on the first question after the move and
        // when it is repeated.
        for (const ETClusterItem* item : std::as_const(all)) {
            QCOMPARE(item->place(), item->cluster->items.indexOf(item));
            QCOMPARE(item->place(), item->cluster->items.indexOf(item));
        }
        // Takes the extra entry out again, so each item is listed once when the clusters are
        // destroyed.
        if (change == QLatin1String("twice"))
            cluster->items.removeFirst();
        // Without a cluster there is no index to find, and the place is 0, not -1.
        const ETClusterItem alone(nullptr, nullptr);
        QCOMPARE(alone.place(), 0);
    }

    // The ranking of a large cluster (near-copies recorded in any order,
    // the dynamic ranks, the selection's tagging passes) goes through the
    // cluster a few times in all, not once for each question: a cluster
    // whose items moved is numbered again once.
    void rankingGoesThroughAClusterOnlyAFewTimes()
    {
        // Pictures that are never read: the tagging takes only items with one.
        std::vector<std::unique_ptr<ETImage>> pictures;
        // Declared after the pictures and therefore destroyed before them, as its items hold plain
        // pointers to them.
        ETClusterList list;
        auto* cluster = new ETCluster(&list);
        auto* joined = new ETCluster(&list);
        for (int k = 0; k < 300; ++k) {
            pictures.push_back(std::make_unique<ETImage>(QFileInfo(m_folder + QStringLiteral("/absent%1.jpg").arg(k))));
            auto* item = new ETClusterItem(pictures.back().get(), k < 200 ? cluster : joined);
            // Gives ranks from 0 to 100. 37 and 101 have no common factor, so a value returns only
            // after 101 items; with 300 items there are ties.
            item->staticRank = double((k * 37) % 101);
        }
        // Moves the last 100 items over, so the cluster has all 300 and their numbering must be
        // renewed.
        QVERIFY(list.join(cluster, joined));
        QList<QPair<int, int>> pairs;
        // Pairs each item with up to 24 followers, 6900 pairs in all.
        for (int a = 0; a < 300; ++a)
            for (int b = a + 1; b < std::min(300, a + 25); ++b)
                pairs << qMakePair(a, b);
        // The fixed seed gives the same shuffled order on every run.
        QRandomGenerator random(7);
        std::shuffle(pairs.begin(), pairs.end(), random);
        // Taken after building and joining, so that only the ranking below is counted.
        const qint64 before = ETClusterItem::clusterSearches();
        for (const QPair<int, int>& pair : std::as_const(pairs))
            cluster->items.at(pair.first)->setDistance(cluster->items.at(pair.second), 0.05 + 0.001 * (pair.second % 7));
        for (ETClusterItem* item : std::as_const(cluster->items))
            item->computeDynamicRank();
        ETAutoBookSettings settings;
        settings.imagesToSelect = 120;
        ETAutoImageSelection selection({}, settings, nullptr);
        QList<ETClusterItem*> ranked = cluster->items;
        // Lowest score first; the stable sort keeps tied items in cluster order.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const ETClusterItem* a, const ETClusterItem* b) { return a->score() < b->score(); });
        selection.tagByRank(ranked);
        // The bound is fixed and does not grow with the work: 6900 distances, 300 dynamic ranks
        // and the tagging share three searches.
        QVERIFY2(ETClusterItem::clusterSearches() - before <= 3,
                 qPrintable(QString::number(ETClusterItem::clusterSearches() - before)));
        QCOMPARE(cluster->taggedCount(), 120);
    }

    // The worse counts of a whole cluster at once are those each item
    // counts for itself: ties, scores that are not numbers, empty entries.
    void worseCountsOfAClusterAtOnce_data()
    {
        QTest::addColumn<QList<double>>("scores");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double infinity = std::numeric_limits<double>::infinity();
        QTest::newRow("distinct") << QList<double>{4, 1, 3, 2};
        // The items count only lower scores, so the threes and twos differ: each 2 has two worse
        // items, the 3 has five, each 1 has none.
        QTest::newRow("ties") << QList<double>{2, 2, 1, 2, 3, 1};
        // Every comparison with NaN is false, so sorting by a plain less-than would give no valid
        // order.
        QTest::newRow("not a number") << QList<double>{2, nan, 1, nan, 3};
        // 0.0 and -0.0 compare as equal and must share a count.
        QTest::newRow("infinite and signed zero") << QList<double>{-infinity, 0.0, -0.0, infinity, 0.0};
        QTest::newRow("an empty entry") << QList<double>{2, -1, 5, 1};
        QTest::newRow("one") << QList<double>{7};
    }
    void worseCountsOfAClusterAtOnce()
    {
        QFETCH(QList<double>, scores);
        ETClusterList list;
        auto* cluster = new ETCluster(&list);
        for (double score : std::as_const(scores)) {
            // In this table -1 is no score but asks for a null entry in the cluster's items.
            if (score == -1) {
                cluster->items << nullptr;
                continue;
            }
            (new ETClusterItem(nullptr, cluster))->staticRank = score;
        }
        const QHash<const ETClusterItem*, int> counts = cluster->worseCounts();
        // The counts were taken with the null entries in place; they go now because the loop below
        // dereferences each item.
        cluster->items.removeAll(nullptr);
        QCOMPARE(counts.size(), cluster->items.size());
        for (const ETClusterItem* item : std::as_const(cluster->items)) {
            QVERIFY(counts.contains(item));
            QCOMPARE(counts.value(item), item->worseCount());
            // rankPosition and isSelected take a ready count to spare counting again; both ways
            // have to agree.
            QCOMPARE(item->rankPosition(counts.value(item)), item->rankPosition());
            QCOMPARE(item->isSelected(0.5, counts.value(item)), item->isSelected(0.5));
        }
    }

    void places_data()
    {
        QTest::addColumn<QList<double>>("scores");
        QTest::addColumn<QList<int>>("places");
        QTest::addColumn<double>("threshold");
        QTest::addColumn<QList<bool>>("selected");
        const QList<double> four{4, 3, 2, 1};
        // The rows fit the rule that place divided by number must lie strictly below the
        // threshold: 2/4 is not below 0.5, but it is below 0.6.
        QTest::newRow("0.5 selects one") << four << QList<int>{1, 2, 3, 4} << 0.5
                                         << QList<bool>{true, false, false, false};
        QTest::newRow("0.6 selects two") << four << QList<int>{1, 2, 3, 4} << 0.6
                                         << QList<bool>{true, true, false, false};
        QTest::newRow("order of the items plays no part")
            << QList<double>{1, 3, 4, 2} << QList<int>{4, 2, 1, 3} << 0.6 << QList<bool>{false, true, true, false};
        // Nobody is worse than the others, so each gets place 3 of 3, and 3/3 is not below 1.0.
        QTest::newRow("equal scores share the lowest place")
            << QList<double>{2, 2, 2} << QList<int>{3, 3, 3} << 1.0 << QList<bool>{false, false, false};
        // A lone picture would have 1/1 and fail at 0.51 too; it goes by whether the threshold is
        // above 0.5.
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
            // Runs opposite to the place: for the scores 4 3 2 1 the best has (3 + 1) / 4 = 1, the
            // last (0 + 1) / 4 = 0.25.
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
        // The landscape with 9.0 is untagged and does not count, so the request for a landscape
        // falls back to the best tagged picture, a portrait.
        QTest::newRow("no tagged landscape: the best tagged")
            << QList<double>{5.7, 5.3, 9.0} << QList<bool>{false, false, true} << QList<bool>{true, true, false} << 0
            << 0;
        QTest::newRow("a weaker landscape wins") << QList<double>{5.7, 5.3} << QList<bool>{false, true}
                                                 << QList<bool>{true, true} << 0 << 1;
        // An expected index of -1 stands for a null result, for which callers must be prepared.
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
        // Format 2 asks for landscape; without an argument the format plays no part.
        QCOMPARE(cluster->bestImage(2), pictureAt(bestLandscape));
    }

    // A picture's format goes by its sides alone: wider than high is
    // landscape, however wide (a panorama) or nearly square it is.
    void bestImageOfAFormat_data()
    {
        QTest::addColumn<QSize>("weaker");
        QTest::addColumn<QSize>("stronger");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("best");
        QTest::newRow("a weaker panorama is the best landscape")
            << QSize(3000, 1000) << QSize(3000, 4000) << 2 << 0;
        QTest::newRow("a weaker nearly square landscape")
            << QSize(1040, 1000) << QSize(3000, 4000) << 2 << 0;
        QTest::newRow("a weaker tall portrait is the best portrait")
            << QSize(1000, 3000) << QSize(4000, 3000) << 1 << 0;
        // Neither picture is a landscape, so the fallback applies and the higher score wins.
        QTest::newRow("a square photo is neither landscape nor portrait")
            << QSize(1000, 1000) << QSize(3000, 4000) << 2 << 1;
        QTest::newRow("square") << QSize(1000, 1000) << QSize(4000, 3000) << 4 << 0;
    }
    void bestImageOfAFormat()
    {
        QFETCH(QSize, weaker);
        QFETCH(QSize, stronger);
        QFETCH(int, format);
        QFETCH(int, best);
        ETClusterList list;
        auto* cluster = new ETCluster(&list);
        auto* first = new ETClusterItem(photo(QStringLiteral("10:00:00"), weaker), cluster);
        auto* second = new ETClusterItem(photo(QStringLiteral("10:00:01"), stronger), cluster);
        // The first picture has the lower score in every row, so it can only win through its
        // format.
        first->staticRank = 5.0;
        second->staticRank = 9.0;
        first->setTagged(true);
        second->setTagged(true);
        QCOMPARE(cluster->bestImage(format), cluster->items.at(best)->image);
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
        // From the end of one cluster to the start of the other, 09:30 to 12:00, is 2.5 * 3600 =
        // 9000 s, whichever side asks.
        QCOMPARE(morning->distanceTo(noon), 9000);
        QCOMPARE(noon->distanceTo(morning), 9000);
        // The next cluster is the empty one, which has no times to measure. It gives the same very
        // large number as a missing neighbour, so neither looks close.
        QCOMPARE(list.distanceToNext(morning), 2000000000);
        QCOMPARE(list.distanceToPrevious(morning), 2000000000);
        QCOMPARE(list.next(morning), empty);
        QCOMPARE(list.previous(morning), nullptr);
        (new ETClusterItem(nullptr, morning))->setTagged(true);
        // A tagged item without an image is not counted.
        QCOMPARE(morning->taggedCount(), 0);
        // Removed again, or the joined cluster would have four items.
        delete morning->items.takeLast();
        morning->neverJoin = 1;
        // A refused join returns false and leaves all three clusters in the list.
        QVERIFY(!list.join(morning, noon));
        QCOMPARE(list.count(), 3);
        morning->neverJoin = 0;
        // The two need not be neighbours: the empty cluster between them stays, and noon leaves
        // the list.
        QVERIFY(list.join(morning, noon));
        QCOMPARE(list.count(), 2);
        QCOMPARE(morning->items.size(), 3);
        // The moved item has to point to its new cluster, as place() looks it up there.
        QCOMPARE(morning->items.last()->cluster, morning);
        QCOMPARE(list.taggedImages().size(), 1);
        QCOMPARE(list.clusterOf(morning->items.last()->image), morning);
    }
};

ZELK_TEST_MAIN(TestClusterItem)
#include "tst_clusteritem.moc"
