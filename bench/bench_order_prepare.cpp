// Preparing the order of a photo book against its floor. The book is a
// hardcover landscape book of 74 pages (as many as its product takes, or
// fewer with --pages), each page with four 12-megapixel camera-like JPEG
// photos, a text area and its background; one optimizer run prepares it
// into a fresh order folder at 300 dpi.
//
// The floor is the JPEG work alone: decoding the same photos and encoding
// pictures of the sizes the optimizer wrote, at quality 75, with libjpeg on
// as many threads as the optimizer (and the book's job) have workers. Both sides run once on an
// untimed warm-up page first, then in pairs (BenchPairs.h), with the
// optimizer's workers and again with one worker and one floor thread. The
// report gives seconds per page of both sides and their ratio. With
// --no-floor the program runs alone (for its peak memory, as /usr/bin/time -v
// reports it).
//
//   bench_order_prepare [--pages N] [--runs N] [--workers N] [--folder DIR] [--no-floor]

#include "BenchPairs.h"
#include "BenchPhotos.h"

#include "ETApplicationConfig.h"
#include "ETGraphicsCanvasMaker.h"
#include "ETImage.h"
#include "ETImageDiskHandlingPool.h"
#include "ETItemFotoBook.h"
#include "ETItemRegistry.h"
#include "ETOnlineServiceAccess.h"
#include "ETOptimizeJobCompositum.h"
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
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <atomic>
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

// The floor's decode: the whole JPEG into RGB rows.
std::vector<unsigned char> decodeJpeg(const QString& path, int* width, int* height)
{
    std::vector<unsigned char> pixels;
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file)
        return pixels;
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    *width = int(info.output_width);
    *height = int(info.output_height);
    const size_t stride = size_t(info.output_width) * 3;
    pixels.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return pixels;
}

// The floor's encode: a picture of the size taken from the decoded rows
// (rows and columns repeated or skipped), at quality 75, into memory.
size_t encodeJpeg(const std::vector<unsigned char>& source, int sourceWidth, int sourceHeight, const QSize& size)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = JDIMENSION(size.width());
    info.image_height = JDIMENSION(size.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 75, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(size.width()) * 3);
    std::vector<int> columns(size_t(size.width()));
    for (int x = 0; x < size.width(); ++x)
        columns[size_t(x)] = int(qint64(x) * sourceWidth / size.width()) * 3;
    while (info.next_scanline < info.image_height) {
        const int y = int(qint64(info.next_scanline) * sourceHeight / size.height());
        const unsigned char* from = source.data() + size_t(y) * size_t(sourceWidth) * 3;
        for (int x = 0; x < size.width(); ++x)
            std::copy_n(from + columns[size_t(x)], 3, row.data() + size_t(x) * 3);
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return length;
}

// Decodes every photo once and encodes every output size on the threads;
// output k is taken from photo k modulo the photos.
void floorWork(const QStringList& photos, const QList<QSize>& outputs, int threads)
{
    std::atomic<int> next{0};
    const int count = int(photos.size());
    auto work = [&] {
        for (int k = next++; k < count; k = next++) {
            int width = 0;
            int height = 0;
            const std::vector<unsigned char> pixels = decodeJpeg(photos.at(k), &width, &height);
            for (qsizetype o = k; o < outputs.size() && !pixels.empty(); o += count)
                encodeJpeg(pixels, width, height, outputs.at(o));
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back(work);
    for (std::thread& thread : pool)
        thread.join();
}

// One optimizer run of the book into a new order folder; the JPEG files it
// wrote there, by size.
QList<QSize> prepareOrder(ETItemFotoBook* item, const QString& folder, bool* ok)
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
    QList<QSize> sizes;
    for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.jpg"), QStringLiteral("*.JPG")}, QDir::Files, QDir::Name))
        sizes << QImageReader(file.absoluteFilePath()).size();
    return sizes;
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

    if (parser.value("workers").toInt() > 0)
        ETOptimizer::setWorkerCount(parser.value("workers").toInt());
    const int workers = ETOptimizer::workerCount();
    std::printf("book of %d pages, %d photos of 4000 x 3000 (JPEG), a text each page; %d workers\n\n", bookPages,
                int(bookPages * PhotosPerPage), workers);
    std::fflush(stdout);

    bool allPrepared = true;
    const bool withFloor = !parser.isSet("no-floor");
    for (int threads : {workers, 1}) {
        // The book's pictures are prepared by its own job's workers.
        ETOptimizer::setWorkerCount(threads);
        ETOptimizeJobCompositum::setWorkerCount(threads);
        bool ok = true;
        const QList<QSize> warmOutputs = prepareOrder(&warmUpItem, order, &ok);
        if (withFloor)
            floorWork(photos.mid(pages * PhotosPerPage), warmOutputs, threads);
        QList<QSize> outputs;
        const BenchPairs::Result result = BenchPairs::pairs(
            runs, [&] { outputs = prepareOrder(&bookItem, order, &ok); allPrepared = allPrepared && ok; },
            [&] {
                if (withFloor)
                    floorWork(photos.mid(0, pages * PhotosPerPage), outputs, threads);
            });
        const QByteArray what = QStringLiteral("prepare, %1 thread(s)").arg(threads).toLatin1();
        if (!withFloor) {
            std::printf("%-34s program %8.3f s/page  (%lld JPEG files written)\n", what.constData(),
                        result.programMedian() / 1000.0 / bookPages, static_cast<long long>(outputs.size()));
            std::fflush(stdout);
            continue;
        }
        BenchPairs::print(what.constData(), result);
        std::printf("%-34s program %8.3f s/page floor %8.3f s/page  ratio %5.2f  (%lld JPEG files written)\n", "",
                    result.programMedian() / 1000.0 / bookPages, result.floorMedian() / 1000.0 / bookPages,
                    result.ratioMedian(), static_cast<long long>(outputs.size()));
        std::fflush(stdout);
    }
    if (!allPrepared)
        std::printf("\nthe optimizer reported a failed job\n");
    return allPrepared ? 0 : 1;
}
