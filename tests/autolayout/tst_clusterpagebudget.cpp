/*
 * Checks how a cluster list is brought to a page budget: how many pages its pictures need, how
 * wide a gap a join may bridge, which small clusters join a neighbour, and where pages are taken
 * away or added. The rows describe clusters as plain numbers; fill() turns them into dated
 * pictures, the list works on them, and two helpers read the outcome back as integers. A test that
 * looks at the log creates its recorder before the pass that writes to it. Pictures stay in the
 * fixture and are reused from row to row, while the list is new for each row.
 */
#include "ZelkTest.h"

#include "../support/ZelkPhotoGenerator.h"

#include "ETAutoBookSettings.h"
#include "ETCluster.h"
#include "ETClusterItem.h"
#include "ETClusterList.h"
#include "ETImage.h"
#include "ETImageLoader.h"

namespace {

using TstPageBudgetInts = QList<int>;

// Reads the clusters in list order, so a join shows as a shorter result: 3, 1, 3 with the single
// joined to the first comes back as 4, 3. The untagged picture that fill() adds to each cluster is
// not counted.
QList<int> tstPageBudgetSizes(const ETClusterList& list)
{
    QList<int> sizes;
    for (const ETCluster* cluster : list.clusters)
        sizes << cluster->taggedCount();
    return sizes;
}

// Includes the page adjustment of each cluster, so a cluster with one page and an adjustment of 20
// reads as 21.
QList<int> tstPageBudgetPages(const ETClusterList& list, double p)
{
    QList<int> pages;
    for (const ETCluster* cluster : list.clusters)
        pages << cluster->pageCount(p);
    return pages;
}

} // namespace

class TestClusterPageBudget : public QObject
{
    Q_OBJECT

private:
    // Set by initTestCase(); photoAt() writes into it, so no cluster can be filled before that.
    QString m_folder;
    // Runs on over all rows without a reset, which gives every new picture its own file name.
    int m_count = 0;
    // One picture per capture second, shared by the rows.
    QHash<qint64, ETImage*> m_photos;

    // Makes the picture of a capture second on first use and hands out the same one afterwards.
    // The second is counted from 8:00 on a fixed day, so equal seconds in different rows mean the
    // same picture.
    ETImage* photoAt(qint64 second)
    {
        // operator[] inserts a null pointer for an unknown second, and the assignment below fills
        // that same slot through the reference. Nothing may be inserted into the hash in between,
        // since that could move the slot.
        ETImage*& photo = m_photos[second];
        if (!photo)
            photo = ZelkPhotoGenerator::write(m_folder, QStringLiteral("b%1.jpg").arg(++m_count),
                                              ZelkPhotoGenerator::solid(QSize(40, 30), Qt::gray),
                                              QDateTime(QDate(2009, 6, 3), QTime(8, 0)).addSecs(second));
        return photo;
    }

    // Clusters of the given tagged sizes, their pictures one second apart,
    // the gaps (seconds) between one cluster's last picture and the next
    // one's first. Each cluster also holds an untagged picture, which takes
    // no room.
    void fill(ETClusterList& list, const QList<int>& sizes, const QList<int>& gaps)
    {
        // Runs on through all clusters. Sizes 3, 1 with a gap of 100 give pictures at 0, 1, 2, 3
        // and then at 103, 104; those at 3 and 104 are the untagged ones, so the gap counts from
        // an untagged picture.
        qint64 second = 0;
        for (int c = 0; c < sizes.size(); ++c) {
            // The first cluster has no gap before it, so n clusters read n - 1 gaps. Fewer would
            // run past the end of the list; further ones are ignored.
            if (c > 0)
                second += gaps.at(c - 1);
            // Constructing the cluster with the list is what enters it there; the tests find it
            // again in list.clusters.
            auto* cluster = new ETCluster(&list);
            // The <= makes one picture more than the size, and that last one is left untagged by
            // the comparison below. A size of 0 therefore still gives a cluster with one picture,
            // but with none tagged.
            for (int i = 0; i <= sizes.at(c); ++i) {
                if (i > 0)
                    ++second;
                (new ETClusterItem(photoAt(second), cluster))->setTagged(i < sizes.at(c));
            }
        }
    }

