/*
 * Runs ETAutoImageSelection over small generated pictures and checks which ones get tagged, which
 * becomes the cover, which are offered as cover candidates, and that the number of worker threads
 * does not matter. The pictures are written to temporary folders with chosen capture times,
 * because the time gaps decide how they fall into clusters. Three sets are made once and shared by
 * the tests, and two tests write pictures of their own. A test builds a selection, calls run(),
 * takes over the cluster list the run left behind, and only then reads tags, cover or candidates.
 */
#include "ZelkTest.h"

#include "../support/ZelkPhotoGenerator.h"
#include "../support/ZelkScriptedProgress.h"

#include "ETAutoImageSelection.h"
#include "ETBackgroundJobManager.h"
#include "ETCluster.h"
#include "ETClusterItem.h"
#include "ETClusterList.h"
#include "ETImage.h"
#include "ETImageLoader.h"
#include "ETMath.h"

#include <memory>

namespace {

// Offsets count from 10:00, so 3600 gives 11:00; the largest one used, 11 hours, still falls on
// the same day.
QDateTime tstSelectionAt(int seconds)
{
    return QDateTime(QDate(2008, 7, 5), QTime(10, 0)).addSecs(seconds);
}

// The default filterFlags of 7 sets the lowest three bits; oneOfThree passes 4 alone and the
// worker test 15. The mode goes into clusteringFlags.
ETAutoBookSettings tstSelectionSettings(int select, int filterFlags = 7, int mode = 0)
{
    ETAutoBookSettings settings;
    settings.imagesToSelect = select;
    settings.filterFlags = filterFlags;
    settings.clusteringFlags = mode;
    return settings;
}

// What a run decided, by picture: tagged and score; and the cover.
struct TstSelectionOutcome
{
    // Keyed by file name without folder, so names must be unique over all folders of a run: a
    // second picture of the same name would replace the first.
    QMap<QString, QPair<int, double>> items;
    QString cover;
    // Scores are compared exactly, without a tolerance, so even a rounding difference between two
    // runs counts as a different outcome.
    bool operator==(const TstSelectionOutcome& other) const
    {
        return items == other.items && cover == other.cover;
    }
};

} // namespace

class TestAutoImageSelection : public QObject
{
    Q_OBJECT

private:
    ETImageList m_event;   // A, A', B, C, C', D
    ETImageList m_hourly;  // 12 pictures an hour apart
    ETImageList m_three;   // 2 + 2 + 1 pictures in three events

    // Sorted, so a comparison says which pictures are there but nothing about their order.
    QStringList names(const ETImageList& images) const
    {
        QStringList result;
        for (ETImage* image : images)
            result << image->fileInfo().completeBaseName();
        result.sort();
        return result;
    }

