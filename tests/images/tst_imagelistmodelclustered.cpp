/*
 * Checks how ETImageListModelClustered groups pictures under header rows and keeps those groups
 * right while pictures are removed, moved or marked. Three numberings are in play: the flat list,
 * where null opens a cluster; the cluster ranges, which are inclusive positions among the pictures
 * alone; and the rows of the view, which count headers too. The model gets its pool of pictures
 * and new groupings from an owner, replaced here by a double with prepared answers that records
 * the questions. Most tests begin with fill(), change the model and compare ranges, flat list or
 * the owner's records.
 */
#include "PictureFiles.h"
#include "ZelkTest.h"

#include "ETBackgroundJobManager.h"

#include "ETImage.h"
#include "ETImageClusterOwner.h"
#include "ETImageListModelClustered.h"
#include "ETImageLoader.h"
#include "ETItemRegistry.h"
#include "ETPlatformIndependent.h"

namespace {

using Range = QPair<int, int>;

// Stands in for the book assistant: gives a fixed compiler result and
// records what the model asked.
class OwnerDouble : public ETImageClusterOwner
{
public:
    // Offered to the model as source for a new grouping. Left empty, it makes reOrganize() stop
    // before the compiler is asked.
    ETImageList pool;
    // The ranges refer to positions in the images of this same result, so a test has to set both
    // to match.
    Clusters result;
    // Optional and not owned. It can be set only after the model is built, because the model's
    // constructor already needs the owner.
    ETImageListModelClustered* model = nullptr;
    int compilerRuns = 0;
    // A copy taken while the compiler runs. It is the one place to see the ranges after a removal
    // but before the new result replaces them.
    QList<Range> clustersSeenByCompiler;
    QVariantMap parametersSeen;
    QList<QList<ClusterItem>> clusterListAsked;
    int clusterListCalls = 0;

    QWidget* clusterParentWidget() override { return nullptr; }
    ETImageList clusterSourceImages() override { return pool; }
    Clusters compileClusters() override
    {
        ++compilerRuns;
        if (model)
            clustersSeenByCompiler = model->clusters();
        return result;
    }
    // Returns null because the tests look at what was asked, not at a finished list. The call
    // counter is therefore what tells a refused request from one that reached the owner.
    ETClusterList* createClusterList(const QVariantMap& parameters, const QList<QList<ClusterItem>>& clusters) override
    {
        ++clusterListCalls;
        parametersSeen = parameters;
        clusterListAsked = clusters;
        return nullptr;
    }
};

} // namespace

class TestImageListModelClustered : public QObject
{
    Q_OBJECT

private:
    // P, Q and R were taken on one afternoon, S late that evening and T after midnight. The header
    // texts for one day and for two days depend on these times.
    ETImage *m_p = nullptr, *m_q = nullptr, *m_r = nullptr, *m_s = nullptr, *m_t = nullptr;

    // Gives null when the file could not be written, which initTestCase() checks for the five
    // shared pictures in one go.
    ETImage* make(const QString& dir, const QString& name, const QByteArray& date)
    {
        const QString path = PictureFiles::write(dir, name, QSize(40, 30), Qt::gray, date);
        return path.isEmpty() ? nullptr : ETItemRegistry::instance()->imageForFile(QFileInfo(path));
    }

