#include "CanvasTestSupport.h"
#include "../images/JpegBuilder.h"
#include "../images/MeetingLoader.h"
#include "../images/PictureFiles.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsItemImage.h"
#include "ETGraphicsScene.h"
#include "ETImage.h"
#include "ETImageCache.h"
#include "ETImageCacheKey.h"
#include "ETItemRegistry.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunPageList.h"
#include "ETPlatformIndependent.h"

#include <QBuffer>
#include <QFile>

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cstdlib>
#include <memory>

using namespace CanvasTestSupport;

namespace {

// A registered picture file: the left half red, the right half blue.
ETImage* halvesPicture(const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, size.width() / 2, size.height()), Qt::red);
    painter.end();
    const QString path = ZelkTest::makeTempDir(QStringLiteral("halves")) + QStringLiteral("/halves.png");
    if (!picture.save(path, "PNG"))
        return nullptr;
    return ETItemRegistry::instance()->imageForFile(QFileInfo(path));
}

// The order flags: synchronous, whole pictures kept with their alpha, no
// surroundings, no quality warning.
constexpr int tstItemImageOrderFlags = 0xC77000;

// A smooth picture: red grows to the right, green downwards.
QRgb tstItemImageGradientAt(const QSize& size, double x, double y)
{
    return qRgb(qBound(0, qRound(255 * x / (size.width() - 1)), 255),
                qBound(0, qRound(255 * y / (size.height() - 1)), 255), 90);
}

QImage tstItemImageGradient(const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = tstItemImageGradientAt(size, x, y);
    }
    return picture;
}

// The upright picture as a camera stores it: turned a quarter to the left,
// with EXIF orientation 6 (turn right to show); a portrait picture is so
// stored in landscape.
QByteArray tstItemImageTurnedJpeg(const QImage& upright)
{
    const QImage stored = upright.transformed(QTransform().rotate(-90));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    stored.save(&buffer, "JPEG", 95);
    JpegBuilder::Tiff tiff(false);
    const int exif = tiff.addIfd();
    tiff.addSubIfd(0, 0x8769, exif);
    tiff.addShort(0, 0x0112, 6);
    tiff.addAscii(exif, 0x9003, "2009:06:05 14:03:07");
    return jpeg.left(2) + JpegBuilder::Jpeg().exif(tiff.build()).bytes() + jpeg.mid(2);
}

// One 3000 x 3000 page rendered at 600 x 600 pixels (a fifth).
struct TstItemImagePage
{
    TstItemImagePage() : page(QSize(3000, 3000)) { bundle.appendPages(ETPhotoFunPageList({&page})); }
    ETPhotoFunImage* addFrame(const QRect& rect, ETImage* photo, bool shadow, int rotation = 0)
    {
        auto* area = new ETPhotoFunImage(ETPhotoFunPosition(&page, rect, rotation, 1), 1);
        page.addArea(area, true);
        if (shadow)
            area->setShadow(ETShadowConfig(1, 50, 135, 96));
        area->setAndFitImage(photo);
        area->imageItem()->updateContent();
        area->imageItem()->updatePosition();
        return area;
    }
    QImage render()
    {
        QImage image(600, 600, QImage::Format_RGB32);
        image.fill(Qt::white);
        bundle.scene()->renderPageToImage(&image, &page, tstItemImageOrderFlags);
        return image;
    }
    Page page;
    ETFotoBookPageBundle bundle;
};

} // namespace

class TestItemImage : public QObject
{
    Q_OBJECT

private slots:
    void itemFollowsTheArea()
    {
        Page page(QSize(4000, 3000));
        ETImage* picture = halvesPicture(QSize(400, 300));
        QVERIFY(picture);
        ETPhotoFunImage area(ETPhotoFunPosition(&page, QRect(0, 0, 200, 100), 0, 1), 1);
        auto* item = dynamic_cast<ETGraphicsItemImage*>(area.graphicsItem());
        QVERIFY(item);
        QCOMPARE(item->area(), &area);
        area.setAndFitImage(picture);
        QCOMPARE(item->boundingRect(), QRectF(-100, -50, 200, 100));
        QCOMPARE(item->toolTip(), QStringLiteral("halves.png"));
        area.setRect(QRect(1000, 500, 300, 100));
        QCOMPARE(item->transform().map(QPointF(0, 0)), QPointF(1149, 549));
        area.clearContent();
        QCOMPARE(item->toolTip(), QString());
    }

