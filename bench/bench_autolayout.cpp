// The photo book assistant's engine without its windows: clustering, rating
// and selection of a large folder of photos and the book compiler up to the
// page records of the distributed pictures, for the demo's BKQ6 at its
// largest page count (74), 2.5 pictures a page, filter, background and
// layout flags 7/7/33, clustering mode 0.
//
//   bench_autolayout [--count N] [--size WxH] [--folder DIR] [--runs N] [--seed N]
//
// The photos (JPEGs of 1024 x 768 unless --size says otherwise, 4000x3000
// for 12 megapixels, with EXIF capture times: 25 events over 60 days with
// bursts of near-copies, spread over 4 folders) are generated into the
// folder once. Two pairs are timed (BenchPairs.h, median of the runs):
//  1. fresh pictures: the assistant against decoding each picture once at
//     the medium size class (500 x 500) on as many threads as the program's
//     workers (goal: at most 1.5 times);
//  2. the same pictures again, their ratings kept: the assistant against
//     reading their EXIF capture times in four jobs (goal: at most 2 times).
// Each assistant run also prints its phases (clustering, rating with
// selection, page making), the pictures the image cache decoded, and a
// digest of what it chose and built (the tagged pictures and every page
// record's layouts, pictures and headline), which must not differ between
// runs or builds that are meant to choose alike.

#include "BenchPairs.h"
#include "BenchPhotos.h"

#include "ETAutoBookCompiler.h"
#include "ETAutoBookSettings.h"
#include "ETAutoImageSelection.h"
#include "ETBackgroundJobManager.h"
#include "ETClusterList.h"
#include "ETImage.h"
#include "ETImageCache.h"
#include "ETImageList.h"
#include "ETMetaData.h"
#include "ETPhotoFunPageModification.h"
#include "ETPlatformIndependent.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETTemplateRegistry.h"
#include "../tests/images/JpegBuilder.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QRectF>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int BookPages = 74;

// Where photo i was taken and when: 25 events over 60 days, each a run of
// pictures minutes apart with bursts of near-copies seconds apart.
QDateTime benchAutoLayoutTime(int index, int count)
{
    const int perEvent = std::max(1, count / 25);
    const int event = std::min(24, index / perEvent);
    const int within = index - event * perEvent;
    const QDateTime start(QDate(2015, 6, 1).addDays(event * 60 / 25), QTime(9, 0));
    // Every fifth picture starts a burst of three taken two seconds apart.
    const int burst = within % 5 < 3 ? within % 5 : 0;
    return start.addSecs(qint64(within / 5) * 600 + qint64(within % 5 >= 3 ? within % 5 : 0) * 60 + burst * 2);
}

// A photo-like picture: a gradient in the event's hues, shapes and noise; a
// burst's pictures differ only a little.
QImage benchAutoLayoutPhoto(int index, int count, quint32 seed, const QSize& size)
{
    const int perEvent = std::max(1, count / 25);
    const int event = index / perEvent;
    const int w = size.width();
    const int h = size.height();
    // The shapes of the 1024 x 768 picture, scaled to the size.
    const double scale = double(w) / 1024.0;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, w, h);
    gradient.setColorAt(0, QColor::fromHsv((event * 47) % 360, 150, 220));
    gradient.setColorAt(1, QColor::fromHsv((event * 47 + 120) % 360, 190, 90));
    painter.fillRect(image.rect(), gradient);
    // Near-copies share their shapes: the seed is the burst's first picture.
    const int shapesOf = index - ((index % perEvent) % 5 < 3 ? (index % perEvent) % 5 : 0);
    QRandomGenerator random(seed + quint32(shapesOf) * 7919u);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
        painter.setBrush(QColor::fromHsv(random.bounded(360), random.bounded(256), random.bounded(256), 150));
        if (size == QSize(1024, 768)) {
            // As the photos of the first version of the benchmark were made.
            painter.drawEllipse(random.bounded(1024), random.bounded(768), 20 + random.bounded(200),
                                20 + random.bounded(200));
            continue;
        }
        const int x = random.bounded(1024);
        const int y = random.bounded(768);
        const int rx = 20 + random.bounded(200);
        const int ry = 20 + random.bounded(200);
        painter.drawEllipse(QRectF(x * scale, y * double(h) / 768.0, rx * scale, ry * scale));
    }
    painter.end();
    QRandomGenerator grain(seed + quint32(index));
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = grain.bounded(-10, 11);
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + noise, 255), qBound(0, qGreen(p) + noise, 255),
                           qBound(0, qBlue(p) + noise, 255));
        }
    }
    return image;
}

