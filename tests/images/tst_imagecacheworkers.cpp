// The image cache with the real job manager and its worker threads.
#include "ZelkConcurrent.h"
#include "ZelkTest.h"

#include "ETBackgroundJobManager.h"
#include "ETImage.h"
#include "ETImageCache.h"
#include "ETImageCacheLoadingJob.h"
#include "ETMetaData.h"
#include "ETPlatformIndependent.h"


#include <memory>
#include <vector>

class TestImageCacheWorkers : public QObject
{
    Q_OBJECT

private:
    QString m_dir;
    std::vector<std::unique_ptr<ETImage>> m_images;

    ETImageCache* cache() { return ETImageCache::instance(); }

    // Waits until no job of the pictures can still run.
    bool jobsEnded()
    {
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
            connect(m_images.at(i).get(), &ETImage::imageDataChanged, &receiver, [&arrived, i] { ++arrived[i]; },
                    Qt::QueuedConnection);
        }
        for (const auto& image : m_images) {
            bool placeholder = false;
            cache()->getImage(image.get(), ETImageCacheSizeMidres, BACKGROUND_HIGH, image->metaData(), 0,
                              &placeholder);
            QVERIFY(placeholder);
        }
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
                cache()->setCacheSize(round % 2 ? 64 * 1024 : 128 * 1024);
                break;
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(jobsEnded(), 20000);
        for (const auto& image : m_images) {
            const QImage thumb = cache()->getImage(image.get(), ETImageCacheSizeThumbnail, LOAD_NOW, image->metaData());
            QCOMPARE(thumb.width(), 200);
        }
    }
};

ZELK_TEST_MAIN(TestImageCacheWorkers)
#include "tst_imagecacheworkers.moc"
