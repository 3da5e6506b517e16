// The image cache against a job manager without workers: the test takes
// queued jobs and runs them itself, as a worker would, so every step is
// deterministic.
#include "ZelkTest.h"
#include "ZelkJobQueue.h"

#include "JpegBuilder.h"

#include "ETBackgroundJobManager.h"
#include "ETConfigMemory.h"
#include "ETImage.h"
#include "ETImageCache.h"
#include "ETImageCacheEffects.h"
#include "ETImageCacheLoadingJob.h"
#include "ETImageCacheRequest.h"
#include "ETJpegRegionReader.h"
#include "ETMetaData.h"
#include "ETPlatformIndependent.h"
#include "ETQueuedJobKeeper.h"
#include "ETThumbnailFactory.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>

#include <cstddef>
#include <new>
#include <thread>

using JpegBuilder::Jpeg;
using JpegBuilder::Tiff;

using namespace ZelkJobQueue;

namespace {

// Gives a picture of one flat colour. The default RGB32 has no alpha channel, so a test that needs
// transparency must name a format such as ARGB32, or the alpha of the colour is lost at once.
QImage filled(int width, int height, const QColor& color, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, format);
    image.fill(color);
    return image;
}

// Writes the picture into memory rather than to disk, so a test can cut the encoded bytes open and
// splice in a camera record before it saves them as a file.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Shorthand for the shared job manager. The cache queues its loading jobs there, and the tests
// look at the queue by priority or take a job off it through this pointer.
ETBackgroundJobManager* manager()
{
    return ETBackgroundJobManager::instance();
}



// A job that only counts its runs, for checking the job keeper without pictures or cache. It goes
// in with priority 1 and is a QObject, so a QPointer to it turns null when it is deleted; the
// keeper test relies on that to see who was freed.
class CountingJob : public ETBackgroundJob
{
public:
    CountingJob()
        : ETBackgroundJob(1)
    {
    }
    int runs = 0;

protected:
    // Runs on whichever thread executes the job. Here that is the test's own thread, through
    // runQueuedJobs(), so the plain counter needs no lock.
    void run() override { ++runs; }
};

} // namespace

// The tests share one cache instance, one job manager and one temporary directory. A typical test
// writes a picture, asks the cache for it, checks the queue, runs the queued jobs on its own
// thread and asks again. Since the singletons outlive each test, whatever a test changes in them
// (budget, preference, queued jobs) has to be put back or drained before the next one starts.
class TestImageCache : public QObject
{
    Q_OBJECT

private:
    // The temporary directory of this run, set in initTestCase(). Tests also build paths in it for
    // files they never write, where only the name or the key matters.
    QString m_dir;
    // The cache's own placeholder, fetched once, so that a miss can be compared with it pixel for
    // pixel and not just by the placeholder flag.
    QImage m_placeholder;

    // Gives the full path of the written file, or a null string when writing failed.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir + QLatin1Char('/') + name;
        return ZelkTest::writeFile(path, bytes) ? path : QString();
    }
    // Encodes and writes in one step. The format decides the bytes, while the suffix of the name
    // is what the cache goes by for some decisions (see decodingEighthsFollowTheFile), so the two
    // have to be chosen together.
    QString writePicture(const QString& name, const QImage& image, const char* format)
    {
        return write(name, encoded(image, format));
    }
    ETImageCache* cache() { return ETImageCache::instance(); }