    // Clusters of the sizes and gaps after one pass that joins each cluster
    // of one tagged picture into a neighbour where the limit lets it.
    void joinSingles(ETClusterList& list, const QList<int>& sizes, const QList<int>& gaps, int joinLimit)
    {
        fill(list, sizes, gaps);
        // Has to be set before the join pass, which compares the gaps with it. Here it comes from
        // the row and not from computeJoinLimit(), so the pass is tested apart from that
        // calculation.
        list.joinLimit = joinLimit;
        list.joinSmallClusters(1, 8);
    }

private slots:
    void initTestCase()
    {
        ETImageLoader::installServices();
        m_folder = ZelkTest::makeTempDir(QStringLiteral("budget"));
    }

    void pagesFor_data()
    {
        QTest::addColumn<double>("p");
        QTest::addColumn<int>("tagged");
        QTest::addColumn<int>("pages");
        QTest::newRow("8 at 4") << 4.0 << 8 << 2;
        // The expected counts of these rows agree with tagged / p rounded to the nearest whole
        // number: 9 / 4 = 2.25 gives 2, while 10 / 4 = 2.5 gives 3.
        QTest::newRow("9 at 4: one page holds 5") << 4.0 << 9 << 2;
        QTest::newRow("10 at 4") << 4.0 << 10 << 3;
        QTest::newRow("3 at 4") << 4.0 << 3 << 1;
        QTest::newRow("13 at 4") << 4.0 << 13 << 3;
        QTest::newRow("none") << 4.0 << 0 << 0;
        QTest::newRow("5 at 2.5") << 2.5 << 5 << 2;
        // A p of 0 must not be used as a divisor; it is raised to 1, so 3 pictures take 3 pages.
        QTest::newRow("below one counts as one") << 0.0 << 3 << 3;
    }
    void pagesFor()
    {
        QFETCH(double, p);
        QFETCH(int, tagged);
        QFETCH(int, pages);
        ETClusterList list;
        fill(list, {tagged}, {});
        QCOMPARE(list.clusters.first()->pagesFor(p), pages);
        // pagesFor() may be 0 for a cluster without tagged pictures, but pageCount() and the sum
        // over the list still reserve one page for it.
        QCOMPARE(list.clusters.first()->pageCount(p), std::max(1, pages));
        QCOMPARE(list.pagesNeeded(p), std::max(1, pages));
    }

