/*
 * Checks how the rating turns pictures into ranks. Single evaluators are first called directly on
 * generated JPEG files; then ETRankingGenerator runs a set of them, picked by bit flags, over a
 * cluster list and leaves its results in the items' ranks and distances and in values stored at
 * the images. Tests that rank twice change or clear state in between, to tell a reused value from
 * a newly measured one. Items join their cluster through their constructor, which is why no test
 * appends them by hand.
 */
#include "ZelkTest.h"

#include "../support/ZelkPhotoGenerator.h"
#include "../support/ZelkScriptedProgress.h"

#include "ETCluster.h"
#include "ETClusterItem.h"
#include "ETClusterList.h"
#include "ETEvaluatorColorfulness.h"
#include "ETEvaluatorExposure.h"
#include "ETEvaluatorFace.h"
#include "ETEvaluatorLandscape.h"
#include "ETEvaluatorSimilarity.h"
#include "ETEvaluatorSobel.h"
#include "ETImage.h"
#include "ETImageCache.h"
#include "ETImageLoader.h"
#include "ETRankingBackgroundJob.h"
#include "ETRankingGenerator.h"

namespace {

// Names the evaluator by its dynamic type, so that a wrong set or order shows up as readable words
// in a failed comparison. An unknown type, or null, gives "?", which matches no expected list.
QString tstRankingKind(ETEvaluatorAbstract* evaluator)
{
    if (dynamic_cast<ETEvaluatorSobel*>(evaluator))
        return QStringLiteral("sobel");
    if (dynamic_cast<ETEvaluatorExposure*>(evaluator))
        return QStringLiteral("exposure");
    if (dynamic_cast<ETEvaluatorColorfulness*>(evaluator))
        return QStringLiteral("colour");
    if (dynamic_cast<ETEvaluatorSimilarity*>(evaluator))
        return QStringLiteral("similarity");
    if (dynamic_cast<ETEvaluatorFace*>(evaluator))
        return QStringLiteral("face");
    if (dynamic_cast<ETEvaluatorLandscape*>(evaluator))
        return QStringLiteral("landscape");
    return QStringLiteral("?");
}

} // namespace

class TestRankingGenerator : public QObject
{
    Q_OBJECT

private:
    // Runs on through all test functions, so the pictures are named r1.jpg, r2.jpg and so on
    // without a repeat.
    int m_count = 0;

    // Writes the picture to disk as a JPEG, so that the evaluators get an image with a real file
    // behind it. Lossy compression is why most tests use plain colours where they expect exact
    // numbers.
    ETImage* photo(const QImage& image, const QDateTime& when = {})
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("rating"));
        return ZelkPhotoGenerator::write(folder, QStringLiteral("r%1.jpg").arg(++m_count), image, when);
    }

