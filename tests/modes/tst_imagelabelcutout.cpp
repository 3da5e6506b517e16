// The photo viewer's picture display: the cut-out in picture pixels, the
// ratio presets, the handles, drawing, resizing and moving with the mouse,
// Escape, and what is painted.
#include "ETAppearanceConfig.h"
#include "ETImageLabelCutout.h"
#include "ETPlatformIndependent.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>

namespace {

// One flat, opaque colour means scaling cannot change any pixel, so the paint test can compare a
// picture pixel exactly with this value at whatever size the label shows it.
QImage cutoutTestPicture(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 160));
    return image;
}

// Sends one mouse event straight to the widget, which need not be shown. `button` is the one that
// caused the event and `buttons` those held afterwards, so a press names the left button in both,
// a release only in `button`, and a drag move only in `buttons`. Qt discards a move with no button
// held if the widget has no mouse tracking, so the hover steps rely on tracking being on.
void cutoutTestMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                     Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Hovers over the first point, presses the left button there, drags through
// the other points and releases.
void cutoutTestDrag(QWidget* widget, const QList<QPoint>& points)
{
    // The hover comes first because it sets the label's drag mode: over a handle, inside the
    // cut-out or neither. Without it, the press would meet the mode left by an earlier step.
    cutoutTestMouse(widget, QEvent::MouseMove, points.first(), Qt::NoButton, Qt::NoButton);
    cutoutTestMouse(widget, QEvent::MouseButtonPress, points.first(), Qt::LeftButton, Qt::LeftButton);
    // The first point is skipped because the press has used it. Tests that draw repeat that point
    // in their list, so the first move with the button held is still at the starting corner. The
    // list must not be empty.
    for (const QPoint& at : points.mid(1))
        cutoutTestMouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    cutoutTestMouse(widget, QEvent::MouseButtonRelease, points.last(), Qt::LeftButton, Qt::NoButton);
}

// A 600 x 500 display of a 3000 x 2000 picture (shown 600 x 400 at (0, 50))
// with the cut-out (100, 100)-(399, 299) drawn by the user.
void cutoutTestDrawn(ETImageLabelCutout& label)
{
    label.resize(600, 500);
    label.setImage(cutoutTestPicture(QSize(3000, 2000)));
    // Drawing with the mouse, unlike setCutout() or a ratio preset, also brings up the overlay and
    // ends drawing mode. Tests that resize or move the cut-out therefore start here.
    cutoutTestDrag(&label, {QPoint(100, 100), QPoint(100, 100), QPoint(250, 200), QPoint(399, 299)});
}

} // namespace

