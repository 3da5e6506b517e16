/*
 * Checks how ETClusterGenerator splits pictures into clusters by time gap, month or folder, how it
 * reports progress and how it reacts to a cancel. Text specs become real JPEG files in pictures(),
 * the images go to generate together with a scripted progress object, and the returned list is
 * turned back into texts for comparison. The progress object records labels, maxima and steps, so
 * the tests see which phases ran as well as what came out.
 */
#include "ZelkTest.h"

#include "../support/ZelkPhotoGenerator.h"
#include "../support/ZelkScriptedProgress.h"

#include "ETBackgroundJobManager.h"
#include "ETCluster.h"
#include "ETClusterGenerator.h"
#include "ETClusterItem.h"
#include "ETClusterList.h"
#include "ETImage.h"
#include "ETImageLoader.h"

#include <memory>

namespace {

// "folder/name@yyyy-MM-dd HH:mm:ss" (no "@": no EXIF capture date; the
// picture then counts with its file's time).
struct TstClusterGeneratorFile
{
    QString folder;
    QString name;
    // Stays invalid for a spec without "@"; pictures() asks isValid() to tell the two kinds apart.
    QDateTime when;
};

// "x/IMG10@2008-07-05 10:00:00" gives folder x, name IMG10 and that time. A plain "u" gives folder
// a, name u and an invalid time, so specs without a folder all share folder a.
TstClusterGeneratorFile tstClusterGeneratorParse(const QString& spec)
{
    TstClusterGeneratorFile file;
    const QString path = spec.section(QLatin1Char('@'), 0, 0);
    file.folder = path.contains(QLatin1Char('/')) ? path.section(QLatin1Char('/'), 0, 0) : QStringLiteral("a");
    file.name = path.section(QLatin1Char('/'), -1);
    if (spec.contains(QLatin1Char('@')))
        file.when = QDateTime::fromString(spec.section(QLatin1Char('@'), 1), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return file;
}

// The clusters as "name name" texts (file names without ".jpg").
QStringList tstClusterGeneratorNames(const ETClusterList* list)
{
    QStringList result;
    // A cluster without items still adds an empty text, so empty months show up in a comparison.
    for (const ETCluster* cluster : list->clusters) {
        QStringList names;
        for (const ETClusterItem* item : cluster->items)
            names << item->fileInfo().completeBaseName();
        result << names.join(QLatin1Char(' '));
    }
    return result;
}

// Expands a sparse month table to twelve texts: with 1 and 3 filled, month 2 and months 4 to 12
// become empty strings, because value() returns a default for a missing key.
QStringList tstClusterGeneratorMonths(const QMap<int, QString>& filled)
{
    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months << filled.value(month);
    return months;
}

} // namespace

class TestClusterGenerator : public QObject
{
    Q_OBJECT

private:
    // Writes small pictures for the specs into a fresh folder tree; files
    // without an EXIF date were last changed in May 2020.
    ETImageList pictures(const QStringList& specs)
    {
        const QString root = ZelkTest::makeTempDir(QStringLiteral("clusters"));
        ETImageList images;
        for (const QString& spec : specs) {
            const TstClusterGeneratorFile file = tstClusterGeneratorParse(spec);
            QDir().mkpath(root + QLatin1Char('/') + file.folder);
            ETImage* image = ZelkPhotoGenerator::write(root + QLatin1Char('/') + file.folder, file.name + ".jpg",
                                                       ZelkPhotoGenerator::solid(QSize(40, 30), Qt::gray), file.when);
            // Set after writing, which would itself change the file's time. Undated pictures all
            // get the same noon, so they are 0 s apart and stay in one time cluster.
            if (!file.when.isValid())
                ZelkTest::setModificationTime(image->fileInfo().absoluteFilePath(),
                                              QDateTime(QDate(2020, 5, 5), QTime(12, 0)));
            images << image;
        }
        return images;
    }

private slots:
    // Qt Test calls this once, before the first test function.
    void initTestCase() { ETImageLoader::installServices(); }

