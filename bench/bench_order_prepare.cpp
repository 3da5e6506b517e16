// Preparing the order of a photo book against its floor. The book is a
// hardcover landscape book of 74 pages (as many as its product takes, or
// fewer with --pages), each page with four 12-megapixel camera-like JPEG
// photos, a text area and its background; one optimizer run prepares it
// into a fresh order folder at 300 dpi.
//
// The floor is the least work that gives the same files: for every photo
// area it decodes with libjpeg only the rows and columns of the photo the
// area shows, at the scale of the inverse DCT the optimizer picks (the
// fewest eighths that keep the print size's pixels), averages them down to
// the print size, encodes the picture at quality 75, and writes the area's
// shadow (black) and shadow mask (one grey level) straight from their rows;
// every file goes into a folder of its own, on as many threads as the
// optimizer (and the book's job) have workers. Both sides run once on an
// untimed warm-up page first, then in pairs (BenchPairs.h), with the
// optimizer's workers and again with one worker and one floor thread. The
// report gives seconds per page of both sides and their ratio, and checks the
// program's files against the floor's: the same pictures of the same sizes
// with pixels near the floor's, the shadows and masks byte for byte. With
// --no-floor the program runs alone (for its peak memory, as
// /usr/bin/time -v reports it).
//
// --cuts FILE writes the book's cuts (the photo, the DCT scale, the cut at
// that scale, the print size and the file names) for other tools to make the
// same files from.
//
//   bench_order_prepare [--pages N] [--runs N] [--workers N] [--folder DIR] [--no-floor] [--cuts FILE]

#include "BenchPairs.h"
#include "BenchPhotos.h"

#include "ETApplicationConfig.h"
#include "ETEditImageManipulator.h"
#include "ETGraphicsCanvasMaker.h"
#include "ETImage.h"
#include "ETImageDiskHandlingPool.h"
#include "ETItemFotoBook.h"
#include "ETItemRegistry.h"
#include "ETOnlineServiceAccess.h"
#include "ETOptimizeJobCompositum.h"
#include "ETOptimizeJobImageAbstractArea.h"
#include "ETOptimizeJobImageWorker.h"
#include "ETOptimizeJobMaker.h"
#include "ETOptimizer.h"
#include "ETOrder.h"
#include "ETPhotoFunEditorAccess.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunText.h"
#include "ETPlatformIndependent.h"
#include "ETProductAbstract.h"
#include "ETProductType.h"
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdio>
#include <jpeglib.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int PhotosPerPage = 4;

// A hardcover book of the given number of pages (after its cover sheet),
// each page with four photos of the list and a text.
std::unique_ptr<ETPhotoFunModel> makeBook(const QStringList& photos, int pages)
{
    const ETProductType type(6);
    std::unique_ptr<ETPhotoFunModel> model(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
    model->setUp(type, QStringLiteral("normal"));
    ETUndoManager::instance()->pages()->changePageCount(model.get(), pages, 1);
    int next = 0;
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        if (page->type() != NORMALPAGE)
            continue;
        for (int i = 0; i < PhotosPerPage && next < photos.size(); ++i) {
            auto* photo = new ETPhotoFunImage(page, QRect(100 + (i % 2) * 1500, 100 + (i / 2) * 1000, 1400, 900), 0, 1);
            page->addArea(photo, false);
            photo->setAndFitImage(ETItemRegistry::instance()->imageForFile(QFileInfo(photos.at(next++))));
        }
        auto* text = new ETPhotoFunText(page, QRect(100, 2100, 2000, 250), 0, 0);
        text->setHtml(QStringLiteral("<p>Ein Tag am Meer, <b>Sommer</b> %1</p>").arg(page->numberInBook()));
        page->addArea(text, true);
    }
    return model;
}

// The normal pages' photos the book shows, in page order.
int normalPages(ETPhotoFunModel* model)
{
    int count = 0;
    for (ETPhotoFunPage* page : model->pageListModel()->pages())
        count += page->type() == NORMALPAGE;
    return count;
}

// One photo area as the floor prepares it, and the files the program wrote
// for it (absolute paths; empty for a file it did not write).
struct Cut
{
    QString photo;
    QRectF visible; // in photo pixels (the photos carry no EXIF turn)
    QSize areaSize; // tenths of a millimetre
    int dpi = 300;
    bool shadow = false;
    int maskLevel = 0; // the grey of the shadow mask of an opaque photo
    QString picture;
    QString shadowFile;
    QString shadowMask;
};

