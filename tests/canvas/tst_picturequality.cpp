// The warning square a picture frame shows when its picture is too small
// for the document's print size.
#include "CanvasTestSupport.h"
#include "ZelkTest.h"

#include "../model/DocumentTestSupport.h"

#include "ETGraphicsItemImage.h"
#include "ETImage.h"
#include "ETItemRegistry.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunPageDisplay.h"
#include "ETPhotoFunPageListModel.h"

#include <QDir>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

using namespace CanvasTestSupport;
using namespace DocumentTestSupport;

namespace {

const QRgb Green = qRgb(0, 128, 0);

ETImage* picture(const QSize& size)
{
    QImage pixels(size, QImage::Format_RGB32);
    pixels.fill(Green);
    const QString path = ZelkTest::makeTempDir(QStringLiteral("photo")) + QStringLiteral("/p.png");
    if (!pixels.save(path, "PNG"))
        return nullptr;
    return ETItemRegistry::instance()->imageForFile(QFileInfo(path));
}

// The frame's item painted at one pixel per unit, the picture read at once.
QImage paintFrame(ETPhotoFunImage* area, int flags)
{
    const QRectF r = area->imageItem()->boundingRect();
    QImage canvas(r.size().toSize(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    ETRenderFlags::apply(&painter, ETRenderFlags::Content | ETRenderFlags::Synchronous | flags);
    painter.translate(-r.topLeft());
    QStyleOptionGraphicsItem option;
    area->imageItem()->paint(&painter, &option, nullptr);
    painter.end();
    return canvas;
}

// The smallest rectangle around every pixel that is not the picture's green.
QRect notGreen(const QImage& canvas)
{
    QRect box;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const QRgb c = canvas.pixel(x, y);
            if (std::abs(qRed(c) - qRed(Green)) + std::abs(qGreen(c) - qGreen(Green)) + std::abs(qBlue(c) - qBlue(Green)) > 24)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

class TestPictureQuality : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString resources = useDocumentResources();
        QVERIFY(!resources.isEmpty());
        // The warning symbol comes from the resource folder.
        QVERIFY(QDir().mkpath(resources + QStringLiteral("/icons/status")));
        QVERIFY(QFile::copy(ZelkTest::sourceResourcesDir() + QStringLiteral("/icons/status/warning.png"),
                            resources + QStringLiteral("/icons/status/warning.png")));
    }

    void warningSquare_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("side");
        // min(w, h) / 2.5, centred.
        QTest::newRow("too small, wide frame") << QSize(1000, 500) << QSize(40, 20) << 0 << 200;
        QTest::newRow("too small, tall frame") << QSize(400, 800) << QSize(20, 40) << 0 << 160;
        QTest::newRow("too small, warnings off") << QSize(1000, 500) << QSize(40, 20) << 0x800000 << 0;
        QTest::newRow("sharp enough") << QSize(400, 200) << QSize(4000, 2000) << 0 << 0;
        // Levels count pixels per millimetre (frames are in tenths): 800
        // pixels across 105 mm are 7.6 per millimetre, good; 200 across
        // 100 mm are 2, acceptable. Neither is marked.
        QTest::newRow("800 pixels across 105 mm") << QSize(1050, 1400) << QSize(800, 1200) << 0 << 0;
        QTest::newRow("2 pixels per millimetre") << QSize(1000, 500) << QSize(200, 100) << 0 << 0;
        QTest::newRow("0.8 pixels per millimetre") << QSize(1000, 500) << QSize(80, 40) << 0 << 200;
    }

    void warningSquare()
    {
        QFETCH(QSize, frame);
        QFETCH(QSize, pixels);
        QFETCH(int, flags);
        QFETCH(int, side);
        auto model = document(6);
        ETPhotoFunPage* page = model->pageListModel()->page(3);
        QVERIFY(page);
        ETPhotoFunImage area(ETPhotoFunPosition(page, QRect(QPoint(100, 100), frame), 0, 1), 1);
        ETImage* photo = picture(pixels);
        QVERIFY(photo);
        area.setAndFitImage(photo);
        QCOMPARE(ETPhotoFunPageDisplay(*page).qualityLevel(area.dotsPerMM()) == 0, side > 0 || flags != 0);
        area.imageItem()->updateContent();

        const QRect marked = notGreen(paintFrame(&area, flags));
        if (side == 0) {
            QVERIFY2(marked.isEmpty(), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(marked.x()).arg(marked.y())
                                                       .arg(marked.width()).arg(marked.height())));
            return;
        }
        // The symbol (a triangle with a thin transparent rim) nearly fills
        // its square, centred on the frame.
        const QString box = QStringLiteral("%1,%2 %3x%4").arg(marked.x()).arg(marked.y()).arg(marked.width()).arg(marked.height());
        QVERIFY2(marked.width() >= side * 0.9 && marked.width() <= side + 1, qPrintable(box));
        QVERIFY2(marked.height() >= side * 0.85 && marked.height() <= side + 1, qPrintable(box));
        QVERIFY2(qAbs(marked.center().x() - frame.width() / 2) <= 3, qPrintable(box));
        QVERIFY2(qAbs(marked.center().y() - frame.height() / 2) <= 6, qPrintable(box));
    }
};

ZELK_TEST_MAIN(TestPictureQuality)
#include "tst_picturequality.moc"
