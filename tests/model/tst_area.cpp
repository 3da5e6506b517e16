/*
 * Checks a single area: the signals it sends and their order, its handles, permitted operations,
 * border, rotation, corners and its place on a bundle of pages. Each test slot builds its own
 * TestArea on the stack, most of them 100 x 50 without a page, so no state passes between tests.
 * Signal order is read from a SignalLog, plain counts from a QSignalSpy. Slots ending in _data
 * supply the rows for the slot of the same name.
 */
#include "PageTestSupport.h"
#include "ZelkTest.h"

#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunArea.h"

using namespace PageTestSupport;

namespace {

// Records the order of an area's signals by name.
struct SignalLog
{
    // The lambdas keep a pointer to this log and have no context object to end the connection. The
    // log must therefore stay at its address, and the area must not emit once the log is gone.
    explicit SignalLog(ETPhotoFunArea* area)
    {
        QObject::connect(area, &ETPhotoFunArea::changed, [this](ETPhotoFunArea*) { names << "changed"; });
        QObject::connect(area, &ETPhotoFunArea::positionChanged,
                         [this](ETPhotoFunArea*) { names << "positionChanged"; });
        QObject::connect(area, &ETPhotoFunArea::contentChanged,
                         [this](ETPhotoFunArea*) { names << "contentChanged"; });
    }
    QStringList names;
};

} // namespace

// The trailing underscore keeps the name apart from PageTestSupport::TestArea, which the using
// directive makes visible here.
class TestArea_ : public QObject
{
    Q_OBJECT

private slots:
    void replayOrder()
    {
        TestArea area(nullptr, QRect(0, 0, 100, 50));
        SignalLog log(&area);
        area.setSignalsEnabled(false);
        area.emitContentChanged();
        area.emitPositionChanged();
        QVERIFY(log.names.isEmpty());
        // Switching signals back on replays what was held back: one "changed" of its own, then
        // content and position, each led by another "changed". Each hook has run once by then.
        area.setSignalsEnabled(true);
        QCOMPARE(log.names, QStringList({"changed", "changed", "contentChanged", "changed", "positionChanged"}));
        QCOMPARE(area.positionHooks, 1);
        QCOMPARE(area.contentHooks, 1);
        log.names.clear();
        // Nothing is pending any more, so enabling again must stay silent.
        area.setSignalsEnabled(true);
        QVERIFY(log.names.isEmpty());
    }