// The photo areas of the jobs (composite jobs opened), in job order.
void collectCuts(const QList<ETOptimizeJob*>& jobs, QList<Cut>* cuts)
{
    for (ETOptimizeJob* job : jobs) {
        if (auto* compositum = qobject_cast<ETOptimizeJobCompositum*>(job)) {
            collectCuts(compositum->jobs(), cuts);
            continue;
        }
        auto* area = qobject_cast<ETOptimizeJobImageAbstractArea*>(job);
        if (!area || !area->area() || !area->area()->image())
            continue;
        Cut cut;
        ETPhotoFunImageAbstract* photo = area->area();
        cut.photo = photo->image()->fileInfo().absoluteFilePath();
        cut.visible = photo->visibleImageRect();
        cut.areaSize = photo->size();
        cut.dpi = area->printResolution();
        cut.shadow = photo->hasShadow();
        cut.maskLevel = ETEditImageManipulator::shadowAlpha(255, photo->shadow().intensity() / 255.0);
        auto existing = [](const QFileInfo& file) {
            return file.exists() ? file.absoluteFilePath() : QString();
        };
        cut.picture = existing(area->imageFile());
        if (cut.shadow) {
            cut.shadowFile = existing(area->shadowFile());
            cut.shadowMask = existing(area->shadowMaskFile());
        }
        cuts->append(cut);
    }
}

// One optimizer run of the book into a new order folder; its photo areas
// with the files written for them.
QList<Cut> prepareOrder(ETItemFotoBook* item, const QString& folder, bool* ok)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    ETImageDiskHandlingPool::instance()->setDirectory(QDir(folder));
    ETProductAbstract* product = item->product();
    ETOrder order(product ? product->keyAccount() : 0);
    if (!order.addItem(item, product, 1)) {
        std::printf("the book has no product in the catalogue\n");
        *ok = false;
        return {};
    }
    std::unique_ptr<ETOptimizer> optimizer(ETOptimizer::create());
    optimizer->addOrder(&order);
    *ok = optimizer->run();
    QList<Cut> cuts;
    collectCuts(optimizer->jobs(), &cuts);
    return cuts;
}

// The floor's JPEG files: rows of 8-bit RGB or grey at quality 75, with the
// resolution the toolkit's writer gives a picture of that many dots per
// metre.
class FloorJpegFile
{
public:
    FloorJpegFile(const QString& path, const QSize& size, int components, int dotsPerMeter)
    {
        myFile = std::fopen(QFile::encodeName(path).constData(), "wb");
        if (!myFile)
            return;
        myInfo.err = jpeg_std_error(&myErrors);
        jpeg_create_compress(&myInfo);
        jpeg_stdio_dest(&myInfo, myFile);
        myInfo.image_width = JDIMENSION(size.width());
        myInfo.image_height = JDIMENSION(size.height());
        myInfo.input_components = components;
        myInfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
        jpeg_set_defaults(&myInfo);
        myInfo.density_unit = 1;
        myInfo.X_density = UINT16(qRound(dotsPerMeter * 0.0254));
        myInfo.Y_density = myInfo.X_density;
        jpeg_set_quality(&myInfo, 75, TRUE);
        jpeg_start_compress(&myInfo, TRUE);
    }
    ~FloorJpegFile()
    {
        if (!myFile)
            return;
        jpeg_finish_compress(&myInfo);
        jpeg_destroy_compress(&myInfo);
        std::fclose(myFile);
    }
    bool isOpen() const { return myFile != nullptr; }
    void writeRow(const unsigned char* row)
    {
        JSAMPROW pointer = const_cast<JSAMPROW>(row);
        jpeg_write_scanlines(&myInfo, &pointer, 1);
    }

private:
    std::FILE* myFile = nullptr;
    jpeg_compress_struct myInfo {};
    jpeg_error_mgr myErrors {};
};

// A file of one colour: every row the same.
void writeFlatJpeg(const QString& path, const QSize& size, int components, int value, int dotsPerMeter)
{
    FloorJpegFile file(path, size, components, dotsPerMeter);
    if (!file.isOpen())
        return;
    const std::vector<unsigned char> row(size_t(size.width()) * size_t(components), static_cast<unsigned char>(value));
    for (int y = 0; y < size.height(); ++y)
        file.writeRow(row.data());
}

