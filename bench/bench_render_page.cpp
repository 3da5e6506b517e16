// One 30 x 30 cm page (3000 x 3000 units) with 12 photo frames rendered
// through the scene at 300 dpi (3543 x 3543 pixels) with the order flags,
// against the floor of the same work done with QImageReader and QPainter
// alone. The photos are generated 12-megapixel camera-like JPEG files.
//
//   cold: the first render of the page (the image cache emptied before),
//         decodes included, against decoding the same files at the scale
//         the frames need, side by side on one thread per processor the
//         process may run on (its affinity), plus drawing them; and, as an
//         extra line, against the same decodes one after another on one
//         thread;
//   warm: a render with the pictures in the cache, against drawing the
//         decoded pictures.
// Each is measured with the frames' shadows off and on (the floor never
// draws shadows); program and floor alternate in pairs (BenchPairs.h).
// A pixel check compares the warm render without shadows with the floor's
// page and fails the benchmark when they differ. The cold lines also tell
// how many pictures the program decoded for a render.
//
//   bench_render_page [--runs N] [--folder DIR] [--save DIR]

#include "BenchPairs.h"
#include "BenchPhotos.h"

#include "ETBackgroundJobManager.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsCanvasMaker.h"
#include "ETPhotoFunEditorAccess.h"
#include "ETGraphicsImageCache.h"
#include "ETGraphicsItemImage.h"
#include "ETGraphicsScene.h"
#include "ETImage.h"
#include "ETImageCache.h"
#include "ETItemRegistry.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageList.h"
#include "ETPlatformIndependent.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int PageUnits = 3000;
constexpr int PagePixels = 3543;
constexpr int OrderFlags = 0xC77000;
constexpr int Pictures = 12;

class SquarePage : public ETPhotoFunPage
{
public:
    SquarePage() : ETPhotoFunPage(nullptr, NORMALPAGE) {}
    ETPhotoFunPageGeometry pageGeometry() const override
    {
        return ETPhotoFunPageGeometry(QSize(PageUnits, PageUnits), ETPhotoFunMargins(), ETPhotoFunMargins(), 1, 0);
    }
};

QList<QRect> pictureRects()
{
    QList<QRect> rects;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column)
            rects.append(QRect(100 + column * 950, 100 + row * 700, 900, 650));
    }
    return rects;
}

// What the floor decodes and draws for one frame: the file at the eighths
// of its size the frame needs, the part shown, and where it goes.
struct FloorPicture
{
    QString path;
    QSize decodedSize;
    QRectF source;
    QRectF target;
    QImage decoded;
};

QImage decodeAtSize(const QString& path, const QSize& size)
{
    QImageReader reader(path, "jpeg");
    reader.setScaledSize(size);
    return reader.read();
}