private slots:
    // QTest runs this once before the first test, so the loader's services are in place before a
    // picture is written or rated.
    void initTestCase() { ETImageLoader::installServices(); }

    void evaluatorsFollowTheFlags_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QList<double>>("weights");
        // 7 is 1 + 2 + 4: similarity, sharpness and exposure. The evaluators do not come in the
        // order of their bits, as similarity has the lowest bit but follows exposure and colour.
        // It is also the one with a weight other than 1.0.
        QTest::newRow("default 7") << 7 << QStringList{"sobel", "exposure", "similarity"}
                                   << QList<double>{1.0, 1.0, 1.5};
        QTest::newRow("all") << 63 << QStringList{"sobel", "exposure", "colour", "similarity", "face", "landscape"}
                             << QList<double>{1.0, 1.0, 1.0, 1.5, 1.0, 1.0};
        QTest::newRow("none") << 0 << QStringList() << QList<double>();
        // 64 + 8 is 72; no evaluator belongs to 64, so only the colour evaluator of bit 8 is left.
        QTest::newRow("higher bits ignored") << 64 + 8 << QStringList{"colour"} << QList<double>{1.0};
    }
    void evaluatorsFollowTheFlags()
    {
        QFETCH(int, flags);
        QFETCH(QStringList, kinds);
        QFETCH(QList<double>, weights);
        ETRankingGenerator generator(flags, nullptr);
        QStringList seen;
        QList<double> seenWeights;
        for (ETEvaluatorAbstract* evaluator : generator.evaluators()) {
            seen << tstRankingKind(evaluator);
            seenWeights << evaluator->weight;
        }
        QCOMPARE(seen, kinds);
        QCOMPARE(seenWeights, weights);
    }

    void exposure_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<double>("lightness");
        QTest::addColumn<double>("score");
        // The scores peak in the middle. Up to there they are four times the lightness, 127 giving
        // 508 and 128 giving 512; towards white they fall again, 255 giving (256 - 255) * 4 = 4.
        QTest::newRow("grey 128") << QColor(128, 128, 128) << 128.0 << 512.0;
        QTest::newRow("black") << QColor(Qt::black) << 0.0 << 0.0;
        QTest::newRow("white") << QColor(Qt::white) << 255.0 << 4.0;
        // Lightness is the mean of the largest and the smallest channel, cut to a whole number:
        // (255 + 0) / 2 = 127.
        QTest::newRow("pure red: lightness 127") << QColor(Qt::red) << 127.0 << 508.0;
    }
    void exposure()
    {
        QFETCH(QColor, colour);
        QFETCH(double, lightness);
        QFETCH(double, score);
        ETClusterList list;
        auto* item = new ETClusterItem(photo(ZelkPhotoGenerator::solid(ZelkPhotoGenerator::Landscape, colour)),
                                       new ETCluster(&list));
        ETEvaluatorExposure evaluator;
        QCOMPARE(evaluator.evaluate(item), score);
        // Evaluating also leaves the lightness at the image, and it is this raw value that is
        // stored, not the score made from it.
        QCOMPARE(item->image->exposure(), lightness);
    }

    void sharpnessScore_data()
    {
        QTest::addColumn<double>("energy");
        QTest::addColumn<double>("score");
        // Up to an energy of 1000 the score is half of it, so 999 gives 499.5. Above that it grows
        // more slowly: 1016 gives 502 and not 508.
        QTest::newRow("999") << 999.0 << 499.5;
        QTest::newRow("1000") << 1000.0 << 500.0;
        QTest::newRow("1016") << 1016.0 << 502.0;
        QTest::newRow("1") << 1.0 << 0.5;
    }
    void sharpnessScore()
    {
        QFETCH(double, energy);
        QFETCH(double, score);
        ETClusterList list;
        auto* item = new ETClusterItem(photo(ZelkPhotoGenerator::solid(QSize(40, 30), Qt::gray)), new ETCluster(&list));
        // A plain picture has no edges to measure. Setting the sharpness beforehand makes the
        // evaluator take this value, so the test sees nothing but the conversion to a score.
        item->image->setSharpness(energy);
        ETEvaluatorSobel evaluator;
        QCOMPARE(evaluator.evaluate(item), score);
    }

    // Measured values: a sharp picture has edges, a plain one none; a
    // saturated picture is colourful, a grey one not.
    void measuredValues()
    {
        ETClusterList list;
        auto* cluster = new ETCluster(&list);
        auto* sharp = new ETClusterItem(photo(ZelkPhotoGenerator::checkerboard(ZelkPhotoGenerator::Landscape)), cluster);
        auto* soft = new ETClusterItem(
            photo(ZelkPhotoGenerator::blurred(ZelkPhotoGenerator::checkerboard(ZelkPhotoGenerator::Landscape, 16))),
            cluster);
        auto* red = new ETClusterItem(photo(ZelkPhotoGenerator::solid(ZelkPhotoGenerator::Landscape, Qt::red)), cluster);
        ETEvaluatorSobel sobel;
        // Only the order is checked, because the exact edge energy depends on the JPEG compression
        // and the blur.
        QVERIFY(sobel.evaluate(sharp) > sobel.evaluate(soft));
        QVERIFY(sharp->image->sharpness() > 1000);
        QCOMPARE(sobel.evaluate(red), 0.0);
        ETEvaluatorColorfulness colour;
        QVERIFY(colour.evaluate(red) > 500);
        QVERIFY(colour.evaluate(sharp) < 20);
        // Colourfulness is its own score: the stored value equals the result of evaluate(), while
        // exposure and sharpness are converted first.
        QCOMPARE(red->image->colorfulness(), colour.evaluate(red));
    }

    // A second run reads what the first stored: the stored values are
    // changed in between and the ranks follow them. A stored 0 is measured
    // again.
    void valuesAreCachedInTheMetadata()
    {
        ETClusterList list;
        auto* cluster = new ETCluster(&list);
        auto* grey = new ETClusterItem(photo(ZelkPhotoGenerator::solid(ZelkPhotoGenerator::Landscape, QColor(128, 128, 128))),
                                       cluster);
        auto* red = new ETClusterItem(photo(ZelkPhotoGenerator::solid(ZelkPhotoGenerator::Landscape, Qt::red)), cluster);
        // Bit 1 stays out, so no similarity takes part and the static rank is the plain sum of
        // sharpness, exposure and colour, each with weight 1.0.
        ETRankingGenerator generator(2 | 4 | 8, nullptr);
        generator.rank(&list);
        // Plain grey has neither edges nor colour, so the whole rank comes from the exposure: 4 *
        // 128 = 512.
        QCOMPARE(grey->staticRank, 512.0);
        const double redRank = red->staticRank;
        // Red gets 508 for its exposure and more than 500 for its colour.
        QVERIFY(redRank > 1000);
        grey->image->setExposure(64);
        grey->image->setColorfulness(10);
        grey->image->setSharpness(100);
        // 0 stands for "not measured yet", so the next run measures 127 again and the rank of red
        // stays as it was.
        red->image->setExposure(0);
        generator.rank(&list);
        // 64 * 4 = 256 for exposure, 10 for colour and 100 / 2 = 50 for sharpness make 316. The
        // rank is set afresh in each run; added to the old 512 it would be 828.
        QCOMPARE(grey->staticRank, 256.0 + 10 + 50);
        QCOMPARE(red->staticRank, redRank);
        QCOMPARE(red->image->exposure(), 127.0);
    }

    // A fresh rating decodes each picture once, at the medium size, for the
    // sharpness, exposure, colour and similarity alike; rated again, even
    // with the image cache emptied meanwhile, it reads no pixels and comes
    // to the same ranks.
    void ratingDecodesEachPictureOnce_data()
    {
        QTest::addColumn<int>("flags");
        QTest::newRow("default 7") << 7;
        QTest::newRow("all 15") << 15;
        QTest::newRow("similarity alone") << 1;
    }
    void ratingDecodesEachPictureOnce()
    {
        QFETCH(int, flags);
        using namespace ZelkPhotoGenerator;
        ETClusterList list;
        auto* cluster = new ETCluster(&list);
        const QStringList folders{ZelkTest::makeTempDir(QStringLiteral("once")),
                                  ZelkTest::makeTempDir(QStringLiteral("once"))};
        const QDateTime start(QDate(2010, 5, 1), QTime(12, 0));
        for (int i = 0; i < 6; ++i) {
            // Edges and colours, so that no measured value is 0 (which
            // would be measured again).
            const QImage base = changed(colourfulLandscape(), 0.01 * (i / 2 + 1), quint32(i / 2 + 1));
            // The odd picture of a pair is a further changed and blurred copy in the other folder,
            // taken five seconds later, so the similarity has close pairs to find.
            ETImage* image = write(folders.at(i % 2), QStringLiteral("p%1.jpg").arg(i),
                                   i % 2 ? blurred(changed(base, 0.02, quint32(i + 7)), 2) : base,
                                   start.addSecs(5 * i));
            QVERIFY(image);
            new ETClusterItem(image, cluster);
        }
        ETRankingGenerator generator(flags, nullptr);
        const qint64 before = ETImageCache::decodeCount();
        generator.rank(&list);
        // Six pictures, six decodes, however many evaluators the flags select: they have to share
        // one decoded picture.
        QCOMPARE(ETImageCache::decodeCount() - before, 6);
        QList<double> scores;
        int pairs = 0;
        for (const ETClusterItem* item : std::as_const(cluster->items)) {
            scores << item->score();
            pairs += int(item->distances.size());
        }
        // Without a distance the later comparison of scores would say nothing about the
        // similarity.
        QVERIFY(pairs > 0);

        // With the decoded pictures, ranks and distances gone, the second run can fall back only
        // on what was stored at the images.
        ETImageCache::instance()->clearAll();
        for (ETClusterItem* item : std::as_const(cluster->items)) {
            item->staticRank = 0.0;
            item->dynamicRank = 0.0;
            item->distances.clear();
        }
        generator.rank(&list);
        // Still counted from before the first run, so 6 means that the second one added none.
        QCOMPARE(ETImageCache::decodeCount() - before, 6);
        QList<double> again;
        for (const ETClusterItem* item : std::as_const(cluster->items))
            again << item->score();
        QCOMPARE(again, scores);
    }

    // Both passes count every item; pings come in batches of 11.
    void jobPings_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<QList<int>>("pings");
        // 12 items take 2 * 12 = 24 steps, reported as 11 + 11 + 2. The count runs on across the
        // passes: the second ping holds one step of the first pass and ten of the second. 11 items
        // fill two batches exactly, so no remainder follows.
        QTest::newRow("12") << 12 << QList<int>{11, 11, 2};
        QTest::newRow("11") << 11 << QList<int>{11, 11};
        QTest::newRow("1") << 1 << QList<int>{2};
        QTest::newRow("empty") << 0 << QList<int>();
    }
    void jobPings()
    {
        QFETCH(int, items);
        QFETCH(QList<int>, pings);
        ETClusterList list;
        auto* cluster = new ETCluster(&list);
        // The items need no image, because the job below gets an empty list of evaluators.
        for (int i = 0; i < items; ++i)
            new ETClusterItem(nullptr, cluster);
        ETRankingBackgroundJob job(cluster, {});
        QCOMPARE(job.steps(), 2 * items);
        QList<int> seen;
        // A direct connection calls the lambda inside execute(), so all pings are in the list, in
        // order, before it is compared.
        connect(&job, &ETBackgroundJob::ping, this, [&seen](int n) { seen << n; }, Qt::DirectConnection);
        job.execute();
        QCOMPARE(seen, pings);
    }

    // Ascending by score, equal scores in cluster order; the rating's label
    // and its steps reach the display.
    void rankOrdersByScore()
    {
        ETClusterList list;
        auto* first = new ETCluster(&list);
        auto* second = new ETCluster(&list);
        // By exposure alone these score 512, 0, 4, 256 and 0. The two black ones tie, and items[1]
        // comes before items[4] because its cluster is the first in the list.
        const QList<QColor> colours{QColor(128, 128, 128), Qt::black, Qt::white, QColor(64, 64, 64), Qt::black};
        QList<ETClusterItem*> items;
        for (int k = 0; k < colours.size(); ++k)
            items << new ETClusterItem(photo(ZelkPhotoGenerator::solid(ZelkPhotoGenerator::Landscape, colours.at(k))),
                                       k < 3 ? first : second);
        ZelkScriptedProgress progress;
        ETRankingGenerator generator(4, &progress);
        const QList<ETClusterItem*> ranked = generator.rank(&list);
        QCOMPARE(ranked, (QList<ETClusterItem*>{items[1], items[4], items[2], items[3], items[0]}));
        QCOMPARE(progress.labels, QStringList{QStringLiteral("Bilder werden bewertet...")});
        // Each of the five items counts once per pass, which makes 10 steps.
        QCOMPARE(progress.total, 2 * colours.size());
    }

    void cancelBeforeRankGivesNothing()
    {
        ETClusterList list;
        auto* cluster = new ETCluster(&list);
        auto* item = new ETClusterItem(photo(ZelkPhotoGenerator::solid(ZelkPhotoGenerator::Landscape, Qt::gray)), cluster);
        ZelkScriptedProgress progress;
        progress.cancelled = true;
        ETRankingGenerator generator(4, &progress);
        QVERIFY(generator.rank(&list).isEmpty());
        // Grey would have got a rank above 0, so the 0 shows that no evaluator's result reached
        // the item.
        QCOMPARE(item->staticRank, 0.0);
        QVERIFY(progress.labels.isEmpty());
    }
};

ZELK_TEST_MAIN(TestRankingGenerator)
#include "tst_rankinggenerator.moc"