// Area averaging of one axis: the source pixels each target pixel covers
// and their weights in 256ths (the ends weighed by the part they cover).
struct AreaTaps
{
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int> offset;       // of target pixel i's weights
    std::vector<uint16_t> weights; // count[i] weights per target pixel, in order

    AreaTaps(int from, int to)
    {
        const double step = double(from) / to;
        for (int i = 0; i < to; ++i) {
            const double begin = i * step;
            const double end = std::min(double(from), begin + step);
            const int a = int(begin);
            const int b = std::min(from, std::max(a + 1, int(std::ceil(end))));
            first.push_back(a);
            count.push_back(b - a);
            offset.push_back(int(weights.size()));
            int left = 256;
            for (int s = a; s < b; ++s) {
                const double covered = std::min(end, s + 1.0) - std::max(begin, double(s));
                const int w = s + 1 == b ? left : std::min(left, int(std::lround(covered / step * 256)));
                weights.push_back(uint16_t(w));
                left -= w;
            }
        }
    }
};

// The optimizer's geometry of a cut: the print size of the whole photo's
// cut, the fewest eighths of the DCT scale that keep it, the cut at that
// scale.
struct CutGeometry
{
    QSize target;
    int eighths = 8;
    QRect crop;

    CutGeometry(const Cut& cut, const QSize& photoSize)
    {
        using Worker = ETOptimizeJobImageWorker;
        auto scaled = [&](int m) {
            return QSize((photoSize.width() * m + 7) / 8, (photoSize.height() * m + 7) / 8);
        };
        target = Worker::targetPixelSize(cut.areaSize, cut.dpi, QSize(1000, 1000),
                                         Worker::cropRect(cut.visible, 1, photoSize).size());
        eighths = Worker::decodingEighths(cut.visible, target, scaled);
        crop = Worker::cropRectAt(cut.visible, eighths / 8.0, scaled(eighths));
    }
};

