/*
 * Checks how a spread places its pages in a row or in a column, how bleed enlarges it, and how an
 * area near the spread's outer edge is snapped. Positions add up the full page sizes, while the
 * total size along the row is one less than their sum, and the scene rectangle follows from both
 * and the bleed. The snapping tests build on those numbers, since the snapper works on the edges
 * of the whole spread. Pages are declared before the spread that holds them, so the spread is
 * destroyed first.
 */
#include "PageTestSupport.h"
#include "ZelkTest.h"

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsScene.h"
#include "ETPhotoFunAreaSnapper.h"

using namespace PageTestSupport;

class TestPageBundle : public QObject
{
    Q_OBJECT

private slots:
    void horizontalOffsets()
    {
        TestPage back(QSize(150, 300), BACKCOVER);
        TestPage spine(QSize(20, 300), SPINE);
        TestPage front(QSize(150, 300), FRONTCOVER);
        ETFotoBookPageBundle bundle;
        bundle.appendPages({&back, &spine, &front});
        QCOMPARE(bundle.pageOffset(&back), QPoint(0, 0));
        QCOMPARE(bundle.pageOffset(&spine), QPoint(150, 0));
        QCOMPARE(bundle.pageOffset(&front), QPoint(170, 0));
        // The offsets add whole widths (0, 150, 170), but the total is one less than the sum: 150
        // + 20 + 150 - 1 = 319. The height across the row is not reduced.
        QCOMPARE(bundle.size(), QSize(319, 300));
        QCOMPARE(bundle.middlePage(), &spine);
        QCOMPARE(bundle.offsetBetween(&front, &spine), QPoint(20, 0));
        TestPage stranger(QSize(10, 10));
        // A page outside the spread gets the same answer as the first page, so the offset alone
        // does not tell whether a page belongs to it.
        QCOMPARE(bundle.pageOffset(&stranger), QPoint(0, 0));
        QCOMPARE(back.buddies(), &bundle);
    }

    void verticalOffsets()
    {
        TestPage top(QSize(3000, 2000));
        TestPage bottom(QSize(3000, 2000));
        // The argument 0 stacks the pages, while the default puts them side by side. The missing
        // unit then falls on the height: 2000 + 2000 - 1 = 3999. With two pages there is no middle
        // one.
        ETFotoBookPageBundle bundle(0);
        bundle.appendPages({&top, &bottom});
        QCOMPARE(bundle.pageOffset(&bottom), QPoint(0, 2000));
        QCOMPARE(bundle.size(), QSize(3000, 3999));
        QCOMPARE(bundle.middlePage(), nullptr);
    }

    void bleedSizes()
    {
        // The inner edges, where the pages meet, have no bleed. The full width is 30 + 2000 + 2000
        // + 30 - 1 = 4059 and the full height 30 + 3000 + 30 = 3060.
        TestPage left(QSize(2000, 3000), NORMALPAGE, ETPhotoFunMargins{30, 30, 30, 0});
        TestPage right(QSize(2000, 3000), NORMALPAGE, ETPhotoFunMargins{30, 30, 0, 30});
        ETFotoBookPageBundle bundle;
        bundle.appendPages({&left, &right});
        QCOMPARE(bundle.fullSize(), QSize(4059, 3060));
        QCOMPARE(bundle.outerSize(), QSize(4059, 3060));
        QCOMPARE(bundle.bleedOffset(), QPoint(30, 30));
        QCOMPARE(bundle.sceneRect(), QRectF(-30, -30, 4059, 3060));
        QCOMPARE(bundle.scene()->sceneRect(), QRectF(-30, -30, 4059, 3060));
        // Measured from the corner of the full rectangle, not of the usable one: 30 of left bleed
        // plus the left page's 2000.
        QCOMPARE(bundle.pageOffsetWithBleed(&right), QPoint(2030, 0));
        ETFotoBookPageBundle empty;
        // A spread without pages reports an invalid size, not 0 x 0, so test it with isValid()
        // before doing arithmetic on it.
        QCOMPARE(empty.size(), QSize(-1, -1));
        QCOMPARE(empty.bleedOffset(), QPoint(0, 0));
        QCOMPARE(empty.firstPage(), nullptr);
    }

    void areasAndPages()
    {
        TestPage spine(QSize(20, 300), SPINE);
        TestPage front(QSize(150, 300), NORMALPAGE);
        ETFotoBookPageBundle bundle;
        bundle.appendPages({&spine, &front});
        auto* a = new TestArea(&front, QRect(0, 0, 10, 10), IMAGEAREA);
        auto* b = new TestArea(&spine, QRect(0, 0, 10, 10), IMAGEAREA);
        b->setEmpty(true);
        front.addArea(a, false);
        spine.addArea(b, false);
        // The result follows the order of the pages, so the spine's area comes first although it
        // was created second. Filter 3 takes both areas and filter 2 leaves out the one marked
        // empty.
        QCOMPARE(bundle.areas(IMAGEAREA, 3), ETPhotoFunAreaList({b, a}));
        QCOMPARE(bundle.areas(IMAGEAREA, 2), ETPhotoFunAreaList({a}));
        QCOMPARE(bundle.firstContentPage(), &front);
        QCOMPARE(bundle.firstPageAllowing(IMAGEAREA), &front);
        QVERIFY(bundle.sameBackground(1));
    }

