// The image cache with the real job manager and its worker threads.
#include "ZelkConcurrent.h"
#include "ZelkTest.h"

#include "MeetingLoader.h"
#include "PictureFiles.h"

#include "ETBackgroundJob.h"
#include "ETBackgroundJobManager.h"
#include "ETImage.h"
#include "ETImageCache.h"
#include "ETImageCacheLoadingJob.h"
#include "ETImageCacheRequest.h"
#include "ETMetaData.h"
#include "ETPlatformIndependent.h"

#include <QScopeGuard>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Holds the workers that run its jobs until it opens.
struct ImageCacheWorkersGate
{
    // Guards started and open. The one condition variable serves both directions: workers announce
    // that they have started, and release() announces that the gate is open.
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0;
    bool open = false;

    void release()
    {
        {
            // Setting the flag under the mutex keeps a worker from missing the wake-up between
            // testing open and going to sleep. The inner block ends the lock first, so woken
            // workers need not wait for it.
            std::scoped_lock lock(mutex);
            open = true;
        }
        changed.notify_all();
    }
};

// A job that occupies its worker thread until the gate opens.
class ImageCacheWorkersBlocker : public ETBackgroundJob
{
public:
    explicit ImageCacheWorkersBlocker(ImageCacheWorkersGate* gate)
        : ETBackgroundJob(3)
        , m_gate(gate)
    {
    }

protected:
    void run() override
    {
        std::unique_lock lock(m_gate->mutex);
        ++m_gate->started;
        // Wakes everyone, since the test thread and workers already held at the gate sleep on the
        // same variable; waking just one could pick a worker and leave the test asleep.
        m_gate->changed.notify_all();
        // The condition is tested again on each wake-up, so another worker's start does not let
        // this one through. If the gate is already open, the job ends at once.
        m_gate->changed.wait(lock, [this] { return m_gate->open; });
    }

private:
    // Not owned: the gate has to outlive the run of the job.
    ImageCacheWorkersGate* const m_gate;
};

} // namespace

// The test slots run in declaration order on one shared cache and one set of pictures.
// backgroundRequestsArrive() comes first and expects placeholders, so a test placed before it must
// not load these pictures at that size.
class TestImageCacheWorkers : public QObject
{
    Q_OBJECT

private:
    QString m_dir;
    // The picture at index i is 800 + i pixels wide, which lets the tests tell from a width
    // whether the right picture came back.
    std::vector<std::unique_ptr<ETImage>> m_images;

    ETImageCache* cache() { return ETImageCache::instance(); }

