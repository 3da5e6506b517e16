// SVG drawings and their renderer cache, against a job manager without
// workers: the test runs queued jobs itself.
#include "ZelkConcurrent.h"
#include "ZelkJobQueue.h"
#include "ZelkTest.h"

#include "ETBackgroundJobManager.h"
#include "ETFileHandler.h"
#include "ETPlatformIndependent.h"
#include "ETSVGImage.h"
#include "ETSVGImageCacheLoadingJob.h"
#include "ETSVGImageRendererCache.h"

#include <QPainter>

#include <memory>
#include <vector>

using namespace ZelkJobQueue;

namespace {

ETBackgroundJobManager* svgCacheManager()
{
    return ETBackgroundJobManager::instance();
}



// The view box equals the size and the rectangle fills it, so every pixel the drawing covers has
// the given colour and the remaining canvas shows where it was not painted.
QByteArray drawing(int width, int height, const char* colour = "#ff0000")
{
    return QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%2' viewBox='0 0 %1 %2'>"
                          "<rect x='0' y='0' width='%1' height='%2' fill='%3'/></svg>")
        .arg(width)
        .arg(height)
        .arg(QLatin1String(colour))
        .toUtf8();
}

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage has undefined content. Starting transparent lets the tests read alpha 0 as
    // "nothing was painted here".
    image.fill(Qt::transparent);
    return image;
}

QImage paint(ETSVGImage& svg, int mode, const QSize& size = QSize(40, 40))
{
    QImage image = canvas(size.width(), size.height());
    QPainter painter(&image);
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), mode, Qt::KeepAspectRatio);
    painter.end();
    return image;
}

} // namespace

// The tests share one cache instance and one job queue. Entry counts are therefore compared with a
// count taken beforehand, or checked after the cache has been filled to its limit.
class TestSVGRendererCache : public QObject
{
    Q_OBJECT

private:
    QString m_dir;
    int m_files = 0;

    // Unnamed files are numbered d1.svg, d2.svg and so on, so no test meets the drawing of
    // another. The result is empty if writing fails.
    QString write(const QByteArray& content, const QString& name = QString())
    {
        const QString path =
            m_dir + QLatin1Char('/') + (name.isEmpty() ? QStringLiteral("d%1.svg").arg(++m_files) : name);
        return ZelkTest::writeFile(path, content) ? path : QString();
    }

    ETSVGImageRendererCache* cache() { return ETSVGImageRendererCache::instance(); }

private slots:
    void initTestCase()
    {
        // With workers, a job could finish between a paint and the checks that follow it.
        ETBackgroundJobManager::setThreadCount(0);
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        ETPlatformIndependent::instance()->setUseWriteableResourceDir(false);
        m_dir = ZelkTest::makeTempDir(QStringLiteral("svg"));
    }

    // Runs after each test: a job left behind would falsify the queue counts of the next one.
    void cleanup() { QCOMPARE(queuedCount(), 0); }

    void placeholderUntilTheJobHasRun()
    {
        ETSVGImage svg {QFileInfo(write(drawing(100, 100)))};
        QSignalSpy loaded(&svg, &ETSVGImage::loaded);

        // The placeholder: grey, not the red drawing.
        QImage first = paint(svg, BACKGROUND_DEFAULT);
        QCOMPARE(first.pixelColor(20, 5), QColor(0xf0, 0xf0, 0xf0));
        ETSVGImageCacheLoadingJob* job = cache()->job(&svg);
        QVERIFY(job);
        QCOMPARE(svgCacheManager()->queuedJobs(2), QList<ETBackgroundJob*>({job}));

        // A second paint in another mode, while the job still waits, must find that job instead of
        // queuing another.
        paint(svg, BACKGROUND_HIGH);
        QCOMPARE(cache()->job(&svg), job);
        QCOMPARE(queuedCount(), 1);
        QVERIFY(!cache()->contains(&svg));

        QCOMPARE(runQueuedJobs(), 1);
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(loaded.at(0).at(0).value<const ETSVGImage*>(), &svg);
        QVERIFY(cache()->contains(&svg));
        // The pixel that was grey before is now red, and painting from the cache queues no further
        // job.
        QCOMPARE(paint(svg, BACKGROUND_DEFAULT).pixelColor(20, 5), QColor(Qt::red));
        QCOMPARE(queuedCount(), 0);
    }