    // [null, P, Q, null, null, R]: clusters (0, 1) and (2, 2).
    void fill(ETImageListModelClustered& model)
    {
        // The two nulls in a row open just one cluster, since a header without pictures is not
        // kept. Without nulls the pictures are P, Q, R at 0, 1, 2, and the view shows five rows:
        // header, P, Q, header, R.
        model.setClusteredPictures(ETImageList{nullptr, m_p, m_q, nullptr, nullptr, m_r});
    }

private slots:
    void initTestCase()
    {
        // Thumbnail jobs wait in the queue: no worker still runs one while
        // the process ends (a worker reaching torn-down objects crashed it).
        ETBackgroundJobManager::setThreadCount(0);
        ETImageLoader::installServices();
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        ETPlatformIndependent::instance()->setUseWriteableResourceDir(false);
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("clustered"));
        m_p = make(dir, QStringLiteral("p.jpg"), "2008:07:05 14:05:00");
        m_q = make(dir, QStringLiteral("q.jpg"), "2008:07:05 15:00:00");
        m_r = make(dir, QStringLiteral("r.jpg"), "2008:07:05 16:40:00");
        m_s = make(dir, QStringLiteral("s.jpg"), "2008:07:05 23:00:00");
        m_t = make(dir, QStringLiteral("t.jpg"), "2008:07:06 01:30:00");
        QVERIFY(m_p && m_q && m_r && m_s && m_t);
        // Confirms that the date written to the file is the one the picture reports. Without it,
        // the header text tests would fail for a reason that is hard to see.
        QCOMPARE(m_p->dateTime(), QDateTime(QDate(2008, 7, 5), QTime(14, 5)));
    }

    void rowsOfTheFlatList()
    {
        OwnerDouble owner;
        ETImageListModelClustered model(&owner);
        QCOMPARE(model.modelFlags(), 1 | 2 | 4);
        fill(model);
        QCOMPARE(model.images(), (ETImageList{m_p, m_q, m_r}));
        QCOMPARE(model.clusters(), (QList<Range>{{0, 1}, {2, 2}}));
        QCOMPARE(model.rowCount(), 5);
        const QList<bool> headers{true, false, false, true, false};
        const ETImageList shown{nullptr, m_p, m_q, nullptr, m_r};
        for (int row = 0; row < 5; ++row) {
            QCOMPARE(model.isHeaderRow(model.index(row, 0)), headers.at(row));
            QCOMPARE(model.imageAtRow(model.index(row, 0)), shown.at(row));
            QCOMPARE(model.flags(model.index(row, 0)).testFlag(Qt::ItemIsSelectable), !headers.at(row));
        }
        // A picture's row is its position plus the headers down to its own cluster: R is at 2 with
        // two headers, hence row 4, and Q at 1 with one header, hence row 2.
        QCOMPARE(model.indexOfImage(m_r).row(), 4);
        QCOMPARE(model.indexOfImage(m_q).row(), 2);
        QVERIFY(!model.indexOfImage(m_s).isValid());
        QCOMPARE(model.flatList(), (ETImageList{nullptr, m_p, m_q, nullptr, m_r}));
        // Header rows in a selection are dropped, and the pictures come back in list order, not in
        // the order of the indexes.
        QCOMPARE(model.imagesOfIndexes({model.index(4, 0), model.index(0, 0), model.index(1, 0)}),
                 (ETImageList{m_p, m_r}));
        QCOMPARE(model.data(model.index(4, 0), ETImageListModel::ImageRole).value<ETImage*>(), m_r);

        // A header is drawn as one wide image, so its title is part of the decoration. Display
        // text and tool tip stay empty for it.
        const QVariant header = model.data(model.index(3, 0), Qt::DecorationRole);
        QCOMPARE(header.value<QImage>().size(), QSize(1000, 20));
        QCOMPARE(model.data(model.index(0, 0), Qt::SizeHintRole).toSize(), QSize(1000, 20));
        QVERIFY(!model.data(model.index(0, 0), Qt::ToolTipRole).isValid());
        QVERIFY(!model.data(model.index(0, 0), Qt::DisplayRole).isValid());
    }

    void headerTexts_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("text");
        QTest::newRow("one picture") << QStringList{QStringLiteral("p")}
                                     << QStringLiteral("05.Juli.2008 14:05h (1 Bild)");
        QTest::newRow("one day") << QStringList{QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r")}
                                 << QStringLiteral("05.Juli.2008 14:05h - 16:40h (3 Bilder)");
        QTest::newRow("two days") << QStringList{QStringLiteral("s"), QStringLiteral("t")}
                                  << QStringLiteral("05.Juli.2008 23:00h - 1:30h 06.Juli.2008 (2 Bilder)");
        QTest::newRow("within a minute") << QStringList{QStringLiteral("p"), QStringLiteral("p2")}
                                         << QStringLiteral("05.Juli.2008 14:05h (2 Bilder)");
    }
    // The text is built from the first and last picture of a range. Equal times to the minute are
    // written once, a later time on the same day adds the end time, and a later day adds its date
    // as well.
    void headerTexts()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, text);
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("within"));
        // 59 seconds after P and still in the same minute, so the header must show a single time.
        ETImage* p2 = make(dir, QStringLiteral("p2.jpg"), "2008:07:05 14:05:59");
        const QHash<QString, ETImage*> byName{{QStringLiteral("p"), m_p}, {QStringLiteral("q"), m_q},
                                              {QStringLiteral("r"), m_r}, {QStringLiteral("s"), m_s},
                                              {QStringLiteral("t"), m_t}, {QStringLiteral("p2"), p2}};
        // The leading null puts the chosen pictures into one cluster, the one whose header is read
        // below.
        ETImageList flat{nullptr};
        for (const QString& name : names)
            flat << byName.value(name);
        OwnerDouble owner;
        ETImageListModelClustered model(&owner);
        model.setClusteredPictures(flat);
        QCOMPARE(model.clusterHeaderText(model.clusters().first()), text);
        // A range whose end lies before its start stands for an empty cluster.
        QCOMPARE(model.clusterHeaderText(Range(1, 0)), QStringLiteral("Leere Gruppe"));
    }

    // Removing R empties the range (2, 2), which disappears, and the compiler is then run once
    // with (0, 1) left. Its answer replaces the pictures, the ranges and the marks, which is why Q
    // now stands before P and P is marked.
    void removingTheOnlyPictureDropsItsCluster()
    {
        OwnerDouble owner;
        ETImageListModelClustered model(&owner);
        owner.model = &model;
        owner.pool = {m_p, m_q};
        owner.result.images = {m_q, m_p};
        owner.result.ranges = {{0, 1}};
        owner.result.selected = {m_p};
        fill(model);
        model.removeImages(ETImageList{m_r});
        QCOMPARE(owner.compilerRuns, 1);
        QCOMPARE(owner.clustersSeenByCompiler, (QList<Range>{{0, 1}}));
        QCOMPARE(model.images(), (ETImageList{m_q, m_p}));
        QCOMPARE(model.clusters(), (QList<Range>{{0, 1}}));
        QCOMPARE(model.marked(), (QSet<ETImage*>{m_p}));
        QCOMPARE(model.rowCount(), 3);
    }

    void removingFromTheFirstClusterShiftsTheNext()
    {
        OwnerDouble owner;
        ETImageListModelClustered model(&owner);
        owner.model = &model;
        owner.pool = {m_p};
        owner.result.images = {m_q, m_r};
        owner.result.ranges = {{0, 0}, {1, 1}};
        fill(model);
        // Without P the first range shrinks from (0, 1) to (0, 0) and the next moves from (2, 2)
        // to (1, 1). S is not in the model and must not shift anything.
        model.removeImages(ETImageList{m_p, m_s});
        QCOMPARE(owner.clustersSeenByCompiler, (QList<Range>{{0, 0}, {1, 1}}));
    }

    // With nothing to regroup, the clusters are dropped but the pictures stay. The row count falls
    // from 5 to 3 because the headers are gone, and row 0 is now a picture.
    void reOrganizeWithAnEmptyPoolOnlyClears()
    {
        OwnerDouble owner;
        ETImageListModelClustered model(&owner);
        fill(model);
        model.reOrganize();
        QCOMPARE(owner.compilerRuns, 0);
        QVERIFY(model.clusters().isEmpty());
        QCOMPARE(model.images(), (ETImageList{m_p, m_q, m_r}));
        QCOMPARE(model.rowCount(), 3);
        QVERIFY(!model.isHeaderRow(model.index(0, 0)));
    }

    // The last column writes the flat list as text, with a bar for each header; the start is
    // "|pq|r". Targets are rows of that start, so 0 and 3 are headers, 1 is P, 2 is Q and 4 is R.
    void movingOntoAHeader_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("before");
        QTest::addColumn<QString>("moved");
        QTest::addColumn<QString>("flat");
        // Dropping on a header puts the picture first in that cluster. R was alone in its own, so
        // the second header vanishes with the move.
        QTest::newRow("R onto the first header") << 0 << false << QStringLiteral("r") << QStringLiteral("|rpq");
        QTest::newRow("P behind Q") << 2 << false << QStringLiteral("p") << QStringLiteral("|qp|r");
        // Source and target are the same picture, and the list must come out unchanged instead of
        // losing Q.
        QTest::newRow("Q onto itself") << 2 << true << QStringLiteral("q") << QStringLiteral("|pq|r");
        QTest::newRow("P behind R") << 4 << false << QStringLiteral("p") << QStringLiteral("|q|rp");
        QTest::newRow("P and Q onto the second header")
            << 3 << false << QStringLiteral("pq") << QStringLiteral("|pqr");
        QTest::newRow("P and Q behind R") << 4 << false << QStringLiteral("pq") << QStringLiteral("|rpq");
        QTest::newRow("R before P") << 1 << true << QStringLiteral("r") << QStringLiteral("|rpq");
    }
    void movingOntoAHeader()
    {
        QFETCH(int, target);
        QFETCH(bool, before);
        QFETCH(QString, moved);
        QFETCH(QString, flat);
        const QHash<QChar, ETImage*> byName{{u'p', m_p}, {u'q', m_q}, {u'r', m_r}};
        ETImageList dragged;
        for (QChar c : moved)
            dragged << byName.value(c);
        OwnerDouble owner;
        ETImageListModelClustered model(&owner);
        fill(model);
        model.moveImages(dragged, model.index(target, 0), before);
        QString result;
        // Translates the result back to letters by searching the hash for the picture; a null
        // entry becomes the bar.
        for (ETImage* image : model.flatList())
            result += image ? byName.key(image) : QChar(u'|');
        QCOMPARE(result, flat);
    }

    void markingPictures()
    {
        OwnerDouble owner;
        ETImageListModelClustered model(&owner);
        fill(model);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // A header holds no picture, so toggling it changes no mark and announces no row.
        model.toggleMark(model.index(0, 0));
        QVERIFY(model.marked().isEmpty());
        QCOMPARE(changed.count(), 0);
        const QModelIndex q = model.index(2, 0);
        QVERIFY(!model.data(q, Qt::ToolTipRole).toString().contains(QStringLiteral("grünem Haken")));
        model.toggleMark(q);
        QCOMPARE(model.marked(), QSet<ETImage*>{m_q});
        QVERIFY(model.isImageMarked(m_q));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 2);
        QVERIFY(model.data(q, Qt::ToolTipRole)
                    .toString()
                    .endsWith(QStringLiteral("\nBilder mit grünem Haken werden übernommen")));
        const QImage icon = model.data(q, Qt::DecorationRole).value<QImage>();
        const QRgb marker = icon.pixel(11, 3);
        // Tested by channel limits because the picture below may still be a placeholder: neither
        // white nor the gray of the file has a red value under 80, so the marker alone can pass.
        QVERIFY2(qGreen(marker) > 120 && qRed(marker) < 80, qPrintable(QString::number(marker, 16)));
        model.toggleMark(q);
        QVERIFY(model.marked().isEmpty());

        // Without clusters nothing is toggled.
        ETImageListModelClustered plain(&owner);
        plain.setImages(ETImageList{m_p}, true);
        plain.toggleMark(plain.index(0, 0));
        QVERIFY(plain.marked().isEmpty());
    }

    // The owner is asked for a list only if clusters exist. The request then carries one inner
    // list per cluster, with each picture's mark and weight, and the parameters as they were
    // given.
    void clusterListMirrorsTheClusters()
    {
        OwnerDouble owner;
        ETImageListModelClustered model(&owner);
        QVERIFY(!model.createClusterList({}));
        QCOMPARE(owner.clusterListCalls, 0);
        fill(model);
        // Row 4 is R. The mark belongs to the picture and not to its row, so it survives the new
        // list set below.
        model.toggleMark(model.index(4, 0));
        // A range beyond the list is clipped.
        model.moveUpClusters(0);
        model.setImages(ETImageList{m_q, m_r}, true);
        // Position 5 lies behind both ranges, and the request below still shows two clusters of
        // one picture each.
        model.moveUpClusters(5);
        model.createClusterList({{QStringLiteral("pages"), 24}});
        QCOMPARE(owner.clusterListCalls, 1);
        QCOMPARE(owner.parametersSeen.value(QStringLiteral("pages")).toInt(), 24);
        QCOMPARE(owner.clusterListAsked.size(), 2);
        QCOMPARE(owner.clusterListAsked.at(0).size(), 1);
        QCOMPARE(owner.clusterListAsked.at(0).at(0).image, m_q);
        QVERIFY(!owner.clusterListAsked.at(0).at(0).selected);
        QCOMPARE(owner.clusterListAsked.at(0).at(0).weight, 1.0);
        QCOMPARE(owner.clusterListAsked.at(1).size(), 1);
        QCOMPARE(owner.clusterListAsked.at(1).at(0).image, m_r);
        QVERIFY(owner.clusterListAsked.at(1).at(0).selected);
        QCOMPARE(owner.clusterListAsked.at(1).at(0).weight, 0.0);
    }

    void clusterRangesFollowRemovals_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<QList<Range>>("ranges");
        QTest::newRow("inside the first") << 0 << QList<Range>{{0, 0}, {1, 1}};
        QTest::newRow("the single one") << 2 << QList<Range>{{0, 1}};
        QTest::newRow("absent picture") << -1 << QList<Range>{{0, 1}, {2, 2}};
    }
    // moveUpClusters() takes the position a picture had among the pictures, not its row, and
    // adjusts the ranges alone; taking the picture out is a separate step. Position 0 shortens the
    // first range and shifts the second, position 2 removes the second, and -1, for a picture that
    // was not found, changes nothing.
    void clusterRangesFollowRemovals()
    {
        QFETCH(int, pos);
        QFETCH(QList<Range>, ranges);
        OwnerDouble owner;
        ETImageListModelClustered model(&owner);
        fill(model);
        model.moveUpClusters(pos);
        QCOMPARE(model.clusters(), ranges);
    }
};

ZELK_TEST_MAIN(TestImageListModelClustered)
#include "tst_imagelistmodelclustered.moc"
