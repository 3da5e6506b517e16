// Thumbnails of a folder of 12-megapixel JPEG photos: the program's image
// cache (background jobs on the worker threads, as many as the processors
// the process may run on allow) against the floor of the same reduced-size
// decodes with QImageReader on one thread per such processor, in pairs
// (BenchPairs.h); then one thread decoding immediately, vipsthumbnail and
// ImageMagick on the same files for reference.
//
//   bench_thumbnails [--count N] [--size PIXELS] [--folder DIR] [--runs N]
//
// The photos are generated into the folder when they are not there yet.
// Results are pictures per second of wall-clock time.

#include "BenchPairs.h"
#include "BenchPhotos.h"

#include "ETBackgroundJobManager.h"
#include "ETConfigMemory.h"
#include "ETImage.h"
#include "ETImageCache.h"
#include "ETMetaData.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

// A time of zero prints a rate of 0.0 instead of dividing by zero. 48 photos in 1500 ms print as
// 1.50 s and 32.0 pictures/s.
void report(const char* what, int count, qint64 ms)
{
    const double seconds = ms / 1000.0;
    std::printf("%-48s %6.2f s   %7.1f pictures/s\n", what, seconds, seconds > 0 ? count / seconds : 0.0);
    // Output to a pipe is buffered, so flushing shows each result before the next long measurement
    // begins.
    std::fflush(stdout);
}

// Runs a program and answers its wall-clock time; -1 when it failed.
qint64 runTimed(const QString& program, const QStringList& arguments)
{
    // A tool that is not installed answers -1 here, before any process is started.
    if (QStandardPaths::findExecutable(program).isEmpty())
        return -1;
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(program, arguments);
    // The -1 waits without a limit, since Qt's default would give up after 30 seconds. The
    // measured time includes starting the process.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    return timer.elapsed();
}

// Requests all pictures at once, then runs an event loop until imageDataChanged has come in as
// often as there are pictures. Signals are counted, not pictures, so the time is right only when
// each picture emits exactly one.
qint64 benchCacheBackground(const QStringList& paths)
{
    // Filled before the timer starts, so building the objects is not measured. The pointers keep
    // each picture at a fixed address while the vector grows, and alive until the function
    // returns.
    std::vector<std::unique_ptr<ETImage>> images;
    for (const QString& path : paths)
        images.push_back(std::make_unique<ETImage>(QFileInfo(path)));
    int arrived = 0;
    QEventLoop loop;
    // Connected before the first request, so a signal sent while getImage is still running counts
    // too. With the loop as context, the counter changes only on the loop's thread and needs no
    // lock.
    for (const auto& image : images) {
        QObject::connect(image.get(), &ETImage::imageDataChanged, &loop, [&]() {
            if (++arrived == int(images.size()))
                loop.quit();
        });
    }
    QElapsedTimer timer;
    timer.start();
    for (const auto& image : images)
        ETImageCache::instance()->getImage(image.get(), ETImageCacheSizeThumbnail, BACKGROUND_HIGH, image->metaData());
    // If every picture arrived during the requests, quit() has already run. It has no effect on a
    // loop started later, so exec() would never return.
    if (arrived < int(images.size()))
        loop.exec();
    // Taken before clearAll, so that emptying the cache is not part of the result.
    const qint64 elapsed = timer.elapsed();
    ETImageCache::instance()->clearAll();
    return elapsed;
}

// The floor: each file decoded by the JPEG library at the thumbnail size.
void decodeThumbnails(const QStringList& paths, int size, int threads)
{
    // Each call makes its own reader, so the threads share only the list of paths, which they just
    // read.
    benchRunOnThreads(int(paths.size()), threads, [&](int i) {
        QImageReader reader(paths.at(i), "jpeg");
        // The size comes from the header, without decoding. For 4000 x 3000 and an edge of 200 the
        // scaled size is 200 x 150, set before read() so that the decoder itself can reduce.
        const QSize whole = reader.size();
        reader.setScaledSize(whole.scaled(QSize(size, size), Qt::KeepAspectRatio));
        // Qt's JPEG reader takes a low quality as leave to use its faster, coarser decoding.
        reader.setQuality(0);
        (void)reader.read();
    });
}