    void joinLimit_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("clusters");
        QTest::addColumn<int>("budget");
        QTest::addColumn<int>("limit");
        // Gaps of 100, 200, ... seconds: the budget keeps its largest ones.
        QTest::newRow("7 clusters, budget 24: four gaps protected") << 0 << 7 << 24 << 300;
        // A small budget must not leave the protected number at zero: one gap is still counted,
        // and the limit is the largest one, 600.
        QTest::newRow("7 clusters, budget 4: at least one") << 0 << 7 << 4 << 600;
        QTest::newRow("as many protected as gaps") << 0 << 7 << 30 << 100000000;
        // The large number means no limit. It is also expected below for the modes in which gaps
        // do not decide, whatever the budget is.
        QTest::newRow("5 clusters: too few gaps") << 0 << 5 << 5 << 100000000;
        QTest::newRow("months") << 1 << 7 << 24 << 100000000;
        QTest::newRow("folders") << 4 << 7 << 24 << 100000000;
    }
    void joinLimit()
    {
        QFETCH(int, mode);
        QFETCH(int, clusters);
        QFETCH(int, budget);
        QFETCH(int, limit);
        ETClusterList list(mode);
        // Out of order, so the gaps must be sorted.
        QList<int> gaps{300, 100, 600, 200, 500, 400};
        // One gap fewer than clusters. With 7 clusters all six stay; with 5 the first four stay:
        // 300, 100, 600, 200.
        gaps.resize(clusters - 1);
        fill(list, QList<int>(clusters, 1), gaps);
        // The limit is itself one of the gaps. With all six and a budget of 24 it is the fourth
        // largest, 300, counted down from 600, 500, 400.
        list.computeJoinLimit(budget);
        QCOMPARE(list.joinLimit, limit);
    }

    void joinSmallClusters_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<TstPageBudgetInts>("sizes");
        QTest::addColumn<TstPageBudgetInts>("gaps");
        QTest::addColumn<int>("joinLimit");
        QTest::addColumn<TstPageBudgetInts>("joined");
        QTest::addColumn<TstPageBudgetInts>("locked");
        QTest::addColumn<QString>("detail");
        const int none = 100000000;
        // Both sides are 100 seconds away and 3 + 1 = 4 fits on either, so this row fixes the tie:
        // the earlier cluster wins.
        QTest::newRow("equal gaps join the previous")
            << 0 << TstPageBudgetInts{3, 1, 3} << TstPageBudgetInts{100, 100} << none << TstPageBudgetInts{4, 3}
            << TstPageBudgetInts{0, 0} << QString();
        QTest::newRow("the nearer next")
            << 0 << TstPageBudgetInts{3, 1, 3} << TstPageBudgetInts{200, 100} << none << TstPageBudgetInts{3, 4}
            << TstPageBudgetInts{0, 0} << QString();
        QTest::newRow("the first only joins its next")
            << 0 << TstPageBudgetInts{1, 3} << TstPageBudgetInts{100} << none << TstPageBudgetInts{4}
            << TstPageBudgetInts{0} << QString();
        QTest::newRow("the last only joins its previous")
            << 0 << TstPageBudgetInts{3, 1} << TstPageBudgetInts{100} << none << TstPageBudgetInts{4}
            << TstPageBudgetInts{0} << QString();
        QTest::newRow("a join may bridge the limit itself")
            << 0 << TstPageBudgetInts{3, 1, 3} << TstPageBudgetInts{300, 301} << 300 << TstPageBudgetInts{4, 3}
            << TstPageBudgetInts{0, 0} << QString();
        // 8 + 1 = 9 exceeds the 8 that joinSingles() allows, so the single goes to the next
        // cluster, 3 + 1 = 4, although that one is nine times as far away.
        QTest::newRow("too big: only the side that stays within 8")
            << 0 << TstPageBudgetInts{8, 1, 3} << TstPageBudgetInts{100, 900} << none << TstPageBudgetInts{8, 4}
            << TstPageBudgetInts{0, 0} << QString();
        // The log shows whole minutes: 400 s become 6 and 900 s become 15.
        QTest::newRow("too far in both directions")
            << 0 << TstPageBudgetInts{3, 1, 3} << TstPageBudgetInts{400, 900} << 300
            << TstPageBudgetInts{3, 1, 3} << TstPageBudgetInts{0, 1, 0} << QStringLiteral("... distances: 6, 15 mins");
        QTest::newRow("too big in both neighbours")
            << 0 << TstPageBudgetInts{8, 1, 8} << TstPageBudgetInts{100, 100} << none
            << TstPageBudgetInts{8, 1, 8} << TstPageBudgetInts{0, 1, 0}
            << QStringLiteral("... sizes: prev/this/next: 8/1/8");
        // The cluster is locked, yet no reason is logged: each reason line speaks of both sides,
        // and here size rules out one side and distance the other.
        QTest::newRow("too big one way, too far the other")
            << 0 << TstPageBudgetInts{8, 1, 3} << TstPageBudgetInts{100, 400} << 300
            << TstPageBudgetInts{8, 1, 3} << TstPageBudgetInts{0, 1, 0} << QString();
        QTest::newRow("months: distances play no part")
            << 1 << TstPageBudgetInts{3, 1, 3} << TstPageBudgetInts{5000, 9000} << 300 << TstPageBudgetInts{4, 3}
            << TstPageBudgetInts{0, 0} << QString();
    }
    void joinSmallClusters()
    {
        QFETCH(int, mode);
        QFETCH(TstPageBudgetInts, sizes);
        QFETCH(TstPageBudgetInts, gaps);
        QFETCH(int, joinLimit);
        QFETCH(TstPageBudgetInts, joined);
        QFETCH(TstPageBudgetInts, locked);
        QFETCH(QString, detail);
        ETClusterList list(mode);
        // Must exist before the pass runs, as the warnings are written during it.
        ZelkTest::MessageRecorder recorder;
        joinSingles(list, sizes, gaps, joinLimit);
        QCOMPARE(tstPageBudgetSizes(list), joined);
        QList<int> flags;
        for (const ETCluster* cluster : std::as_const(list.clusters))
            flags << cluster->neverJoin;
        QCOMPARE(flags, locked);
        // One message for each locked cluster, so the log and the neverJoin flags have to agree.
        QCOMPARE(recorder.count(QStringLiteral("can never Join")), int(locked.count(1)));
        if (!detail.isEmpty())
            QVERIFY2(recorder.contains(detail), qPrintable(recorder.messages().join(QLatin1Char('|'))));
        else
            QCOMPARE(recorder.count(QStringLiteral("never Join (")), 0);
        // Every item belongs to the cluster that holds it.
        for (ETCluster* cluster : std::as_const(list.clusters))
            for (const ETClusterItem* item : std::as_const(cluster->items))
                QCOMPARE(item->cluster, cluster);
    }

    // The warning log of a cluster that can join neither neighbour: its
    // lines as the support log shows them, and only the reasons that hold.
    // A missing neighbour is too far only where gaps count (the time-gap
    // mode); in every mode it is too big.
    void warningsOfAClusterThatCannotJoin_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<TstPageBudgetInts>("sizes");
        QTest::addColumn<TstPageBudgetInts>("gaps");
        QTest::addColumn<int>("joinLimit");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("too far in both directions")
            << 0 << TstPageBudgetInts{3, 1, 3} << TstPageBudgetInts{400, 900} << 300
            << QStringList{QStringLiteral("can never Join"), QStringLiteral("... distances: 6, 15 mins"),
                           QStringLiteral("... never Join (to far away in both directions)")};
        // With no neighbour at all, both checks fail together. The missing sides appear as a huge
        // distance and as size 0, but still count as too far and too big.
        QTest::newRow("alone where gaps count")
            << 0 << TstPageBudgetInts{1} << TstPageBudgetInts{} << 300
            << QStringList{QStringLiteral("can never Join"), QStringLiteral("... distances: 33333333, 33333333 mins"),
                           QStringLiteral("... never Join (to far away in both directions)"),
                           QStringLiteral("... sizes: prev/this/next: 0/1/0"),
                           QStringLiteral("... never Join (to big in both neighbours)")};
        QTest::newRow("alone in the larger-events mode: only the sizes")
            << 2 << TstPageBudgetInts{1} << TstPageBudgetInts{} << 100000000
            << QStringList{QStringLiteral("can never Join"), QStringLiteral("... sizes: prev/this/next: 0/1/0"),
                           QStringLiteral("... never Join (to big in both neighbours)")};
        // The missing previous cluster is logged as 0 and the full next one as 8; 1 + 8 = 9 is
        // over the limit, so neither side can take the single.
        QTest::newRow("folders: the first beside a full one")
            << 4 << TstPageBudgetInts{1, 8} << TstPageBudgetInts{100} << 100000000
            << QStringList{QStringLiteral("can never Join"), QStringLiteral("... sizes: prev/this/next: 0/1/8"),
                           QStringLiteral("... never Join (to big in both neighbours)")};
    }
    void warningsOfAClusterThatCannotJoin()
    {
        QFETCH(int, mode);
        QFETCH(TstPageBudgetInts, sizes);
        QFETCH(TstPageBudgetInts, gaps);
        QFETCH(int, joinLimit);
        QFETCH(QStringList, lines);
        ETClusterList list(mode);
        ZelkTest::MessageRecorder recorder;
        joinSingles(list, sizes, gaps, joinLimit);
        // Compares the whole list, so an extra line, a missing one or a changed order fails too.
        QCOMPARE(recorder.warnings(), lines);
    }

    // The warning of a list that stays over its budget.
    void overBudgetWarning()
    {
        ETClusterList list(0);
        fill(list, TstPageBudgetInts{20}, TstPageBudgetInts{});
        ETAutoBookSettings settings;
        settings.imagesPerPage = 4.0;
        ZelkTest::MessageRecorder recorder;
        // A cluster keeps at least one page, so a budget of 0 cannot be met and the pass ends with
        // this single warning.
        list.fitToPageBudget(settings, 0);
        QCOMPARE(recorder.warnings(), QStringList{QStringLiteral("Aua")});
    }

    void fitToPageBudget_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("p");
        QTest::addColumn<TstPageBudgetInts>("sizes");
        QTest::addColumn<TstPageBudgetInts>("gaps");
        // Page adjustment of the last cluster beforehand.
        QTest::addColumn<int>("lastAdjustment");
        QTest::addColumn<int>("budget");
        QTest::addColumn<TstPageBudgetInts>("fitted");
        QTest::addColumn<TstPageBudgetInts>("pages");
        QTest::addColumn<bool>("overBudget");
        // Seven clusters and a budget of 24 give the limit 300, as in joinLimit(). The gaps 100,
        // 200 and 300 are bridged, which makes one cluster of 4; 400, 500 and 600 keep the other
        // three apart.
        QTest::newRow("the wide gaps stay between clusters")
            << 0 << 4.0 << TstPageBudgetInts{1, 1, 1, 1, 1, 1, 1} << TstPageBudgetInts{100, 200, 300, 400, 500, 600}
            << 20 << 24 << TstPageBudgetInts{4, 1, 1, 1} << TstPageBudgetInts{1, 1, 1, 21} << false;
        QTest::newRow("within the budget nothing changes")
            << 0 << 4.0 << TstPageBudgetInts{3, 1, 3} << TstPageBudgetInts{100, 100} << 0 << 3
            << TstPageBudgetInts{3, 1, 3} << TstPageBudgetInts{1, 1, 1} << false;
        // The single joins the previous cluster at equal gaps, 4 + 1 = 5. That alone does not meet
        // the budget, so pages are given up until 1 + 2 = 3.
        QTest::newRow("joins, then pages of the sparsest")
            << 0 << 2.0 << TstPageBudgetInts{4, 1, 5} << TstPageBudgetInts{100, 100} << 0 << 3
            << TstPageBudgetInts{5, 5} << TstPageBudgetInts{1, 2} << false;
        QTest::newRow("the sparsest gives up a page")
            << 0 << 4.0 << TstPageBudgetInts{8, 5} << TstPageBudgetInts{100} << 0 << 3 << TstPageBudgetInts{8, 5}
            << TstPageBudgetInts{2, 1} << false;
        QTest::newRow("one cluster gives up pages until it fits")
            << 0 << 4.0 << TstPageBudgetInts{20} << TstPageBudgetInts{} << 0 << 3 << TstPageBudgetInts{20}
            << TstPageBudgetInts{3} << false;
        QTest::newRow("budget 0: one page is left")
            << 0 << 4.0 << TstPageBudgetInts{20} << TstPageBudgetInts{} << 0 << 0 << TstPageBudgetInts{20}
            << TstPageBudgetInts{1} << true;
        // The singles stay apart although the budget is 1. Three clusters keep a page each, so the
        // list ends at 3 pages and warns.
        QTest::newRow("one picture per page: no join pass")
            << 0 << 1.0 << TstPageBudgetInts{1, 1, 1} << TstPageBudgetInts{100, 100} << 0 << 1
            << TstPageBudgetInts{1, 1, 1} << TstPageBudgetInts{1, 1, 1} << true;
        // Gaps of 25 hours do not hinder the join in this mode: 2 + 3 = 5 come together, and the 6
        // stay on their own.
        QTest::newRow("months join by size alone")
            << 1 << 4.0 << TstPageBudgetInts{2, 3, 6} << TstPageBudgetInts{90000, 90000} << 0 << 2
            << TstPageBudgetInts{5, 6} << TstPageBudgetInts{1, 1} << false;
    }
    void fitToPageBudget()
    {
        QFETCH(int, mode);
        QFETCH(double, p);
        QFETCH(TstPageBudgetInts, sizes);
        QFETCH(TstPageBudgetInts, gaps);
        QFETCH(int, lastAdjustment);
        QFETCH(int, budget);
        QFETCH(TstPageBudgetInts, fitted);
        QFETCH(TstPageBudgetInts, pages);
        QFETCH(bool, overBudget);
        ETClusterList list(mode);
        fill(list, sizes, gaps);
        // Needs the filled list, as last() must find a cluster. In the first row it lifts the need
        // to 6 + 21 = 27 pages, over the budget of 24; after three joins it is 3 + 21 = 24.
        list.clusters.last()->pageAdjustment = lastAdjustment;
        ETAutoBookSettings settings;
        settings.imagesPerPage = p;
        ZelkTest::MessageRecorder recorder;
        list.fitToPageBudget(settings, budget);
        QCOMPARE(tstPageBudgetSizes(list), fitted);
        QCOMPARE(tstPageBudgetPages(list, p), pages);
        QCOMPARE(recorder.count(QStringLiteral("Aua")), overBudget ? 1 : 0);
    }

    // Spare pages go one at a time to the cluster that is the densest after
    // the pages already given; with fewer pictures than half the budget the
    // product stays short.
    void addSparePages_data()
    {
        QTest::addColumn<TstPageBudgetInts>("sizes");
        QTest::addColumn<int>("budget");
        QTest::addColumn<TstPageBudgetInts>("adjustments");
        // The clusters need 7 + 3 + 2 = 12 pages, which leaves 8. All start at 4 pictures a page,
        // so each gets one; then 28 / 8 = 3.5 is the densest and gets the next. Going on like this
        // ends at 11, 5 and 4 pages.
        QTest::newRow("20/12: 8 pages") << TstPageBudgetInts{28, 12, 8} << 20 << TstPageBudgetInts{4, 2, 2};
        // 7 + 2 = 9 pages are less than half of 20, so nothing is given although 11 pages are
        // free. With 12 pages, as in the row above, the filling does take place.
        QTest::newRow("20/9: none") << TstPageBudgetInts{28, 8} << 20 << TstPageBudgetInts{0, 0};
        QTest::newRow("over the budget: none") << TstPageBudgetInts{28, 12, 8} << 10 << TstPageBudgetInts{0, 0, 0};
    }
    void addSparePages()
    {
        QFETCH(TstPageBudgetInts, sizes);
        QFETCH(int, budget);
        QFETCH(TstPageBudgetInts, adjustments);
        ETClusterList list;
        // One gap more than fill() reads; their width plays no part in handing out pages.
        fill(list, sizes, QList<int>(sizes.size(), 100));
        list.addSparePages(budget, 4.0);
        QList<int> given;
        for (const ETCluster* cluster : std::as_const(list.clusters))
            given << cluster->pageAdjustment;
        QCOMPARE(given, adjustments);
    }

    void densestAndSparsestOfAnEmptyList()
    {
        ETClusterList list;
        QVERIFY(!list.densestCluster(4.0));
        QVERIFY(!list.sparsestCluster(4.0));
        // With no cluster to receive them, the pages must be dropped without an endless loop or a
        // null access, and the need stays 0.
        list.addPages(3, 4.0);
        QCOMPARE(list.pagesNeeded(4.0), 0);
    }
};

ZELK_TEST_MAIN(TestClusterPageBudget)
#include "tst_clusterpagebudget.moc"
