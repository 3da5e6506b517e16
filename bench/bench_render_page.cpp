// One 30 x 30 cm page (3000 x 3000 units) with 12 pictures rendered through
// the scene at 300 dpi (3543 x 3543 pixels) with the order flags, next to the
// floor of drawing the same 12 decoded pictures with QPainter alone into an
// equal image (same rectangles, smooth scaling). The pictures are real picture
// areas on picture files, rendered once before the measurement.
//
//   bench_render_page [--runs N]
//
// Prints milliseconds per page for both and their ratio.

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsCanvasMaker.h"
#include "ETPhotoFunEditorAccess.h"
#include "ETGraphicsScene.h"
#include "ETImage.h"
#include "ETItemRegistry.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageList.h"
#include "ETRenderFlags.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int PageUnits = 3000;
constexpr int PagePixels = 3543;
constexpr int OrderFlags = 0xC77000;

QImage makePicture(int index)
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1600, 1200);
    gradient.setColorAt(0, QColor::fromHsv((index * 37) % 360, 160, 230));
    gradient.setColorAt(1, QColor::fromHsv((index * 37 + 150) % 360, 200, 90));
    painter.fillRect(image.rect(), gradient);
    return image;
}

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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ETGraphicsCanvasMaker::install();
    ETPhotoFunEditorAccess::install();
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"runs", "pages rendered per measurement", "N", "5"});
    parser.process(app);
    const int runs = std::max(1, parser.value("runs").toInt());

    std::vector<QImage> pictures;
    for (int i = 0; i < 12; ++i)
        pictures.push_back(makePicture(i));
    const QList<QRect> rects = pictureRects();

    SquarePage page;
    ETFotoBookPageBundle bundle;
    bundle.appendPages(ETPhotoFunPageList({&page}));
    // Real picture areas on picture files; one render first warms the image cache.
    QTemporaryDir folder;
    for (int i = 0; i < 12; ++i) {
        const QString path = folder.filePath(QStringLiteral("picture%1.png").arg(i));
        if (!pictures.at(i).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        auto* area = new ETPhotoFunImage(ETPhotoFunPosition(&page, rects.at(i), 0, 1), 1);
        page.addArea(area, true);
        area->setAndFitImage(ETItemRegistry::instance()->imageForFile(QFileInfo(path)));
    }

    QImage target(PagePixels, PagePixels, QImage::Format_RGB32);
    bundle.scene()->renderPageToImage(&target, &page, OrderFlags);
    QElapsedTimer timer;
    timer.start();
    for (int run = 0; run < runs; ++run)
        bundle.scene()->renderPageToImage(&target, &page, OrderFlags);
    const double sceneMs = double(timer.elapsed()) / runs;

    const double scale = double(PagePixels) / PageUnits;
    timer.restart();
    for (int run = 0; run < runs; ++run) {
        QPainter painter(&target);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int i = 0; i < 12; ++i) {
            const QRectF r = rects.at(i);
            painter.drawImage(QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale),
                              pictures.at(i));
        }
    }
    const double floorMs = double(timer.elapsed()) / runs;

    std::printf("scene: %.1f ms per page\nQPainter alone: %.1f ms per page\nratio: %.2f\n", sceneMs, floorMs,
                floorMs > 0 ? sceneMs / floorMs : 0.0);
    return 0;
}
