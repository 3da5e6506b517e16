// The picture jobs of a product sent as separate parts, checked on the files
// they leave in the order folder: the print size, the cut-out of a turned
// four-colour photo (also from a half-size load when the whole photo may
// not be decoded), masks and shadows with their parts and lines, and what
// a failed decode or save leaves behind (nothing).
#include "OrderRunTestSupport.h"
#include "../images/JpegBuilder.h"
#include "ETAPMBill.h"
#include "ETApplicationConfig.h"
#include "ETImage.h"
#include "ETImageDiskHandlingPool.h"
#include "ETJpegRegionReader.h"
#include "ETMetaData.h"
#include "ETOptimizeJobImageArea.h"
#include "ETOptimizeJobImageBackgroundArea.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunImageBackground.h"
#include "ETPhotoFunPage.h"
#include "ZelkScriptedRequester.h"
#include "ZelkDeclaredParts.h"
#include "ZelkTest.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QImageReader>
#include <QPainter>
#include <QSignalSpy>

#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Top-left red, top-right green, bottom-left blue, bottom-right yellow.
QImage optimizeJobImageAreaQuadrants(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, size.width() - w, h, Qt::green);
    painter.fillRect(0, h, w, size.height() - h, Qt::blue);
    painter.fillRect(w, h, size.width() - w, size.height() - h, Qt::yellow);
    return image;
}

// The upright picture stored turned a quarter counter-clockwise, with the
// EXIF orientation 6 that turns it back (a portrait picture, stored in
// landscape as cameras store it).
QString optimizeJobImageAreaTurnedJpeg(const QString& folder, const QImage& upright)
{
    const QImage stored = upright.transformed(QTransform().rotate(-90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    stored.save(&buffer, "JPG", 95);
    // The program takes the EXIF block only with a capture time.
    JpegBuilder::Tiff tiff(false);
    tiff.addShort(0, 0x0112, 6);
    const int exif = tiff.addIfd();
    tiff.addSubIfd(0, 0x8769, exif);
    tiff.addAscii(exif, 0x9003, "2008:07:05 16:40:00");
    const QString path = folder + QStringLiteral("/turned.jpg");
    ZelkTest::writeFile(path, bytes.left(2) + JpegBuilder::Jpeg().exif(tiff.build()).bytes() + bytes.mid(2));
    return path;
}

// Whether two colours differ by at most the tolerance in every channel.
bool optimizeJobImageAreaNear(QRgb a, QRgb b, int tolerance = 40)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Smooth colours over the whole picture, so that decoding at a reduced
// scale and scaling leave only a few levels.
QImage optimizeJobImageAreaGradient(const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb(x * 255 / size.width(), y * 255 / size.height(),
                           std::abs(x - y) * 255 / std::max(size.width(), size.height()));
    }
    return picture;
}

// The picture stored with the EXIF orientation (1: none).
QString optimizeJobImageAreaOrientedJpeg(const QString& path, const QImage& stored, int orientation)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    stored.save(&buffer, "JPG", 90);
    JpegBuilder::Tiff tiff(false);
    tiff.addShort(0, 0x0112, quint16(orientation));
    const int exif = tiff.addIfd();
    tiff.addSubIfd(0, 0x8769, exif);
    tiff.addAscii(exif, 0x9003, "2008:07:05 16:40:00");
    ZelkTest::writeFile(path, bytes.left(2) + JpegBuilder::Jpeg().exif(tiff.build()).bytes() + bytes.mid(2));
    return path;
}

