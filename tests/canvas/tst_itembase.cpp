/*
 * Checks how a canvas item mirrors the area it belongs to: place, stacking order, size, border,
 * tooltip and the part of it that gets painted. Most tests build an area on a page, change it
 * through its setters and read the result back from area.item(). Border and tooltip changes are
 * read after refresh(), while the position and stacking checks read the item without it. Qt Test
 * runs each function with a _data() partner once for each row of its table.
 */
#include "CanvasTestSupport.h"
#include "ZelkTest.h"

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsItemBorder.h"
#include "ETGraphicsScene.h"
#include "ETImage.h"
#include "ETPhotoFunPageList.h"

#include <QImage>

using namespace CanvasTestSupport;

class TestItemBase : public QObject
{
    Q_OBJECT

private slots:
    void followsPositionAndStacking()
    {
        // Locals are destroyed in reverse order, so declaring the page first keeps it alive for as
        // long as the area that points to it.
        Page page(QSize(2000, 1500));
        ProbeArea area(&page, QRect(100, 200, 301, 101), IMAGEAREA, 30);
        area.setZPosition(3, true);
        // Both stacking checks fit 2 * z + 1: 3 gives 7 and 4 gives 9.
        QCOMPARE(area.item()->zValue(), 7.0);
        QTransform expected;
        // QRect's centre is (100 + 400) / 2 = 250 across and (200 + 300) / 2 = 250 down.
        // QTransform applies the later call to points first, so the item turns about its own
        // origin and is then moved.
        expected.translate(250, 250);
        expected.rotate(30);
        QCOMPARE(area.item()->transform(), expected);
        area.setZPosition(4, true);
        QCOMPARE(area.item()->zValue(), 9.0);
    }

