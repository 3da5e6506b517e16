#include "CanvasTestSupport.h"
#include "ZelkTest.h"

#include "ETGraphicsItemImage.h"
#include "ETImage.h"
#include "ETItemRegistry.h"
#include "ETPhotoFunImage.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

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