    void clustersByMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("clusters");
        // The gaps are 9, 9 and 22 minutes. From a to c it is 1080 s, over the 600 s limit, yet
        // they stay together because each picture is measured against the one before it; only the
        // 1320 s before d split.
        const QStringList event{"a@2008-07-05 10:00:00", "b@2008-07-05 10:09:00", "c@2008-07-05 10:18:00",
                                "d@2008-07-05 10:40:00"};
        QTest::newRow("gaps to the previous picture") << 0 << event << QStringList{"a b c", "d"};
        QTest::newRow("input order does not matter")
            << 0 << QStringList{event[3], event[1], event[0], event[2]} << QStringList{"a b c", "d"};
        QTest::newRow("mode 5 as 0") << 5 << event << QStringList{"a b c", "d"};
        QTest::newRow("600 s do not split")
            << 0 << QStringList{"a@2008-07-05 10:00:00", "b@2008-07-05 10:10:00"} << QStringList{"a b"};
        QTest::newRow("601 s split")
            << 0 << QStringList{"a@2008-07-05 10:00:00", "b@2008-07-05 10:10:01"} << QStringList{"a", "b"};
        // Mode 2 has the same kind of limit at 5 * 86400 = 432000 s: the limit itself holds, one
        // second more splits.
        QTest::newRow("five days do not split")
            << 2 << QStringList{"a@2008-07-01 10:00:00", "b@2008-07-06 10:00:00"} << QStringList{"a b"};
        QTest::newRow("five days and a second split")
            << 2 << QStringList{"a@2008-07-01 10:00:00", "b@2008-07-06 10:00:01"} << QStringList{"a", "b"};
        QTest::newRow("mode 2 keeps a day together") << 2 << event << QStringList{"a b c d"};
        // The year is ignored for the grouping but not for the order inside a month: a of 10
        // January 2008 comes before b of 3 January 2009.
        QTest::newRow("months of two years share a cluster")
            << 1 << QStringList{"b@2009-01-03 09:00:00", "c@2008-03-05 12:00:00", "a@2008-01-10 08:00:00"}
            << tstClusterGeneratorMonths({{1, "a b"}, {3, "c"}});
        QTest::newRow("one picture, twelve months")
            << 1 << QStringList{"a@2008-12-24 18:00:00"} << tstClusterGeneratorMonths({{12, "a"}});
        // Digits compare as numbers, so IMG2 precedes IMG10 although it was taken two seconds
        // later. IMG1 lies between them in time but in another folder.
        QTest::newRow("names by number, folders split")
            << 4 << QStringList{"x/IMG10@2008-07-05 10:00:00", "y/IMG1@2008-07-05 10:00:01", "x/IMG2@2008-07-05 10:00:02"}
            << QStringList{"IMG2 IMG10", "IMG1"};
        QTest::newRow("without EXIF date: the file's time, after the others")
            << 0 << QStringList{"u", "a@2008-07-05 10:00:00", "v", "b@2008-07-05 10:05:00"}
            << QStringList{"a b", "u v"};
        QTest::newRow("without EXIF date alone") << 0 << QStringList{"u"} << QStringList{"u"};
        // May, the month of the file's time, puts u in the fifth of the twelve clusters.
        QTest::newRow("without EXIF date: the month of the file")
            << 1 << QStringList{"u", "a@2008-01-10 08:00:00"} << tstClusterGeneratorMonths({{1, "a"}, {5, "u"}});
        QTest::newRow("without EXIF date by folder") << 4 << QStringList{"x/u", "x/a@2008-07-05 10:00:00"}
                                           << QStringList{"a u"};
    }
    void clustersByMode()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, files);
        QFETCH(QStringList, clusters);
        const ETImageList images = pictures(files);
        ZelkScriptedProgress progress;
        ETClusterGenerator generator;
        // generate returns a raw pointer; the unique_ptr frees the list even when a failing
        // QCOMPARE below returns early.
        const std::unique_ptr<ETClusterList> list(generator.generate(images, mode, &progress));
        QCOMPARE(list->mode, mode);
        QCOMPARE(tstClusterGeneratorNames(list.get()), clusters);
        QCOMPARE(list->itemCount(), images.size());
        for (const ETCluster* cluster : list->clusters) {
            QCOMPARE(cluster->clusterList, list.get());
            for (const ETClusterItem* item : cluster->items)
                QCOMPARE(item->cluster, cluster);
            // Month mode numbers its clusters by position, index 0 being month 1; in the other
            // modes the month stays -1.
            QCOMPARE(cluster->month, mode == 1 ? list->indexOf(const_cast<ETCluster*>(cluster)) + 1 : -1);
        }
        QCOMPARE(generator.sortedImages().size(), images.size());
        // Only the folder mode leaves the capture times unread.
        QCOMPARE(progress.labels.contains(QStringLiteral("Bilder sortieren...")), mode != 4);
    }

    // Ten pictures are read in four jobs of 2, 2, 2 and 4 pictures, and every
    // capture time is known when the clusters are made.
    void capturesTimesInFourJobs()
    {
        QStringList files;
        // Picture 0 is taken at 10:59 and picture 9 at 10:14, so the input runs backwards in time.
        // The 300 s gaps are below the limit, which leaves one cluster.
        for (int i = 0; i < 10; ++i)
            files << QStringLiteral("p%1@2008-07-05 10:%2:00").arg(i).arg(59 - i * 5, 2, 10, QLatin1Char('0'));
        const ETImageList images = pictures(files);
        ZelkScriptedProgress progress;
        ETClusterGenerator generator;
        const std::unique_ptr<ETClusterList> list(generator.generate(images, 0, &progress));
        QList<int> jobs = progress.increasesUnder.value(QStringLiteral("Bilder sortieren..."));
        // Jobs may finish in any order, so their step sizes are sorted before the comparison.
        std::sort(jobs.begin(), jobs.end());
        QCOMPARE(jobs, (QList<int>{2, 2, 2, 4}));
        QCOMPARE(progress.maxima.value(0), 10);
        QCOMPARE(progress.labels,
                 (QStringList{QStringLiteral("Bilder sortieren..."), QStringLiteral("Analyse des zeitlichen Ablaufs")}));
        // Ten pictures have nine neighbouring pairs, hence nine steps of 1.
        QCOMPARE(progress.increasesUnder.value(QStringLiteral("Analyse des zeitlichen Ablaufs")), QList<int>(9, 1));
        ETImageList reversed = images;
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(generator.sortedImages(), reversed);
        QCOMPARE(list->count(), 1);
    }

    // Month mode gives twelve clusters even for a single picture, but none at all for empty input.
    void emptyInputGivesEmptyListWithoutProgress()
    {
        ZelkScriptedProgress progress;
        ETClusterGenerator generator;
        const std::unique_ptr<ETClusterList> list(generator.generate({}, 1, &progress));
        QCOMPARE(list->count(), 0);
        QVERIFY(progress.labels.isEmpty());
        QVERIFY(progress.values.isEmpty());
        QVERIFY(progress.maxima.isEmpty());
    }

    // A cancel while the capture times are read: an empty list, and no job
    // of the run is left queued or running once generate has returned.
    void cancelWhileReadingGivesEmptyList()
    {
        QStringList files;
        // The remainder keeps the seconds valid: pictures i and i + 60 share a capture time.
        for (int i = 0; i < 120; ++i)
            files << QStringLiteral("c%1@2008-07-05 10:00:%2").arg(i).arg(i % 60, 2, 10, QLatin1Char('0'));
        const ETImageList images = pictures(files);
        ZelkScriptedProgress progress;
        progress.cancelAfterSteps = 1;
        ETClusterGenerator generator;
        const std::unique_ptr<ETClusterList> list(generator.generate(images, 0, &progress));
        QVERIFY(progress.cancelled);
        // A cancelled run still returns a list, not null, so the caller can use and free it as
        // usual.
        QCOMPARE(list->count(), 0);
        QVERIFY(generator.sortedImages().isEmpty());
        // The job manager is one shared instance, so a leftover job would reach into whatever runs
        // next.
        QVERIFY(ETBackgroundJobManager::instance()->queuedJobs(0).isEmpty());
        QVERIFY(!progress.labels.contains(QStringLiteral("Analyse des zeitlichen Ablaufs")));
    }
};

ZELK_TEST_MAIN(TestClusterGenerator)
#include "tst_clustergenerator.moc"