    // Waits until no job of the pictures can still run.
    bool jobsEnded()
    {
        // A single look that does not block; callers repeat it through the QTRY macros. A picture
        // without a job counts as ended.
        for (const auto& image : m_images) {
            ETImageCacheLoadingJob* job = cache()->job(ETImageCacheKey(image.get(), 0, ETImageCacheSizeThumbnail));
            if (job && !job->executionEnded())
                return false;
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        ETPlatformIndependent::instance()->setUseWriteableResourceDir(false);
        m_dir = ZelkTest::makeTempDir(QStringLiteral("workers"));
        // Widths run from 800 to 823, even indexes as PNG and odd ones as JPEG. The red value
        // peaks at 230, within the range of QColor.
        for (int i = 0; i < 24; ++i) {
            QImage picture(800 + i, 600, QImage::Format_RGB32);
            picture.fill(QColor(10 * i, 100, 200));
            const QString path = m_dir + QStringLiteral("/p%1.%2").arg(i).arg(i % 2 ? QStringLiteral("jpg")
                                                                                   : QStringLiteral("png"));
            QVERIFY(picture.save(path));
            m_images.push_back(std::make_unique<ETImage>(QFileInfo(path)));
        }
    }

    void cleanupTestCase() { QTRY_VERIFY_WITH_TIMEOUT(jobsEnded(), 20000); }

    void backgroundRequestsArrive()
    {
        // The workers emit the signal: a spy would record on their threads
        // while the test reads it, so the signals are counted queued, on
        // the test's thread.
        QObject receiver;
        std::vector<int> arrived(m_images.size(), 0);
        for (size_t i = 0; i < m_images.size(); ++i) {
            // The index is captured by value, as the loop variable is gone when the queued call
            // runs. The receiver lives on the test's thread, so the counters need no lock.
            connect(m_images.at(i).get(), &ETImage::imageDataChanged, &receiver, [&arrived, i] { ++arrived[i]; },
                    Qt::QueuedConnection);
        }
        for (const auto& image : m_images) {
            // Each flag starts at the opposite of the expected value, so a call that leaves it
            // untouched fails the check.
            bool placeholder = false;
            cache()->getImage(image.get(), ETImageCacheSizeMidres, BACKGROUND_HIGH, image->metaData(), 0,
                              &placeholder);
            QVERIFY(placeholder);
        }
        // The macro processes events while it waits; without that the queued signals would not be
        // delivered and the counters would stay at 0.
        for (size_t i = 0; i < m_images.size(); ++i)
            QTRY_COMPARE_WITH_TIMEOUT(arrived[i], 1, 20000);
        for (const auto& image : m_images) {
            bool placeholder = true;
            const QImage picture = cache()->getImage(image.get(), ETImageCacheSizeMidres, BACKGROUND_HIGH,
                                                     image->metaData(), 0, &placeholder);
            QVERIFY(!placeholder);
            QCOMPARE(picture.width(), 500);
        }
    }

    void manyThreadsAtOnce()
    {
        // Requests of every mode, removals and budget changes from several
        // threads; the sanitizers watch the locking.
        const QList<int> rounds = [] {
            QList<int> list;
            for (int i = 0; i < 200; ++i)
                list.append(i);
            return list;
        }();
        ZelkTest::runConcurrently(rounds, [this](int round) {
            ETImage* image = m_images.at(size_t(round) % m_images.size()).get();
            // 24 pictures and 5 modes share no common factor, so 120 consecutive rounds pair each
            // picture with each mode. Picture 0, for example, is removed in round 0 and meets the
            // default branch in round 24.
            switch (round % 5) {
            case 0:
                cache()->removeImage(image);
                break;
            case 1:
                cache()->getImage(image, ETImageCacheSizeThumbnail, LOAD_NOW, image->metaData());
                break;
            case 2:
                cache()->getScaledImage(image, QSize(120, 90), Qt::FastTransformation, Qt::KeepAspectRatio,
                                        BACKGROUND_LOW, image->metaData());
                break;
            case 3:
                cache()->getImage(image, ETImageCacheSizeHires, LOAD_NOW_UNCACHED, image->metaData());
                break;
            default:
                // Reached when the round ends in 4 or 9: round 4 sets the larger size and round 9
                // the smaller, so the budget keeps changing under the other requests.
                cache()->setCacheSize(round % 2 ? 64 * 1024 : 128 * 1024);
                break;
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(jobsEnded(), 20000);
        // Whatever the rounds left behind, each picture must still yield its thumbnail.
        for (const auto& image : m_images) {
            const QImage thumb = cache()->getImage(image.get(), ETImageCacheSizeThumbnail, LOAD_NOW, image->metaData());
            QCOMPARE(thumb.width(), 200);
        }
    }

    // Pictures asked together are decoded on several threads at once (the
    // caller's and the workers'), each once, and kept.
    void picturesAskedTogetherAreDecodedSideBySide()
    {
        if (ETPlatformIndependent::processorCount() < 2)
            QSKIP("The process may run on one processor only: the pictures are decoded one after another.");
        std::vector<std::unique_ptr<ETImage>> pictures;
        QList<ETImageCacheRequest> requests;
        // Widths 120 to 123 differ per picture, so a result returned in the wrong position is
        // noticed.
        for (int i = 0; i < 4; ++i) {
            const QString path = m_dir + QStringLiteral("/together%1.meet").arg(i);
            QVERIFY(ZelkTest::writeFile(path, PictureFiles::jpeg(QSize(120 + i, 90), Qt::red, Qt::blue)));
            pictures.push_back(std::make_unique<ETImage>(QFileInfo(path)));
            requests.append({pictures.back().get(), ETImageCacheSizeFull, 0, pictures.back()->metaData()});
        }
        MeetingLoader::instance()->expect(2);
        // The counter is static and includes the decodes of earlier tests, so just the difference
        // is compared.
        const qint64 before = ETImageCache::decodeCount();
        const QList<QImage> decoded = cache()->getImages(requests);
        QVERIFY2(MeetingLoader::instance()->most() >= 2, "the pictures were decoded one after another");
        QCOMPARE(MeetingLoader::instance()->loads(), 4);
        QCOMPARE(ETImageCache::decodeCount() - before, 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(decoded.at(i).size(), QSize(120 + i, 90));
            QVERIFY(cache()->contains(ETImageCacheKey(pictures.at(size_t(i)).get(), 0, ETImageCacheSizeFull)));
        }
    }

    // With every worker busy (a long job, or an order rendered on a worker)
    // the caller decodes the pictures itself instead of waiting.
    void picturesAskedTogetherWhileEveryWorkerIsBusy()
    {
        ImageCacheWorkersGate gate;
        const int workers = ETBackgroundJobManager::instance()->threadCount();
        std::vector<std::unique_ptr<ImageCacheWorkersBlocker>> blockers;
        // One blocker for each worker thread, so none is left to take a decode. The vector keeps
        // ownership of the jobs.
        for (int i = 0; i < workers; ++i) {
            blockers.push_back(std::make_unique<ImageCacheWorkersBlocker>(&gate));
            blockers.back()->enqueue();
        }
        // Declared after the gate and the blockers, so it runs before they are destroyed, also
        // when a check returns early. It opens the gate first and then waits for each job, which
        // still uses both.
        const auto released = qScopeGuard([&] {
            gate.release();
            for (const auto& blocker : blockers)
                QTRY_VERIFY_WITH_TIMEOUT(blocker->executionEnded(), 20000);
        });
        {
            // A queued blocker does not occupy a worker yet; the request must wait until all of
            // them stand at the gate.
            std::unique_lock lock(gate.mutex);
            QVERIFY(gate.changed.wait_for(lock, std::chrono::seconds(20), [&] { return gate.started == workers; }));
        }
        QList<ETImageCacheRequest> requests;
        for (size_t i = 0; i < 3; ++i) {
            ETImage* image = m_images.at(i).get();
            // Dropped from the cache so that the request needs a real decode.
            cache()->removeImage(image);
            requests.append({image, ETImageCacheSizeFull, 0, image->metaData()});
        }
        // The gate opens only when the function is left, so a call that waited for a worker here
        // would never return.
        const QList<QImage> decoded = cache()->getImages(requests);
        for (qsizetype i = 0; i < 3; ++i)
            QCOMPARE(decoded.at(i).width(), 800 + int(i));
    }

    // Batches from several threads at once, overlapping, while pictures
    // are dropped; the sanitizers watch the hand-over of the decodes.
    void picturesAskedTogetherFromSeveralThreads()
    {
        QList<int> rounds;
        for (int i = 0; i < 16; ++i)
            rounds.append(i);
        // Counted across the threads and compared once, on the test's thread.
        std::atomic<int> wrong {0};
        ZelkTest::runConcurrently(rounds, [this, &wrong](int round) {
            QList<ETImageCacheRequest> requests;
            // Neighbouring rounds share five pictures, in differing sizes: picture 1 is asked
            // whole in round 0 (k = 1) and at medium size in round 1 (k = 0).
            for (int k = 0; k < 6; ++k) {
                ETImage* image = m_images.at(size_t(round + k) % m_images.size()).get();
                requests.append({image, k % 2 ? ETImageCacheSizeFull : ETImageCacheSizeMidres, 0, image->metaData()});
            }
            // Also hits other batches: round 5 drops picture 5, the last one of round 0.
            cache()->removeImage(m_images.at(size_t(round) % m_images.size()).get());
            const QList<QImage> decoded = cache()->getImages(requests);
            for (qsizetype k = 0; k < requests.size(); ++k) {
                // In round 3, k = 3 asks picture 6 whole and expects 806, while k = 2 expects the
                // medium width of 500.
                const int whole = 800 + int((round + k) % qsizetype(m_images.size()));
                if (decoded.at(k).width() != (k % 2 ? whole : 500))
                    ++wrong;
            }
        });
        QCOMPARE(wrong.load(), 0);
    }

    // A picture's record replaced while another thread decodes the picture
    // right away (alone or among several): the decode keeps reading the old
    // record to its end, and the picture comes out.
    void recordReplacedWhileDecodingRightAway_data()
    {
        QTest::addColumn<bool>("together");
        QTest::newRow("asked alone") << false;
        QTest::newRow("asked together") << true;
    }
    void recordReplacedWhileDecodingRightAway()
    {
        QFETCH(bool, together);
        // Each data row gets its own file.
        const QString path =
            m_dir + QStringLiteral("/replaced%1.meet").arg(together ? QStringLiteral("-together") : QString());
        QVERIFY(ZelkTest::writeFile(path, PictureFiles::jpeg(QSize(64, 48), Qt::red, Qt::blue)));
        ETImage image {QFileInfo(path)};
        MeetingLoader* loader = MeetingLoader::instance();
        // The load waits, alone, until released.
        loader->expect(2);
        // Lets the load go on even if a check below returns early.
        const auto released = qScopeGuard([loader] { loader->release(); });
        QImage decoded;
        // The thread writes decoded, which is read only after join(), so it needs no lock.
        std::thread caller([&] {
            if (together)
                decoded = cache()->getImages({{&image, ETImageCacheSizeFull, 0, image.metaData()}}).value(0);
            else
                decoded = cache()->getImage(&image, ETImageCacheSizeFull, LOAD_NOW, image.metaData());
        });
        // One load begun means that the decode is under way, so the record is replaced in the
        // middle of it.
        QTRY_COMPARE_WITH_TIMEOUT(loader->loads(), 1, 20000);
        // The old record would be deleted here were the decode not holding it.
        image.setMetaData(new ETMetaData(QFileInfo(path)));
        // Has to come before join(): the thread cannot end while its load is held.
        loader->release();
        caller.join();
        QCOMPARE(decoded.size(), QSize(64, 48));
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
ZELK_TEST_MAIN(TestImageCacheWorkers)
#include "tst_imagecacheworkers.moc"
