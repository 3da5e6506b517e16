// The picture a frame sends to the lab, for photos whose EXIF block holds an
// orientation and no capture date: the prepared file shows the photo turned
// and mirrored as its tag says, in the turned photo's shape, and carries no
// turn of its own.
#include "OrderRunTestSupport.h"
#include "ETImage.h"
#include "ETImageDiskHandlingPool.h"
#include "ETOptimizeJobImageArea.h"
#include "ETOptimizeJobImageWorker.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunPage.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkTest.h"

#include <QDir>
#include <QImageReader>

#include <cstdlib>
#include <memory>

namespace {

// Compares each colour channel on its own and allows a difference of 60, because JPEG compression
// is lossy and an exact match cannot be expected.
bool undatedOrientationOrderNear(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 60 && std::abs(qGreen(a) - qGreen(b)) <= 60
        && std::abs(qBlue(a) - qBlue(b)) <= 60;
}

} // namespace

class TestOptimizeJobUndatedOrientation : public QObject
{
    Q_OBJECT

    QString myPhotos;
    // New for each orientation, so the I.jpg read back is the one this row prepared.
    QString myOrder;

private slots:
    void initTestCase() { myPhotos = ZelkTest::makeTempDir(QStringLiteral("photos")); }

    void init()
    {
        myOrder = ZelkTest::makeTempDir(QStringLiteral("order"));
        ETImageDiskHandlingPool::instance()->setDirectory(QDir(myOrder));
    }

    void cleanup() { ETImageDiskHandlingPool::instance()->resetDirectory(); }

    void preparedPictureIsTurned_data()
    {
        QTest::addColumn<int>("orientation");
        // EXIF defines eight orientations. 1 leaves the picture as stored, and 5 to 8 swap width
        // and height.
        for (int orientation = 1; orientation <= 8; ++orientation)
            QTest::addRow("orientation %d", orientation) << orientation;
    }
    void preparedPictureIsTurned()
    {
        QFETCH(int, orientation);
        const QImage stored = ZelkPhotoGenerator::quadrants(QSize(600, 400));
        const QString path = myPhotos + QStringLiteral("/gedreht_%1.jpg").arg(orientation);
        QVERIFY(ZelkTest::writeFile(path, ZelkPhotoGenerator::orientedJpeg(stored, orientation)));
        const QImage expected = ZelkPhotoGenerator::shownAs(stored, orientation);

        // A frame of the turned photo's shape showing all of it.
        ETImage photo{QFileInfo(path)};
        QCOMPARE(photo.size(), expected.size());
        // Declared after the photo and so destroyed before it: the photo outlives the page whose
        // area shows it.
        OrderRunTestSupport::MarginlessLeftPage page{3};
        // Twice the picture's size keeps its proportions, so fitting has nothing to crop. An
        // upright 600 by 400 photo gets a frame of 1200 by 800.
        const QRect rect(QPoint(100, 100), expected.size() * 2);
        auto* area = new ETPhotoFunImage(&page, rect, 0, 1);
        page.addArea(area, false);
        area->setAndFitImage(&photo);
        area->setUseABK(0);
        ETOptimizeJobImageArea job(nullptr, area);
        QVERIFY(job.step());

        QImageReader reader(myOrder + QStringLiteral("/I.jpg"));
        // QImageReader does not apply a turn unless told to, so the pixels are compared as stored.
        // A tag left in the file would make a viewer turn the finished picture a second time.
        QCOMPARE(reader.transformation(), QImageIOHandler::TransformationNone);
        const QImage prepared = reader.read();
        QVERIFY(!prepared.isNull());
        // Only landscape or portrait is compared, as the prepared file may have another size.
        QCOMPARE(prepared.width() > prepared.height(), expected.width() > expected.height());
        // The centres of the four quarters, given as fractions so that they fit both sizes. In a
        // 600 by 400 picture the first is pixel 150,100, well away from the edges between colours,
        // where JPEG blurs.
        for (const QPointF& at : {QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75), QPointF(0.75, 0.75)}) {
            const QRgb got = prepared.pixel(int(at.x() * prepared.width()), int(at.y() * prepared.height()));
            const QRgb want = expected.pixel(int(at.x() * expected.width()), int(at.y() * expected.height()));
            QVERIFY2(undatedOrientationOrderNear(got, want),
                     qPrintable(QStringLiteral("%1,%2: %3 instead of %4")
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(QColor(got).name(), QColor(want).name())));
        }
    }
};

ZELK_TEST_MAIN(TestOptimizeJobUndatedOrientation)
#include "tst_optimizejobundatedorientation.moc"