    TstSelectionOutcome outcome(const ETImageList& images, const ETAutoBookSettings& settings)
    {
        ETAutoImageSelection selection(images, settings, nullptr);
        selection.run();
        // The run leaves its cluster list in a raw pointer, and the unique_ptr deletes it on
        // return. Tags and scores are therefore copied into the result as plain values.
        const std::unique_ptr<ETClusterList> clusters(selection.clusters);
        TstSelectionOutcome result;
        for (const ETClusterItem* item : clusters->allItems())
            result.items.insert(item->fileInfo().fileName(), qMakePair(item->tagged, item->score()));
        // No cover becomes an empty name, so two runs without a cover still compare equal.
        result.cover = selection.cover ? selection.cover->fileInfo().fileName() : QString();
        return result;
    }

private slots:
    void initTestCase()
    {
        ETImageLoader::installServices();
        using namespace ZelkPhotoGenerator;
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("event"));
        const QImage a = checkerboard(Landscape);
        const QImage c = texture(Landscape, 30, 20);
        // All six lie within 300 seconds, and selectsTheBestOfAnEvent expects them to form a
        // single cluster. Tests pick pictures from this list by index, so the order matters too.
        m_event << write(folder, QStringLiteral("A.jpg"), a, tstSelectionAt(0))
                << write(folder, QStringLiteral("A2.jpg"), blurred(a), tstSelectionAt(60))
                << write(folder, QStringLiteral("B.jpg"), solid(Landscape, Qt::black), tstSelectionAt(120))
                << write(folder, QStringLiteral("C.jpg"), c, tstSelectionAt(180))
                << write(folder, QStringLiteral("C2.jpg"), blurred(changed(c, 0.01), 4), tstSelectionAt(182))
                << write(folder, QStringLiteral("D.jpg"), colourfulLandscape(), tstSelectionAt(300));
        const QString hours = ZelkTest::makeTempDir(QStringLiteral("hours"));
        // Names run from h01 to h12, padded to two digits. The red value reaches 20 * 11 = 220 and
        // so stays a valid colour.
        for (int i = 0; i < 12; ++i)
            m_hourly << write(hours, QStringLiteral("h%1.jpg").arg(i + 1, 2, 10, QLatin1Char('0')),
                              solid(QSize(40, 30), QColor(20 * i, 100, 100)), tstSelectionAt(i * 3600));
        const QString three = ZelkTest::makeTempDir(QStringLiteral("three"));
        // Neighbours within an event are 10 s apart and events about an hour: 0 and 10, 3600 and
        // 3610, then 7200 alone.
        const QList<int> times{0, 10, 3600, 3610, 7200};
        // Only t1 is upright (30 x 40), which leaves t0 as the one landscape picture of the first
        // event.
        for (int i = 0; i < times.size(); ++i)
            m_three << write(three, QStringLiteral("t%1.jpg").arg(i), solid(i == 1 ? QSize(30, 40) : QSize(40, 30), Qt::gray),
                             tstSelectionAt(times.at(i)));
        // The tests use these pointers unchecked. A failure here ends initTestCase, and Qt Test
        // then runs none of the tests.
        for (ETImage* image : std::as_const(m_event) + m_hourly + m_three)
            QVERIFY(image);
    }

    // Seed and thread count outlive a single test. A failed check returns from its test at once
    // and skips a reset at the end, so both are put back here as well.
    void cleanupTestCase()
    {
        ETMath::clearFixedSeed();
        ETBackgroundJobManager::setThreadCount(-1);
    }

    // Sharp A beats its blurred copy, C its changed and blurred copy taken
    // 2 s later, black B scores nothing, the colourful D stands alone.
    void selectsTheBestOfAnEvent()
    {
        ETAutoImageSelection selection(m_event, tstSelectionSettings(3), nullptr);
        selection.run();
        const std::unique_ptr<ETClusterList> clusters(selection.clusters);
        QCOMPARE(clusters->count(), 1);
        QCOMPARE(names(selection.taggedImages()), (QStringList{"A", "C", "D"}));
        QVERIFY(selection.cover);
        QVERIFY(selection.taggedImages().contains(selection.cover));
    }

    // An empty cover means that the row does not check the cover; rated says whether the progress
    // display must have shown the rating step.
    void howManyAreSelected_data()
    {
        QTest::addColumn<int>("select");
        QTest::addColumn<QStringList>("tagged");
        QTest::addColumn<QString>("cover");
        QTest::addColumn<bool>("rated");
        // Asking for six or more of six pictures leaves nothing to choose, so all are tagged
        // unrated. The cover is then C, at index 6 / 2 = 3.
        QTest::newRow("all: no rating, the middle picture as cover")
            << 6 << QStringList{"A", "A2", "B", "C", "C2", "D"} << QStringLiteral("C") << false;
        QTest::newRow("more than there are") << 9 << QStringList{"A", "A2", "B", "C", "C2", "D"} << QStringLiteral("C")
                                             << false;
        // Zero is not a shortcut: the rating step still runs, and nothing is tagged.
        QTest::newRow("none") << 0 << QStringList() << QString() << true;
        QTest::newRow("one: the best") << 1 << QStringList{"A"} << QString() << true;
    }
    void howManyAreSelected()
    {
        QFETCH(int, select);
        QFETCH(QStringList, tagged);
        QFETCH(QString, cover);
        QFETCH(bool, rated);
        ZelkScriptedProgress progress;
        ETAutoImageSelection selection(m_event, tstSelectionSettings(select), &progress);
        selection.run();
        const std::unique_ptr<ETClusterList> clusters(selection.clusters);
        QCOMPARE(names(selection.taggedImages()), tagged);
        if (!cover.isEmpty())
            QCOMPARE(selection.cover->fileInfo().completeBaseName(), cover);
        QCOMPARE(progress.labels.contains(QStringLiteral("Bilder werden bewertet...")), rated);
    }

    // One event of three pictures, one to choose: the best by score.
    void oneOfThree()
    {
        // A, B and D, without the blurred copies.
        const ETImageList three{m_event[0], m_event[2], m_event[5]};
        ETAutoImageSelection selection(three, tstSelectionSettings(1, 4), nullptr);
        selection.run();
        const std::unique_ptr<ETClusterList> clusters(selection.clusters);
        const QList<ETClusterItem*> items = clusters->allItems();
        // The expected picture is taken from the scores of the run itself, so the test holds
        // whatever the exact values are. On a tie max_element gives the first item. The list must
        // not be empty, as the result is dereferenced.
        const ETClusterItem* best = *std::max_element(items.cbegin(), items.cend(), [](auto* a, auto* b) {
            return a->score() < b->score();
        });
        QCOMPARE(selection.taggedImages(), ETImageList{best->image});
    }

    // Three of six are asked for on purpose: with six or more the rating step is left out, its
    // label never appears and the cancel would not be triggered.
    void cancelledRatingTagsNothing()
    {
        ZelkScriptedProgress progress;
        progress.cancelAtLabel = QStringLiteral("Bilder werden bewertet...");
        ETAutoImageSelection selection(m_event, tstSelectionSettings(3), &progress);
        selection.run();
        const std::unique_ptr<ETClusterList> clusters(selection.clusters);
        QVERIFY(selection.taggedImages().isEmpty());
        QCOMPARE(selection.cover, nullptr);
    }

    // Twelve events: the first two and the last two do not give the cover.
    void coverCandidatesSkipTheEdges()
    {
        // Twelve of twelve are selected, so every one of the hourly clusters holds a tagged
        // picture that could give the cover.
        ETAutoImageSelection selection(m_hourly, tstSelectionSettings(12), nullptr);
        selection.run();
        const std::unique_ptr<ETClusterList> clusters(selection.clusters);
        QCOMPARE(clusters->count(), 12);
        const ETImageList candidates = selection.coverImages(5);
        QCOMPARE(candidates.size(), 5);
        for (ETImage* image : candidates) {
            const int index = int(m_hourly.indexOf(image));
            // Indexes 2 to 9 are what remains of 0 to 11 without two at each end. A picture that
            // is not in the list has index -1 and fails too.
            QVERIFY2(index >= 2 && index <= 9, qPrintable(image->fileInfo().fileName()));
        }
        // 12 - 2 - 2 = 8, so this request uses up the middle clusters exactly.
        QCOMPARE(selection.coverImages(8).size(), 8);
        // Months keep every cluster.
        selection.settings.clusteringFlags = 1;
        // There is no second run: the changed setting is read at the call, while the clusters are
        // still those built with mode 0.
        QCOMPARE(selection.middleClusters().size(), 12);
    }

    // Five from three events holding five tagged pictures: each event's best
    // landscape picture first, then the other two.
    void coverCandidatesFromFewClusters_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<int>("count");
        QTest::newRow("enough tagged") << 5 << QStringList{"t0", "t2", "t4"} << 5;
        // Without t4 there are two events. Their best, t0 and t2, lead, t1 follows, and the
        // request for five yields only four.
        QTest::newRow("fewer tagged: the best, then the rest") << 4 << QStringList{"t0", "t2", "t1"} << 4;
    }
    void coverCandidatesFromFewClusters()
    {
        QFETCH(int, pictures);
        QFETCH(QStringList, first);
        QFETCH(int, count);
        // Set before the run so that anything drawing on ETMath's random numbers repeats. The seed
        // stays fixed for later tests until cleanupTestCase clears it.
        ETMath::setFixedSeed(7);
        const ETImageList images = m_three.mid(0, pictures);
        ETAutoImageSelection selection(images, tstSelectionSettings(pictures), nullptr);
        selection.run();
        const std::unique_ptr<ETClusterList> clusters(selection.clusters);
        const ETImageList candidates = selection.coverImages(5);
        QCOMPARE(candidates.size(), count);
        QStringList leading;
        for (ETImage* image : candidates.mid(0, 3))
            leading << image->fileInfo().completeBaseName();
        QCOMPARE(leading, first);
        // Together with the size check this shows that each picture is offered exactly once.
        QCOMPARE(names(candidates), names(images));
    }

    // Candidates by event size put landscape pictures first: a panorama is
    // one, so the one-picture event of a panorama comes before the larger
    // event of portraits.
    void coverCandidatesByEventSizePreferPanoramas()
    {
        using namespace ZelkPhotoGenerator;
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("panorama"));
        // The portraits are 10 s apart and the panorama follows an hour later, giving clusters of
        // two and one. By size alone a portrait would come first.
        const ETImageList images{write(folder, QStringLiteral("p1.jpg"), solid(QSize(30, 40), Qt::gray), tstSelectionAt(0)),
                                 write(folder, QStringLiteral("p2.jpg"), solid(QSize(30, 40), Qt::gray), tstSelectionAt(10)),
                                 write(folder, QStringLiteral("wide.jpg"), solid(QSize(120, 40), Qt::gray),
                                       tstSelectionAt(3600))};
        for (ETImage* image : images)
            QVERIFY(image);
        ETAutoImageSelection selection(images, tstSelectionSettings(3), nullptr);
        selection.run();
        const std::unique_ptr<ETClusterList> clusters(selection.clusters);
        QCOMPARE(clusters->count(), 2);
        const ETImageList candidates = selection.coverImages(2);
        QCOMPARE(candidates.size(), 2);
        QCOMPARE(candidates.first()->fileInfo().fileName(), QStringLiteral("wide.jpg"));
    }

    // Forty pictures of three folders in bursts: the same scores, tags and
    // cover with one worker, with eight, and on a second run.
    void sameOutcomeWithAnyNumberOfWorkers()
    {
        using namespace ZelkPhotoGenerator;
        ETImageList images;
        QList<QString> folders;
        for (int f = 0; f < 3; ++f)
            folders << ZelkTest::makeTempDir(QStringLiteral("burst%1").arg(f));
        // Ten bursts of four. Bursts start 420 s apart and their pictures follow at 2 s, so
        // picture 5 is the second of burst 1, at 422 s.
        for (int i = 0; i < 40; ++i) {
            const int burst = i / 4;
            QImage base = (burst % 2) ? texture(QSize(160, 120), 40 + 15 * burst, 10 + burst, burst + 1)
                                      : checkerboard(QSize(160, 120), 2 + burst % 3, QColor(10 * burst, 0, 80),
                                                     QColor(255, 255 - 10 * burst, 200));
            // The first picture of a burst stays untouched; the others are altered and blurred
            // more with each step, up to 0.03 and 4 for the last, so a burst holds similar
            // pictures of differing quality.
            if (i % 4)
                base = blurred(changed(base, 0.01 * (i % 4), i), 1 + i % 4);
            // i % 3 spreads each burst over the folders: pictures 4 to 7 go to folders 1, 2, 0 and
            // 1.
            images << write(folders.at(i % 3), QStringLiteral("b%1.jpg").arg(i, 2, 10, QLatin1Char('0')), base,
                            tstSelectionAt(burst * 420 + (i % 4) * 2));
            QVERIFY(images.last());
        }
        const ETAutoBookSettings settings = tstSelectionSettings(15, 15);
        // The measured values are kept on the shared images. Without this reset the run with eight
        // workers could reuse what the single worker measured and would prove little.
        auto forget = [&images] {
            for (ETImage* image : std::as_const(images)) {
                image->setSharpness(0);
                image->setExposure(0);
                image->setColorfulness(0);
            }
        };
        ETBackgroundJobManager::instance(false);
        ETBackgroundJobManager::setThreadCount(1);
        const TstSelectionOutcome single = outcome(images, settings);
        // Forty entries also show that no two file names collided in the map.
        QCOMPARE(single.items.size(), 40);
        int tagged = 0;
        for (const auto& item : single.items)
            tagged += item.first;
        QCOMPARE(tagged, 15);

        forget();
        ETBackgroundJobManager::instance(false);
        ETBackgroundJobManager::setThreadCount(8);
        QVERIFY(outcome(images, settings) == single);
        // Run again without forget(), so the values stored on the images must lead to the same
        // outcome as fresh ones.
        QVERIFY(outcome(images, settings) == single);
        ETBackgroundJobManager::instance(false);
        ETBackgroundJobManager::setThreadCount(-1);
    }
};

ZELK_TEST_MAIN(TestAutoImageSelection)
#include "tst_autoimageselection.moc"