    // LOAD_NOW bypasses the queue: the renderer is in the cache when render() returns, and the
    // loaded signal, which announces a finished background job, is not emitted.
    void loadNowParsesAtOnce()
    {
        ETSVGImage svg {QFileInfo(write(drawing(100, 100)))};
        QSignalSpy loaded(&svg, &ETSVGImage::loaded);
        QCOMPARE(paint(svg, LOAD_NOW).pixelColor(20, 20), QColor(Qt::red));
        QVERIFY(cache()->contains(&svg));
        QCOMPARE(queuedCount(), 0);
        QCOMPARE(loaded.count(), 0);
    }

    void drawingIsFittedAndCentred()
    {
        ETSVGImage svg {QFileInfo(write(drawing(200, 100)))};
        // The 200 x 100 drawing is halved to 100 x 50 and centred, so it covers rows 25 to 74. The
        // probes lie above it, just inside two opposite corners, and below it.
        const QImage image = paint(svg, LOAD_NOW, QSize(100, 100));
        QCOMPARE(qAlpha(image.pixel(50, 20)), 0);
        QCOMPARE(image.pixelColor(1, 26), QColor(Qt::red));
        QCOMPARE(image.pixelColor(98, 73), QColor(Qt::red));
        QCOMPARE(qAlpha(image.pixel(50, 80)), 0);

        // Into an offset rectangle, stretched when asked.
        QImage offset = canvas(100, 100);
        QPainter painter(&offset);
        // Stretched, the drawing fills x 10 to 29 and y 10 to 69. With the ratio kept it would be
        // only 20 x 10 and would miss the probe at (11, 68).
        svg.render(&painter, QRectF(10, 10, 20, 60), LOAD_NOW, Qt::IgnoreAspectRatio);
        painter.end();
        QCOMPARE(offset.pixelColor(11, 68), QColor(Qt::red));
        QCOMPARE(qAlpha(offset.pixel(31, 40)), 0);
    }

    void evictionAndTheStoredRatio()
    {
        const QString path = write(drawing(200, 100));
        ETSVGImage first {QFileInfo(path)};
        // The ratio is height divided by width, here 100/200. Asking for it also puts the renderer
        // into the cache.
        QCOMPARE(first.aspectRatio(), 0.5);
        QVERIFY(cache()->contains(&first));

        std::vector<std::unique_ptr<ETSVGImage>> others;
        const QString otherPath = write(drawing(10, 10));
        // All these images read the same file, yet each takes an entry of its own. Together they
        // fill the cache and push out the first drawing.
        for (int i = 0; i < ETSVGImageRendererCache::MaximumRenderers; ++i) {
            others.push_back(std::make_unique<ETSVGImage>(QFileInfo(otherPath)));
            paint(*others.back(), LOAD_NOW, QSize(4, 4));
        }
        QCOMPARE(cache()->count(), 200);
        QVERIFY(!cache()->contains(&first));
        QVERIFY(cache()->contains(others.front().get()));

        // The ratio was computed once; the cache parses the changed file anew.
        QVERIFY(ZelkTest::writeFile(path, drawing(100, 300)));
        QCOMPARE(first.aspectRatio(), 0.5);
        QVERIFY(!cache()->contains(&first));
        QCOMPARE(cache()->aspectRatio(&first), 3.0);
        QVERIFY(cache()->contains(&first));
        // The cache was full, so the renewed entry displaced the one painted longest ago and the
        // count stays at 200.
        QVERIFY(!cache()->contains(others.front().get()));
        QCOMPARE(cache()->count(), 200);
    }