// Works without an event loop: the time ends when the last getImage returns. Building each ETImage
// and taking its metadata are included.
qint64 benchCacheImmediate(const QStringList& paths)
{
    QElapsedTimer timer;
    timer.start();
    for (const QString& path : paths) {
        ETImage image {QFileInfo(path)};
        ETImageCache::instance()->getImage(&image, ETImageCacheSizeThumbnail, LOAD_NOW_UNCACHED, image.metaData());
    }
    return timer.elapsed();
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, whose constructor chooses the platform plug-in. A
    // platform already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The per-picture log lines of the loaders would dominate the output.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type >= QtCriticalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption countOption(QStringLiteral("count"), QStringLiteral("Number of photos."),
                                   QStringLiteral("N"), QStringLiteral("48"));
    QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Thumbnail edge in pixels."),
                                  QStringLiteral("PIXELS"), QStringLiteral("200"));
    QCommandLineOption folderOption(QStringLiteral("folder"), QStringLiteral("Folder of the photos."),
                                    QStringLiteral("DIR"),
                                    QDir::temp().filePath(QStringLiteral("zelk-bench-photos")));
    QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Pairs of the cache and its floor."),
                                  QStringLiteral("N"), QStringLiteral("5"));
    parser.addOptions({countOption, sizeOption, folderOption, runsOption});
    parser.process(app);
    // Text that is not a number converts to 0 and so becomes 1, not the option's default.
    const int count = qMax(1, parser.value(countOption).toInt());
    const int size = qMax(1, parser.value(sizeOption).toInt());
    const int runs = qMax(1, parser.value(runsOption).toInt());

    const QStringList paths = benchPhotoFiles(parser.value(folderOption), QStringLiteral("photo"), 4, count);
    ETConfigMemory::instance()->setThumbResSize(size);
    // The cache has to decode the photo itself, as the floor does, rather than take a small
    // embedded preview.
    ETConfigMemory::instance()->setPreferExifThumbnail(false);
    const int workers = ETBackgroundJobManager::instance()->threadCount();
    // Receives the pictures the external tools write and is removed with them at the end.
    QTemporaryDir out;

    std::printf("%d photos of 4000 x 3000, thumbnails of %d px, %d processors\n\n", count, size,
                QThread::idealThreadCount());
    // A first pass warms the file cache so that every contender reads from memory.
    for (const QString& path : paths) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            while (!file.read(1 << 20).isEmpty()) {
            }
    }

    const int processors = QThread::idealThreadCount();
    BenchPairs::Result pairs;
    for (int run = 0; run < runs; ++run) {
        // Both halves of a pair run back to back, so a slow change in the machine's load touches
        // both. A cache time of 600 against a floor of 400 gives the ratio 1.5.
        const double program = double(benchCacheBackground(paths));
        const double floor = BenchPairs::timed([&] { decodeThumbnails(paths, size, processors); });
        pairs.program.push_back(program);
        pairs.floor.push_back(floor);
        pairs.ratios.push_back(floor > 0 ? program / floor : 0.0);
    }
    BenchPairs::print(qPrintable(QStringLiteral("cache (%1 workers) vs %2 threads").arg(workers).arg(processors)),
                      pairs);
    report(qPrintable(QStringLiteral("image cache, background jobs (%1 workers)").arg(workers)), count,
           qint64(pairs.programMedian()));
    report("image cache, one thread (LOAD_NOW_UNCACHED)", count, benchCacheImmediate(paths));

    const QString edge = QString::number(size);
    // vipsthumbnail replaces %s with the input's base name, so the outputs do not overwrite one
    // another.
    QStringList vipsArguments {QStringLiteral("-s"), edge, QStringLiteral("-o"), out.filePath(QStringLiteral("%s_vips.jpg"))};
    vipsArguments << paths;
    const qint64 vips = runTimed(QStringLiteral("vipsthumbnail"), vipsArguments);
    if (vips >= 0)
        report("vipsthumbnail, one process for all files", count, vips);
    else
        std::printf("%-48s not available\n", "vipsthumbnail");

    const QString geometry = edge + QLatin1Char('x') + edge;
    const auto convertAll = [&](const QStringList& extra) -> qint64 {
        qint64 total = 0;
        for (int i = 0; i < paths.size(); ++i) {
            // The extra options stand before the input file because convert must know a jpeg:size
            // hint before it reads the picture.
            QStringList arguments = extra;
            arguments << paths.at(i) << QStringLiteral("-thumbnail") << geometry
                      << out.filePath(QStringLiteral("magick%1.jpg").arg(i));
            const qint64 ms = runTimed(QStringLiteral("convert"), arguments);
            // One failure drops the whole result, as a sum over fewer files would look too fast.
            if (ms < 0)
                return -1;
            total += ms;
        }
        return total;
    };
    const qint64 magick = convertAll({});
    if (magick >= 0)
        report("convert -thumbnail, one process per file", count, magick);
    else
        std::printf("%-48s not available\n", "convert");
    // Both %1 take the doubled edge: 200 gives jpeg:size=400x400. The decoder may then reduce
    // while reading and still leave enough pixels for the final resize.
    const qint64 magickHint =
        convertAll({QStringLiteral("-define"), QStringLiteral("jpeg:size=%1x%1").arg(2 * size)});
    if (magickHint >= 0)
        report("convert -define jpeg:size -thumbnail, per file", count, magickHint);
    return 0;
}