    void rendersTheVisiblePartOfThePhoto()
    {
        Page page(QSize(4000, 3000));
        ETImage* picture = halvesPicture(QSize(400, 300));
        QVERIFY(picture);
        // 200 x 100 frame: the photo at scale 0.5, its middle band (y 50 to 250) visible.
        ETPhotoFunImage area(ETPhotoFunPosition(&page, QRect(0, 0, 200, 100), 0, 1), 1);
        area.setAndFitImage(picture);
        QCOMPARE(area.visibleImageRect(), QRectF(0, 50, 400, 200));
        auto* item = dynamic_cast<ETGraphicsItemImage*>(area.graphicsItem());
        const QImage shown = item->renderImage(QSize(200, 100), ETRenderFlags::Synchronous | ETRenderFlags::FullResolution);
        // The 400-pixel source is wider than 1.5 x the target: reduced once to 300 x 150.
        QCOMPARE(shown.size(), QSize(300, 150));
        QCOMPARE(shown.pixelColor(37, 75), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(262, 75), QColor(Qt::blue));

        // Painted: the left half of the frame red, the right half blue.
        QImage canvas(200, 100, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        ETRenderFlags::apply(&painter, ETRenderFlags::Content | ETRenderFlags::Synchronous
                                           | ETRenderFlags::FullResolution);
        painter.translate(100, 50);
        QStyleOptionGraphicsItem option;
        item->paint(&painter, &option, nullptr);
        painter.end();
        QCOMPARE(canvas.pixelColor(20, 50), QColor(Qt::red));
        QCOMPARE(canvas.pixelColor(180, 50), QColor(Qt::blue));
    }

    // Output draws the shown part of the photo from the cache's picture,
    // decoded at the eighths the target needs (a JPEG) or whole, upright as
    // its EXIF record says.
    void outputShowsThePartOfThePhoto_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("upright");
        QTest::addColumn<int>("eighths");
        // The 1500 x 1000 frame shows 1600 x 1067 of a landscape picture, or
        // 1200 x 800 of a portrait one, in 300 x 200 pixels.
        QTest::newRow("JPEG at two eighths") << "gradient.jpg" << QSize(1600, 1200) << 2;
        // Stored in landscape as cameras do, shown in portrait.
        QTest::newRow("turned JPEG at two eighths") << "turned.jpg" << QSize(1200, 1600) << 2;
        QTest::newRow("PNG whole") << "gradient.png" << QSize(1600, 1200) << 8;
    }
    void outputShowsThePartOfThePhoto()
    {
        QFETCH(QString, name);
        QFETCH(QSize, upright);
        QFETCH(int, eighths);
        const QImage gradient = tstItemImageGradient(upright);
        const QString path = ZelkTest::makeTempDir(QStringLiteral("output")) + QLatin1Char('/') + name;
        if (name.startsWith(QLatin1String("turned")))
            QVERIFY(ZelkTest::writeFile(path, tstItemImageTurnedJpeg(gradient)));
        else
            QVERIFY(gradient.save(path, nullptr, 95));
        ETImage* photo = ETItemRegistry::instance()->imageForFile(QFileInfo(path));
        QVERIFY(photo);
        QCOMPARE(photo->size(), upright);

        TstItemImagePage sheet;
        ETPhotoFunImage* frame = sheet.addFrame(QRect(500, 500, 1500, 1000), photo, false);
        const QImage shot = sheet.render();
        const QString shots = ZelkTest::screenshotFolder();
        if (!shots.isEmpty())
            shot.save(shots + QStringLiteral("/output-") + name + QStringLiteral(".png"));
        QVERIFY(ETImageCache::instance()->contains(ETImageCacheKey(
            photo, ETImageCache::withDecodingEighths(4, eighths), ETImageCacheSizeFull)));

        // Every pixel inside the frame (pixels 100 to 400, 100 to 300) shows
        // its point of the picture; JPEG and scaling leave a few levels.
        const QRectF visible = frame->visibleImageRect();
        int worst = 0;
        for (int y = 102; y < 298; y += 3) {
            for (int x = 102; x < 398; x += 3) {
                const double u = (x + 0.5 - 100) / 300.0;
                const double v = (y + 0.5 - 100) / 200.0;
                const QRgb expected = tstItemImageGradientAt(upright, visible.x() + u * visible.width() - 0.5,
                                                             visible.y() + v * visible.height() - 0.5);
                const QRgb seen = shot.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(seen) - qRed(expected)),
                                  std::abs(qGreen(seen) - qGreen(expected)), std::abs(qBlue(seen) - qBlue(expected))});
            }
        }
        QVERIFY2(worst <= 6, qPrintable(QString::number(worst)));
        // Outside the frame the page stays white (the frame's shadow falls
        // to the right and below).
        QCOMPARE(shot.pixel(96, 200), qRgb(255, 255, 255));
        QCOMPARE(shot.pixel(250, 96), qRgb(255, 255, 255));
    }

    // Rendering a page twice decodes each picture once: the shadow and the
    // photo share the cache's entry, and the second render takes it again.
    void pageRenderedTwiceDecodesEachPictureOnce()
    {
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("twice"));
        const QImage gradient = tstItemImageGradient(QSize(800, 600));
        QVERIFY(gradient.save(dir + QStringLiteral("/a.jpg")));
        QVERIFY(ZelkTest::writeFile(dir + QStringLiteral("/b.jpg"), tstItemImageTurnedJpeg(gradient)));
        TstItemImagePage sheet;
        sheet.addFrame(QRect(200, 200, 1200, 900), ETItemRegistry::instance()->imageForFile(QFileInfo(dir + "/a.jpg")),
                       true);
        sheet.addFrame(QRect(1500, 1500, 1200, 900),
                       ETItemRegistry::instance()->imageForFile(QFileInfo(dir + "/b.jpg")), true);
        const qint64 before = ETImageCache::decodeCount();
        const QImage first = sheet.render();
        QCOMPARE(ETImageCache::decodeCount() - before, 2);
        const QImage second = sheet.render();
        QCOMPARE(ETImageCache::decodeCount() - before, 2);
        QCOMPARE(second, first);
    }

    // The first render of a page decodes its frames' photos side by side
    // before it paints, each once, and draws them.
    void firstRenderDecodesThePhotosSideBySide()
    {
        if (ETPlatformIndependent::processorCount() < 2)
            QSKIP("The process may run on one processor only: the photos are decoded one after another.");
        MeetingLoader* loader = MeetingLoader::instance();
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("side"));
        TstItemImagePage sheet;
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
        for (int i = 0; i < 3; ++i) {
            const QString path = dir + QStringLiteral("/photo%1.meet").arg(i);
            QVERIFY(ZelkTest::writeFile(path, PictureFiles::jpeg(QSize(400, 300), colours[i], colours[i])));
            ETImage* photo = ETItemRegistry::instance()->imageForFile(QFileInfo(path));
            QVERIFY(photo);
            sheet.addFrame(QRect(100 + 950 * i, 1000, 800, 600), photo, i == 1);
        }
        loader->expect(2);
        const qint64 before = ETImageCache::decodeCount();
        const QImage shot = sheet.render();
        QVERIFY2(loader->most() >= 2, "the photos were decoded one after another");
        QCOMPARE(loader->loads(), 3);
        QCOMPARE(ETImageCache::decodeCount() - before, 3);
        for (int i = 0; i < 3; ++i) {
            const QColor seen = shot.pixelColor(100 + 190 * i, 260);
            QVERIFY2(std::abs(seen.red() - colours[i].red()) <= 8 && std::abs(seen.green() - colours[i].green()) <= 8
                         && std::abs(seen.blue() - colours[i].blue()) <= 8,
                     qPrintable(seen.name()));
        }
    }

    // Whatever the frame's turn and size, the render finds the photo it
    // decoded beforehand: one decode, and the picture drawn.
    void eachPhotoIsDecodedOnceForARender_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<bool>("shadow");
        QTest::newRow("upright") << QRect(200, 200, 1200, 900) << 0 << false;
        QTest::newRow("upright with shadow, odd size") << QRect(301, 287, 1237, 911) << 0 << true;
        QTest::newRow("a quarter turned with shadow") << QRect(500, 500, 1500, 1000) << 90 << true;
        QTest::newRow("turned by 33 degrees") << QRect(613, 577, 1333, 1001) << 33 << true;
        // 200 x 150 pixels show the whole photo at exactly an eighth of its
        // size: a pixel more would need two eighths.
        QTest::newRow("exactly an eighth") << QRect(500, 500, 1000, 750) << 0 << false;
        QTest::newRow("exactly an eighth, turned with shadow") << QRect(1500, 1500, 1000, 750) << 33 << true;
    }
    void eachPhotoIsDecodedOnceForARender()
    {
        QFETCH(QRect, rect);
        QFETCH(int, rotation);
        QFETCH(bool, shadow);
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("once"));
        const QString path = dir + QStringLiteral("/photo.jpg");
        QVERIFY(ZelkTest::writeFile(path, PictureFiles::jpeg(QSize(1600, 1200), Qt::red, Qt::red)));
        ETImage* photo = ETItemRegistry::instance()->imageForFile(QFileInfo(path));
        QVERIFY(photo);
        TstItemImagePage sheet;
        sheet.addFrame(rect, photo, shadow, rotation);
        const qint64 before = ETImageCache::decodeCount();
        const QImage shot = sheet.render();
        QCOMPARE(ETImageCache::decodeCount() - before, 1);
        const QPoint centre(rect.center().x() / 5, rect.center().y() / 5);
        QVERIFY(shot.pixelColor(centre).red() > 240 && shot.pixelColor(centre).green() < 16);
    }

    // A photo that cannot be decoded (its file spoilt or gone since its
    // size was read) is tried once; the render goes on and draws the other
    // frames.
    void anUnreadablePhotoIsTriedOnce_data()
    {
        QTest::addColumn<bool>("gone");
        QTest::newRow("spoilt") << false;
        QTest::newRow("gone") << true;
    }
    void anUnreadablePhotoIsTriedOnce()
    {
        QFETCH(bool, gone);
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("unreadable"));
        const QString good = dir + QStringLiteral("/good.jpg");
        const QString bad = dir + QStringLiteral("/bad.jpg");
        QVERIFY(ZelkTest::writeFile(good, PictureFiles::jpeg(QSize(800, 600), Qt::blue, Qt::blue)));
        QVERIFY(ZelkTest::writeFile(bad, PictureFiles::jpeg(QSize(800, 600), Qt::red, Qt::red)));
        TstItemImagePage sheet;
        sheet.addFrame(QRect(200, 200, 1200, 900), ETItemRegistry::instance()->imageForFile(QFileInfo(good)), false);
        ETImage* unreadable = ETItemRegistry::instance()->imageForFile(QFileInfo(bad));
        sheet.addFrame(QRect(1500, 1500, 1200, 900), unreadable, true);
        QCOMPARE(unreadable->size(), QSize(800, 600));
        if (gone)
            QVERIFY(QFile::remove(bad));
        else
            QVERIFY(ZelkTest::writeFile(bad, QByteArray("no picture any more")));
        const qint64 before = ETImageCache::decodeCount();
        const QImage shot = sheet.render();
        QCOMPARE(ETImageCache::decodeCount() - before, 2);
        QVERIFY(shot.pixelColor(160, 130).blue() > 240);
        QCOMPARE(shot.pixelColor(420, 390), QColor(Qt::white));
    }

    // An opaque photo casts its frame's rectangle; a photo with transparent
    // parts casts the shape of its opaque parts only.
    void shadowFollowsTheOpaqueParts_data()
    {
        QTest::addColumn<bool>("halfTransparent");
        QTest::newRow("opaque") << false;
        QTest::newRow("right half transparent") << true;
    }
    void shadowFollowsTheOpaqueParts()
    {
        QFETCH(bool, halfTransparent);
        QImage picture(600, 400, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        if (halfTransparent) {
            QPainter painter(&picture);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(QRect(300, 0, 300, 400), Qt::transparent);
        }
        const QString path = ZelkTest::makeTempDir(QStringLiteral("shadow")) + QStringLiteral("/p.png");
        QVERIFY(picture.save(path, "PNG"));
        TstItemImagePage sheet;
        sheet.addFrame(QRect(500, 500, 1500, 1000), ETItemRegistry::instance()->imageForFile(QFileInfo(path)), true);
        const QImage shot = sheet.render();
        // The shadow lies 35 units (7 pixels) right of and below the frame:
        // black at 96 / 255 over white gives 159.
        QVERIFY2(std::abs(qRed(shot.pixel(175, 303)) - 159) <= 8, qPrintable(QString::number(qRed(shot.pixel(175, 303)))));
        QCOMPARE(qRed(shot.pixel(175, 310)), 255);
        QCOMPARE(qRed(shot.pixel(175, 200)), 255);
        QCOMPARE(qGreen(shot.pixel(175, 200)), 0);
        if (halfTransparent) {
            QCOMPARE(shot.pixel(350, 303), qRgb(255, 255, 255));
            QCOMPARE(shot.pixel(350, 200), qRgb(255, 255, 255));
        } else {
            QVERIFY(std::abs(qRed(shot.pixel(350, 303)) - 159) <= 2);
            QVERIFY(std::abs(qRed(shot.pixel(403, 200)) - 159) <= 2);
            QCOMPARE(qRed(shot.pixel(350, 200)), 255);
            QCOMPARE(qGreen(shot.pixel(350, 200)), 0);
        }
    }

    void emptyFrameShowsItsPlaceholderOnlyWhenAsked()
    {
        Page page(QSize(4000, 3000));
        ETPhotoFunImage area(ETPhotoFunPosition(&page, QRect(0, 0, 200, 100), 0, 1), 1);
        auto* item = dynamic_cast<ETGraphicsItemImage*>(area.graphicsItem());
        QVERIFY(item->renderImage(QSize(20, 10), 0).isNull());
        const QImage placeholder = item->renderImage(QSize(200, 100), ETRenderFlags::EmptyPlaceholders);
        QCOMPARE(placeholder.size(), QSize(200, 100));
        QVERIFY(placeholder.pixelColor(100, 30).alpha() > 0);
    }

    // A new frame that never got a picture still has its size and place:
    // it is drawn (with its placeholder) and found under the mouse.
    void newEmptyFrameHasItsSizeAndPlace_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("rotation");
        QTest::newRow("upright") << QRect(100, 100, 1050, 1400) << 0;
        QTest::newRow("turned") << QRect(500, 300, 200, 100) << 90;
    }
    void newEmptyFrameHasItsSizeAndPlace()
    {
        QFETCH(QRect, rect);
        QFETCH(int, rotation);
        Page page(QSize(4000, 3000));
        ETPhotoFunImage area(ETPhotoFunPosition(&page, rect, rotation, 1), 1);
        auto* item = dynamic_cast<ETGraphicsItemImage*>(area.graphicsItem());
        QVERIFY(item);
        QCOMPARE(item->boundingRect().size(), QSizeF(rect.size()));
        QCOMPARE(item->transform().map(QPointF(0, 0)), QPointF(rect.center()));

        QImage canvas(rect.size(), QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        ETRenderFlags::apply(&painter, ETRenderFlags::Content | ETRenderFlags::EmptyPlaceholders
                                           | ETRenderFlags::Synchronous);
        painter.translate(rect.width() / 2, rect.height() / 2);
        QStyleOptionGraphicsItem option;
        item->paint(&painter, &option, nullptr);
        painter.end();
        QVERIFY(canvas.pixelColor(rect.width() / 2, rect.height() / 5) != QColor(Qt::white));
    }
};

ZELK_TEST_MAIN(TestItemImage)
#include "tst_itemimage.moc"