// The floor's picture: the shown rows and columns of the photo decoded at
// the optimizer's DCT scale and streamed row by row through the averaging
// (rows first, on the decoded width, then columns) into the encoder; then
// its shadow and mask. Into the folder, under the program's names.
void floorCut(const Cut& cut, const QString& folder)
{
    std::FILE* source = std::fopen(QFile::encodeName(cut.photo).constData(), "rb");
    if (!source)
        return;
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, source);
    jpeg_read_header(&info, TRUE);
    const QSize photoSize(int(info.image_width), int(info.image_height));
    const int dotsPerMeter = info.density_unit == 1 ? int(100. * info.X_density / 2.54)
                                                    : QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX();
    const CutGeometry geometry(cut, photoSize);
    const QSize target = geometry.target;
    const int eighths = geometry.eighths;
    const QRect crop = geometry.crop;

    info.scale_num = unsigned(eighths);
    info.scale_denom = 8;
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    JDIMENSION left = JDIMENSION(crop.x());
    JDIMENSION width = JDIMENSION(crop.width());
    jpeg_crop_scanline(&info, &left, &width);
    if (crop.y() > 0)
        jpeg_skip_scanlines(&info, JDIMENSION(crop.y()));
    const size_t wide = size_t(crop.width()) * 3;
    const size_t skip = size_t(crop.x() - int(left)) * 3;
    const size_t stride = size_t(width) * 3;

    const AreaTaps down(crop.height(), target.height());
    const AreaTaps across(crop.width(), target.width());
    // The decoded rows still needed and those read ahead (in batches, as the
    // library gives them), by row number modulo their count.
    int needed = 1;
    for (int c : down.count)
        needed = std::max(needed, c);
    const int ringSize = needed + 16;
    std::vector<unsigned char> ring(stride * size_t(ringSize));
    int decoded = 0;
    // The averaged rows (256ths) with two pixels of zeros behind: every
    // target pixel takes three of them, the missing ones weighed 0.
    std::vector<uint16_t> column(wide + 6, 0);
    int taps = 1;
    for (int c : across.count)
        taps = std::max(taps, c);
    std::vector<uint16_t> threeWeights(size_t(target.width()) * 3, 0);
    for (int x = 0; x < target.width() && taps <= 3; ++x) {
        for (int k = 0; k < across.count[size_t(x)]; ++k)
            threeWeights[size_t(x) * 3 + size_t(k)] = across.weights[size_t(across.offset[size_t(x)] + k)];
    }
    std::vector<unsigned char> line(size_t(target.width()) * 3);
    const QString pictureName = QFileInfo(cut.picture).fileName();
    {
        FloorJpegFile picture(QDir(folder).filePath(pictureName.isEmpty() ? QStringLiteral("I.jpg") : pictureName),
                              target, 3, dotsPerMeter);
        for (int y = 0; y < target.height() && picture.isOpen(); ++y) {
            const int first = down.first[size_t(y)];
            const int count = down.count[size_t(y)];
            while (decoded < first + count) {
                JSAMPROW rows[16];
                const int batch = std::min({16, first + ringSize - decoded, crop.height() - decoded});
                for (int i = 0; i < batch; ++i)
                    rows[i] = ring.data() + stride * size_t((decoded + i) % ringSize);
                const int read = int(jpeg_read_scanlines(&info, rows, JDIMENSION(batch)));
                if (read <= 0)
                    break;
                decoded += read;
            }
            const uint16_t* w = down.weights.data() + down.offset[size_t(y)];
            const unsigned char* in = ring.data() + stride * size_t(first % ringSize) + skip;
            for (size_t i = 0; i < wide; ++i)
                column[i] = uint16_t(w[0] * in[i]);
            for (int k = 1; k < count; ++k) {
                in = ring.data() + stride * size_t((first + k) % ringSize) + skip;
                const uint16_t weight = w[k];
                for (size_t i = 0; i < wide; ++i)
                    column[i] = uint16_t(column[i] + weight * in[i]);
            }
            for (int x = 0; x < target.width(); ++x) {
                const uint16_t* p = column.data() + size_t(across.first[size_t(x)]) * 3;
                uint32_t r = 32768, g = 32768, b = 32768;
                if (taps <= 3) {
                    const uint16_t* v = threeWeights.data() + size_t(x) * 3;
                    r += uint32_t(v[0]) * p[0] + uint32_t(v[1]) * p[3] + uint32_t(v[2]) * p[6];
                    g += uint32_t(v[0]) * p[1] + uint32_t(v[1]) * p[4] + uint32_t(v[2]) * p[7];
                    b += uint32_t(v[0]) * p[2] + uint32_t(v[1]) * p[5] + uint32_t(v[2]) * p[8];
                } else {
                    const uint16_t* v = across.weights.data() + across.offset[size_t(x)];
                    for (int k = 0; k < across.count[size_t(x)]; ++k, p += 3) {
                        r += uint32_t(v[k]) * p[0];
                        g += uint32_t(v[k]) * p[1];
                        b += uint32_t(v[k]) * p[2];
                    }
                }
                line[size_t(x) * 3] = static_cast<unsigned char>(r >> 16);
                line[size_t(x) * 3 + 1] = static_cast<unsigned char>(g >> 16);
                line[size_t(x) * 3 + 2] = static_cast<unsigned char>(b >> 16);
            }
            picture.writeRow(line.data());
        }
    }
    jpeg_abort_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(source);
    if (!cut.shadow)
        return;
    // The shadow of an opaque photo is black; its mask one grey level (a
    // new picture's resolution); one-bit levels go into a PNG.
    writeFlatJpeg(QDir(folder).filePath(QFileInfo(cut.shadowFile).fileName()), target, 3, 0, dotsPerMeter);
    const QString maskPath = QDir(folder).filePath(QFileInfo(cut.shadowMask).fileName());
    if (cut.maskLevel == 0 || cut.maskLevel == 255) {
        QImage mask(target, QImage::Format_Mono);
        mask.fill(cut.maskLevel ? 1 : 0);
        mask.save(maskPath, "png");
        return;
    }
    writeFlatJpeg(maskPath, target, 1, cut.maskLevel, QImage(1, 1, QImage::Format_Grayscale8).dotsPerMeterX());
}

// The floor of the cuts on the threads, into a fresh folder.
void floorWork(const QList<Cut>& cuts, const QString& folder, int threads)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    benchRunOnThreads(int(cuts.size()), threads, [&](int i) { floorCut(cuts.at(i), folder); });
}