    // The unfinished tag cannot be parsed. The job then warns with the full path and the cache
    // with the file name alone, and neither a signal nor a cache entry follows.
    void brokenDrawings()
    {
        const QString path = write("<svg", QStringLiteral("broken.svg"));
        ETSVGImage svg {QFileInfo(path)};
        QSignalSpy loaded(&svg, &ETSVGImage::loaded);
        ZelkTest::MessageRecorder recorder;

        paint(svg, BACKGROUND_DEFAULT);
        ETSVGImageCacheLoadingJob* first = cache()->job(&svg);
        runQueuedJobs();
        QVERIFY(recorder.warnings().contains(
            QStringLiteral("ETSVGImageCacheLoadingJob::doStuff(). result is not valid. myCacheKey=%1").arg(path)));
        QVERIFY(recorder.warnings().contains(
            QStringLiteral("ETSVGImageRendererCache konnte QSvgRenderer für key broken.svg nicht erzeugen (SVG defekt!)")));
        QCOMPARE(loaded.count(), 0);
        QVERIFY(!cache()->contains(&svg));

        // Every later paint tries again with a new job.
        paint(svg, BACKGROUND_DEFAULT);
        QVERIFY(cache()->job(&svg) != first);
        // Empties the queue again, as cleanup() demands.
        runQueuedJobs();

        // At once: nothing is painted; the ratio falls back to square.
        const QImage now = paint(svg, LOAD_NOW);
        QCOMPARE(qAlpha(now.pixel(20, 20)), 0);
        QCOMPARE(svg.aspectRatio(), 1.0);
    }

    void drawingDestroyedBeforeItsJobRan()
    {
        auto svg = std::make_unique<ETSVGImage>(QFileInfo(write(drawing(30, 30))));
        paint(*svg, BACKGROUND_DEFAULT);
        // Taken while the job still waits, so this drawing is not counted yet.
        const int before = cache()->count();
        svg.reset();
        // Destroying the drawing leaves its job in the queue; the job still runs, but must not add
        // an entry for an image that is gone.
        QCOMPARE(runQueuedJobs(), 1);
        QCOMPARE(cache()->count(), before);
    }

    void packedClipartsAreRead()
    {
        const QString svgPath = m_dir + QStringLiteral("/clip.svg");
        // Only the scrambled file is written, while the image is given the plain path. The missing
        // plain file at the end shows that the pixels came from the packed one and that no
        // unpacked copy was left.
        const QFileInfo packed = ETFileHandler::scrambledFileInfo(QFileInfo(svgPath));
        QVERIFY(ZelkTest::writeFile(packed.absoluteFilePath(), ETFileHandler::scramble(drawing(50, 50))));
        ETSVGImage svg {QFileInfo(svgPath)};
        QCOMPARE(paint(svg, LOAD_NOW).pixelColor(20, 20), QColor(Qt::red));
        QVERIFY(!QFileInfo::exists(svgPath));
    }

    void paintingFromSeveralThreads()
    {
        std::vector<std::unique_ptr<ETSVGImage>> drawings;
        // The files are written before the threads start, because write() changes m_files without
        // a lock.
        for (int i = 0; i < 8; ++i)
            drawings.push_back(std::make_unique<ETSVGImage>(QFileInfo(write(drawing(20 + i, 20)))));
        QList<int> rounds;
        for (int i = 0; i < 64; ++i)
            rounds.append(i);
        // Rounds 0, 8, 16 and so on share drawing 0, so several threads can ask for the same
        // renderer at once; every third round also asks for the ratio. The lambda only returns a
        // bool, and the check follows on the test's own thread. Even the widest drawing, 27 x 20,
        // covers row 15 of the canvas.
        const QList<bool> red = ZelkTest::mapConcurrently<bool>(rounds, [&](int round) {
            ETSVGImage& svg = *drawings.at(size_t(round) % drawings.size());
            if (round % 3 == 0)
                svg.aspectRatio();
            return paint(svg, LOAD_NOW).pixelColor(10, 15) == QColor(Qt::red);
        });
        QVERIFY(!red.contains(false));
    }
};

ZELK_TEST_MAIN(TestSVGRendererCache)
#include "tst_svgrenderercache.moc"