QByteArray benchAutoLayoutJpeg(const QImage& image, const QDateTime& when)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    JpegBuilder::Tiff tiff(false);
    const int exif = tiff.addIfd();
    tiff.addSubIfd(0, 0x8769, exif);
    tiff.addAscii(exif, 0x9003, when.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toLatin1());
    return bytes.left(2) + JpegBuilder::Jpeg().exif(tiff.build()).bytes() + bytes.mid(2);
}

// The photos of the folder, made when missing: picture i in folder i % 4.
QStringList benchAutoLayoutPhotos(const QString& folder, int count, quint32 seed, const QSize& size)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString sub = QDir(folder).filePath(QStringLiteral("ordner%1").arg(i % 4));
        QDir().mkpath(sub);
        paths << QDir(sub).filePath(QStringLiteral("bild%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
    }
    QList<int> missing;
    for (int i = 0; i < count; ++i)
        if (!QFileInfo::exists(paths.at(i)))
            missing << i;
    if (!missing.isEmpty()) {
        std::printf("generating %lld photos of %d x %d in %s ...\n", static_cast<long long>(missing.size()),
                    size.width(), size.height(), qPrintable(folder));
        std::fflush(stdout);
        benchRunOnThreads(int(missing.size()), QThread::idealThreadCount(), [&](int k) {
            const int i = missing.at(k);
            QFile file(paths.at(i));
            if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                file.write(
                    benchAutoLayoutJpeg(benchAutoLayoutPhoto(i, count, seed, size), benchAutoLayoutTime(i, count)));
        });
    }
    return paths;
}

struct BenchAutoLayoutPhases
{
    std::vector<double> clustering;
    std::vector<double> rating;
    std::vector<double> pages;
    int records = 0;
    int tagged = 0;
    // Pictures the image cache decoded in the last run.
    qint64 decodes = 0;
    // Of the tagged pictures and the page records; a second value is kept
    // when a run differs from the first.
    QByteArray digest;
    bool digestsDiffer = false;
};

QByteArray benchAutoLayoutDigest(const ETImageList& tagged, const QList<ETPhotoFunPageModification*>& records)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const ETImage* image : tagged)
        hash.addData(image->fileInfo().fileName().toUtf8() + ';');
    for (const ETPhotoFunPageModification* record : records) {
        hash.addData(QByteArrayLiteral("\npage:"));
        for (const ETTemplate* templ : record->templates)
            hash.addData((templ ? templ->name() : QStringLiteral("-")).toUtf8() + ',');
        hash.addData(QByteArrayLiteral("|"));
        for (const ETImage* image : record->images)
            hash.addData(image->fileInfo().fileName().toUtf8() + ',');
        hash.addData(QByteArrayLiteral("|") + record->headline.toUtf8());
    }
    return hash.result().toHex().left(12);
}

// One assistant run on the pictures: selection (clustering, then rating
// and tagging) and the compiler's page records of the distributed pictures.
void benchAutoLayoutRun(const ETImageList& pictures, BenchAutoLayoutPhases* phases)
{
    ETAutoBookSettings settings;
    settings.imagesPerPage = 2.5;
    settings.imagesToSelect = int(BookPages * settings.imagesPerPage);
    settings.filterFlags = 7;
    settings.backgroundFlags = 7;
    settings.layoutFlags = 33;
    settings.clusteringFlags = 0;
    const qint64 decodesBefore = ETImageCache::decodeCount();
    QElapsedTimer timer;
    timer.start();
    ETAutoImageSelection selection(pictures, settings, nullptr);
    selection.cluster();
    phases->clustering.push_back(double(timer.nsecsElapsed()) / 1e6);
    timer.restart();
    selection.select();
    phases->rating.push_back(double(timer.nsecsElapsed()) / 1e6);
    timer.restart();
    settings.clusters = selection.clusters;
    const ETProductType type(QStringLiteral("BKQ6"));
    ETAutoBookCompiler compiler(settings, BookPages, type, pictures, nullptr);
    compiler.prepare();
    const QList<ETPhotoFunPageModification*> records = compiler.contentPages();
    phases->pages.push_back(double(timer.nsecsElapsed()) / 1e6);
    phases->records = int(records.size());
    phases->tagged = int(compiler.taggedImages().size());
    phases->decodes = ETImageCache::decodeCount() - decodesBefore;
    const QByteArray digest = benchAutoLayoutDigest(compiler.taggedImages(), records);
    if (phases->digest.isEmpty())
        phases->digest = digest;
    else if (digest != phases->digest)
        phases->digestsDiffer = true;
    qDeleteAll(records);
}