// QtTest runs each private slot as a test, once per row when a slot of the same name ending in
// _data exists. Each test builds its own label, so no cut-out or drag state passes between them;
// only the application-wide override cursor could, and cleanup() removes it.
class TestImageLabelCutout : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. If the QVERIFY fails, QtTest skips the test functions, so none
    // of them runs with the wrong resource directory.
    void initTestCase()
    {
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        ETPlatformIndependent::instance()->setUseWriteableResourceDir(false);
    }

    // Runs after every test and every data row, even one that stopped at a failed check. Override
    // cursors form a stack belonging to the application, so the loop pops until none is left;
    // otherwise a test ending with the mouse over the cut-out could upset the cursor checks of the
    // next.
    void cleanup()
    {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    void cutoutInPicturePixels()
    {
        ETImageLabelCutout label(nullptr, QSize(600, 500), 0, true);
        label.resize(600, 500);
        label.setImage(cutoutTestPicture(QSize(3000, 2000)));
        QCOMPARE(label.scaledImageSize(), QSize(600, 400));
        QCOMPARE(label.imageRect(), QRect(0, 50, 600, 400));
        // Connected after setImage(), so only what setCutout() announces is counted.
        QSignalSpy changed(&label, &ETImageLabelCutout::cutoutChanged);
        label.setCutout(QRect(QPoint(100, 100), QPoint(399, 299)));
        // The picture is shown at a fifth of its size, 50 pixels down. The left edge is 100 * 5 =
        // 500, the top (100 - 50) * 5 = 250, and the 300 x 200 rectangle, both corners included,
        // becomes 1500 x 1000.
        QCOMPARE(label.imageCutout(), QRect(500, 250, 1500, 1000));
        QCOMPARE(changed.count(), 1);
        // The signal carries the cut in picture pixels, not display coordinates, followed by the
        // full size of the picture.
        QCOMPARE(changed.at(0).at(0).toRect(), QRect(500, 250, 1500, 1000));
        QCOMPARE(changed.at(0).at(1).toSize(), QSize(3000, 2000));
        // The same rectangle again announces nothing.
        label.setCutout(QRect(QPoint(100, 100), QPoint(399, 299)));
        QCOMPARE(changed.count(), 1);
    }

    // Whichever way the rectangle was drawn, and however far it reaches into
    // the bars beside the picture, the cut is the picture's part it covers.
    void cutoutOfAnyDrawing_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("down and right") << QPoint(100, 100) << QPoint(399, 299) << QRect(500, 250, 1500, 1000);
        QTest::newRow("up and left") << QPoint(399, 299) << QPoint(100, 100) << QRect(500, 250, 1500, 1000);
        // Rows 20 to 49 lie in the bar and are clipped, leaving rows 50 to 299: 250 rows * 5 =
        // 1250, starting at picture row 0.
        QTest::newRow("into the bar above") << QPoint(100, 20) << QPoint(399, 299) << QRect(500, 0, 1500, 1250);
        // The picture ends at display row 449, so rows 100 to 449 remain: 350 * 5 = 1750.
        QTest::newRow("up into the bar below") << QPoint(399, 490) << QPoint(100, 100) << QRect(500, 250, 1500, 1750);
        // Rows 5 to 40 end above the picture's first row, 50, so nothing is covered and the result
        // must equal a default QRect.
        QTest::newRow("only the bar") << QPoint(100, 5) << QPoint(399, 40) << QRect();
    }
    void cutoutOfAnyDrawing()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, pixels);
        ETImageLabelCutout label(nullptr, QSize(600, 500), 0, true);
        label.resize(600, 500);
        label.setImage(cutoutTestPicture(QSize(3000, 2000)));
        label.setCutout(QRect(from, to));
        QCOMPARE(label.imageCutout(), pixels);
    }

    void noPictureHasNoGeometry()
    {
        ETImageLabelCutout label(nullptr, QSize(200, 100), 0, true);
        // (-1, -1) is Qt's invalid size, so callers can tell a missing picture from a picture
        // scaled to nothing.
        QCOMPARE(label.scaledImageSize(), QSize(-1, -1));
        QVERIFY(label.imageRect().isNull());
        QVERIFY(label.imageCutout().isNull());
    }

    void newPictureStartsWithoutCutout()
    {
        ETImageLabelCutout label(nullptr, QSize(600, 500), 0, true);
        cutoutTestDrawn(label);
        QVERIFY(!label.overlayHidden());
        QSignalSpy changed(&label, &ETImageLabelCutout::cutoutChanged);
        // The second argument is what inBook() reports afterwards.
        label.setImage(cutoutTestPicture(QSize(300, 200)), true);
        QVERIFY(label.inBook());
        QVERIFY(label.cutout().isNull());
        QVERIFY(label.overlayHidden());
        QVERIFY(!changed.isEmpty());
        // The last announcement has to carry an empty rectangle, or listeners would go on using
        // the cut of the previous picture.
        QVERIFY(changed.last().at(0).toRect().isEmpty());
        // Ready for a new drawing.
        cutoutTestDrag(&label, {QPoint(10, 60), QPoint(10, 60), QPoint(80, 120)});
        QCOMPARE(label.cutout(), QRect(QPoint(10, 60), QPoint(80, 120)));
    }

    void ratioPresets_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("display");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QRect>("cutout");
        // The full width of 400 is kept and the height is 400 * 2/3 = 266, rounded down; the
        // remaining 134 rows are split evenly, which puts the top at 67.
        QTest::newRow("3:2 on a square") << QSize(1000, 1000) << QSize(400, 400) << 2 << QRect(0, 67, 400, 266);
        QTest::newRow("3:2 on 3:2") << QSize(3000, 2000) << QSize(600, 500) << 2 << QRect(0, 50, 600, 400);
        // Here the height limits the size: 400 * 4/3 = 533 wide, and half of the remaining 67
        // columns, rounded down, gives 33.
        QTest::newRow("4:3 on 3:2") << QSize(3000, 2000) << QSize(600, 500) << 3 << QRect(33, 50, 533, 400);
        // Shown 375 x 500 at (112, 0): the long side stays vertical.
        QTest::newRow("3:2 on a portrait") << QSize(300, 400) << QSize(600, 500) << 2 << QRect(133, 0, 333, 500);
        QTest::newRow("4:3 on a portrait") << QSize(300, 400) << QSize(600, 500) << 3 << QRect(112, 0, 375, 500);
    }
    void ratioPresets()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, display);
        QFETCH(int, mode);
        QFETCH(QRect, cutout);
        ETImageLabelCutout label(nullptr, display, 0, true);
        label.resize(display);
        label.setImage(cutoutTestPicture(picture));
        label.setAspectRatioMode(mode);
        QCOMPARE(label.aspectRatioMode(), mode);
        QCOMPARE(label.cutout(), cutout);
        // A preset is not shown before the user draws.
        QVERIFY(label.overlayHidden());
        // Mode 1 has no fixed ratio, so choosing it removes the rectangle the preset had set.
        label.setAspectRatioMode(1);
        QVERIFY(label.cutout().isNull());
    }

    // The kinds are single bits, counted row by row from the top left: 1, 2 and 4 along the top, 8
    // and 16 at the sides, 32, 64 and 128 along the bottom. Locking the ratio leaves only the
    // middles of the edges.
    void handles_data()
    {
        QTest::addColumn<QRect>("cutout");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<QList<QPoint>>("topLefts");
        const QRect drawn(QPoint(100, 100), QPoint(399, 299));
        // Middle (249, 199); each point less 4.5, toward zero.
        QTest::newRow("free") << drawn << false << QList<int>{1, 2, 4, 8, 16, 32, 64, 128}
                              << QList<QPoint>{{95, 95}, {244, 95}, {394, 95}, {95, 194},
                                               {394, 194}, {95, 294}, {244, 294}, {394, 294}};
        QTest::newRow("locked") << drawn << true << QList<int>{2, 8, 16, 64}
                                << QList<QPoint>{{244, 95}, {95, 194}, {394, 194}, {244, 294}};
        // 2 - 4.5 = -2.5 and 3 - 4.5 = -1.5 drop their fractions toward zero.
        QTest::newRow("near the corner") << QRect(QPoint(2, 3), QPoint(40, 41)) << false
                                         << QList<int>{1, 2, 4, 8, 16, 32, 64, 128}
                                         << QList<QPoint>{{-2, -1}, {16, -1}, {35, -1}, {-2, 17},
                                                          {35, 17}, {-2, 36}, {16, 36}, {35, 36}};
    }
    void handles()
    {
        QFETCH(QRect, cutout);
        QFETCH(bool, locked);
        QFETCH(QList<int>, kinds);
        QFETCH(QList<QPoint>, topLefts);
        ETImageLabelCutout label(nullptr, QSize(600, 500), 0, true);
        label.setImage(cutoutTestPicture(QSize(3000, 2000)));
        label.aspectLocked = locked;
        label.setCutout(cutout);
        const QList<ETImageLabelCutout::Handle> all = label.handles();
        QList<int> foundKinds;
        QList<QPoint> foundCorners;
        for (const ETImageLabelCutout::Handle& handle : all) {
            foundKinds << handle.kind;
            foundCorners << handle.rect.topLeft();
            QCOMPARE(handle.rect.size(), QSize(11, 11));
        }
        QCOMPARE(foundKinds, kinds);
        QCOMPARE(foundCorners, topLefts);
        // Edges included.
        QCOMPARE(label.handleAt(all.first().rect.bottomRight()).kind, kinds.first());
        // Kind 0 means that no handle is at the point.
        QCOMPARE(label.handleAt(QPoint(-50, -50)).kind, 0);
    }

    void hoverArmsHandlesAndMoving()
    {
        ETImageLabelCutout label(nullptr, QSize(600, 500), 0, true);
        cutoutTestDrawn(label);
        // (399, 199) is the middle of the right edge, inside the handle whose top left is (394,
        // 194). A handle gives mode 1, the inside of the cut-out mode 2 and everywhere else mode
        // 0.
        cutoutTestMouse(&label, QEvent::MouseMove, QPoint(399, 199), Qt::NoButton, Qt::NoButton);
        QCOMPARE(label.dragMode(), 1);
        QVERIFY(QApplication::overrideCursor());
        cutoutTestMouse(&label, QEvent::MouseMove, QPoint(200, 200), Qt::NoButton, Qt::NoButton);
        QCOMPARE(label.dragMode(), 2);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
        cutoutTestMouse(&label, QEvent::MouseMove, QPoint(500, 20), Qt::NoButton, Qt::NoButton);
        QCOMPARE(label.dragMode(), 0);
        // Every override cursor the widget set is gone again.
        QVERIFY(!QApplication::overrideCursor());
        label.handlesEnabled = false;
        cutoutTestMouse(&label, QEvent::MouseMove, QPoint(399, 199), Qt::NoButton, Qt::NoButton);
        // The same point lies on the cut-out's right edge, which counts as inside, so with the
        // handles off it means moving instead of resizing.
        QCOMPARE(label.dragMode(), 2);
    }

    void resizeWithHandle_data()
    {
        QTest::addColumn<int>("toX");
        QTest::addColumn<QRect>("cutout");
        QTest::newRow("21 wide") << 120 << QRect(QPoint(100, 100), QPoint(120, 299));
        QTest::newRow("20 wide is dropped") << 119 << QRect(QPoint(100, 100), QPoint(399, 299));
        // Stopping at x = 100 would leave a single column, below the smallest accepted width of
        // 21, so the old rectangle stays.
        QTest::newRow("beyond the left edge stops at the left edge")
            << 40 << QRect(QPoint(100, 100), QPoint(399, 299));
        QTest::newRow("beyond the picture stops at its edge") << 700 << QRect(QPoint(100, 100), QPoint(599, 299));
    }
    void resizeWithHandle()
    {
        QFETCH(int, toX);
        QFETCH(QRect, cutout);
        ETImageLabelCutout label(nullptr, QSize(600, 500), 0, true);
        cutoutTestDrawn(label);
        QSignalSpy changed(&label, &ETImageLabelCutout::cutoutChanged);
        // The right edge's handle.
        cutoutTestDrag(&label, {QPoint(399, 199), QPoint(toX, 199)});
        QCOMPARE(label.cutout(), cutout);
        // A resize that is dropped must not announce anything either; the signal is expected
        // exactly when the rectangle changed.
        QCOMPARE(changed.isEmpty(), cutout == QRect(QPoint(100, 100), QPoint(399, 299)));
    }

    void lockedResizeKeepsTheRatio_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPoint>("handle");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("cutout");
        // 3:2 preset (0, 50)-(599, 449): 400 wide, not wider than high: the
        // height becomes 400 * 3/2, beyond the picture.
        QTest::newRow("3:2, right edge") << 2 << QPoint(599, 249) << QPoint(399, 249)
                                         << QRect(QPoint(0, 50), QPoint(399, 649));
        // 300 high, wider than high: the width becomes 300 * 3/2.
        QTest::newRow("3:2, bottom edge") << 2 << QPoint(299, 449) << QPoint(299, 349)
                                          << QRect(QPoint(0, 50), QPoint(449, 349));
        // 4:3 preset (33, 50)-(565, 449): 400 wide, as high: 400 * 4/3.
        QTest::newRow("4:3, right edge") << 3 << QPoint(565, 249) << QPoint(432, 249)
                                         << QRect(QPoint(33, 50), QPoint(432, 582));
    }
    void lockedResizeKeepsTheRatio()
    {
        QFETCH(int, mode);
        QFETCH(QPoint, handle);
        QFETCH(QPoint, to);
        QFETCH(QRect, cutout);
        ETImageLabelCutout label(nullptr, QSize(600, 500), 0, true);
        // The drawing comes first because a preset alone leaves the overlay hidden. With drawing
        // finished, the next drag can take hold of a handle instead of starting a new rectangle.
        cutoutTestDrawn(label);
        label.aspectLocked = true;
        label.setAspectRatioMode(mode);
        cutoutTestDrag(&label, {handle, to});
        QCOMPARE(label.cutout(), cutout);
    }

    void moveStopsAtThePictureEdges_data()
    {
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("cutout");
        // The cut-out shifts by the distance the mouse travelled from the press at (200, 200),
        // here (20, 10), and does not jump to the mouse position.
        QTest::newRow("inside") << QPoint(220, 210) << QRect(QPoint(120, 110), QPoint(419, 309));
        QTest::newRow("beyond the left edge") << QPoint(50, 200) << QRect(QPoint(0, 100), QPoint(299, 299));
        QTest::newRow("beyond the top") << QPoint(200, 0) << QRect(QPoint(100, 50), QPoint(399, 249));
        // The size of 300 x 200 is kept and each direction is stopped separately: the right edge
        // at 599 puts the left at 300, and the bottom at 449 puts the top at 250.
        QTest::newRow("beyond right and bottom") << QPoint(900, 900) << QRect(QPoint(300, 250), QPoint(599, 449));
    }
    void moveStopsAtThePictureEdges()
    {
        QFETCH(QPoint, to);
        QFETCH(QRect, cutout);
        ETImageLabelCutout label(nullptr, QSize(600, 500), 0, true);
        cutoutTestDrawn(label);
        cutoutTestDrag(&label, {QPoint(200, 200), to});
        QCOMPARE(label.cutout(), cutout);
    }

    void drawingUpAndLeftKeepsTheRectangle()
    {
        ETImageLabelCutout label(nullptr, QSize(600, 500), 0, true);
        label.setImage(cutoutTestPicture(QSize(3000, 2000)));
        QSignalSpy changed(&label, &ETImageLabelCutout::cutoutChanged);
        cutoutTestDrag(&label, {QPoint(300, 300), QPoint(300, 300), QPoint(200, 250), QPoint(100, 150)});
        // Written directly, not announced, and not normalised.
        QVERIFY(changed.isEmpty());
        QCOMPARE(label.cutout().topLeft(), QPoint(300, 300));
        QCOMPARE(label.cutout().bottomRight(), QPoint(100, 150));
        QCOMPARE(label.handles().first().rect.topLeft(), QPoint(295, 295));
        // Its handles work on it as it is: the top-left handle cannot pass
        // the right edge (left of it) ...
        cutoutTestDrag(&label, {QPoint(300, 300), QPoint(320, 330)});
        QCOMPARE(label.cutout().topLeft(), QPoint(300, 300));
        QCOMPARE(label.cutout().bottomRight(), QPoint(100, 150));
        // ... and brought up and to the left of it, it makes the rectangle
        // upright.
        cutoutTestDrag(&label, {QPoint(300, 300), QPoint(80, 100)});
        // Columns 80 to 100 make 21, just enough not to be dropped as too narrow.
        QCOMPARE(label.cutout(), QRect(QPoint(80, 100), QPoint(100, 150)));
    }

    void drawingFromTheCornerStartsAtTheNextMove()
    {
        ETImageLabelCutout label(nullptr, QSize(600, 500), 0, true);
        label.setImage(cutoutTestPicture(QSize(3000, 2000)));
        // (0, 0) is what QPoint calls null, so it does not count as a starting corner, and the
        // first point after it, (50, 60), takes its place.
        cutoutTestDrag(&label, {QPoint(0, 0), QPoint(0, 0), QPoint(50, 60), QPoint(200, 200)});
        QCOMPARE(label.cutout(), QRect(QPoint(50, 60), QPoint(200, 200)));
    }

    void aClickWithoutDrawingLeavesDrawingOn()
    {
        ETImageLabelCutout label(nullptr, QSize(600, 500), 0, true);
        label.setImage(cutoutTestPicture(QSize(3000, 2000)));
        // Press and release with no move between them: no rectangle comes of it, and drawing mode
        // must survive for the drag that follows.
        cutoutTestMouse(&label, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
        cutoutTestMouse(&label, QEvent::MouseButtonRelease, QPoint(100, 100), Qt::LeftButton, Qt::NoButton);
        cutoutTestDrag(&label, {QPoint(100, 100), QPoint(100, 100), QPoint(300, 200)});
        QCOMPARE(label.cutout(), QRect(QPoint(100, 100), QPoint(300, 200)));
    }

    void escape()
    {
        ETImageLabelCutout label(nullptr, QSize(600, 500), 0, true);
        label.setImage(cutoutTestPicture(QSize(3000, 2000)));
        QKeyEvent before(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&label, &before);
        // With no cut-out to remove, the label leaves Escape unaccepted, so Qt can pass it on to a
        // parent widget. Only the Escape that removes a cut-out is consumed.
        QVERIFY(!before.isAccepted());

        cutoutTestDrawn(label);
        QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QApplication::sendEvent(&label, &other);
        QVERIFY(!other.isAccepted());
        QVERIFY(!label.cutout().isNull());

        QKeyEvent after(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&label, &after);
        QVERIFY(after.isAccepted());
        QVERIFY(label.cutout().isNull());
        QVERIFY(label.overlayHidden());
        // Drawing again.
        cutoutTestDrag(&label, {QPoint(20, 70), QPoint(20, 70), QPoint(90, 140)});
        QCOMPARE(label.cutout(), QRect(QPoint(20, 70), QPoint(90, 140)));
    }

    void paintsPictureOutlineAndHandles()
    {
        ETImageLabelCutout label(nullptr, QSize(600, 500), 0, true);
        label.resize(600, 500);
        // grab() renders the widget without showing it. Reading pixels at widget coordinates
        // relies on a device pixel ratio of 1, since the grabbed image grows with that ratio.
        const QImage none = label.grab().toImage();
        QCOMPARE(QColor(none.pixel(300, 250)), QColor(Qt::gray));

        cutoutTestDrawn(label);
        const QImage shot = label.grab().toImage();
        if (!ZelkTest::screenshotFolder().isEmpty())
            shot.save(ZelkTest::screenshotFolder() + QStringLiteral("/imagelabelcutout.png"));
        // Read from the configuration instead of being written out here, so the check follows a
        // change of that colour.
        const QColor handles = ETAppearanceConfig::instance()->color(8);
        // Grey above and below the picture, the picture inside, a black
        // outline round the widget, a dot on every handle.
        QCOMPARE(QColor(shot.pixel(300, 20)), QColor(Qt::gray));
        // This point is in the picture but to the right of the cut-out, which ends at x = 399, so
        // it also shows that the picture keeps its plain colour outside the cut-out.
        QCOMPARE(QColor(shot.pixel(500, 400)), QColor(30, 90, 160));
        QCOMPARE(QColor(shot.pixel(0, 0)), QColor(Qt::black));
        QCOMPARE(QColor(shot.pixel(599, 499)), QColor(Qt::black));
        for (const ETImageLabelCutout::Handle& handle : label.handles())
            QCOMPARE(QColor(shot.pixel(handle.rect.center())), handles);
    }
};

// The class is declared with Q_OBJECT in a .cpp file, so the generated moc code has to be included
// after it, or the test would not link.
ZELK_TEST_MAIN(TestImageLabelCutout)
#include "tst_imagelabelcutout.moc"