    void setRect_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QStringList>("signalNames");
        // Moving alone reports a position change. The next row widens the area from 100 to 120,
        // which must report changed content as well, after the position.
        QTest::newRow("same size") << QRect(30, 30, 100, 50) << QStringList({"changed", "positionChanged"});
        QTest::newRow("other size") << QRect(0, 0, 120, 50)
                                    << QStringList({"changed", "positionChanged", "changed", "contentChanged"});
    }

    void setRect()
    {
        QFETCH(QRect, rect);
        QFETCH(QStringList, signalNames);
        TestArea area(nullptr, QRect(0, 0, 100, 50));
        SignalLog log(&area);
        area.setRect(rect);
        QCOMPARE(log.names, signalNames);
        QCOMPARE(area.rect(), rect);
    }

    void setPositionComparesCurrentSize()
    {
        TestArea area(nullptr, QRect(0, 0, 100, 50));
        SignalLog log(&area);
        // With an invalid old size the area compares against its own 100 x 50, finds no difference
        // and reports the position alone. The second call names 10 x 10 as the old size, so
        // contentChanged comes although the rectangle is the same as before.
        area.setPosition(ETPhotoFunPosition(nullptr, QRect(5, 5, 100, 50), 0, 1), QSize(-1, -1));
        QCOMPARE(log.names, QStringList({"changed", "positionChanged"}));
        log.names.clear();
        area.setPosition(ETPhotoFunPosition(nullptr, QRect(5, 5, 100, 50), 0, 1), QSize(10, 10));
        QVERIFY(log.names.contains("contentChanged"));
    }

    void zPositionOnce()
    {
        TestArea area(nullptr, QRect(0, 0, 100, 50));
        QSignalSpy spy(&area, &ETPhotoFunArea::positionChanged);
        // The flag asks for a signal, but setting the same value twice sends just one. With false
        // the value changes silently, so the count stays at 1.
        area.setZPosition(5, true);
        area.setZPosition(5, true);
        QCOMPARE(spy.count(), 1);
        area.setZPosition(6, false);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(area.zPosition(), 6);
    }

    void handles()
    {
        TestArea area(nullptr, QRect(0, 0, 100, 50));
        const QList<ETPhotoFunAreaHandle> handles = area.handles(1.0);
        QCOMPARE(handles.size(), 13);
        // Answers a default handle when the code is absent, so a lost handle shows up as a failed
        // comparison.
        auto byCode = [&handles](int code) {
            for (const ETPhotoFunAreaHandle& h : handles) {
                if (h.code == code)
                    return h;
            }
            return ETPhotoFunAreaHandle();
        };
        // At scale 1 the corner handles are 8 wide and stand 4 pixels off the area: the first
        // covers -12 to -5, and the one at the far corner starts at 100 + 4 and 50 + 4.
        QCOMPARE(byCode(1).rect, QRect(-12, -12, 8, 8));
        QCOMPARE(byCode(128).rect.topLeft(), QPoint(104, 54));
        QCOMPARE(byCode(512).rect.topLeft(), QPoint(46, 20));
        QCOMPARE(byCode(1).area, &area);
        QCOMPARE(area.handleAt(1.0, QPoint(-10, -10)).code, 1);
        QCOMPARE(area.handleAt(1.0, QPoint(30, 30)).code, 0);
        // The edge strip above the rectangle.
        QCOMPARE(area.handleAt(1.0, QPoint(50, -3)).code, 256);

        // An area that is not changeable offers no handles, so the point that hit code 1 above
        // finds nothing.
        TestArea fixed(nullptr, QRect(0, 0, 100, 50), IMAGEAREA, 0);
        QVERIFY(fixed.handles(1.0).isEmpty());
        QVERIFY(fixed.handleAt(1.0, QPoint(-10, -10)).isEmpty());
    }

    void allows_data()
    {
        QTest::addColumn<int>("changeable");
        QTest::addColumn<int>("operation");
        QTest::addColumn<bool>("allowed");
        for (int changeable : {0, 1}) {
            for (int op = 0; op <= 7; ++op) {
                // A changeable area allows operations 1 to 4, a fixed one just 4. Running from 0
                // to 7 also covers refused values on both sides of that range.
                const bool expected = changeable ? (op >= 1 && op <= 4) : (op == 4);
                QTest::addRow("changeable %d, operation %d", changeable, op) << changeable << op << expected;
            }
        }
    }

    void allows()
    {
        QFETCH(int, changeable);
        QFETCH(int, operation);
        QFETCH(bool, allowed);
        TestArea area(nullptr, QRect(0, 0, 100, 50), IMAGEAREA, changeable);
        QCOMPARE(area.allows(operation), allowed);
    }

    void border()
    {
        TestArea area(nullptr, QRect(0, 0, 100, 50));
        QCOMPARE(area.borderColor(), QColor("#808080"));
        area.setBorderColor(Qt::red);
        // An invalid colour is ignored, so red stays until resetBorder() restores grey and width
        // 0.
        area.setBorderColor(QColor());
        QCOMPARE(area.borderColor(), QColor(Qt::red));
        area.setBorderWidth(3);
        QVERIFY(area.drawsBorder());
        area.resetBorder();
        QCOMPARE(area.borderWidth(), 0);
        QCOMPARE(area.borderColor(), QColor("#808080"));
    }

    void flagsAndShadow()
    {
        TestArea area(nullptr, QRect(0, 0, 100, 50));
        area.setFlags(4);
        QVERIFY(area.hasFlag4());
        // A new area already carries shadow values, yet hasShadow() is false.
        QCOMPARE(area.shadow(), ETShadowConfig(0, 50, 135, 96));
        QVERIFY(!area.hasShadow());
        QVERIFY(area.isAcceptable());
    }

    void rotation()
    {
        TestArea area(nullptr, QRect(0, 0, 100, 50));
        QSignalSpy spy(&area, &ETPhotoFunArea::positionChanged);
        // Angles wrap into 0 to 359: left from 0 gives 270, not -90, and right from 270 gives 0,
        // not 360. Each turn sends one position signal.
        area.rotateLeft();
        QCOMPARE(area.rotation(), 270);
        area.rotateRight();
        QCOMPARE(area.rotation(), 0);
        QCOMPARE(spy.count(), 2);
        TestArea fixed(nullptr, QRect(0, 0, 100, 50), IMAGEAREA, 0);
        fixed.rotateRight();
        QCOMPARE(fixed.rotation(), 0);
    }

    void cornerNear()
    {
        TestArea area(nullptr, QRect(0, 0, 100, 50));
        QPoint corner;
        QPoint opposite;
        QVERIFY(area.cornerNear(QPoint(95, 45), &corner, &opposite));
        // QRect counts its last pixel as the corner, so a 100 x 50 area ends at (99, 49). The
        // point asked for is 4 pixels away in both directions; the middle of the area is near no
        // corner.
        QCOMPARE(corner, QPoint(99, 49));
        QCOMPARE(opposite, area.position().oppositePoint(QPoint(99, 49)));
        QVERIFY(!area.cornerNear(QPoint(50, 25), &corner, &opposite));
        // The halves are cut to whole numbers: (101 - 50) / 2 gives 25 and (51 - 20) / 2 gives 15.
        QCOMPARE(ETPhotoFunArea::centeredTopLeft(QRect(0, 0, 101, 51), QSize(50, 20)), QPointF(25, 15));
    }

    void madeOnRightPageReportsFirstPage()
    {
        TestPage left(QSize(2000, 3000));
        TestPage right(QSize(2000, 3000));
        ETFotoBookPageBundle bundle;
        bundle.appendPages({&left, &right});
        // Made on the right page at x 10, the area is reported on the left page at 2000 + 10.
        // boundingPage() and intersects() still find the right page. Declared last, the area is
        // destroyed before the bundle and the pages.
        TestArea area(&right, QRect(10, 20, 100, 50));
        QCOMPARE(area.position().page(), &left);
        QCOMPARE(area.rect(), QRect(2010, 20, 100, 50));
        QCOMPARE(area.page(), &left);
        QCOMPARE(area.boundingPage(), &right);
        QVERIFY(area.intersects(&right));
        QVERIFY(!area.intersects(&left));
    }
};

ZELK_TEST_MAIN(TestArea_)
#include "tst_area.moc"