void benchAutoLayoutPrintPhases(const char* what, const BenchAutoLayoutPhases& phases)
{
    std::printf("  %s phases (median ms): clustering %.1f, rating and selection %.1f, pages %.1f; "
                "%d tagged, %d page records, %lld pictures decoded a run; digest %s%s\n",
                what, BenchPairs::Result::median(phases.clustering), BenchPairs::Result::median(phases.rating),
                BenchPairs::Result::median(phases.pages), phases.tagged, phases.records,
                static_cast<long long>(phases.decodes), phases.digest.constData(),
                phases.digestsDiffer ? " (runs differ!)" : "");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption countOption(QStringLiteral("count"), QStringLiteral("Number of photos."),
                                         QStringLiteral("N"), QStringLiteral("1000"));
    const QCommandLineOption sizeOption(QStringLiteral("size"),
                                        QStringLiteral("Pixel size of the generated photos (4000x3000: 12 MP)."),
                                        QStringLiteral("WxH"), QStringLiteral("1024x768"));
    const QCommandLineOption folderOption(QStringLiteral("folder"), QStringLiteral("Cache folder of the photos."),
                                          QStringLiteral("DIR"));
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Pairs per measurement."),
                                        QStringLiteral("N"), QStringLiteral("5"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the generated photos."),
                                        QStringLiteral("N"), QStringLiteral("1"));
    parser.addOptions({countOption, sizeOption, folderOption, runsOption, seedOption});
    parser.process(app);
    const int count = std::max(25, parser.value(countOption).toInt());
    const QStringList sides = parser.value(sizeOption).split(QLatin1Char('x'));
    const QSize size(sides.value(0).toInt(), sides.value(1).toInt());
    if (size.width() < 64 || size.height() < 48) {
        std::fprintf(stderr, "--size wants WxH of at least 64x48\n");
        return 1;
    }
    const int runs = std::max(1, parser.value(runsOption).toInt());
    const quint32 seed = parser.value(seedOption).toUInt();
    QString folder = parser.value(folderOption);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/bench_autolayout_%1")
                     .arg(count)
            + (size == QSize(1024, 768) ? QString() : QStringLiteral("_%1x%2").arg(size.width()).arg(size.height()));

    // The demo resources of the source tree, a private writable folder.
    QTemporaryDir writable;
    if (!ETPlatformIndependent::setResourceDir(QStringLiteral(ZELK_BENCH_RESOURCES))
        || !writable.isValid() || !ETPlatformIndependent::setWriteableResourceDir(writable.path())) {
        std::fprintf(stderr, "the resources cannot be used\n");
        return 1;
    }
    ETTemplateRegistry::instance();

    const QStringList paths = benchAutoLayoutPhotos(folder, count, seed, size);
    const int workers = ETBackgroundJobManager::instance()->threadCount();
    std::printf("%d photos of %d x %d in %s, %d workers, BKQ6 with %d pages\n", count, size.width(), size.height(),
                qPrintable(folder), workers, BookPages);

    // 1. Fresh pictures each run against one medium-size decode of each.
    std::vector<std::unique_ptr<ETImage>> fresh;
    BenchAutoLayoutPhases freshPhases;
    const BenchPairs::Result first = BenchPairs::pairs(
        runs,
        [&] {
            ETImageList pictures;
            for (const auto& image : fresh)
                pictures << image.get();
            benchAutoLayoutRun(pictures, &freshPhases);
        },
        [&] {
            benchRunOnThreads(int(paths.size()), workers, [&](int i) {
                QImageReader reader(paths.at(i), "jpeg");
                reader.setScaledSize(reader.size().scaled(QSize(500, 500), Qt::KeepAspectRatio));
                (void)reader.read();
            });
        },
        [&] {
            ETImageCache::instance()->clearAll();
            fresh.clear();
            for (const QString& path : paths)
                fresh.push_back(std::make_unique<ETImage>(QFileInfo(path)));
        });
    BenchPairs::print("fresh pictures / medium decode", first);
    benchAutoLayoutPrintPhases("fresh", freshPhases);

    // 2. The same pictures, their ratings kept, against reading the EXIF.
    BenchAutoLayoutPhases keptPhases;
    ETImageList kept;
    for (const auto& image : fresh)
        kept << image.get();
    const BenchPairs::Result second = BenchPairs::pairs(
        runs, [&] { benchAutoLayoutRun(kept, &keptPhases); },
        [&] {
            benchRunOnThreads(int(paths.size()), 4, [&](int i) {
                ETMetaData data {QFileInfo(paths.at(i))};
                (void)data.dateTimeValue(ETMetaData::DateTime);
            });
        });
    BenchPairs::print("rated pictures / EXIF in 4 jobs", second);
    benchAutoLayoutPrintPhases("rated", keptPhases);
    std::printf("goals: %.2f <= 1.5, %.2f <= 2.0\n", first.ratioMedian(), second.ratioMedian());
    return 0;
}