// One picture area on the page, showing a photo file: a frame at the
// rectangle, or the page's background photo.
struct OptimizeJobImageAreaScene
{
    explicit OptimizeJobImageAreaScene(const QString& photoPath, const QRect& rect = QRect(100, 200, 1000, 500),
                                       bool background = false, bool fit = true)
        : photo(std::make_unique<ETImage>(QFileInfo(photoPath)))
    {
        if (background) {
            backgroundArea = std::make_unique<ETPhotoFunImageBackground>(&page, false, 0);
            area = backgroundArea.get();
        } else {
            area = new ETPhotoFunImage(&page, rect, 0, 1);
            page.addArea(area, false);
        }
        area->setShadow(ETShadowConfig(0, 50, 135, 96));
        if (fit)
            area->setAndFitImage(photo.get());
        else
            area->setImageState(photo.get(), QPointF(0, 0), 1.0, 0, nullptr);
        area->setUseABK(0);
        if (background)
            job = std::make_unique<ETOptimizeJobImageBackgroundArea>(nullptr, backgroundArea.get());
        else
            job = std::make_unique<ETOptimizeJobImageArea>(nullptr, static_cast<ETPhotoFunImage*>(area));
    }
    QString orderTxt()
    {
        int counterA = 1;
        return job->toOrderTxt(&counterA, nullptr, nullptr);
    }

    std::unique_ptr<ETImage> photo;
    OrderRunTestSupport::MarginlessLeftPage page{3};
    std::unique_ptr<ETPhotoFunImageBackground> backgroundArea;
    ETPhotoFunImageAbstract* area = nullptr;
    std::unique_ptr<ETOptimizeJobImageAbstractArea> job;
};

// A PNG whose left half has the alpha left and right half the alpha right.
QString optimizeJobImageAreaAlphaPng(const QString& folder, const QString& name, int left, int right)
{
    QImage image(1200, 1200, QImage::Format_ARGB32);
    image.fill(qRgba(200, 30, 30, right));
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(0, 0, 600, 1200, QColor(200, 30, 30, left));
    painter.end();
    const QString path = folder + QLatin1Char('/') + name;
    image.save(path, "PNG");
    return path;
}

} // namespace

class TestOptimizeJobImageArea : public QObject
{
    Q_OBJECT

private:
    QString myPhotos;
    QString myOrder;

    QStringList orderFiles() const
    {
        return QDir(myOrder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

private slots:
    void initTestCase() { myPhotos = ZelkTest::makeTempDir(QStringLiteral("photos")); }

    void init()
    {
        myOrder = ZelkTest::makeTempDir(QStringLiteral("order"));
        ETImageDiskHandlingPool::instance()->setDirectory(QDir(myOrder));
    }

    void cleanup()
    {
        ETOptimizeJobImageWorker::setSaver({});
        ETImageDiskHandlingPool::instance()->resetDirectory();
    }

    void targetPixelSize_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("target");
        // 1181 x 591 at 300 dpi, grown until the short side has 1000 pixels.
        QTest::newRow("grown to the minimum") << QSize(1000, 500) << QSize(5000, 5000) << QSize(1998, 1000);
        QTest::newRow("never beyond the photo") << QSize(1000, 500) << QSize(1500, 750) << QSize(1500, 750);
        QTest::newRow("large enough") << QSize(2540, 1270) << QSize(5000, 5000) << QSize(3000, 1500);
        QTest::newRow("narrow: width step first") << QSize(500, 1000) << QSize(5000, 5000) << QSize(1000, 1998);
    }
    void targetPixelSize()
    {
        QFETCH(QSize, area);
        QFETCH(QSize, available);
        QFETCH(QSize, target);
        QCOMPARE(ETOptimizeJobImageAbstractArea::targetPixelSize(area, 300, QSize(1000, 1000), available), target);
    }

    void printResolutionByProductType_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("dpi");
        QTest::newRow("type 39") << "BKQ39" << 300;
        QTest::newRow("type 41") << "BKQ41" << 300;
        QTest::newRow("other book") << "BKQ12" << 600;
        QTest::newRow("no product") << "" << 600;
    }
    void printResolutionByProductType()
    {
        QFETCH(QString, code);
        QFETCH(int, dpi);
        ETApplicationConfig::instance()->setPrintResolution(600);
        const int answer = ETOptimizeJobImageAbstractArea::printResolutionForCode(code);
        ETApplicationConfig::instance()->setPrintResolution(300);
        QCOMPARE(answer, dpi);
    }

