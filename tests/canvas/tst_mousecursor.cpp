// The editor's cursors: the adorner's standard shapes by type and angle,
// the bitmap cursors by kind and cut-out zone code, and bitmap cursors
// turned about their centre.
#include "ZelkTest.h"

#include "ETMouseCursor.h"
#include "ETMouseCursorManager.h"
#include "ETPlatformIndependent.h"

#include <QBitmap>
#include <QImage>

namespace {

// The set bits of a bitmap as (x, y) points.
QList<QPoint> setBits(const QBitmap& bitmap)
{
    // The bits come out row by row, so lists from two bitmaps can be compared directly. A null
    // bitmap gives an empty list, which is why callers check for null or empty before they trust
    // an equality.
    QList<QPoint> bits;
    const QImage image = bitmap.toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Set bits of a QBitmap are Qt::color1, which turns into black in the RGB image; clear
            // bits turn white.
            if (qGray(image.pixel(x, y)) < 128)
                bits.append(QPoint(x, y));
        }
    }
    return bits;
}

QString fixture(const char* name)
{
    return ZelkTest::fixture(QStringLiteral("canvas/cursor/") + QLatin1String(name));
}

} // namespace

class TestMouseCursor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other test functions, so both folders are set before any
    // of them asks for the cursor manager. If a check fails here, the tests are not run.
    void initTestCase()
    {
        // The cursor set reads the bitmaps of the program's resource folder.
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
    }

    void adornerCursorByTypeAndAngle_data()
    {
        // The rows fit an octant of (angle + 22.5) / 45 cut to a whole number, with eight wrapping
        // to zero: 22.4 gives 0.99 and stays in octant 0, 30 gives 1.17 and falls in octant 1, 350
        // gives 8.28 and wraps to 0. Each further octant turns the arrow by 45 degrees, so shapes
        // repeat after four.
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("angle");
        QTest::addColumn<int>("shape");
        QTest::newRow("vertical upright") << 1 << 0.0 << int(Qt::SizeVerCursor);
        QTest::newRow("vertical at 22.4") << 1 << 22.4 << int(Qt::SizeVerCursor);
        QTest::newRow("vertical at 30 is the second octant") << 1 << 30.0 << int(Qt::SizeBDiagCursor);
        QTest::newRow("vertical at 350 wraps to the first") << 1 << 350.0 << int(Qt::SizeVerCursor);
        QTest::newRow("vertical at 135") << 1 << 135.0 << int(Qt::SizeFDiagCursor);
        QTest::newRow("horizontal at 90") << 2 << 90.0 << int(Qt::SizeVerCursor);
        QTest::newRow("horizontal at 45") << 2 << 45.0 << int(Qt::SizeFDiagCursor);
        QTest::newRow("rising at 45") << 3 << 45.0 << int(Qt::SizeHorCursor);
        QTest::newRow("falling at 270") << 4 << 270.0 << int(Qt::SizeBDiagCursor);
        QTest::newRow("falling at 315") << 4 << 315.0 << int(Qt::SizeHorCursor);
        // The octant is cut toward zero: -30 still lies in the first one ...
        QTest::newRow("-30 is cut into the first octant") << 2 << -30.0 << int(Qt::SizeHorCursor);
        // ... while -90 falls outside the table.
        QTest::newRow("-90 falls outside the table") << 2 << -90.0 << int(Qt::SizeVerCursor);
        QTest::newRow("move ignores the angle") << 5 << 123.0 << int(Qt::SizeAllCursor);
        QTest::newRow("arrow type gives vertical") << 0 << 0.0 << int(Qt::SizeVerCursor);
        QTest::newRow("pointing type gives vertical") << 6 << 0.0 << int(Qt::SizeVerCursor);
        // The fallback does not turn with the angle: a real vertical type at 90 degrees would be
        // horizontal.
        QTest::newRow("unknown type gives vertical") << 42 << 90.0 << int(Qt::SizeVerCursor);
    }
    void adornerCursorByTypeAndAngle()
    {
        QFETCH(int, type);
        QFETCH(double, angle);
        QFETCH(int, shape);
        QCOMPARE(int(ETMouseCursorManager::instance()->cursor(type, angle).shape()), shape);
    }

    void rotateCursorNeverTurns()
    {
        ETMouseCursorManager* cursors = ETMouseCursorManager::instance();
        const QCursor upright = cursors->cursor(7, 0);
        QCOMPARE(upright.shape(), Qt::BitmapCursor);
        const QList<QPoint> bits = setBits(upright.bitmap());
        // Two empty lists would compare equal, so the loop proves something only if the upright
        // cursor has set bits.
        QVERIFY(!bits.isEmpty());
        for (double angle : {45.0, 90.0, 200.0})
            QCOMPARE(setBits(cursors->cursor(7, angle).bitmap()), bits);
    }

    void cursorForHandleCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("shape");
        QTest::addColumn<QString>("bitmap");
        QTest::newRow("512 rotates") << 512 << int(Qt::BitmapCursor) << "cursor_rotate_bitmap.bmp";
        QTest::newRow("1 falling diagonal") << 1 << int(Qt::BitmapCursor) << "cursor_sizeFDiag_bitmap.bmp";
        QTest::newRow("2 vertical") << 2 << int(Qt::BitmapCursor) << "cursor_sizeVer_bitmap.bmp";
        QTest::newRow("8 horizontal") << 8 << int(Qt::BitmapCursor) << "cursor_sizeHor_bitmap.bmp";
        QTest::newRow("32 rising diagonal") << 32 << int(Qt::BitmapCursor) << "cursor_sizeBDiag_bitmap.bmp";
        QTest::newRow("256 moves") << 256 << int(Qt::SizeAllCursor) << QString();
        // 3 combines the bits of codes 1 and 2 and still gives the arrow: a code has to match as a
        // whole, not bit by bit.
        QTest::newRow("3 is no zone") << 3 << int(Qt::ArrowCursor) << QString();
    }
    void cursorForHandleCode()
    {
        QFETCH(int, code);
        QFETCH(int, shape);
        QFETCH(QString, bitmap);
        // Angle 0 leaves the picture unturned, so its bits can be compared with the file's.
        const QCursor cursor = ETMouseCursorManager::instance()->cursorForHandleCode(code, 0);
        QCOMPARE(int(cursor.shape()), shape);
        // Rows without a bitmap name expect a standard shape, which has no picture or hot spot of
        // its own to compare.
        if (bitmap.isEmpty())
            return;
        const QBitmap expected(ZelkTest::sourceResourcesDir() + QStringLiteral("/cursor/") + bitmap);
        QVERIFY(!expected.isNull());
        QCOMPARE(setBits(cursor.bitmap()), setBits(expected));
        QCOMPARE(cursor.hotSpot(), QPoint(15, 15));
    }

    void unknownKindIsTheArrow()
    {
        QCOMPARE(ETMouseCursorManager::instance()->cursorForKind(99, 30).shape(), Qt::ArrowCursor);
        // Kind 6 is the pointing hand here, while cursor() answers type 6 with the vertical shape;
        // the two calls do not treat that number alike.
        QCOMPARE(ETMouseCursorManager::instance()->cursorForKind(6, 30).shape(), Qt::PointingHandCursor);
    }

    void bitmapCursorTurnsAboutItsCentre_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<QPoint>("hotSpot");
        // The exact hot spots below come from a turn about (7, 7), not (8, 8): (2, 3) lies at (-5,
        // -4) from it, a quarter turn makes that (4, -5), so (11, 2), and a half turn (5, 4), so
        // (12, 11). A coordinate that comes out a hair too small loses a whole unit when cut, and
        // the rows pin that result; rounding would break them.
        QTest::newRow("upright") << 0.0 << QPoint(2, 3);
        // Exactly (11, 2); the turn truncates toward zero.
        QTest::newRow("quarter turn") << 90.0 << QPoint(10, 1);
        // Exactly (12, 11).
        QTest::newRow("half turn") << 180.0 << QPoint(12, 10);
    }
    void bitmapCursorTurnsAboutItsCentre()
    {
        QFETCH(double, angle);
        QFETCH(QPoint, hotSpot);
        const QPoint hot(2, 3);
        const ETMouseCursor source(fixture("asym_bitmap.bmp"), fixture("asym_mask.bmp"), &hot);
        QVERIFY(!source.isStandard());
        QCOMPARE(source.bitmap().size(), QSize(16, 16));
        const QCursor cursor = source.cursor(angle);
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        // The cursor is larger than its 16 x 16 source. The bit comparisons below use the same
        // coordinates for both, so the picture has to stay in the top left corner.
        QCOMPARE(cursor.bitmap().size(), QSize(32, 32));
        QCOMPARE(cursor.mask().size(), QSize(32, 32));
        QCOMPARE(cursor.hotSpot(), hotSpot);

        // Every pixel of the 16 x 16 picture turns about the point (8, 8).
        auto turnedBits = [angle](const QBitmap& bitmap) {
            // Turning about the corner point (8, 8) maps pixel indices 0 to 15 onto each other: a
            // quarter turn takes (0, 0) to (15, 0), a half turn to (15, 15). The last branch
            // stands for 180 degrees, so a row with another angle needs its own branch.
            QList<QPoint> bits;
            for (const QPoint& p : setBits(bitmap)) {
                if (angle == 0)
                    bits.append(p);
                else if (angle == 90)
                    bits.append(QPoint(15 - p.y(), p.x()));
                else
                    bits.append(QPoint(15 - p.x(), 15 - p.y()));
            }
            // Turning upsets the row order, and a half turn even reverses it, so the points are
            // sorted back into the order setBits() delivers.
            std::sort(bits.begin(), bits.end(), [](const QPoint& a, const QPoint& b) {
                return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
            });
            return bits;
        };
        QCOMPARE(setBits(cursor.bitmap()), turnedBits(source.bitmap()));
        QCOMPARE(setBits(cursor.mask()), turnedBits(source.mask()));
        // Because the two differ, a cursor with picture and mask swapped could not pass the
        // comparisons above.
        QVERIFY(setBits(cursor.bitmap()) != setBits(cursor.mask()));
    }

    void defaultHotSpotIsTheCentre()
    {
        const ETMouseCursor source(fixture("asym_bitmap.bmp"), fixture("asym_mask.bmp"));
        // With no hot spot given, it is the middle of pixels 0 to 15, 7.5 cut to 7.
        QCOMPARE(source.hotSpot(), QPoint(7, 7));
    }

    void missingFileGivesABlankCursor()
    {
        const ETMouseCursor missing(fixture("nothing_bitmap.bmp"), fixture("nothing_mask.bmp"));
        const QCursor cursor = missing.cursor(45);
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        QCOMPARE(cursor.bitmap().size(), QSize(32, 32));
        QVERIFY(setBits(cursor.bitmap()).isEmpty());
        // A pixel with neither its bitmap nor its mask bit set is transparent, so the cursor shows
        // nothing at all.
        QVERIFY(setBits(cursor.mask()).isEmpty());
    }

    void standardCursorIgnoresTheAngle()
    {
        QCOMPARE(ETMouseCursor(Qt::SizeHorCursor).cursor(90).shape(), Qt::SizeHorCursor);
    }
};

// QBitmap and bitmap cursors need a QGuiApplication, so the main function has to create one before
// the tests run.
ZELK_TEST_MAIN(TestMouseCursor)
#include "tst_mousecursor.moc"