private slots:
    // Qt Test calls this once, before the first test. The thread count comes first: with no
    // workers a queued job stays in the queue until a test takes it, and the counts of queued jobs
    // below depend on that.
    void initTestCase()
    {
        ETBackgroundJobManager::setThreadCount(0);
        // The budget is given here in megabytes: 128 * 1024 = 131072 kilobytes, which the first
        // test finds split as 32768 for each of four classes.
        ETConfigMemory::instance()->setImageCacheSize(128);
        // The resources come from the source tree and the writeable directory is switched off
        // before the placeholder is asked for, so the test does not depend on what is installed or
        // on a user's own files.
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        ETPlatformIndependent::instance()->setUseWriteableResourceDir(false);
        m_dir = ZelkTest::makeTempDir(QStringLiteral("cache"));
        m_placeholder = ETImageCache::placeholderImage();
        // The placeholder has exactly the size a 4:3 picture gets in the thumbnail class. A test
        // therefore cannot tell the two by size and has to look at the flag or the pixels.
        QCOMPARE(m_placeholder.size(), QSize(200, 150));
    }

    // Every test runs the jobs it queued while its pictures still exist.
    void cleanup()
    {
        // Qt Test calls this after every test. A job left over would point at a picture that lived
        // on the stack of the finished test, and it would also upset the counts of the next one.
        QCOMPARE(queuedCount(), 0);
        cache()->clearAll();
    }

    // The total is divided evenly, and a class cannot borrow what another leaves unused. That is
    // why filling one class in the tests below never pushes entries out of the others.
    void budgetIsSplitIntoFourClasses()
    {
        // Checks the budget set up in initTestCase(): 131072 / 4 = 32768 kilobytes for each class.
        for (auto sizeClass : {ETImageCacheSizeThumbnail, ETImageCacheSizeMidres, ETImageCacheSizeHires,
                               ETImageCacheSizeFull})
            QCOMPARE(cache()->maxCost(sizeClass), 32768);
        // setCacheSize() takes kilobytes, unlike the setting in the configuration: 262144 / 4 =
        // 65536 a class.
        cache()->setCacheSize(262144);
        QCOMPARE(cache()->maxCost(ETImageCacheSizeMidres), 65536);
        QCOMPARE(cache()->maxCost(ETImageCacheSizeFull), 65536);
        // Puts the budget of initTestCase() back. The following tests count on 32768 a class,
        // above all the one that fills a class to its maximum.
        cache()->setCacheSize(128 * 1024);
    }

    // The cost is the size of the pixels in kilobytes, rounded up and held one below the maximum,
    // so that even a picture larger than the whole budget still has a cost the class can take.
    void costInKilobytes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("expected");
        // RGB32 takes 4 bytes a pixel: 1000 * 800 * 4 = 3200000 bytes, which is 3125 kilobytes
        // without a rest.
        QTest::newRow("whole kilobytes") << QSize(1000, 800) << 32768 << 3125;
        // 1000 * 801 * 4 = 3204000 bytes are 3128.9 kilobytes, and the started one counts in full:
        // 3129.
        QTest::newRow("a started kilobyte") << QSize(1000, 801) << 32768 << 3129;
        // 4096 * 2048 * 4 bytes are exactly 32768 kilobytes. A cost equal to the maximum is
        // already lowered to 32767.
        QTest::newRow("at the maximum") << QSize(4096, 2048) << 32768 << 32767;
        // The pixels would take 97657 kilobytes, about three times the budget; the cost is cut to
        // the same 32767.
        QTest::newRow("above the maximum") << QSize(5000, 5000) << 32768 << 32767;
        // With a maximum of 0 the cost must not become -1, which one below the maximum would give;
        // it stops at 0.
        QTest::newRow("no budget") << QSize(10, 10) << 0 << 0;
    }
    void costInKilobytes()
    {
        QFETCH(QSize, size);
        QFETCH(int, maximum);
        QFETCH(int, expected);
        QCOMPARE(ETImageCache::costOf(QImage(size, QImage::Format_RGB32), maximum), expected);
    }

    // An entry at the capped cost leaves room for just one more kilobyte, so it ends up alone in
    // its class. The three files are never written: insertImage() is handed the pixels, and the
    // pictures serve only to make distinct keys.
    void aPictureAtTheMaximumEvictsTheRest()
    {
        ETImage a(QFileInfo(m_dir + QStringLiteral("/a.png")));
        ETImage b(QFileInfo(m_dir + QStringLiteral("/b.png")));
        ETImage big(QFileInfo(m_dir + QStringLiteral("/big.png")));
        cache()->insertImage(ETImageCacheKey(&a, 0, ETImageCacheSizeMidres), filled(100, 100, Qt::red));
        cache()->insertImage(ETImageCacheKey(&b, 0, ETImageCacheSizeMidres), filled(100, 100, Qt::red));
        QCOMPARE(cache()->count(ETImageCacheSizeMidres), 2);
        // A picture of 100 x 100 takes 40000 bytes, a little over 39 kilobytes, so it costs 40,
        // and two of them cost 80.
        QCOMPARE(cache()->totalCost(ETImageCacheSizeMidres), 80);

        QSignalSpy changed(&big, &ETImage::imageDataChanged);
        // The cost is capped at 32767. Together with even one of the small pictures it would come
        // to 32807, above the 32768 of the class, so both have to go.
        cache()->insertImage(ETImageCacheKey(&big, 0, ETImageCacheSizeMidres), QImage(4096, 2048, QImage::Format_RGB32));
        QCOMPARE(cache()->count(ETImageCacheSizeMidres), 1);
        QCOMPARE(cache()->totalCost(ETImageCacheSizeMidres), 32767);
        QVERIFY(cache()->contains(ETImageCacheKey(&big, 0, ETImageCacheSizeMidres)));
        // Storing a picture announces it through the picture's own signal, at once when both are
        // on the same thread. The second argument tells listeners which class became available.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(1).value<ETImageCacheSizeDescription>(), ETImageCacheSizeMidres);
        // Other classes are not touched.
        QCOMPARE(cache()->count(ETImageCacheSizeThumbnail), 0);
    }

    // Equality and hash cover the picture and its effects but not the size class. The entries are
    // kept apart by class elsewhere, while a lookup among the loading jobs finds a job of any
    // class; runningJobOfAnotherClassIsReused() builds on this.
    void keysIgnoreTheSizeClass()
    {
        ETImage image(QFileInfo(m_dir + QStringLiteral("/k.png")));
        const ETImageCacheKey thumb(&image, 0, ETImageCacheSizeThumbnail);
        const ETImageCacheKey full(&image, 0, ETImageCacheSizeFull);
        const ETImageCacheKey grey(&image, 1, ETImageCacheSizeThumbnail);
        QVERIFY(thumb == full);
        // Equal keys must have equal hashes, or a hash table would miss the entry.
        QCOMPARE(qHash(thumb), qHash(full));
        QVERIFY(thumb != grey);
        // The hash is made from the file path and the effects number, written as text. Equality
        // asks for more: two picture objects on the same file hash alike and are still different
        // keys, as removedPicturesAreLoadedAgain() shows.
        QCOMPARE(thumb.hash(), uint(qHash(QStringLiteral("%1-FX=0").arg(image.absoluteFilePath()))));
    }

    // The longer side decides, against limits of 200, 500 and 1000 pixels that still belong to the
    // smaller class. The numbers expected are the values of the enum: 1 for the thumbnail, 2 for
    // midres, 4 for hires, 8 for full.
    void classByTargetSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("expected");
        // The width alone would fit a thumbnail, but the height of 250 is above 200 and asks for
        // midres.
        QTest::newRow("150x250") << QSize(150, 250) << 2;
        QTest::newRow("1000x400") << QSize(1000, 400) << 4;
        // One pixel above 1000 is enough for the full class, however low the picture is.
        QTest::newRow("1001x10") << QSize(1001, 10) << 8;
        QTest::newRow("200x200") << QSize(200, 200) << 1;
        QTest::newRow("500x1") << QSize(500, 1) << 2;
        // A target without any extent falls into the smallest class instead of being refused.
        QTest::newRow("empty") << QSize(0, 0) << 1;
    }
    void classByTargetSize()
    {
        QFETCH(QSize, size);
        QFETCH(int, expected);
        QCOMPARE(int(ETImageCache::sizeClassFor(size)), expected);
    }

    // The whole path of a background request: a miss returns at once with the placeholder and
    // queues a job, the job stores the picture and announces it, and the next request finds it in
    // memory.
    void backgroundMissGivesThePlaceholderAndOneJob()
    {
        const QString path = writePicture(QStringLiteral("first.png"), filled(1200, 900, Qt::red), "PNG");
        ETImage image {QFileInfo(path)};
        // The spy has to exist before the job runs, since it records only what is emitted after it
        // was connected.
        QSignalSpy changed(&image, &ETImage::imageDataChanged);
        bool placeholder = false;
        const QImage first = cache()->getImage(&image, ETImageCacheSizeHires, BACKGROUND_MEDIUM, image.metaData(), 0,
                                               &placeholder);
        QVERIFY(placeholder);
        // The flag alone could be set beside a wrong picture, so the returned pixels are compared
        // as well.
        QCOMPARE(first, m_placeholder);
        ETImageCacheLoadingJob* job = cache()->job(ETImageCacheKey(&image, 0, ETImageCacheSizeHires));
        QVERIFY(job);
        QCOMPARE(job->priority(), 2);
        // BACKGROUND_MEDIUM puts the job into the queue of priority 2, and it is alone there.
        QCOMPARE(manager()->queuedJobs(2), QList<ETBackgroundJob*>({job}));

        // Asked again while the job waits: the same job, not queued twice.
        cache()->getImage(&image, ETImageCacheSizeHires, BACKGROUND_MEDIUM, image.metaData(), 0, &placeholder);
        QVERIFY(placeholder);
        QCOMPARE(cache()->job(ETImageCacheKey(&image, 0, ETImageCacheSizeHires)), job);
        QCOMPARE(queuedCount(), 1);

        // The job runs on this thread, which is also the picture's, so the signal has already
        // arrived when the next line counts it.
        QCOMPARE(runQueuedJobs(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(1).value<ETImageCacheSizeDescription>(), ETImageCacheSizeHires);
        const QImage loaded = cache()->getImage(&image, ETImageCacheSizeHires, BACKGROUND_MEDIUM, image.metaData(), 0,
                                                &placeholder);
        QVERIFY(!placeholder);
        // The hires class limits the longer side to 1000: 1200 x 900 shrinks by 5/6 to 1000 x 750.
        QCOMPARE(loaded.size(), QSize(1000, 750));
        QCOMPARE(queuedCount(), 0);
    }

    void priorityFollowsTheMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("priority");
        QTest::newRow("default") << int(BACKGROUND_DEFAULT) << 1;
        QTest::newRow("low") << int(BACKGROUND_LOW) << 1;
        QTest::newRow("medium") << int(BACKGROUND_MEDIUM) << 2;
        QTest::newRow("high") << int(BACKGROUND_HIGH) << 3;
        // A mode the cache does not know is treated as a background request of the lowest
        // priority, not as an error and not as a load on the spot.
        QTest::newRow("unknown") << 17 << 1;
    }
    void priorityFollowsTheMode()
    {
        QFETCH(int, mode);
        QFETCH(int, priority);
        // The file does not exist, and that is enough: the priority is settled when the job is
        // queued, before anything is read.
        ETImage image {QFileInfo(m_dir + QStringLiteral("/none.png"))};
        cache()->getImage(&image, ETImageCacheSizeThumbnail, mode, nullptr);
        QCOMPARE(manager()->queuedJobs(priority).size(), 1);
        // The job will fail on the missing file. The recorder is in place before it runs, to take
        // the warnings of that failure.
        ZelkTest::MessageRecorder recorder;
        runQueuedJobs();
    }

    // While the wanted class is still loading, a smaller class already in memory is shown in its
    // place. It counts as a real picture, so the placeholder flag is cleared, and a job is still
    // queued for the wanted class.
    void smallerClassesStandIn()
    {
        const QString path = writePicture(QStringLiteral("standin.png"), filled(1200, 900, Qt::red), "PNG");
        ETImage image {QFileInfo(path)};
        const QImage thumb = cache()->getImage(&image, ETImageCacheSizeThumbnail, LOAD_NOW, image.metaData());
        QCOMPARE(thumb.size(), QSize(200, 150));

        bool placeholder = true;
        QImage fallback = cache()->getImage(&image, ETImageCacheSizeHires, BACKGROUND_DEFAULT, image.metaData(), 0,
                                            &placeholder);
        QVERIFY(!placeholder);
        QCOMPARE(fallback.size(), QSize(200, 150));

        // Blue and 500 x 375, so it cannot be mistaken for the red thumbnail that is still there.
        // With both in memory the full class must take the larger one, midres.
        cache()->insertImage(ETImageCacheKey(&image, 0, ETImageCacheSizeMidres), filled(500, 375, Qt::blue));
        fallback = cache()->getImage(&image, ETImageCacheSizeFull, BACKGROUND_DEFAULT, image.metaData(), 0,
                                     &placeholder);
        QVERIFY(!placeholder);
        QCOMPARE(fallback.size(), QSize(500, 375));
        // A midres request does not fall back to a larger class.
        cache()->clearAll();
        // Now only a larger class holds the picture. Red from the file is not loaded yet, so a
        // midres request has nothing smaller to show and gets the placeholder.
        cache()->insertImage(ETImageCacheKey(&image, 0, ETImageCacheSizeHires), filled(1000, 750, Qt::blue));
        cache()->getImage(&image, ETImageCacheSizeMidres, BACKGROUND_DEFAULT, image.metaData(), 0, &placeholder);
        QVERIFY(placeholder);
        // Drains the queue while the picture is alive; cleanup() insists on an empty one.
        runQueuedJobs();
    }

    // For one picture with the same effects there is at most one loading job at a time. A request
    // for another class meanwhile does not queue a second, so the caller has to ask again once the
    // first class has arrived.
    void runningJobOfAnotherClassIsReused()
    {
        const QString path = writePicture(QStringLiteral("reuse.png"), filled(1200, 900, Qt::red), "PNG");
        ETImage image {QFileInfo(path)};
        bool placeholder = false;
        cache()->getImage(&image, ETImageCacheSizeThumbnail, BACKGROUND_DEFAULT, image.metaData());
        // Asks with the full class and finds the thumbnail's job, because keys compare equal
        // across classes. The job's own key tells which class it really loads.
        ETImageCacheLoadingJob* thumbJob = cache()->job(ETImageCacheKey(&image, 0, ETImageCacheSizeFull));
        QVERIFY(thumbJob);
        QCOMPARE(thumbJob->key().sizeClass(), ETImageCacheSizeThumbnail);

        cache()->getImage(&image, ETImageCacheSizeFull, BACKGROUND_DEFAULT, image.metaData(), 0, &placeholder);
        QVERIFY(placeholder);
        QCOMPARE(cache()->job(ETImageCacheKey(&image, 0, ETImageCacheSizeFull)), thumbJob);
        // The request for the full class was absorbed by the waiting job and left nothing behind
        // in the queue.
        QCOMPARE(queuedCount(), 1);

        QCOMPARE(runQueuedJobs(), 1);
        QVERIFY(cache()->contains(ETImageCacheKey(&image, 0, ETImageCacheSizeThumbnail)));
        // The job loaded the class it was made for, not the one asked for later.
        QVERIFY(!cache()->contains(ETImageCacheKey(&image, 0, ETImageCacheSizeFull)));

        // Only now the full class gets a job of its own; the thumbnail stands in.
        const QImage fallback = cache()->getImage(&image, ETImageCacheSizeFull, BACKGROUND_DEFAULT, image.metaData(),
                                                  0, &placeholder);
        QVERIFY(!placeholder);
        QCOMPARE(fallback.size(), QSize(200, 150));
        ETImageCacheLoadingJob* fullJob = cache()->job(ETImageCacheKey(&image, 0, ETImageCacheSizeFull));
        QVERIFY(fullJob && fullJob->key().sizeClass() == ETImageCacheSizeFull);
        QCOMPARE(runQueuedJobs(), 1);
        QCOMPARE(cache()->getImage(&image, ETImageCacheSizeFull).size(), QSize(1200, 900));
    }

    // Removing a picture takes out its entries in every class and with every effect used here, but
    // it leaves those of another picture object alone, even one on the same file.
    void removedPicturesAreLoadedAgain()
    {
        const QString path = writePicture(QStringLiteral("removed.png"), filled(300, 200, Qt::red), "PNG");
        ETImage image {QFileInfo(path)};
        for (int effects : {0, 1, 2, 4})
            cache()->getImage(&image, ETImageCacheSizeThumbnail, LOAD_NOW, image.metaData(), effects);
        cache()->getImage(&image, ETImageCacheSizeFull, LOAD_NOW, image.metaData());
        // The same path but another object, so it has a key and an entry of its own: four effects
        // of the first picture and this one make the 5 thumbnails counted below.
        ETImage other {QFileInfo(path)};
        cache()->getImage(&other, ETImageCacheSizeThumbnail, LOAD_NOW, other.metaData());
        QCOMPARE(cache()->count(ETImageCacheSizeThumbnail), 5);

        cache()->removeImage(&image);
        for (int effects : {0, 1, 2, 4})
            QVERIFY(!cache()->contains(ETImageCacheKey(&image, effects, ETImageCacheSizeThumbnail)));
        QVERIFY(!cache()->contains(ETImageCacheKey(&image, 0, ETImageCacheSizeFull)));
        QVERIFY(cache()->contains(ETImageCacheKey(&other, 0, ETImageCacheSizeThumbnail)));

        bool placeholder = false;
        // No smaller class is left to stand in, so the placeholder and the new job show that
        // nothing of the old entries survived.
        cache()->getImage(&image, ETImageCacheSizeFull, BACKGROUND_DEFAULT, image.metaData(), 0, &placeholder);
        QVERIFY(placeholder);
        QCOMPARE(queuedCount(), 1);
        runQueuedJobs();
    }

    // The two modes that load before they return. Both give the real picture and queue no job;
    // LOAD_NOW also stores and announces it, LOAD_NOW_UNCACHED does neither.
    void immediateModes()
    {
        const QString path = writePicture(QStringLiteral("now.png"), filled(640, 480, Qt::red), "PNG");
        ETImage image {QFileInfo(path)};
        // Looking up a job that does not exist gives null and must not create one.
        QVERIFY(!cache()->job(ETImageCacheKey(&image, 0, ETImageCacheSizeMidres)));
        QSignalSpy changed(&image, &ETImage::imageDataChanged);
        // Starts as true, so that the check below proves the cache wrote false into it.
        bool placeholder = true;

        const QImage uncached = cache()->getImage(&image, ETImageCacheSizeMidres, LOAD_NOW_UNCACHED, image.metaData(),
                                                  0, &placeholder);
        QVERIFY(!placeholder);
        // 640 x 480 brought to the midres limit of 500 gives 500 x 375. The class size applies to
        // uncached pictures too.
        QCOMPARE(uncached.size(), QSize(500, 375));
        QVERIFY(!cache()->contains(ETImageCacheKey(&image, 0, ETImageCacheSizeMidres)));
        QCOMPARE(changed.count(), 0);

        const QImage cached = cache()->getImage(&image, ETImageCacheSizeMidres, LOAD_NOW, image.metaData(), 0,
                                                &placeholder);
        QCOMPARE(cached.size(), QSize(500, 375));
        QVERIFY(cache()->contains(ETImageCacheKey(&image, 0, ETImageCacheSizeMidres)));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(queuedCount(), 0);
        // A load on the spot passes no job through the queue and leaves none registered under the
        // key.
        QVERIFY(!cache()->job(ETImageCacheKey(&image, 0, ETImageCacheSizeMidres)));
    }

    // A picture that cannot be decoded is never stored. A caller that waits gets a null picture
    // and must be ready for it; a caller in the background keeps getting the placeholder.
    void brokenFilesLeaveNoEntry()
    {
        const QString path = write(QStringLiteral("broken.png"), "not a png");
        ETImage image {QFileInfo(path)};
        ZelkTest::MessageRecorder recorder;
        bool placeholder = true;
        // Null, with the placeholder flag cleared: an immediate request reports the failure and
        // does not hide it behind the placeholder.
        QVERIFY(cache()->getImage(&image, ETImageCacheSizeFull, LOAD_NOW, image.metaData(), 0, &placeholder).isNull());
        QVERIFY(!placeholder);
        // Both warnings are compared to the letter, including the space at the end of the first,
        // so a change to their wording in the cache has to be made here as well.
        QVERIFY(recorder.warnings().contains(
            QStringLiteral("Fehler bei ETImageCache::getWithoutCache(ETImage * etImage). QImage ist NULL ")));
        QVERIFY(recorder.warnings().contains(
            QStringLiteral("konnte kein QImage für etImage %1 erzeugen (Bild defekt!)").arg(path)));
        QCOMPARE(cache()->count(ETImageCacheSizeFull), 0);

        // In the background the placeholder stays, and every later miss
        // starts a new job.
        cache()->getImage(&image, ETImageCacheSizeFull, BACKGROUND_DEFAULT, image.metaData(), 0, &placeholder);
        ETImageCacheLoadingJob* first = cache()->job(ETImageCacheKey(&image, 0, ETImageCacheSizeFull));
        runQueuedJobs();
        cache()->getImage(&image, ETImageCacheSizeFull, BACKGROUND_DEFAULT, image.metaData(), 0, &placeholder);
        QVERIFY(placeholder);
        QVERIFY(cache()->job(ETImageCacheKey(&image, 0, ETImageCacheSizeFull)) != first);
        runQueuedJobs();
    }

    // Without the flag the cache gives an opaque picture, with it the channel of the file. The
    // effects are part of the key, so the two versions lie side by side as two entries.
    void alphaIsDroppedUnlessKept()
    {
        const QString path =
            writePicture(QStringLiteral("alpha.png"), filled(40, 30, QColor(255, 0, 0, 80), QImage::Format_ARGB32), "PNG");
        ETImage image {QFileInfo(path)};
        const QImage plain = cache()->getImage(&image, ETImageCacheSizeFull, LOAD_NOW, image.metaData(), 0);
        const QImage kept = cache()->getImage(&image, ETImageCacheSizeFull, LOAD_NOW, image.metaData(),
                                              ETImageCacheEffectKeepAlpha);
        QVERIFY(!plain.hasAlphaChannel());
        QVERIFY(kept.hasAlphaChannel());
        // The alpha comes back as the 80 that was written: PNG loses nothing, and the full class
        // leaves a picture of 40 x 30 unscaled.
        QCOMPARE(qAlpha(kept.pixel(5, 5)), 80);
        QCOMPARE(cache()->count(ETImageCacheSizeFull), 2);
    }

    // Kept, the alpha channel of every kind of transparent PNG comes out
    // whole in every class: transparent stays transparent, not black.
    void alphaIsKeptInEveryKindOfPng_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<int>("sizeClass");
        // An indexed picture in which entry 0 is fully transparent and entry 1 opaque red. The
        // first 200 of 600 columns are red, the rest is transparent.
        QImage palette(600, 400, QImage::Format_Indexed8);
        palette.setColorTable({qRgba(0, 0, 0, 0), qRgba(220, 30, 30, 255)});
        palette.fill(0);
        for (int y = 0; y < 400; ++y) {
            // For an indexed picture setPixel() takes the number of the colour table entry, not a
            // colour.
            for (int x = 0; x < 200; ++x)
                palette.setPixel(x, y, 1);
        }
        // The same picture in three pixel formats, because a PNG stores and a reader returns each
        // of them differently, and the cache has to handle the alpha of all three.
        const QImage wide = palette.convertToFormat(QImage::Format_RGBA64);
        const QImage eight = palette.convertToFormat(QImage::Format_ARGB32);
        for (const int sizeClass : {ETImageCacheSizeFull, ETImageCacheSizeMidres, ETImageCacheSizeThumbnail}) {
            QTest::addRow("palette, class %d", sizeClass) << palette << sizeClass;
            QTest::addRow("16 bits a channel, class %d", sizeClass) << wide << sizeClass;
            QTest::addRow("8 bits a channel, class %d", sizeClass) << eight << sizeClass;
        }
    }
    void alphaIsKeptInEveryKindOfPng()
    {
        QFETCH(QImage, picture);
        QFETCH(int, sizeClass);
        // The pixel format is part of the file name, so the three kinds do not write over each
        // other.
        const QString path = writePicture(QStringLiteral("kind%1.png").arg(int(picture.format())), picture, "PNG");
        // Makes sure the file itself carries alpha. Without this check a writer that dropped it
        // would look like a failure of the cache.
        QVERIFY(QImage(path).hasAlphaChannel());
        ETImage image {QFileInfo(path)};
        // Uncached, so each row decodes the file anew and leaves no entry behind that a later row
        // could meet.
        const QImage kept = cache()->getImage(&image, ETImageCacheSizeDescription(sizeClass), LOAD_NOW_UNCACHED,
                                              image.metaData(), ETImageCacheEffectKeepAlpha);
        QVERIFY(!kept.isNull());
        QVERIFY(kept.hasAlphaChannel());
        // The opaque left third, the transparent rest.
        const QColor opaque = kept.pixelColor(kept.width() / 6, kept.height() / 2);
        QCOMPARE(opaque.alpha(), 255);
        QVERIFY2(opaque.red() > 180 && opaque.green() < 60, qPrintable(opaque.name()));
        // Two thirds of the width lies well inside the transparent part, at column 400, 333 or
        // 133.
        QCOMPARE(kept.pixelColor(kept.width() * 2 / 3, kept.height() / 2).alpha(), 0);
        // Not kept, the picture is opaque.
        const QImage plain = cache()->getImage(&image, ETImageCacheSizeDescription(sizeClass), LOAD_NOW_UNCACHED,
                                               image.metaData(), 0);
        QVERIFY(!plain.hasAlphaChannel());
    }

    // Not kept, the alpha channel is laid onto white paper, as a print
    // shows a transparent part: neither black nor the colours the
    // transparent parts hide, half-transparent parts half white.
    void droppedAlphaLiesOnWhite_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<int>("sizeClass");
        // Three upright bands of 200 columns each: opaque red, fully transparent, and blue with an
        // alpha of 128.
        QImage palette(600, 400, QImage::Format_Indexed8);
        palette.setColorTable({qRgba(0, 0, 0, 0), qRgba(220, 30, 30, 255), qRgba(0, 0, 255, 128)});
        palette.fill(0);
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 200; ++x)
                palette.setPixel(x, y, 1);
            // Entry 2 is the half-transparent blue on the right; the middle keeps the transparent
            // entry 0 from fill().
            for (int x = 400; x < 600; ++x)
                palette.setPixel(x, y, 2);
        }
        // Green hidden under the transparent middle.
        QImage hidden = palette.convertToFormat(QImage::Format_ARGB32);
        // If the alpha were simply thrown away, this green would show up in the middle band, where
        // the test expects white.
        for (int y = 0; y < 400; ++y) {
            for (int x = 200; x < 400; ++x)
                hidden.setPixel(x, y, qRgba(0, 200, 0, 0));
        }
        for (const int sizeClass : {ETImageCacheSizeFull, ETImageCacheSizeMidres, ETImageCacheSizeThumbnail}) {
            QTest::addRow("palette, class %d", sizeClass) << palette << sizeClass;
            QTest::addRow("colour hidden in 8 bits a channel, class %d", sizeClass) << hidden << sizeClass;
            QTest::addRow("16 bits a channel, class %d", sizeClass)
                << hidden.convertToFormat(QImage::Format_RGBA64) << sizeClass;
        }
    }
    void droppedAlphaLiesOnWhite()
    {
        QFETCH(QImage, picture);
        QFETCH(int, sizeClass);
        const QString path =
            writePicture(QStringLiteral("paper%1.png").arg(int(picture.format())), picture, "PNG");
        ETImage image {QFileInfo(path)};
        // Effects of 0, without the flag that keeps alpha, are what makes the cache lay the
        // picture onto white.
        const QImage plain = cache()->getImage(&image, ETImageCacheSizeDescription(sizeClass), LOAD_NOW_UNCACHED,
                                               image.metaData(), 0);
        QVERIFY(!plain.isNull());
        QVERIFY(!plain.hasAlphaChannel());
        const int y = plain.height() / 2;
        const QColor opaque = plain.pixelColor(plain.width() / 6, y);
        QVERIFY2(opaque.red() > 180 && opaque.green() < 60 && opaque.blue() < 60, qPrintable(opaque.name()));
        // The middle of the picture lies in the transparent band. Above 245 in every channel rules
        // out both black and the hidden green.
        const QColor transparent = plain.pixelColor(plain.width() / 2, y);
        QVERIFY2(transparent.red() > 245 && transparent.green() > 245 && transparent.blue() > 245,
                 qPrintable(transparent.name()));
        // Half-transparent blue on white: a light blue (the thumbnail is
        // too small to tell the half from its neighbours).
        if (sizeClass == ETImageCacheSizeThumbnail)
            return;
        // The middle of the right band, column 500 of 600. Blue at alpha 128 over white leaves
        // blue at 255 and red and green at 255 * 127 / 255 = 127, hence the range from 100 to 150.
        const QColor half = plain.pixelColor(plain.width() * 5 / 6, y);
        QVERIFY2(half.blue() > 245 && half.red() > 100 && half.red() < 150 && half.green() > 100
                     && half.green() < 150,
                 qPrintable(half.name()));
    }

    // Checks the property and not a shade: equal red, green and blue make a grey, whichever
    // weights the conversion uses. The colour chosen has three very different channels, so an
    // untouched picture would fail.
    void greyEffect()
    {
        const QString path = writePicture(QStringLiteral("colour.png"), filled(20, 10, QColor(200, 40, 10)), "PNG");
        ETImage image {QFileInfo(path)};
        const QImage grey = cache()->getImage(&image, ETImageCacheSizeFull, LOAD_NOW_UNCACHED, image.metaData(),
                                              ETImageCacheEffectGray);
        const QRgb pixel = grey.pixel(3, 3);
        QCOMPARE(qRed(pixel), qGreen(pixel));
        QCOMPARE(qGreen(pixel), qBlue(pixel));
    }

    // The turn comes from the metadata passed in with the request, not from the decoder: the same
    // file with a null record stays 40 x 20.
    void exifOrientationTurnsThePicture()
    {
        // A camera record: orientation 6 and a capture date.
        Tiff tiff(false);
        const int exif = tiff.addIfd();
        // The capture date belongs in the Exif directory, which the main directory 0 points to
        // through this tag, while the orientation sits in directory 0 itself.
        tiff.addSubIfd(0, 0x8769, exif);
        // Orientation 6 asks for a quarter turn clockwise, so width and height change places.
        tiff.addShort(0, 0x0112, 6);
        tiff.addAscii(exif, 0x9003, "2009:06:05 14:03:07");
        const QByteArray jpeg = encoded(filled(40, 20, Qt::red), "JPEG");
        // The first two bytes of a JPEG are its start marker. The Exif segment has to follow right
        // after it, before the rest of the encoded picture.
        const QString path = write(QStringLiteral("turned.jpg"), jpeg.left(2) + Jpeg().exif(tiff.build()).bytes()
                                                                     + jpeg.mid(2));
        ETImage image {QFileInfo(path)};
        QCOMPARE(cache()->getImage(&image, ETImageCacheSizeFull, LOAD_NOW_UNCACHED, image.metaData()).size(),
                 QSize(20, 40));
        // The picture is smaller than the thumbnail limit and is turned but not enlarged.
        QCOMPARE(cache()->getImage(&image, ETImageCacheSizeThumbnail, LOAD_NOW_UNCACHED, image.metaData()).size(),
                 QSize(20, 40));
        // Without a record nothing is turned.
        QCOMPARE(cache()->getImage(&image, ETImageCacheSizeFull, LOAD_NOW_UNCACHED, nullptr).size(), QSize(40, 20));
    }

    // A JPEG can be decoded at eighths of its size. The scale is rounded up to the next eighth, so
    // the decoded picture is never smaller than needed, and 8 stands for the whole picture.
    void decodingEighthsFollowTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("eighths");
        QTest::newRow("an eighth") << "a.jpg" << 0.1 << 1;
        // 0.26 * 8 = 2.08: two eighths would be too small, so it takes three.
        QTest::newRow("just above two eighths") << "a.jpg" << 0.26 << 3;
        // 3.0 / 8.0 is exact in binary, so rounding up must leave it at 3. The suffix in capitals
        // must count as a JPEG too.
        QTest::newRow("exactly three eighths") << "a.JPEG" << 3.0 / 8.0 << 3;
        // 0.9 * 8 = 7.2 rounds up to 8, and a scale above 1 is held at 8 as well.
        QTest::newRow("above seven eighths: whole") << "a.jpg" << 0.9 << 8;
        QTest::newRow("enlarged: whole") << "a.jpg" << 2.0 << 8;
        QTest::newRow("not a JPEG: whole") << "a.png" << 0.1 << 8;
    }
    void decodingEighthsFollowTheFile()
    {
        QFETCH(QString, name);
        QFETCH(double, scale);
        QFETCH(int, eighths);
        // No such file has been written: the choice rests on the name, so it can be made before
        // the picture is opened.
        ETImage image {QFileInfo(m_dir + QLatin1Char('/') + name)};
        QCOMPARE(ETImageCache::eighthsFor(&image, scale), eighths);
        // The eighths ride in the effects beside the effect flags.
        const int effects = ETImageCache::withDecodingEighths(ETImageCacheEffectKeepAlpha, eighths);
        // A whole decode is stored as 0, which makes these effects, and so the key, the same as
        // those of a caller who never thought of eighths.
        QCOMPARE(ETImageCache::decodingEighths(effects), eighths == 8 ? 0 : eighths);
        // The lowest byte belongs to the effect flags, and packing in the eighths must leave it as
        // it was.
        QCOMPARE(effects & 0xFF, int(ETImageCacheEffectKeepAlpha));
    }

    // A whole JPEG asked at three eighths is decoded at that size, turned as
    // its record says, kept as an entry of its own; the record keeps the
    // whole size.
    void wholeJpegDecodesAtEighths()
    {
        Tiff tiff(false);
        const int exif = tiff.addIfd();
        tiff.addSubIfd(0, 0x8769, exif);
        tiff.addShort(0, 0x0112, 6);
        tiff.addAscii(exif, 0x9003, "2009:06:05 14:03:07");
        const QByteArray jpeg = encoded(filled(400, 200, Qt::red), "JPEG");
        const QString path = write(QStringLiteral("eighths.jpg"), jpeg.left(2) + Jpeg().exif(tiff.build()).bytes()
                                                                      + jpeg.mid(2));
        ETImage image {QFileInfo(path)};
        const int effects = ETImageCache::withDecodingEighths(0, 3);
        // The counter runs on through the whole program, so only differences to a value taken just
        // before mean anything.
        const qint64 before = ETImageCache::decodeCount();
        const QImage smaller = cache()->getImage(&image, ETImageCacheSizeFull, LOAD_NOW, image.metaData(), effects);
        // Three eighths of 400 x 200 are 150 x 75, and the quarter turn makes that 75 x 150.
        QCOMPARE(smaller.size(), QSize(75, 150));
        // JPEG is lossy, so red is tested with a margin and not for exactly 255.
        QVERIFY(qRed(smaller.pixel(30, 70)) > 200);
        // The size of the picture must stay that of the whole, turned: 200 x 400. Had the smaller
        // decode been written into it, everything that computes scales from the size would be
        // wrong.
        QCOMPARE(image.size(), QSize(200, 400));
        QVERIFY(cache()->contains(ETImageCacheKey(&image, effects, ETImageCacheSizeFull)));
        // The small version must not answer for the whole picture, or a caller who wants all the
        // pixels would get 75 x 150.
        QVERIFY(!cache()->contains(ETImageCacheKey(&image, 0, ETImageCacheSizeFull)));
        // Asked again: from memory.
        QCOMPARE(cache()->getImage(&image, ETImageCacheSizeFull, LOAD_NOW, image.metaData(), effects).size(),
                 QSize(75, 150));
        QCOMPARE(ETImageCache::decodeCount() - before, 1);
        // Without eighths the key is a different one, so this is a second decode and not an
        // enlarged copy of the first.
        QCOMPARE(cache()->getImage(&image, ETImageCacheSizeFull, LOAD_NOW, image.metaData()).size(), QSize(200, 400));
        QCOMPARE(ETImageCache::decodeCount() - before, 2);
    }

    // A whole JPEG asked at a few eighths comes from the program's own
    // reader (colour straight in 32-bit rows) with the very pixels the
    // toolkit's reader gives at that scale.
    void eighthsComeFromTheOwnReader_data()
    {
        QTest::addColumn<bool>("grey");
        QTest::newRow("colour") << false;
        QTest::newRow("grey") << true;
    }
    void eighthsComeFromTheOwnReader()
    {
        QFETCH(bool, grey);
        // Gradients across and down with a fast-changing blue: a shifted row, swapped channels or
        // another way of scaling shows up in the comparison, which a flat colour would let pass.
        QImage picture(640, 480, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 255 / 640, y * 255 / 480, (x * y) % 256));
        }
        if (grey)
            picture = picture.convertToFormat(QImage::Format_Grayscale8);
        const QString path =
            writePicture(grey ? QStringLiteral("own-grey.jpg") : QStringLiteral("own-colour.jpg"), picture, "JPEG");
        // The reference comes from Qt's reader on the same file. 240 x 180 is three eighths of 640
        // x 480, the scale the cache is asked for below.
        QImageReader reference(path, "jpeg");
        reference.setScaledSize(QSize(240, 180));
        const QImage expected = reference.read();
        QCOMPARE(expected.size(), QSize(240, 180));

        ETImage image {QFileInfo(path)};
        const qint64 before = ETJpegRegionReader::decodedPixels();
        const QImage decoded = cache()->getImage(&image, ETImageCacheSizeFull, LOAD_NOW_UNCACHED, image.metaData(),
                                                 ETImageCache::withDecodingEighths(0, 3));
        // The region reader counts the pixels it decodes. A rise of exactly 43200 shows that it
        // did the work, and at the reduced size instead of decoding the whole and shrinking it.
        QCOMPARE(ETJpegRegionReader::decodedPixels() - before, 240 * 180);
        if (!grey)
            QCOMPARE(decoded.format(), QImage::Format_RGB32);
        // Both sides are brought to RGB32 first, since the readers may return a grey picture in
        // different formats and the comparison is about the pixels.
        QCOMPARE(decoded.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(image.size(), QSize(640, 480));
    }

    // Several pictures asked at once: each request answered in its place,
    // from memory where the cache holds it, a picture asked twice decoded
    // once, one that cannot be decoded null. Without workers the caller
    // decodes them all.
    void picturesAskedTogether()
    {
        ETImage red {QFileInfo(writePicture(QStringLiteral("together-red.jpg"), filled(400, 200, Qt::red), "JPEG"))};
        ETImage blue {QFileInfo(writePicture(QStringLiteral("together-blue.png"), filled(30, 20, Qt::blue), "PNG"))};
        ETImage kept {QFileInfo(writePicture(QStringLiteral("together-kept.png"), filled(10, 10, Qt::green), "PNG"))};
        ETImage broken {QFileInfo(write(QStringLiteral("together-broken.png"), "no picture"))};
        // Puts this picture into memory before the counter is read, so its request below must cost
        // no decode.
        QVERIFY(!cache()->getImage(&kept, ETImageCacheSizeFull, LOAD_NOW, kept.metaData()).isNull());
        const int threeEighths = ETImageCache::withDecodingEighths(0, 3);
        // The list mixes the cases: a picture asked twice with equal effects, one picture in two
        // classes, a null picture, one already in memory and one that cannot be decoded.
        const QList<ETImageCacheRequest> requests {
            {&red, ETImageCacheSizeFull, threeEighths, red.metaData()},
            {&blue, ETImageCacheSizeFull, 0, blue.metaData()},
            {nullptr, ETImageCacheSizeFull, 0, nullptr},
            {&kept, ETImageCacheSizeFull, 0, kept.metaData()},
            {&red, ETImageCacheSizeFull, threeEighths, red.metaData()},
            {&broken, ETImageCacheSizeFull, 0, broken.metaData()},
            {&blue, ETImageCacheSizeThumbnail, 0, blue.metaData()},
        };
        const qint64 before = ETImageCache::decodeCount();
        const QList<QImage> pictures = cache()->getImages(requests);
        // The answers match the requests by position, so even the null picture and the broken file
        // take up a place.
        QCOMPARE(pictures.size(), requests.size());
        // Three eighths of 400 x 200; this file has no camera record, so nothing is turned.
        QCOMPARE(pictures.at(0).size(), QSize(150, 75));
        QVERIFY(pictures.at(0).pixelColor(70, 30).red() > 200);
        QCOMPARE(pictures.at(1).pixelColor(5, 5), QColor(Qt::blue));
        QVERIFY(pictures.at(2).isNull());
        QCOMPARE(pictures.at(3).pixelColor(5, 5), QColor(Qt::green));
        QCOMPARE(pictures.at(4), pictures.at(0));
        QVERIFY(pictures.at(5).isNull());
        // 30 x 20 is below the thumbnail limit and keeps its size. It is still a decode and an
        // entry of its own, apart from the full class.
        QCOMPARE(pictures.at(6).size(), QSize(30, 20));
        // Red once, blue in two classes, the broken file once.
        QCOMPARE(ETImageCache::decodeCount() - before, 4);
        QVERIFY(cache()->contains(ETImageCacheKey(&red, threeEighths, ETImageCacheSizeFull)));
        QVERIFY(cache()->contains(ETImageCacheKey(&blue, 0, ETImageCacheSizeFull)));
        QCOMPARE(cache()->count(ETImageCacheSizeThumbnail), 1);
        QCOMPARE(queuedCount(), 0);

        // Asked again: all from memory.
        QCOMPARE(cache()->getImages(requests.mid(0, 2)), pictures.mid(0, 2));
        QCOMPARE(ETImageCache::decodeCount() - before, 4);
    }

    // With the preference on, the small picture a camera puts into the record may serve a class it
    // does not fill. Thumbnail and main picture have different colours here, so the result tells
    // where it came from.
    void exifThumbnailsFillTheSmallerClasses()
    {
        Tiff tiff(false);
        const int ifd1 = tiff.addIfd();
        // The thumbnail sits in a second directory, which readers reach only through the link from
        // directory 0.
        tiff.setNext(0, ifd1);
        tiff.addThumbnail(ifd1, encoded(filled(160, 120, Qt::blue), "JPEG"));
        const QByteArray jpeg = encoded(filled(1600, 1200, Qt::red), "JPEG");
        const QByteArray bytes = jpeg.left(2) + Jpeg().exif(tiff.build()).bytes() + jpeg.mid(2);
        // The same bytes under two names, so the suffix is the only thing that differs between the
        // two loads.
        const QString jpg = write(QStringLiteral("camera.JPG"), bytes);
        const QString jpegPath = write(QStringLiteral("camera.jpeg"), bytes);

        ETConfigMemory::instance()->setPreferExifThumbnail(true);
        ETImage upper {QFileInfo(jpg)};
        const QImage fromExif = cache()->getImage(&upper, ETImageCacheSizeHires, LOAD_NOW, upper.metaData());
        // ".jpeg" takes the whole decode, whatever the preference says.
        ETImage long_ {QFileInfo(jpegPath)};
        const QImage decoded = cache()->getImage(&long_, ETImageCacheSizeHires, LOAD_NOW, long_.metaData());
        // Switched off before the checks: a failed QCOMPARE leaves the function at once, and the
        // preference would then stay on for the tests that follow.
        ETConfigMemory::instance()->setPreferExifThumbnail(false);

        // Hires allows up to 1000 pixels, yet the 160 x 120 of the record is returned as it is and
        // not enlarged.
        QCOMPARE(fromExif.size(), QSize(160, 120));
        QVERIFY(qBlue(fromExif.pixel(80, 60)) > 200);
        // The decoded main picture, 1600 x 1200 brought to the limit of 1000.
        QCOMPARE(decoded.size(), QSize(1000, 750));
        QVERIFY(qRed(decoded.pixel(500, 300)) > 200);
    }

    // A scaled request picks the class by the target size, fetches that class in the usual way and
    // scales the result, so the cache holds the class picture and not the scaled one.
    void scaledImages()
    {
        const QString path = writePicture(QStringLiteral("scaled.png"), filled(1200, 900, Qt::red), "PNG");
        ETImage image {QFileInfo(path)};
        bool placeholder = false;
        const QImage small = cache()->getScaledImage(&image, QSize(150, 250), Qt::SmoothTransformation,
                                                     Qt::KeepAspectRatio, LOAD_NOW, image.metaData(), 0, &placeholder);
        // The height of 250 asks for midres, 500 x 375. Fitted into 150 x 250 the width decides:
        // 375 * 150 / 500 = 112.5, cut to 112.
        QCOMPARE(small.size(), QSize(150, 112));
        QVERIFY(cache()->contains(ETImageCacheKey(&image, 0, ETImageCacheSizeMidres)));

        // A placeholder is scaled to the target too.
        const QImage waiting = cache()->getScaledImage(&image, QSize(1001, 10), Qt::FastTransformation,
                                                       Qt::IgnoreAspectRatio, BACKGROUND_DEFAULT, image.metaData(), 0,
                                                       &placeholder);
        QVERIFY(!placeholder); // the midres picture stands in
        QCOMPARE(waiting.size(), QSize(1001, 10));
        QCOMPARE(cache()->job(ETImageCacheKey(&image, 0, ETImageCacheSizeFull))->key().sizeClass(),
                 ETImageCacheSizeFull);
        runQueuedJobs();
    }

    // A small sample of the medium picture reads the pixels once: asked
    // again it costs no decode, also after the classes were emptied. When
    // the picture's pixels change (turned), the sample follows them. Wide
    // samples are not kept.
    void mediumSamplesAreKeptUntilThePixelsChange()
    {
        // Left half red, right half blue, so a sample of two columns shows both colours and a turn
        // can be read from where they end up.
        QImage halves = filled(800, 400, Qt::red);
        // The painter is a temporary and is gone at the end of this statement, so it no longer
        // holds the picture when that is encoded.
        QPainter(&halves).fillRect(400, 0, 400, 400, Qt::blue);
        const QString path = writePicture(QStringLiteral("sample.png"), halves, "PNG");
        ETImage image {QFileInfo(path)};
        const qint64 before = ETImageCache::decodeCount();
        const QImage sample = cache()->mediumSample(&image, 2);
        QCOMPARE(sample.size(), QSize(2, 2));
        QVERIFY(qRed(sample.pixel(0, 0)) > 200 && qBlue(sample.pixel(0, 0)) < 50);
        QVERIFY(qBlue(sample.pixel(1, 1)) > 200 && qRed(sample.pixel(1, 1)) < 50);
        QCOMPARE(ETImageCache::decodeCount(), before + 1);
        // The medium picture it came from serves the other users too.
        QVERIFY(cache()->contains(ETImageCacheKey(&image, 0, ETImageCacheSizeMidres)));

        cache()->clearAll();
        // Samples are kept apart from the size classes: clearAll() has emptied those, and the
        // counter still does not move.
        QCOMPARE(cache()->mediumSample(&image, 2), sample);
        QCOMPARE(ETImageCache::decodeCount(), before + 1);
        // Another width is another sample. The medium picture went with clearAll(), so it has to
        // be decoded again, the second decode.
        QCOMPARE(cache()->mediumSample(&image, 3).size(), QSize(3, 3));
        QCOMPARE(ETImageCache::decodeCount(), before + 2);
        // One above the widest sample that is kept. The medium picture is still in memory from the
        // line before, so this one costs no decode.
        const QImage wide = cache()->mediumSample(&image, ETImageCache::KeptSampleWidth + 1);
        QCOMPARE(wide.size(), QSize(ETImageCache::KeptSampleWidth + 1, ETImageCache::KeptSampleWidth + 1));
        cache()->clearAll();
        // With the classes emptied the wide sample has to decode again, which shows that it was
        // not kept the first time.
        cache()->mediumSample(&image, ETImageCache::KeptSampleWidth + 1);
        QCOMPARE(ETImageCache::decodeCount(), before + 3);

        // Turned clockwise: red on top, blue below.
        image.rotate(true);
        // The sample of width 2 was kept and the medium picture was in memory again, and both are
        // out of date after the turn. The decode counted next shows that neither was used.
        const QImage turned = cache()->mediumSample(&image, 2);
        QCOMPARE(ETImageCache::decodeCount(), before + 4);
        QVERIFY(qRed(turned.pixel(1, 0)) > 200 && qBlue(turned.pixel(1, 0)) < 50);
        QVERIFY(qBlue(turned.pixel(0, 1)) > 200 && qRed(turned.pixel(0, 1)) < 50);

        // A missing picture or a width of 0 gives a null sample.
        QVERIFY(cache()->mediumSample(nullptr, 2).isNull());
        QVERIFY(cache()->mediumSample(&image, 0).isNull());
    }

    // A sample is the picture's medium class cut to the picture's
    // proportions (ETThumbnailFactory::cropToAspect) and scaled smoothly,
    // pixel for pixel, whichever way it is made: small samples of a large
    // medium picture are scaled from a window on its pixels.
    void mediumSampleIsTheCroppedMediumPicture_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("width");
        QTest::newRow("3 of landscape") << QSize(640, 480) << 3;
        QTest::newRow("16 of landscape") << QSize(640, 480) << 16;
        // Scaling 333 x 601 to a height of 500 gives a width of 277.04, which has to be rounded.
        // The proportions of the medium picture then differ slightly from the original's, and the
        // cropping has something to do.
        QTest::newRow("3 of portrait, odd sides") << QSize(333, 601) << 3;
        // A picture below the midres limit, so the medium picture is the original in its own size.
        QTest::newRow("16 of a small picture") << QSize(50, 40) << 16;
        QTest::newRow("a wide sample") << QSize(640, 480) << 200;
    }
    void mediumSampleIsTheCroppedMediumPicture()
    {
        QFETCH(QSize, size);
        QFETCH(int, width);
        QImage noise(size, QImage::Format_RGB32);
        // The fixed seed gives the same noise in every run. In noise neighbouring pixels have
        // nothing in common, so a window off by a single column or row changes the result.
        QRandomGenerator random(7);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, random.generate() | 0xFF000000u);
        const QString path = writePicture(QStringLiteral("noise%1x%2.png").arg(size.width()).arg(size.height()),
                                          noise, "PNG");
        ETImage image {QFileInfo(path)};
        const QImage medium = image.cachedImage(ETImageCacheSizeMidres, LOAD_NOW, 0, nullptr);
        QCOMPARE(medium.format(), QImage::Format_RGB32);
        // The long way as the reference: cut the medium picture to the proportions of the
        // original, then scale it smoothly to a square.
        const QImage expected = ETThumbnailFactory::instance()
                                    ->cropToAspect(medium, image.size())
                                    .scaled(width, width, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(expected.size(), QSize(width, width));
        QCOMPARE(cache()->mediumSample(&image, width).convertToFormat(QImage::Format_RGB32), expected);
    }

    // Keys name pictures by address: a picture deleted and another made in
    // its storage must get its own pixels, never the old entry or job.
    void aNewPictureAtAnOldAddressGetsItsOwnPixels_data()
    {
        QTest::addColumn<bool>("sameFile");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("runOldJob");
        // A key rests on the address, and its hash on the path. Writing the same file anew makes
        // both equal to those of the old picture, the hardest case; another file changes the hash.
        for (bool sameFile : {false, true}) {
            const char* file = sameFile ? "the same file written anew" : "another file";
            QTest::addRow("%s, loaded now", file) << sameFile << int(LOAD_NOW) << false;
            QTest::addRow("%s, loaded in the background", file) << sameFile << int(BACKGROUND_DEFAULT) << true;
            QTest::addRow("%s, job still waiting", file) << sameFile << int(BACKGROUND_DEFAULT) << false;
        }
    }
    void aNewPictureAtAnOldAddressGetsItsOwnPixels()
    {
        QFETCH(bool, sameFile);
        QFETCH(int, mode);
        QFETCH(bool, runOldJob);
        const QString oldPath = writePicture(QStringLiteral("address-old.png"), filled(300, 200, Qt::red), "PNG");
        // Storage owned by the test makes sure the second picture gets the very address of the
        // first. With plain new and delete that would be up to the allocator. The price is that
        // both destructors have to be called by hand.
        alignas(ETImage) std::byte storage[sizeof(ETImage)];
        ETImage* old = new (storage) ETImage(QFileInfo(oldPath));
        // Two effects make two keys, so the destructor has more than the plain entry to clean up.
        for (int effects : {0, int(ETImageCacheEffectGray)}) {
            cache()->getImage(old, ETImageCacheSizeThumbnail, mode, old->metaData(), effects);
            if (mode == LOAD_NOW)
                cache()->getImage(old, ETImageCacheSizeFull, mode, old->metaData(), effects);
        }
        // One thumbnail job for each of the two effects. In the rows that skip this they are still
        // queued when the picture dies.
        if (runOldJob)
            QCOMPARE(runQueuedJobs(), 2);
        QCOMPARE(queuedCount(), mode == LOAD_NOW || runOldJob ? 0 : 2);
        QCOMPARE(cache()->count(ETImageCacheSizeThumbnail), mode == LOAD_NOW || runOldJob ? 2 : 0);
        QCOMPARE(cache()->count(ETImageCacheSizeFull), mode == LOAD_NOW ? 2 : 0);
        // Ends the picture without giving up the storage. What the cache holds for it has to go
        // right here, while the address still means the old picture.
        old->~ETImage();

        // Every class and effect of the old picture went, and its waiting
        // jobs left the queue.
        QCOMPARE(cache()->count(ETImageCacheSizeThumbnail), 0);
        QCOMPARE(cache()->count(ETImageCacheSizeFull), 0);
        QCOMPARE(queuedCount(), 0);

        const QString newPath = sameFile
            ? writePicture(QStringLiteral("address-old.png"), filled(320, 240, Qt::blue), "PNG")
            : writePicture(QStringLiteral("address-new.png"), filled(320, 240, Qt::blue), "PNG");
        ETImage* fresh = new (storage) ETImage(QFileInfo(newPath));
        // The condition the whole test stands on: old and new picture share one address.
        QCOMPARE(static_cast<void*>(fresh), static_cast<void*>(old));
        for (int effects : {0, int(ETImageCacheEffectGray)}) {
            for (auto sizeClass : {ETImageCacheSizeThumbnail, ETImageCacheSizeFull}) {
                const ETImageCacheKey key(fresh, effects, sizeClass);
                // Asked before the new picture has loaded anything, so an entry or job found here
                // could only be left over from the old one.
                QVERIFY(!cache()->contains(key));
                QVERIFY(!cache()->job(key));
            }
        }
        bool placeholder = false;
        QImage picture = cache()->getImage(fresh, ETImageCacheSizeFull, BACKGROUND_DEFAULT, fresh->metaData(), 0,
                                           &placeholder);
        // The placeholder, not a red thumbnail: nothing of the old picture may stand in for the
        // new one.
        QVERIFY(placeholder);
        QCOMPARE(runQueuedJobs(), 1);
        picture = cache()->getImage(fresh, ETImageCacheSizeFull, BACKGROUND_DEFAULT, fresh->metaData(), 0,
                                    &placeholder);
        QVERIFY(!placeholder);
        // The old picture was 300 x 200 and red, so size and colour both tell which file the
        // pixels came from.
        QCOMPARE(picture.size(), QSize(320, 240));
        QCOMPARE(picture.pixelColor(5, 5), QColor(Qt::blue));
        picture = cache()->getImage(fresh, ETImageCacheSizeThumbnail, LOAD_NOW, fresh->metaData());
        QCOMPARE(picture.size(), QSize(200, 150));
        QCOMPARE(picture.pixelColor(5, 5), QColor(Qt::blue));
        fresh->~ETImage();
        QCOMPARE(cache()->count(ETImageCacheSizeFull), 0);
    }

    // A picture deleted while its background job is held back: a job still
    // queued never runs; one a worker took already runs without reading the
    // picture, and neither stores nor announces its result.
    void aPictureDeletedWhileItsJobIsHeldBack_data()
    {
        QTest::addColumn<bool>("takenByWorker");
        QTest::addColumn<bool>("otherThread");
        QTest::newRow("still queued") << false << false;
        QTest::newRow("taken, run here") << true << false;
        QTest::newRow("taken, run by another thread") << true << true;
    }
    void aPictureDeletedWhileItsJobIsHeldBack()
    {
        QFETCH(bool, takenByWorker);
        QFETCH(bool, otherThread);
        const QString path = writePicture(QStringLiteral("heldback.jpg"), filled(640, 480, Qt::red), "JPEG");
        // On the heap, because the test has to delete it at a moment of its own choosing, in the
        // middle of the job's life.
        auto* image = new ETImage(QFileInfo(path));
        QSignalSpy changed(image, &ETImage::imageDataChanged);
        // The job queued last runs first.
        cache()->getImage(image, ETImageCacheSizeHires, BACKGROUND_HIGH, image->metaData(), ETImageCacheEffectGray);
        cache()->getImage(image, ETImageCacheSizeThumbnail, BACKGROUND_HIGH, image->metaData());
        const ETImageCacheKey thumbKey(image, 0, ETImageCacheSizeThumbnail);
        const ETImageCacheKey greyKey(image, ETImageCacheEffectGray, ETImageCacheSizeHires);
        // The pointer turns null when the job is deleted, so the test can follow who frees it and
        // when.
        QPointer<ETImageCacheLoadingJob> job = cache()->job(thumbKey);
        QVERIFY(job);
        QCOMPARE(queuedCount(), 2);

        ETBackgroundJob* taken = nullptr;
        if (takenByWorker) {
            // As a worker does: the entry leaves the queue before the job starts.
            taken = manager()->nextJob();
            QCOMPARE(taken, static_cast<ETBackgroundJob*>(job.data()));
        }
        // Taken before the picture is deleted, so a decode started by the deletion would be
        // noticed as well.
        const qint64 decodesBefore = ETImageCache::decodeCount();
        delete image;
        // The grey job was still queued in each of the rows and has to go with the picture,
        // whether or not the other one was taken.
        QCOMPARE(queuedCount(), 0);
        QVERIFY(!cache()->job(thumbKey));
        QVERIFY(!cache()->job(greyKey));

        if (takenByWorker) {
            // The cache no longer lists the job, yet it must not free it: the worker holds a bare
            // pointer and is about to use it.
            QVERIFY(job);
            if (otherThread) {
                // The join ends before the checks begin, so nothing here runs at the same time as
                // the job. What the row tests is the other thread, not a race.
                std::thread worker([taken] { taken->execute(); });
                worker.join();
            } else {
                taken->execute();
            }
            QVERIFY(job->executionEnded());
            // The taken job still decodes the file. It works from what it got when it was made and
            // drops the result at the end.
            QCOMPARE(ETImageCache::decodeCount(), decodesBefore + 1);
        } else {
            // Out of every queue: nothing reaches it any more.
            QVERIFY(job.isNull());
            QCOMPARE(ETImageCache::decodeCount(), decodesBefore);
        }
        // An announcement from another thread would arrive as a queued event. It is given the
        // chance to do so before the signals are counted.
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(cache()->count(ETImageCacheSizeThumbnail), 0);
        QCOMPARE(cache()->count(ETImageCacheSizeHires), 0);

        // A job that ended is freed when the cache next looks.
        ETImage next {QFileInfo(path)};
        // Any new request will do: the cache uses it to clear away jobs that ended since it last
        // looked, and the pointer turns null.
        cache()->getImage(&next, ETImageCacheSizeMidres, BACKGROUND_DEFAULT, next.metaData());
        QVERIFY(job.isNull());
        runQueuedJobs();
    }

    // A job run on another thread than its picture's announces the class on
    // the picture's thread; a picture deleted before that hears nothing.
    void otherThreadsAnnounceOnThePicturesThread_data()
    {
        QTest::addColumn<bool>("deleteFirst");
        QTest::newRow("picture stays") << false;
        QTest::newRow("picture deleted before the announcement") << true;
    }
    void otherThreadsAnnounceOnThePicturesThread()
    {
        QFETCH(bool, deleteFirst);
        const QString path = writePicture(QStringLiteral("announce.png"), filled(300, 200, Qt::red), "PNG");
        auto* image = new ETImage(QFileInfo(path));
        QSignalSpy changed(image, &ETImage::imageDataChanged);
        cache()->getImage(image, ETImageCacheSizeThumbnail, BACKGROUND_DEFAULT, image->metaData());
        // Takes the job off the queue as a worker would, so that it can be run on a thread of the
        // test's choice.
        ETBackgroundJob* job = manager()->nextJob();
        QVERIFY(job);
        std::thread worker([job] { job->execute(); });
        worker.join();
        // The picture is in the cache as soon as the job ends, before anyone is told. Only the
        // signal waits for the event loop of the picture's thread.
        QVERIFY(cache()->contains(ETImageCacheKey(image, 0, ETImageCacheSizeThumbnail)));
        QCOMPARE(changed.count(), 0);
        if (deleteFirst) {
            // Deleting the picture now removes its entry and also has to drop the announcement
            // still on its way, which would otherwise reach an object that is gone.
            delete image;
            QCOMPARE(cache()->count(ETImageCacheSizeThumbnail), 0);
            QCoreApplication::processEvents();
            QCOMPARE(changed.count(), 0);
            return;
        }
        // Runs the event loop until the signal has come in; a plain QCOMPARE would not let the
        // queued event through.
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<ETImage*>(), image);
        QCOMPARE(changed.at(0).at(1).value<ETImageCacheSizeDescription>(), ETImageCacheSizeThumbnail);
        delete image;
    }

    // The keeper decides when a job may be deleted: once it has run and no queue entry can lead to
    // it any more. Until then retire() only sets it aside.
    void finishedJobsAreDisposedOf()
    {
        ETQueuedJobKeeper keeper;
        QPointer<CountingJob> once = new CountingJob();
        keeper.enqueue(once);
        keeper.enqueue(once); // within the last 100 enqueues: not queued again
        QCOMPARE(runQueuedJobs(), 1);
        // The job has run and was queued a single time, so it is deleted on the spot.
        keeper.retire(once);
        QVERIFY(once.isNull());

        // Queued twice: a stale queue entry may still lead a worker to it.
        QPointer<CountingJob> twice = new CountingJob();
        keeper.enqueue(twice);
        QList<CountingJob*> others;
        // 101 other jobs push the first entry of this job out of the last 100 enqueues, so that
        // the next enqueue() really adds a second one.
        for (int i = 0; i < 101; ++i) {
            others.append(new CountingJob());
            others.last()->enqueue();
        }
        keeper.enqueue(twice);
        runQueuedJobs();
        // Both entries were taken from the queue, but the job ran only once.
        QCOMPARE(twice->runs, 1);
        keeper.retire(twice);
        // Queued twice, the job is set aside and not deleted, although it has run. The test has to
        // free it by hand.
        QVERIFY(!twice.isNull());
        QCOMPARE(keeper.keptCount(), 1);
        qDeleteAll(others);
        delete twice.data();

        // A job that has not run yet is kept until it has. A keeper of its
        // own: the one above still counts the job deleted by hand, whose
        // address the new job may get.
        ETQueuedJobKeeper waitingKeeper;
        QPointer<CountingJob> waiting = new CountingJob();
        waitingKeeper.enqueue(waiting);
        // Retired while still queued: deleting it now would leave the queue with an entry pointing
        // to freed memory.
        waitingKeeper.retire(waiting);
        QVERIFY(!waiting.isNull());
        runQueuedJobs();
        // Running the job does not free it by itself; the keeper only checks when it is called
        // again.
        QVERIFY(!waiting.isNull());
        waitingKeeper.retire(nullptr); // looks again
        QVERIFY(waiting.isNull());
    }
};

// The test class is declared in this source file and not in a header, so the meta-object code that
// Q_OBJECT needs is included at the end, after the full declaration.
ZELK_TEST_MAIN(TestImageCache)
#include "tst_imagecache.moc"
