/*
 * Checks the arithmetic of positions on a page: turning, corners, scaling, local coordinates, and
 * the relation of one position to another or to the pages of a spread. The simpler tests use a
 * position without a page, as the rectangle and the rotation are enough there. The later ones join
 * test pages into a bundle, which puts them side by side in one coordinate system. Many expected
 * values rest on QRect's habit of counting whole units, where a width of 10 starting at 0 ends at
 * 9.
 */
#include "PageTestSupport.h"
#include "ZelkTest.h"

#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunPageGeometry.h"
#include "ETPhotoFunPosition.h"

#include <memory>

using namespace PageTestSupport;

// Pages and bundles are local objects in each test. The pages are declared first, so a bundle is
// gone before the pages it refers to.
class TestPosition : public QObject
{
    Q_OBJECT

private slots:
    void nullPosition()
    {
        const ETPhotoFunPosition p;
        QCOMPARE(p.page(), nullptr);
        QCOMPARE(p.rect(), QRect());
        QCOMPARE(p.rotation(), 0);
        // A position made from nothing has no page and a null rectangle, but its z position starts
        // at 1, not 0.
        QCOMPARE(p.zPosition(), 1);
    }

    void addRotation_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("expected");
        // The result is the remainder of a division by 360 that keeps its sign: -90 is not turned
        // into 270, 350 + 20 = 370 gives 10, and -350 - 20 = -370 gives -10.
        QTest::newRow("-90 stays negative") << 0 << -90 << -90;
        QTest::newRow("wraps") << 350 << 20 << 10;
        QTest::newRow("negative wraps") << -350 << -20 << -10;
        QTest::newRow("full turn") << 270 << 90 << 0;
    }

    void addRotation()
    {
        QFETCH(int, start);
        QFETCH(int, delta);
        QFETCH(int, expected);
        ETPhotoFunPosition p(nullptr, QRect(0, 0, 10, 10), start, 1);
        p.addRotation(delta);
        QCOMPARE(p.rotation(), expected);
        QCOMPARE(p.rect(), QRect(0, 0, 10, 10));
    }

    void extremes_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("bottomCorner");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("leftCorner");
        // Ties: the corners are tested top-left, bottom-left, bottom-right, top-right.
        QTest::newRow("unturned") << 0 << 9 << 1 << 0 << 0;
        // The values match a turn about QRect's whole-number centre (4, 4): the bottom left (0, 9)
        // goes to (-1, 0) and the bottom right (9, 9) to (-1, 9). So the left edge is -1, reached
        // first by corner 1, and the bottom is 9, reached by corner 3 before corner 2.
        QTest::newRow("quarter") << 90 << 9 << 3 << -1 << 1;
    }

    void extremes()
    {
        QFETCH(int, rotation);
        QFETCH(int, bottom);
        QFETCH(int, bottomCorner);
        QFETCH(int, left);
        QFETCH(int, leftCorner);
        const ETPhotoFunPosition p(nullptr, QRect(0, 0, 10, 10), rotation, 1);
        int corner = -1;
        QCOMPARE(p.rotatedBottom(&corner), bottom);
        QCOMPARE(corner, bottomCorner);
        QCOMPARE(p.rotatedLeft(&corner), left);
        QCOMPARE(corner, leftCorner);
    }

    void cornersOrder()
    {
        const ETPhotoFunPosition p(nullptr, QRect(0, 0, 10, 20), 0, 1);
        // The order runs down the left side and then down the right side, not around the
        // rectangle. It differs from the order in which the extremes are tested.
        QCOMPARE(p.corners(), QList<QPoint>({QPoint(0, 0), QPoint(0, 19), QPoint(9, 0), QPoint(9, 19)}));
    }

    void regionOfPointIsRectangle()
    {
        const ETPhotoFunPosition p(nullptr, QPoint(5, 7), 45, 1);
        // A point is a rectangle of 1 by 1 whose region ignores the rotation: turned by 45 degrees
        // it is still the one unit at (5, 7).
        QCOMPARE(p.region(), QRegion(QRect(5, 7, 1, 1)));
        QVERIFY(p.isPointSized());
    }

    void regionTurned()
    {
        // A square turned by 90 degrees covers the same square.
        const ETPhotoFunPosition p(nullptr, QRect(0, 0, 101, 101), 90, 1);
        QVERIFY(p.region().contains(QPoint(50, 50)));
        QVERIFY(!p.region().contains(QPoint(120, 50)));
    }

    void setTopLeftTruncates()
    {
        ETPhotoFunPosition p(nullptr, QRect(QPoint(0, 0), QPoint(20, 30)), 0, 1);
        // Only the corner moves, the opposite one stays, so the size changes with it: the width
        // falls from 21 to 19. The fractions are cut off, not rounded, and 3.9 becomes 3.
        p.setTopLeft(QPointF(2.7, 3.9));
        QCOMPARE(p.rect().topLeft(), QPoint(2, 3));
        QCOMPARE(p.rect().bottomRight(), QPoint(20, 30));
    }

    void localMapping()
    {
        const ETPhotoFunPosition p(nullptr, QRect(100, 100, 200, 100), 0, 1);
        QCOMPARE(p.mapFromLocal(QPoint(10, 20)), QPoint(110, 120));
        QCOMPARE(p.mapToLocal(QPoint(110, 120)), QPoint(10, 20));
        QCOMPARE(p.oppositePoint(QPoint(100, 100)), QPoint(397, 247));
    }

    void scale_data()
    {
        QTest::addColumn<bool>("scaleTopLeft");
        QTest::addColumn<QRect>("expected");
        // The x coordinate is scaled along with the width, 10 to 20 and 100 to 200, as if the
        // whole page grew. The factor 1.0 leaves y and the height alone.
        QTest::newRow("top-left scaled") << true << QRect(20, 40, 200, 50);
        // The horizontal centre 10 + 50 = 60 stays, so the doubled width starts at 60 - 100 = -40.
        QTest::newRow("centre kept") << false << QRect(-40, 40, 200, 50);
    }

    void scale()
    {
        QFETCH(bool, scaleTopLeft);
        QFETCH(QRect, expected);
        ETPhotoFunPosition p(nullptr, QRect(10, 40, 100, 50), 0, 1);
        p.scale(QPointF(2.0, 1.0), scaleTopLeft);
        QCOMPARE(p.rect(), expected);
    }

    void geometry()
    {
        const ETPhotoFunPageGeometry g(QSize(2100, 2970), ETPhotoFunMargins{30, 30, 30, 0}, ETPhotoFunMargins(), 1,
                                       0);
        // The width grows by one margin, 2100 + 30, and the height by two, 2970 + 30 + 30. The
        // fourth margin, 0, is therefore the right one.
        QCOMPARE(g.fullSize(), QSize(2130, 3030));
        QCOMPARE(g.bleedOffset(), QPoint(30, 30));
        // (-1, -1) is Qt's invalid size, which tells "not given" from a real size of 0.
        QCOMPARE(ETPhotoFunPageGeometry().usablePrintSize, QSize(-1, -1));
    }

    void wholePage()
    {
        TestPage page(QSize(2000, 3000));
        const ETPhotoFunPosition whole(&page);
        QCOMPARE(whole.rect(), QRect(0, 0, 2000, 3000));
        QVERIFY(whole.coversWholePage());
        ETPhotoFunPosition moved(whole);
        moved.translate(QPoint(10, 10));
        // Still true after a shift by (10, 10), and in a copy: covering the page is remembered
        // from the construction and not worked out from the present rectangle.
        QVERIFY(moved.coversWholePage());
    }

    void intersectsItself()
    {
        TestPage page(QSize(2000, 3000));
        const ETPhotoFunPosition p(&page, QRect(10, 10, 100, 100), 0, 1);
        // A position lies fully inside itself, which is relation 4, and the shared area is the
        // whole 100 by 100.
        QCOMPARE(p.intersects(p), 4);
        QCOMPARE(p.overlapArea(p), 100 * 100);
    }

    void intersectsOtherSpread()
    {
        TestPage a(QSize(2000, 3000));
        TestPage b(QSize(2000, 3000));
        ETFotoBookPageBundle one;
        ETFotoBookPageBundle two;
        one.appendPages({&a});
        two.appendPages({&b});
        const ETPhotoFunPosition p(&a, QRect(10, 10, 100, 100), 0, 1);
        const ETPhotoFunPosition q(&b, QRect(10, 10, 100, 100), 0, 1);
        // The same rectangle on pages of different bundles: equal numbers mean nothing without a
        // common spread, so the relation is 0.
        QCOMPARE(p.intersects(q), 0);
        QCOMPARE(p.overlapArea(ETPhotoFunPosition(&a, QRect(500, 500, 10, 10), 0, 1)), 0);
    }

    void intersectsRelations_data()
    {
        QTest::addColumn<QRect>("a");
        QTest::addColumn<QRect>("b");
        QTest::addColumn<int>("relation");
        // The first rectangle is judged against the second. Its centre near 49 lies outside the
        // second, which starts at 80, so this is a mere overlap.
        QTest::newRow("overlap") << QRect(0, 0, 100, 100) << QRect(80, 80, 100, 100) << 1;
        // The centre near 99 lies within 0 to 119, but the rectangle goes on to 149. That ranks
        // above an overlap (1) and below lying fully inside (4).
        QTest::newRow("centre inside, reaching out") << QRect(50, 50, 100, 100) << QRect(0, 0, 120, 120) << 2;
        QTest::newRow("inside") << QRect(10, 10, 10, 10) << QRect(0, 0, 100, 100) << 4;
        QTest::newRow("apart") << QRect(0, 0, 10, 10) << QRect(500, 500, 10, 10) << 0;
    }

    void intersectsRelations()
    {
        QFETCH(QRect, a);
        QFETCH(QRect, b);
        QFETCH(int, relation);
        TestPage page(QSize(2000, 3000));
        QCOMPARE(ETPhotoFunPosition(&page, a, 0, 1).intersects(ETPhotoFunPosition(&page, b, 0, 1)), relation);
    }

    void spreadConversion()
    {
        TestPage left(QSize(2000, 3000));
        TestPage right(QSize(2000, 3000));
        ETFotoBookPageBundle bundle;
        bundle.appendPages({&left, &right});
        const ETPhotoFunPosition onRight(&right, QRect(10, 20, 100, 100), 0, 1);
        const ETPhotoFunPosition first = onRight.toFirstBuddyCoordinates();
        QCOMPARE(first.page(), &left);
        // The right page begins where the left one ends, so x grows by the left page's width: 10 +
        // 2000 = 2010. The way back must give the original position exactly.
        QCOMPARE(first.rect(), QRect(2010, 20, 100, 100));
        QCOMPARE(first.toBuddyCoordinates(&right), onRight);
        QCOMPARE(onRight.touchedPages(), ETPhotoFunPageList({&right}));
        // A page outside any spread converts to itself.
        TestPage alone(QSize(100, 100));
        const ETPhotoFunPosition p(&alone, QRect(1, 2, 3, 4), 0, 1);
        QCOMPARE(p.toFirstBuddyCoordinates(), p);
        QCOMPARE(ETPhotoFunPosition().toFirstBuddyCoordinates(), ETPhotoFunPosition());
    }

    void boundingPosition_data()
    {
        QTest::addColumn<int>("centreX");
        QTest::addColumn<int>("page");
        QTest::newRow("on the left page") << 1000 << 0;
        QTest::newRow("on the right page") << 3000 << 1;
        // On the border: no page holds it strictly; the smallest |x| wins (x = 0 on the right page).
        QTest::newRow("on the border") << 2000 << 1;
        // Off the spread the same rule holds: 500 away from the left page's origin against 2500
        // from the right one's.
        QTest::newRow("left of the spread") << -500 << 0;
    }

    void boundingPosition()
    {
        QFETCH(int, centreX);
        QFETCH(int, page);
        TestPage left(QSize(2000, 3000));
        TestPage right(QSize(2000, 3000));
        ETFotoBookPageBundle bundle;
        bundle.appendPages({&left, &right});
        // The odd side lets `moveCenter` hit the wanted centre exactly, which the border case at
        // 2000 depends on.
        QRect rect(0, 0, 101, 101);
        rect.moveCenter(QPoint(centreX, 500));
        const ETPhotoFunPosition bounding = ETPhotoFunPosition::boundingPosition(ETPhotoFunPosition(&left, rect, 0, 1));
        QCOMPARE(bounding.page(), page == 0 ? static_cast<ETPhotoFunPage*>(&left) : &right);
    }

    void wholePageRelations()
    {
        TestPage left(QSize(2000, 3000));
        TestPage right(QSize(2000, 3000));
        ETFotoBookPageBundle bundle;
        bundle.appendPages({&left, &right});
        // A picture reaching over the top edge of the left page: its centre lies on no page.
        const ETPhotoFunPosition picture(&left, QRect(100, -300, 100, 500), 0, 1);
        // The picture spans y from -300 to 199, so its centre is above the page while its lower
        // part still lies on it. This case has its own value, 16, and still counts for touched and
        // output pages.
        QCOMPARE(picture.intersects(&left), 16);
        QCOMPARE(picture.intersects(&right), 0);
        QCOMPARE(picture.touchedPages(), ETPhotoFunPageList({&left}));
        QCOMPARE(picture.outputPages(), ETPhotoFunPageList({&left}));
        // Across the fold, centre on the left page.
        const ETPhotoFunPosition across(&left, QRect(1500, 100, 700, 100), 0, 1);
        // The picture runs from x = 1500 to 2199 with its centre near 1849. That is on the left
        // page, which gets 2, while the right page holds just the last 200 units and gets 1.
        QCOMPARE(across.intersects(&left), 2);
        QCOMPARE(across.intersects(&right), 1);
        QCOMPARE(across.touchedPages(), ETPhotoFunPageList({&left, &right}));
        // Outside every page of the spread.
        const ETPhotoFunPosition outside(&left, QRect(-900, 100, 100, 100), 0, 1);
        // 8 says that the position misses the whole spread, unlike the 0 above, where the picture
        // misses the right page but touches the left one.
        QCOMPARE(outside.intersects(&right), 8);
        QCOMPARE(outside.outputPages(), ETPhotoFunPageList());
    }
};

ZELK_TEST_MAIN(TestPosition)
#include "tst_position.moc"