    void positionOnTheRightPageIsInSpreadCoordinates()
    {
        Page left(QSize(2000, 1500));
        Page right(QSize(2000, 1500));
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&left, &right}));
        ProbeArea area(&right, QRect(0, 0, 101, 51));
        // The area's centre is (50, 25) on its own page; the left page's width of 2000 is added to
        // x only.
        QCOMPARE(area.item()->transform().map(QPointF(0, 0)), QPointF(2050, 25));
    }

    void boundingRectHalvesTruncate_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRectF>("rect");
        // The top left corner is minus the integer half of the size: 5 / 2 gives 2 and 3 / 2 gives
        // 1, so an odd rectangle reaches one unit further right and down.
        QTest::newRow("odd") << QSize(5, 3) << QRectF(-2, -1, 5, 3);
        QTest::newRow("even") << QSize(4, 6) << QRectF(-2, -3, 4, 6);
        QTest::newRow("one") << QSize(1, 1) << QRectF(0, 0, 1, 1);
    }

    void boundingRectHalvesTruncate()
    {
        QFETCH(QSize, size);
        QFETCH(QRectF, rect);
        Page page(QSize(2000, 1500));
        ProbeArea area(&page, QRect(QPoint(10, 10), size));
        QCOMPARE(area.item()->size(), size);
        QCOMPARE(area.item()->boundingRect(), rect);
        QCOMPARE(area.item()->itemRect(), rect);
    }

    void nothingBeforeTheFirstRefresh()
    {
        ProbeItem item(nullptr);
        QCOMPARE(item.size(), QSize(-1, -1));
        QCOMPARE(item.transform(), QTransform());
        // Without an area both updates must return without effect: the border checked next stays
        // hidden.
        item.updatePosition();
        item.updateContent();
        QVERIFY(!item.border()->isVisible());
        QVERIFY(item.flags() & QGraphicsItem::ItemIsSelectable);
    }

    void borderLook_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QRectF>("rect");
        // Each side moves out by width / 2 - 1 from the 100 x 50 item rectangle: 0 for width 2,
        // -0.5 for width 1, and 2 for width 6, which makes 104 x 54.
        QTest::newRow("width 2: exact rectangle") << 2 << QRectF(-50, -25, 100, 50);
        QTest::newRow("width 1: half a unit inside") << 1 << QRectF(-49.5, -24.5, 99, 49);
        QTest::newRow("width 6: two units out") << 6 << QRectF(-52, -27, 104, 54);
    }

    void borderLook()
    {
        QFETCH(int, width);
        QFETCH(QRectF, rect);
        Page page(QSize(2000, 1500));
        ProbeArea area(&page, QRect(0, 0, 100, 50));
        area.setBorderWidth(width);
        area.setBorderColor(Qt::red);
        area.refresh();
        ETGraphicsItemBorder* border = area.item()->border();
        QCOMPARE(border->rect(), rect);
        QCOMPARE(border->pen().width(), width);
        QCOMPARE(border->pen().color(), QColor(Qt::red));
        QCOMPARE(border->pen().joinStyle(), Qt::MiterJoin);
        QVERIFY(border->isVisible());
        QCOMPARE(border->area(), &area);
        // No border once the area is empty.
        area.setEmpty(true);
        area.refresh();
        QVERIFY(!border->isVisible());
    }

    void tooltip()
    {
        Page page(QSize(2000, 1500));
        ProbeArea area(&page, QRect(0, 0, 100, 50));
        QCOMPARE(area.item()->toolTip(), QString());
        ETImage image(QFileInfo(QStringLiteral("/photos/urlaub/strand.jpg")));
        area.setImage(&image);
        area.refresh();
        QCOMPARE(area.item()->toolTip(), QString("strand.jpg"));
        area.setAcceptable(false);
        area.refresh();
        QCOMPARE(area.item()->toolTip(),
                 QString("strand.jpg:\nFür eine gute Qualität verkleinern Sie bitte den Rahmen oder den Zoomfaktor!"));
    }

    void removeFromSceneAndTransform()
    {
        Page page(QSize(2000, 1500));
        ProbeArea area(&page, QRect(0, 0, 100, 50));
        QGraphicsScene scene;
        QGraphicsRectItem parent;
        scene.addItem(&parent);
        area.item()->setParentItem(&parent);
        area.item()->removeFromScene();
        QVERIFY(!area.item()->scene());
        QVERIFY(!area.item()->parentItem());
        // A second removal, with neither scene nor parent left, must do no harm.
        area.item()->removeFromScene();
        QTransform turned;
        turned.rotate(45);
        area.item()->setItemTransform(turned);
        // Setting the same transform twice must replace it; combining the two would give 90
        // degrees.
        area.item()->setItemTransform(turned);
        QCOMPARE(area.item()->transform(), turned);
    }

    void clipsToTheContentPages_data()
    {
        QTest::addColumn<int>("firstType");
        QTest::addColumn<int>("lastType");
        QTest::addColumn<bool>("firstPainted");
        QTest::addColumn<bool>("lastPainted");
        QTest::newRow("normal pages") << int(NORMALPAGE) << int(NORMALPAGE) << true << true;
        QTest::newRow("leading empty page") << int(EMPTYPAGE) << int(NORMALPAGE) << false << true;
        QTest::newRow("trailing hole back side") << int(NORMALPAGE) << int(HOLEPAGEBACKSIDE) << true << false;
    }

    void clipsToTheContentPages()
    {
        QFETCH(int, firstType);
        QFETCH(int, lastType);
        QFETCH(bool, firstPainted);
        QFETCH(bool, lastPainted);
        Page first(QSize(1000, 1000), ETPhotoFunPageType(firstType));
        Page last(QSize(1000, 1000), ETPhotoFunPageType(lastType));
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&first, &last}));
        // An area over both pages and beyond.
        auto* area = new ProbeArea(&first, QRect(-200, -200, 2400, 1400));
        area->item()->fill = Qt::blue;
        first.addArea(area, false);
        QImage image(200, 100, QImage::Format_RGB32);
        QVERIFY(bundle.scene()->renderToImage(&image, ETRenderFlags::Content));
        // The scene is 2000 x 1000: one pixel is ten units.
        auto painted = [&image](int x, int y) { return image.pixelColor(x, y) == QColor(Qt::blue); };
        // Pixel (50, 50) lies near (500, 500) on the first page and (150, 50) near (1500, 500) on
        // the last, so each probes one page well away from the seam.
        QCOMPARE(painted(50, 50), firstPainted);
        QCOMPARE(painted(150, 50), lastPainted);
        QCOMPARE(area->item()->seenFlags, int(ETRenderFlags::Content));
    }
};

// The class with Q_OBJECT lives in a .cpp file, so its generated moc code has to be included here
// as well.
ZELK_TEST_MAIN(TestItemBase)
#include "tst_itembase.moc"