void drawFloor(QImage* target, const std::vector<FloorPicture>& pictures)
{
    QPainter painter(target);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const FloorPicture& picture : pictures)
        painter.drawImage(picture.target, picture.decoded, picture.source);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ETGraphicsCanvasMaker::install();
    ETPhotoFunEditorAccess::install();
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"runs", "pairs per measurement", "N", "7"});
    parser.addOption({"folder", "folder of the generated photos", "DIR",
                      QDir::temp().filePath(QStringLiteral("zelk-bench-render"))});
    parser.addOption({"save", "folder to save both pages of the pixel check in", "DIR"});
    parser.process(app);
    const int runs = std::max(1, parser.value("runs").toInt());
    const QStringList paths = benchPhotoFiles(parser.value("folder"), QStringLiteral("render"), 2, Pictures);

    // The image cache holds the page's pictures: a warm render is one whose
    // pictures are all in memory. Its full class gets a quarter of the budget.
    const int budgetKB = 1024 * 1024;
    ETImageCache::instance()->setCacheSize(budgetKB);

    const QList<QRect> rects = pictureRects();
    SquarePage page;
    ETFotoBookPageBundle bundle;
    bundle.appendPages(ETPhotoFunPageList({&page}));
    std::vector<ETPhotoFunImage*> frames;
    for (int i = 0; i < Pictures; ++i) {
        auto* area = new ETPhotoFunImage(ETPhotoFunPosition(&page, rects.at(i), 0, 1), 1);
        page.addArea(area, true);
        area->setAndFitImage(ETItemRegistry::instance()->imageForFile(QFileInfo(paths.at(i))));
        frames.push_back(area);
    }
    const auto setShadows = [&](bool on) {
        for (ETPhotoFunImage* frame : frames) {
            frame->setShadow(ETShadowConfig(on ? 1 : 0, 50, 135, 96));
            frame->imageItem()->updateContent();
            frame->imageItem()->updatePosition();
        }
    };

    // The floor's work, from the same geometry: the eighths of its size at
    // which each whole file keeps the target's pixels for the part shown.
    const double scale = double(PagePixels) / PageUnits;
    std::vector<FloorPicture> floor;
    for (int i = 0; i < Pictures; ++i) {
        const QSize whole = QImageReader(paths.at(i)).size();
        const QRectF visible = frames[i]->visibleImageRect();
        // Where the frame's canvas item lies on the page (its centre is
        // the integer centre of the frame's rectangle).
        const QRectF placed = frames[i]->imageItem()->sceneBoundingRect();
        const QRectF target(placed.x() * scale, placed.y() * scale, placed.width() * scale, placed.height() * scale);
        const double needed = std::max(std::round(target.width()) / visible.width(),
                                       std::round(target.height()) / visible.height());
        const int eighths = std::clamp(int(std::ceil(needed * 8.0 - 1e-9)), 1, 8);
        const QSize decoded((whole.width() * eighths + 7) / 8, (whole.height() * eighths + 7) / 8);
        const double k = double(decoded.width()) / whole.width();
        floor.push_back({paths.at(i), decoded,
                         QRectF(visible.x() * k, visible.y() * k, visible.width() * k, visible.height() * k), target,
                         QImage()});
    }
    // As many threads as the processors this process may run on.
    const int threads = ETPlatformIndependent::processorCount();
    const auto decodeFloor = [&] {
        benchRunOnThreads(int(floor.size()), threads, [&](int i) {
            FloorPicture& picture = floor[size_t(i)];
            picture.decoded = decodeAtSize(picture.path, picture.decodedSize);
        });
    };
    const auto decodeFloorOneThread = [&] {
        for (FloorPicture& picture : floor)
            picture.decoded = decodeAtSize(picture.path, picture.decodedSize);
    };
    const auto forgetFloor = [&] {
        for (FloorPicture& picture : floor)
            picture.decoded = QImage();
    };

    QImage target(PagePixels, PagePixels, QImage::Format_RGB32);
    QImage floorTarget(PagePixels, PagePixels, QImage::Format_RGB32);
    const auto render = [&] { bundle.scene()->renderPageToImage(&target, &page, OrderFlags); };
    qint64 coldRenders = 0;
    qint64 coldDecodes = 0;
    const auto coldRender = [&] {
        const qint64 before = ETImageCache::decodeCount();
        render();
        coldDecodes += ETImageCache::decodeCount() - before;
        ++coldRenders;
    };
    const auto emptyCaches = [&] {
        ETImageCache::instance()->clearAll();
        for (ETPhotoFunImage* frame : frames)
            ETGraphicsImageCache::instance()->removeImagesOf(frame);
    };

    std::printf("%d photos of 4000 x 3000 (JPEG) in 12 frames of a %d x %d pixel page; image cache %d MB;\n"
                "%d processors to run on, %d background workers\n\n",
                Pictures, PagePixels, PagePixels, budgetKB / 1024, threads,
                ETBackgroundJobManager::instance()->threadCount());
    std::fflush(stdout);

    for (bool shadows : {false, true}) {
        setShadows(shadows);
        // Cold: the program empties its caches and renders; the floor
        // decodes at the needed scale, side by side, and draws.
        const BenchPairs::Result cold = BenchPairs::pairs(
            runs, coldRender, [&] { decodeFloor(); drawFloor(&floorTarget, floor); }, emptyCaches, forgetFloor);
        BenchPairs::print(shadows ? "cold render, shadows on" : "cold render, shadows off", cold);
    }
    // The floor of old: the decodes one after another.
    setShadows(false);
    const BenchPairs::Result coldOneThread = BenchPairs::pairs(
        runs, coldRender, [&] { decodeFloorOneThread(); drawFloor(&floorTarget, floor); }, emptyCaches, forgetFloor);
    BenchPairs::print("cold, shadows off, 1-thread floor", coldOneThread);
    std::printf("pictures decoded a cold render: %.1f\n", coldRenders ? double(coldDecodes) / coldRenders : 0.0);
    std::fflush(stdout);
    decodeFloor();
    for (bool shadows : {false, true}) {
        setShadows(shadows);
        render();
        const BenchPairs::Result warm = BenchPairs::pairs(runs, render, [&] { drawFloor(&floorTarget, floor); });
        BenchPairs::print(shadows ? "warm render, shadows on" : "warm render, shadows off", warm);
    }

    // The pixel check: the program's page without shadows against the floor's.
    setShadows(false);
    target.fill(Qt::white);
    render();
    floorTarget.fill(Qt::white);
    drawFloor(&floorTarget, floor);
    int worst = 0;
    double sum = 0;
    for (int y = 0; y < PagePixels; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(target.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(floorTarget.constScanLine(y));
        for (int x = 0; x < PagePixels; ++x) {
            const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                    std::abs(qBlue(a[x]) - qBlue(b[x]))});
            worst = std::max(worst, d);
            sum += d;
        }
    }
    if (!parser.value("save").isEmpty()) {
        target.save(QDir(parser.value("save")).filePath(QStringLiteral("render-program.png")));
        floorTarget.save(QDir(parser.value("save")).filePath(QStringLiteral("render-floor.png")));
    }
    const double mean = sum / (double(PagePixels) * PagePixels);
    // Edges of frames may differ by their antialiasing; the pictures not.
    const bool equal = mean < 0.05;
    std::printf("\npixel check against the floor: mean difference %.4f, largest %d: %s\n", mean, worst,
                equal ? "equal" : "DIFFERENT");
    return equal ? 0 : 1;
}