    // The band reaches 30 to both sides of the edge. Inside it, text moves to +30 and a photo to
    // -30; on either limit or beyond, the area stays. A turn by 45 degrees is not snapped.
    void snapping_data()
    {
        QTest::addColumn<uint>("kind");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("expectedLeft");
        QTest::newRow("text pulled inside") << uint(TEXTAREA) << 10 << 0 << 30;
        QTest::newRow("photo pulled out") << uint(IMAGEAREA) << 10 << 0 << -30;
        QTest::newRow("outside the band") << uint(TEXTAREA) << -40 << 0 << -40;
        QTest::newRow("inside the safe edge") << uint(TEXTAREA) << 40 << 0 << 40;
        QTest::newRow("on the inner edge") << uint(TEXTAREA) << 30 << 0 << 30;
        QTest::newRow("on the outer edge") << uint(IMAGEAREA) << -30 << 0 << -30;
        QTest::newRow("45 degrees") << uint(TEXTAREA) << 10 << 45 << 10;
    }

    void snapping()
    {
        QFETCH(uint, kind);
        QFETCH(int, left);
        QFETCH(int, rotation);
        QFETCH(int, expectedLeft);
        TestPage leftPage(QSize(2000, 3000));
        TestPage rightPage(QSize(2000, 3000));
        ETFotoBookPageBundle bundle;
        bundle.appendPages({&leftPage, &rightPage});
        TestArea area(&leftPage, QRect(left, 500, 300, 200), kind);
        area.addRotation(rotation);
        ETPhotoFunAreaSnapper().snapToEdges(&area, 30);
        QCOMPARE(area.rect().left(), expectedLeft);
        // Only the left edge moves, so snapping changes the width: text from 10 to 309 becomes 30
        // to 309, which is 280 wide instead of 300.
        QCOMPARE(area.rect().right(), left + 299);
        QCOMPARE(area.rotation(), rotation);
    }

    void snappingQuarterTurn()
    {
        TestPage leftPage(QSize(2000, 3000));
        TestPage rightPage(QSize(2000, 3000));
        ETFotoBookPageBundle bundle;
        bundle.appendPages({&leftPage, &rightPage});
        // 300 x 100 turned upright: the turned rectangle lies at x 110..209, clear of the band;
        // unturned its left edge (10) would be in it.
        TestArea upright(&leftPage, QRect(10, 500, 300, 100), TEXTAREA);
        upright.addRotation(90);
        ETPhotoFunAreaSnapper().snapToEdges(&upright, 30);
        QCOMPARE(upright.rect(), QRect(10, 500, 300, 100));
        QCOMPARE(upright.rotation(), 90);
        // Turned, its left edge at 19 is in the band: it moves to the safe edge (up to the
        // rounding of the centre when turned back), the rotation stays.
        TestArea near(&leftPage, QRect(-80, 500, 300, 100), TEXTAREA);
        near.addRotation(90);
        // The middle of -80 to 219 is 69 in whole numbers, and half of the turned width of 100 to
        // its left gives 19.
        QCOMPARE(ETPhotoFunAreaSnapper::quarterTurn(near.rect(), 90).left(), 19);
        ETPhotoFunAreaSnapper().snapToEdges(&near, 30);
        QVERIFY(qAbs(ETPhotoFunAreaSnapper::quarterTurn(near.rect(), 90).left() - 30) <= 2);
        QCOMPARE(near.rotation(), 90);
        // Turns that differ by a full circle give the same rectangle, so a negative rotation needs
        // no special treatment by the caller.
        QCOMPARE(ETPhotoFunAreaSnapper::quarterTurn(QRect(0, 0, 300, 100), -90),
                 ETPhotoFunAreaSnapper::quarterTurn(QRect(0, 0, 300, 100), 270));
    }

    void snappingOnTheRightPage()
    {
        TestPage leftPage(QSize(2000, 3000));
        TestPage rightPage(QSize(2000, 3000));
        ETFotoBookPageBundle bundle;
        bundle.appendPages({&leftPage, &rightPage});
        // The spread is 3999 wide: the band on the right runs from 3968 to 4028.
        TestArea photo(&rightPage, QRect(1690, 500, 300, 200), IMAGEAREA);
        ETPhotoFunAreaSnapper().snapToEdges(&photo, 30);
        QCOMPARE(photo.rect().right(), 4028);
        QCOMPARE(photo.position().page(), &leftPage);
    }
};

ZELK_TEST_MAIN(TestPageBundle)
#include "tst_pagebundle.moc"