// The cuts as lines of tab-separated fields, for other tools to make the
// same files from the same photos: photo, eighths, the cut at that scale
// (x, y, width, height), the print size (width, height), the file names of
// the picture, the shadow and the shadow mask (empty without a shadow), the
// mask's grey level.
bool writeCutList(const QList<Cut>& cuts, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const Cut& cut : cuts) {
        const CutGeometry geometry(cut, QImageReader(cut.photo).size());
        const QStringList fields {cut.photo,
                                  QString::number(geometry.eighths),
                                  QString::number(geometry.crop.x()),
                                  QString::number(geometry.crop.y()),
                                  QString::number(geometry.crop.width()),
                                  QString::number(geometry.crop.height()),
                                  QString::number(geometry.target.width()),
                                  QString::number(geometry.target.height()),
                                  QFileInfo(cut.picture).fileName(),
                                  cut.shadow ? QFileInfo(cut.shadowFile).fileName() : QString(),
                                  cut.shadow ? QFileInfo(cut.shadowMask).fileName() : QString(),
                                  QString::number(cut.maskLevel)};
        file.write(fields.join(QLatin1Char('\t')).toUtf8() + '\n');
    }
    return file.error() == QFileDevice::NoError;
}

// User and system time of the process so far, every thread's.
double processorSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program's files against the floor's: the pictures of the same size,
// their pixels on average within a few levels of the floor's (another
// averaging of the same rows), the shadows and masks byte for byte. One
// line; false when a check fails.
bool checkFiles(const QList<Cut>& cuts, const QString& floorFolder)
{
    int pictures = 0;
    int extras = 0;
    double worst = 0.0;
    QStringList faults;
    for (const Cut& cut : cuts) {
        if (cut.picture.isEmpty()) {
            faults << QStringLiteral("no picture of %1").arg(QFileInfo(cut.photo).fileName());
            continue;
        }
        const QImage program = QImage(cut.picture).convertToFormat(QImage::Format_RGB888);
        const QImage floor = QImage(QDir(floorFolder).filePath(QFileInfo(cut.picture).fileName()))
                                 .convertToFormat(QImage::Format_RGB888);
        if (program.isNull() || program.size() != floor.size()) {
            faults << QStringLiteral("%1 is not of the floor's size").arg(QFileInfo(cut.picture).fileName());
            continue;
        }
        qint64 difference = 0;
        for (int y = 0; y < program.height(); ++y) {
            const uchar* a = program.constScanLine(y);
            const uchar* b = floor.constScanLine(y);
            for (int i = 0; i < program.width() * 3; ++i)
                difference += std::abs(int(a[i]) - int(b[i]));
        }
        worst = std::max(worst, double(difference) / (qint64(program.width()) * program.height() * 3));
        ++pictures;
        if (!cut.shadow)
            continue;
        for (const QString& file : {cut.shadowFile, cut.shadowMask}) {
            const QString name = QFileInfo(file).fileName();
            if (file.isEmpty() || fileBytes(file) != fileBytes(QDir(floorFolder).filePath(name)))
                faults << QStringLiteral("%1 of %2 is not the floor's").arg(name, QFileInfo(cut.photo).fileName());
            else
                ++extras;
        }
    }
    if (worst > 3.0)
        faults << QStringLiteral("pictures differ from the floor's by %1 levels").arg(worst, 0, 'f', 2);
    std::printf("%-34s %d pictures of the floor's sizes (mean difference at most %.2f levels), "
                "%d shadows and masks byte for byte the floor's\n",
                "checks", pictures, worst, extras);
    for (const QString& fault : faults)
        std::printf("%-34s FAILED: %s\n", "", qPrintable(fault));
    std::fflush(stdout);
    return faults.isEmpty();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ETGraphicsCanvasMaker::install();
    ETPhotoFunEditorAccess::install();
    ETOnlineServiceAccess::install();
    ETOptimizeJobMaker::install();
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"pages", "pages of the book (at most what the product takes)", "N", "74"});
    parser.addOption({"runs", "pairs per measurement", "N", "1"});
    parser.addOption({"workers", "the optimizer's workers and the floor's threads (0: the optimizer's own count)",
                      "N", "0"});
    parser.addOption({"no-floor", "prepare the order only, without the floor"});
    parser.addOption({"cuts", "write the book's cuts into the file (one line each: photo, eighths, cut, print size, "
                              "file names, mask level)",
                      "FILE"});
    parser.addOption({"folder", "folder of the generated photos", "DIR",
                      QDir::temp().filePath(QStringLiteral("zelk-bench-order"))});
    parser.process(app);
    const int runs = std::max(1, parser.value("runs").toInt());

    QTemporaryDir dir;
    const QString resources = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../resources");
    ETPlatformIndependent::setResourceDir(QDir(resources).absolutePath());
    ETPlatformIndependent::setWriteableResourceDir(dir.filePath(QStringLiteral("schreibbar")));
    ETApplicationConfig::instance()->setPrintResolution(300);

    const int pages = std::clamp(parser.value("pages").toInt(), 1, std::max(1, ETProductType(6).maxNumOfPages()));
    const QStringList photos = benchPhotoFiles(parser.value("folder"), QStringLiteral("order"), 3, (pages + 1) * PhotosPerPage);
    // The warm-up page shows the last photos; the book the others.
    auto warmUp = makeBook(photos.mid(pages * PhotosPerPage), 1);
    auto book = makeBook(photos.mid(0, pages * PhotosPerPage), pages);
    ETItemFotoBook warmUpItem(warmUp.get());
    ETItemFotoBook bookItem(book.get());
    const int bookPages = normalPages(book.get());
    const QString order = dir.filePath(QStringLiteral("auftrag"));
    const QString floorFolder = dir.filePath(QStringLiteral("boden"));

    if (parser.value("workers").toInt() > 0)
        ETOptimizer::setWorkerCount(parser.value("workers").toInt());
    const int workers = ETOptimizer::workerCount();
    std::printf("book of %d pages, %d photos of 4000 x 3000 (JPEG), a text each page; %d workers\n\n", bookPages,
                int(bookPages * PhotosPerPage), workers);
    std::fflush(stdout);

    bool allPrepared = true;
    bool allChecked = true;
    const bool withFloor = !parser.isSet("no-floor");
    for (int threads : {workers, 1}) {
        // The book's pictures are prepared by its own job's workers.
        ETOptimizer::setWorkerCount(threads);
        ETOptimizeJobCompositum::setWorkerCount(threads);
        bool ok = true;
        const QList<Cut> warmCuts = prepareOrder(&warmUpItem, order, &ok);
        if (withFloor)
            floorWork(warmCuts, floorFolder, threads);
        QList<Cut> cuts;
        // Processor time of the whole process (every thread) of each side.
        std::vector<double> programProcessor;
        std::vector<double> floorProcessor;
        const BenchPairs::Result result = BenchPairs::pairs(
            runs,
            [&] {
                const double start = processorSeconds();
                cuts = prepareOrder(&bookItem, order, &ok);
                programProcessor.push_back(processorSeconds() - start);
                allPrepared = allPrepared && ok;
            },
            [&] {
                if (!withFloor)
                    return;
                const double start = processorSeconds();
                floorWork(cuts, floorFolder, threads);
                floorProcessor.push_back(processorSeconds() - start);
            });
        if (parser.isSet("cuts") && threads == workers && !writeCutList(cuts, parser.value("cuts"))) {
            std::printf("the cuts could not be written to %s\n", qPrintable(parser.value("cuts")));
            allChecked = false;
        }
        const qsizetype files = QDir(order).entryList({QStringLiteral("*.jpg"), QStringLiteral("*.JPG")}, QDir::Files).size();
        const QByteArray what = QStringLiteral("prepare, %1 thread(s)").arg(threads).toLatin1();
        if (!withFloor) {
            std::printf("%-34s program %8.3f s/page  (%lld JPEG files written)\n", what.constData(),
                        result.programMedian() / 1000.0 / bookPages, static_cast<long long>(files));
            std::fflush(stdout);
            continue;
        }
        BenchPairs::print(what.constData(), result);
        std::printf("%-34s program %8.3f s/page floor %8.3f s/page  ratio %5.2f  (%lld JPEG files written)\n", "",
                    result.programMedian() / 1000.0 / bookPages, result.floorMedian() / 1000.0 / bookPages,
                    result.ratioMedian(), static_cast<long long>(files));
        const double programCpu = BenchPairs::Result::median(programProcessor);
        const double floorCpu = BenchPairs::Result::median(floorProcessor);
        std::printf("%-34s program %8.3f s/page floor %8.3f s/page  ratio %5.2f  (processor time, all threads)\n", "",
                    programCpu / bookPages, floorCpu / bookPages, floorCpu > 0 ? programCpu / floorCpu : 0.0);
        allChecked = checkFiles(cuts, floorFolder) && allChecked;
        std::fflush(stdout);
    }
    if (!allPrepared)
        std::printf("\nthe optimizer reported a failed job\n");
    return allPrepared && allChecked ? 0 : 1;
}