    void cropRounding_data()
    {
        QTest::addColumn<QRectF>("visible");
        QTest::addColumn<int>("factor");
        QTest::addColumn<QRect>("crop");
        QTest::newRow("halves away from zero") << QRectF(1000.5, 500.4, 1999.5, 999.5) << 1
                                               << QRect(1001, 500, 2000, 1000);
        QTest::newRow("half-size load") << QRectF(1000, 500, 2000, 1000) << 2 << QRect(500, 250, 1000, 500);
        QTest::newRow("kept inside the load") << QRectF(7000, 3000, 2000, 2000) << 1 << QRect(7000, 3000, 1000, 1000);
        QTest::newRow("rounding stops at the load's edge") << QRectF(7000.5, 0, 999.5, 4000) << 1
                                                           << QRect(7001, 0, 999, 4000);
    }
    void cropRounding()
    {
        QFETCH(QRectF, visible);
        QFETCH(int, factor);
        QFETCH(QRect, crop);
        QCOMPARE(ETOptimizeJobImageWorker::cropRect(visible, factor, QSize(8000, 4000) / factor), crop);
    }

    // The top-right quadrant of a photo stored turned: the picture file
    // shows green only, at the pixels the photo gives (no scaling up), the
    // file carries no turn, and the order lines and part name it.
    void theVisiblePartOfATurnedPhotoIsCutOut()
    {
        const QString path = optimizeJobImageAreaTurnedJpeg(myPhotos, optimizeJobImageAreaQuadrants(QSize(1000, 2000)));
        OptimizeJobImageAreaScene scene(path, QRect(100, 200, 500, 1000));
        QCOMPARE(scene.photo->size(), QSize(1000, 2000));
        scene.area->setImageState(scene.photo.get(), QPointF(-500, 0), 1.0, 0, nullptr);
        QCOMPARE(scene.area->visibleImageRect(), QRectF(500, 0, 500, 1000));
        QSignalSpy working(scene.job.get(), &ETOptimizeJob::workingOnImage);

        QVERIFY(scene.job->step());
        QCOMPARE(orderFiles(), QStringList{QStringLiteral("I.jpg")});
        const QString file = myOrder + QStringLiteral("/I.jpg");
        QImageReader reader(file);
        QCOMPARE(reader.transformation(), QImageIOHandler::TransformationNone);
        const QImage picture = reader.read();
        QCOMPARE(picture.size(), QSize(500, 1000));
        for (const QPoint& probe : {QPoint(5, 5), QPoint(250, 500), QPoint(494, 994), QPoint(5, 994)})
            QVERIFY2(optimizeJobImageAreaNear(picture.pixel(probe), qRgb(0, 255, 0)),
                     qPrintable(QStringLiteral("%1,%2").arg(probe.x()).arg(probe.y())));
        QCOMPARE(working.size(), 1);
        QVERIFY(working.first().first().value<QImage>().width() <= 300);

        // The page's first area lies at z 1; a frame has a border, here of width 0.
        QCOMPARE(scene.orderTxt(), QStringLiteral("FILE=I.jpg\nALPAGE1=3\nALWIDTH1=50\nALLAYER1=3003\n"
                                                  "ALOPTIMIZE1=0\nALPOS_X1=34.9\nALPOS_Y1=69.9\nALROT1=0\n"
                                                  "ALBORDERWIDTH1=0\nALBORDERCOLOR1=128,128,128"));
        int partCounter = 1;
        const QList<QDomElement> parts = ZelkTest::declaredParts(*scene.job, &partCounter);
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts.first().attribute(QStringLiteral("filename")), QFileInfo(file).absoluteFilePath());
        QCOMPARE(parts.first().attribute(QStringLiteral("filesize")), QString::number(QFileInfo(file).size()));
        QVERIFY(scene.job->brokenFiles().isEmpty());
    }

    // When the whole photo may not be decoded, the half-size load gives the
    // same part of it, and the metadata record tells the size written.
    void aPhotoTooLargeToDecodeIsCutFromTheHalfSizeLoad()
    {
        const QString path = optimizeJobImageAreaTurnedJpeg(myPhotos, optimizeJobImageAreaQuadrants(QSize(1000, 2000)));
        OptimizeJobImageAreaScene scene(path, QRect(100, 200, 500, 1000));
        scene.area->setImageState(scene.photo.get(), QPointF(-500, 0), 1.0, 0, nullptr);
        QSize recorded;
        int orientation = 0;
        ETOptimizeJobImageWorker::setSaver(
            [&](ETOptimizeJobImageWorker::FileRole role, const QImage& image, const QString& file, ETMetaData* meta) {
                if (role == ETOptimizeJobImageWorker::PictureFile && meta) {
                    recorded = QSize(meta->intValue(ETMetaData::Width), meta->intValue(ETMetaData::Height));
                    orientation = meta->intValue(ETMetaData::Orientation);
                }
                return image.save(file, "JPG", 75);
            });
        const int limit = QImageReader::allocationLimit();
        // 8 MB for the whole photo, 2 MB for half of it.
        QImageReader::setAllocationLimit(4);
        const bool prepared = scene.job->step();
        QImageReader::setAllocationLimit(limit);
        QVERIFY(prepared);
        const QImage picture(myOrder + QStringLiteral("/I.jpg"));
        QCOMPARE(picture.size(), QSize(250, 500));
        for (const QPoint& probe : {QPoint(5, 5), QPoint(125, 250), QPoint(244, 494)})
            QVERIFY(optimizeJobImageAreaNear(picture.pixel(probe), qRgb(0, 255, 0)));
        QCOMPARE(recorded, QSize(250, 500));
        QCOMPARE(orientation, 1);
    }

    // The mask of a picture with transparency: one bit when the alpha is
    // only 0 and 255, grey values otherwise; none for an opaque photo.
    void masksFollowTheAlpha_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("maskName");
        QTest::addColumn<QString>("partType");
        QTest::addColumn<QString>("key");
        QTest::newRow("stencil") << 0 << 255 << "I_S.PNG" << "stencilmask" << "STENCILMASK";
        QTest::newRow("grey") << 128 << 255 << "I_A.JPG" << "alphamask" << "ALPHAMASK";
    }
    void masksFollowTheAlpha()
    {
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(QString, maskName);
        QFETCH(QString, partType);
        QFETCH(QString, key);
        const QString path =
            optimizeJobImageAreaAlphaPng(myPhotos, QStringLiteral("alpha%1.png").arg(left), left, right);
        // 1016 tenths at 300 dpi are the photo's 1200 pixels: no scaling.
        OptimizeJobImageAreaScene scene(path, QRect(0, 0, 1016, 1016));
        scene.area->setFlags(4);
        QVERIFY(scene.job->step());
        QCOMPARE(orderFiles(), QStringList({QStringLiteral("I.jpg"), maskName}));
        const QImage mask(myOrder + QLatin1Char('/') + maskName);
        QCOMPARE(mask.size(), QSize(1200, 1200));
        QCOMPARE(mask.format() == QImage::Format_Mono, key == QLatin1String("STENCILMASK"));
        QVERIFY(std::abs(qGray(mask.pixel(100, 600)) - left) <= 3);
        QVERIFY(std::abs(qGray(mask.pixel(1100, 600)) - right) <= 3);

        QVERIFY(scene.orderTxt().startsWith(QStringLiteral("FILE=I.jpg\n") + key + QStringLiteral("1=") + maskName));
        int partCounter = 1;
        const QList<QDomElement> parts = ZelkTest::declaredParts(*scene.job, &partCounter);
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts.at(1).attribute(QStringLiteral("type")), partType);
        QCOMPARE(parts.at(1).attribute(QStringLiteral("reference_order_part_id")), QStringLiteral("1"));
    }

    // A shadow: its own picture and mask, one layer below the photo, moved
    // by its offset in tenths of a millimetre truncated, on the counter's
    // index before the photo's. A frame at z 2 lies on 3005 (2 z + 3000 + 1).
    void aShadowIsWrittenBelowThePhoto()
    {
        const QString path = optimizeJobImageAreaTurnedJpeg(myPhotos, optimizeJobImageAreaQuadrants(QSize(1000, 2000)));
        OptimizeJobImageAreaScene scene(path);
        ETPhotoFunPosition position = scene.area->position();
        position.setZPosition(2);
        scene.area->setPosition(position);
        const int photoLayer = 3005;
        // 5 mm towards the bottom right: (35.36, 35.36) tenths.
        scene.area->setShadow(ETShadowConfig(1, 50, 135, 96));
        QVERIFY(scene.job->step());
        QCOMPARE(orderFiles(), QStringList({QStringLiteral("I.jpg"), QStringLiteral("I_SA.JPG"),
                                            QStringLiteral("I_SB.JPG")}));
        const QImage shadowMask(myOrder + QStringLiteral("/I_SA.JPG"));
        QVERIFY(std::abs(qGray(shadowMask.pixel(10, 10)) - 96) <= 3);

        int counterA = 1;
        const QStringList lines = scene.job->toOrderTxt(&counterA, nullptr, nullptr).split(QLatin1Char('\n'));
        QCOMPARE(counterA, 3);
        QCOMPARE(lines.mid(0, 3), QStringList({QStringLiteral("FILE=I_SB.JPG"), QStringLiteral("ALPHAMASK1=I_SA.JPG"),
                                               QStringLiteral("ALPAGE1=3")}));
        for (const QString& line : {QStringLiteral("ALLAYER1=%1").arg(photoLayer - 1), QStringLiteral("ALOPTIMIZE1=0"),
                                    QStringLiteral("FILE2=I.jpg"), QStringLiteral("ALLAYER2=%1").arg(photoLayer)})
            QVERIFY2(lines.contains(line), qPrintable(line));
        QVERIFY(lines.contains(QStringLiteral("ALPOS_X1=63.4")));
        QVERIFY(lines.contains(QStringLiteral("ALPOS_X2=59.9")));

        int partCounter = 1;
        const QList<QDomElement> parts = ZelkTest::declaredParts(*scene.job, &partCounter);
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts.at(0).attribute(QStringLiteral("position_z")), QString::number(photoLayer - 1));
        QCOMPARE(parts.at(0).attribute(QStringLiteral("optimize")), QStringLiteral("0"));
        QCOMPARE(parts.at(0).attribute(QStringLiteral("position_x")).toInt(),
                 parts.at(2).attribute(QStringLiteral("position_x")).toInt() + 35);
        QCOMPARE(parts.at(0).attribute(QStringLiteral("position_y")).toInt(),
                 parts.at(2).attribute(QStringLiteral("position_y")).toInt() + 35);
        QCOMPARE(parts.at(1).attribute(QStringLiteral("type")), QStringLiteral("alphamask"));
        QCOMPARE(parts.at(2).attribute(QStringLiteral("position_z")), QString::number(photoLayer));
    }

    // A background photo lies on 2 z + 1000, plus 1 for the photo, below
    // every frame; it has the whole page and casts no shadow.
    void aBackgroundPhotoLiesBelowTheFrames()
    {
        const QString path = optimizeJobImageAreaTurnedJpeg(myPhotos, optimizeJobImageAreaQuadrants(QSize(1000, 2000)));
        OptimizeJobImageAreaScene scene(path, QRect(), true);
        QCOMPARE(scene.job->layerBase(), 1000);
        const int layer = 2 * scene.area->position().zPosition() + 1001;
        QVERIFY(scene.job->step());
        QCOMPARE(orderFiles(), QStringList{QStringLiteral("I.jpg")});
        QVERIFY(scene.orderTxt().contains(QStringLiteral("\nALLAYER1=%1\n").arg(layer)));
        int partCounter = 1;
        const QList<QDomElement> parts = ZelkTest::declaredParts(*scene.job, &partCounter);
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts.first().attribute(QStringLiteral("position_z")), QString::number(layer));
    }

    // A JPEG photo is decoded only where the frame shows it, at the scale
    // the print needs: the picture has the print size of a cut from the
    // whole photo and its pixels, exactly when it is not scaled, within the
    // render tests' few levels when decoded at half the size.
    void aJpegIsCutFromThePartTheFrameShows_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("area");
        QTest::addColumn<bool>("halfSize");
        QTest::addColumn<bool>("scaled");
        // 60 x 90 mm at 300 dpi, grown to 1000 pixels wide: 1000 x 1499 of
        // the 2000 x 3000 shown (stored in landscape as cameras do).
        QTest::newRow("half size") << QSize(3000, 2000) << 6 << QSize(600, 900) << true << true;
        // 110 x 110 mm: 1299 pixels, more than half the photo gives.
        QTest::newRow("whole size, scaled") << QSize(2000, 2000) << 1 << QSize(1100, 1100) << false << true;
        // Larger than the photo gives: its pixels as they are.
        QTest::newRow("whole size") << QSize(3000, 2000) << 8 << QSize(1800, 2600) << false << false;
    }
    void aJpegIsCutFromThePartTheFrameShows()
    {
        QFETCH(QSize, stored);
        QFETCH(int, orientation);
        QFETCH(QSize, area);
        QFETCH(bool, halfSize);
        QFETCH(bool, scaled);
        const QString path = optimizeJobImageAreaOrientedJpeg(
            myPhotos + QStringLiteral("/%1.jpg").arg(QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char(' '))),
            optimizeJobImageAreaGradient(stored), orientation);
        OptimizeJobImageAreaScene scene(path, QRect(QPoint(100, 200), area));
        QImage written;
        ETOptimizeJobImageWorker::setSaver(
            [&](ETOptimizeJobImageWorker::FileRole role, const QImage& image, const QString& file, ETMetaData*) {
                if (role == ETOptimizeJobImageWorker::PictureFile)
                    written = image;
                return image.save(file, "JPG", 75);
            });
        const qint64 decodedBefore = ETJpegRegionReader::decodedPixels();
        QVERIFY(scene.job->step());
        const qint64 decoded = ETJpegRegionReader::decodedPixels() - decodedBefore;

        // The cut from the whole photo, turned upright, scaled to the print size.
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QImage whole = reader.read().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(whole.size(), scene.photo->size());
        const QImage cut = whole.copy(ETOptimizeJobImageWorker::cropRect(scene.area->visibleImageRect(), 1, whole.size()));
        const QSize print = ETOptimizeJobImageWorker::targetPixelSize(scene.area->size(), 300, QSize(1000, 1000), cut.size());
        QCOMPARE(print != cut.size(), scaled);
        const QImage expected = cut.scaled(print, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QCOMPARE(written.size(), expected.size());
        if (!halfSize) {
            QCOMPARE(written, expected);
        } else {
            QCOMPARE(written.format(), QImage::Format_RGB32);
            int worst = 0;
            for (int y = 0; y < expected.height(); ++y) {
                const auto* a = reinterpret_cast<const QRgb*>(written.constScanLine(y));
                const auto* b = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
                for (int x = 0; x < expected.width(); ++x)
                    worst = std::max({worst, std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                      std::abs(qBlue(a[x]) - qBlue(b[x]))});
            }
            QVERIFY2(worst <= 6, qPrintable(QString::number(worst)));
        }
        // Decoded: the part shown (and the blocks around it), at half the
        // size a quarter of its pixels.
        const qint64 shown = qint64(cut.width()) * cut.height();
        QVERIFY(decoded > 0);
        QVERIFY2(decoded <= (halfSize ? shown / 3 : shown * 11 / 10), qPrintable(QString::number(decoded)));
    }

    // Twelve photos prepared one after the other and by eight workers side by
    // side, finished in job order: the same files byte for byte, the same
    // names, lines and parts; the GUI thread keeps handling events meanwhile
    // and no worker touches a pixmap.
    void workersSideBySideWriteWhatASerialRunWrites()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QPixmap")));
        QList<QString> photos;
        for (int i = 0; i < 12; ++i) {
            const QString folder = ZelkTest::makeTempDir(QStringLiteral("side%1").arg(i));
            photos << (i % 3 == 2 ? optimizeJobImageAreaAlphaPng(folder, QStringLiteral("alpha.png"), 0, 255)
                                  : optimizeJobImageAreaTurnedJpeg(
                                        folder, optimizeJobImageAreaQuadrants(QSize(400 + 20 * i, 600 + 40 * i))));
        }
        struct Run
        {
            QMap<QString, QByteArray> files;
            QString lines;
            QStringList parts;
        };
        int eventTurns = 0;
        auto runAll = [&](int workers) {
            const QString folder = ZelkTest::makeTempDir(QStringLiteral("run%1").arg(workers));
            ETImageDiskHandlingPool::instance()->setDirectory(QDir(folder));
            std::vector<std::unique_ptr<OptimizeJobImageAreaScene>> scenes;
            for (int i = 0; i < photos.size(); ++i) {
                scenes.push_back(std::make_unique<OptimizeJobImageAreaScene>(photos.at(i), QRect(100, 200, 1000, 700),
                                                                             i % 4 == 3));
                scenes.back()->area->setFlags(4);
                if (i % 2 == 1)
                    scenes.back()->area->setShadow(ETShadowConfig(1, 30, 90 * i, 80));
            }
            if (workers == 1) {
                for (auto& scene : scenes)
                    scene->job->step();
            } else {
                std::vector<std::unique_ptr<ETBackgroundJob>> jobs;
                for (auto& scene : scenes)
                    jobs.push_back(scene->job->createWorker());
                std::atomic<int> next{0};
                std::atomic<int> finished{0};
                std::vector<std::thread> threads;
                for (int t = 0; t < workers; ++t) {
                    threads.emplace_back([&] {
                        for (int i = next++; i < int(jobs.size()); i = next++)
                            jobs[size_t(i)]->execute();
                        ++finished;
                    });
                }
                int turns = 0;
                while (finished.load() < workers) {
                    QCoreApplication::processEvents();
                    ++turns;
                }
                for (std::thread& thread : threads)
                    thread.join();
                eventTurns += turns;
                for (size_t i = 0; i < jobs.size(); ++i)
                    scenes[i]->job->finishWorker(jobs[i].get());
            }
            Run run;
            int counterA = 1;
            int partCounter = 1;
            for (auto& scene : scenes) {
                run.lines += scene->job->toOrderTxt(&counterA, nullptr, nullptr) + QLatin1Char('\n');
                for (const QDomElement& part : ZelkTest::declaredParts(*scene->job, &partCounter)) {
                    QString text;
                    QTextStream stream(&text);
                    part.save(stream, 0);
                    run.parts << text.replace(folder, QStringLiteral("<order>"));
                }
            }
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                run.files.insert(name, ZelkTest::readFile(folder + QLatin1Char('/') + name));
            return run;
        };
        const Run serial = runAll(1);
        const Run sideBySide = runAll(8);
        QVERIFY(eventTurns > 0);
        QCOMPARE(serial.files.size(), 12 + 4 + 3 + 3);
        QCOMPARE(sideBySide.files.keys(), serial.files.keys());
        for (const QString& name : serial.files.keys())
            QVERIFY2(sideBySide.files.value(name) == serial.files.value(name), qPrintable(name));
        QCOMPARE(sideBySide.lines, serial.lines);
        QCOMPARE(sideBySide.parts, serial.parts);
    }

    // A photo that cannot be decoded at any size: no file, no part, no
    // line, and its name among the unreadable files.
    void aTruncatedPhotoLeavesNothing()
    {
        const QString whole = optimizeJobImageAreaTurnedJpeg(myPhotos, optimizeJobImageAreaQuadrants(QSize(200, 400)));
        const QString path = myPhotos + QStringLiteral("/cut.jpg");
        ZelkTest::writeFile(path, ZelkTest::readFile(whole).left(200));
        // Shown as read from a project: fitting would find it broken at once.
        OptimizeJobImageAreaScene scene(path, QRect(100, 200, 1000, 500), false, false);
        QVERIFY(!scene.job->step());
        QVERIFY(scene.job->isHeavyStuffDone());
        QCOMPARE(orderFiles(), QStringList());
        QCOMPARE(scene.orderTxt(), QString());
        int partCounter = 1;
        QVERIFY(ZelkTest::declaredParts(*scene.job, &partCounter).isEmpty());
        QCOMPARE(scene.job->brokenFiles(), QStringList{QStringLiteral("cut.jpg")});
        QCOMPARE(scene.job->unwrittenFiles(), QStringList());
    }

    // Any failed save breaks the job: it answers false, keeps no file and
    // writes nothing. The photo was read: it is no unreadable file, the
    // picture's file is one the order folder did not take, and the user is
    // not told that the photo could not be read.
    void aFailedSaveBreaksTheJob_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<bool>("transparent");
        QTest::newRow("shadow picture") << int(ETOptimizeJobImageWorker::ShadowFile) << false;
        QTest::newRow("shadow mask") << int(ETOptimizeJobImageWorker::ShadowMaskFile) << false;
        QTest::newRow("picture") << int(ETOptimizeJobImageWorker::PictureFile) << false;
        QTest::newRow("mask") << int(ETOptimizeJobImageWorker::MaskFile) << true;
    }
    void aFailedSaveBreaksTheJob()
    {
        QFETCH(int, failing);
        QFETCH(bool, transparent);
        const QString path =
            transparent ? optimizeJobImageAreaAlphaPng(myPhotos, QStringLiteral("turned.png"), 0, 255)
                        : optimizeJobImageAreaTurnedJpeg(myPhotos, optimizeJobImageAreaQuadrants(QSize(200, 400)));
        OptimizeJobImageAreaScene scene(path);
        scene.area->setFlags(4);
        scene.area->setShadow(ETShadowConfig(1, 50, 135, 96));
        QList<int> saved;
        ETOptimizeJobImageWorker::setSaver(
            [&](ETOptimizeJobImageWorker::FileRole role, const QImage& image, const QString& file, ETMetaData*) {
                saved << role;
                return role != failing && image.save(file, file.endsWith(QLatin1String("png")) ? "PNG" : "JPG");
            });
        ZelkScriptedRequester scripted;
        QVERIFY(!scene.job->step());
        QCOMPARE(saved.contains(ETOptimizeJobImageWorker::ShadowMaskFile), failing != ETOptimizeJobImageWorker::PictureFile);
        // Asked for nothing yet: the notice comes through the event loop.
        QVERIFY(scripted.requests().isEmpty());
        QCOMPARE(orderFiles(), QStringList());
        QCOMPARE(scene.orderTxt(), QString());
        int partCounter = 1;
        QVERIFY(ZelkTest::declaredParts(*scene.job, &partCounter).isEmpty());
        QCOMPARE(scene.job->brokenFiles(), QStringList());
        QCOMPARE(scene.job->unwrittenFiles().size(), 1);
        QVERIFY(scene.job->unwrittenFiles().first().startsWith(myOrder + QLatin1Char('/')));
        QTest::qWait(20);
        QVERIFY(scripted.requests().isEmpty());
    }
};

ZELK_TEST_MAIN(TestOptimizeJobImageArea)
#include "tst_optimizejobimagearea.moc"
