// The selection adorner on a spread of probe areas: its frame, handles and
// bands follow the selection and the edit permissions; resize, move and
// rotate gestures through the real mouse events of its children preview on
// the canvas items and end in undoable steps; the wheel zooms; handles look
// as "appearance.xml" says and never show in rendered pages.
#include "CanvasTestSupport.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETAppearanceConfig.h"
#include "ETConfigEditor.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsAdorner.h"
#include "ETGraphicsAdornerHandle.h"
#include "ETGraphicsAdornerMoveRect.h"
#include "ETGraphicsPagesView.h"
#include "ETGraphicsScene.h"
#include "ETLogger.h"
#include "ETMouseCursorManager.h"
#include "ETPhotoFunModelFotoBook.h"
#include "ETPhotoFunPageList.h"
#include "ETPlatformIndependent.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QImage>
#include <QPointer>
#include <QScreen>

#include <cmath>
#include <memory>

using namespace CanvasTestSupport;

namespace {

// Two pages of 2000 x 1500 side by side, with a recording controller.
struct Spread
{
    // The pages are handed over by address and stay members of the Spread, so nothing here may be
    // copied or moved to another place while the bundle holds them.
    Spread()
    {
        bundle.appendPages(ETPhotoFunPageList({&left, &right}));
    }
    // The undo stack is cleared before the next test (when the areas are
    // gone): clearing it deletes areas that lie on pages of no document.

    ProbeArea* add(const QRect& rect, int rotation = 0, uint type = IMAGEAREA)
    {
        // The area goes onto the left page whatever its rectangle is. Tests also use rectangles
        // beyond x = 2000, which lie over the right page, and they read the rectangle's numbers
        // directly as scene coordinates.
        auto* area = new ProbeArea(&left, rect, type, rotation);
        left.addArea(area, true);
        return area;
    }
    // Selects through the graphics items, so the adorner hears of it by way of the scene as in
    // real use. The old selection is cleared first, so select({}) just deselects. With several
    // areas the items are selected one after the other, and the adorner may see the smaller
    // selections on the way.
    void select(const QList<ProbeArea*>& areas)
    {
        scene()->clearSelection();
        for (ProbeArea* area : areas)
            area->item()->setSelected(true);
    }
    ETGraphicsScene* scene() { return bundle.scene(); }
    ETGraphicsAdorner* adorner() { return bundle.scene()->adorner(); }
    // Where a handle's centre lies in the scene.
    QPointF handleAt(int kind) { return adorner()->handle(kind)->scenePos(); }

    // Members are destroyed in reverse order: the bundle goes first, while the pages it was given
    // still exist, and the controller goes last. Keep this order when adding members.
    RecordingController controller;
    Page left{QSize(2000, 1500)};
    Page right{QSize(2000, 1500)};
    ETFotoBookPageBundle bundle;
};

// Tooltips show at the screen position: the view's point of the scene
// position when a view is given.
QGraphicsView* shownIn = nullptr;

// Builds a scene mouse event by hand and sends it to the scene, not to an item. The scene then
// looks for the item below the point and keeps the mouse grab between press and release, so the
// tests also cover which child of the adorner takes the press.
void mouse(QGraphicsScene* scene, QEvent::Type type, const QPointF& at, const QPointF& last, const QPointF& pressedAt,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setLastScenePos(last);
    // Without a view the scene point itself, rounded to whole numbers, serves as the screen
    // position.
    event.setScreenPos(shownIn ? shownIn->viewport()->mapToGlobal(shownIn->mapFromScene(at)) : at.toPoint());
    event.setButtonDownScenePos(Qt::LeftButton, pressedAt);
    // Qt's convention: button() names the button that caused the event, so a move has none, while
    // buttons() is the state after the event, so a release leaves none.
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setModifiers(modifiers);
    // sendEvent() returns after the event was handled, so a test can check the result on the next
    // line without running the event loop.
    QCoreApplication::sendEvent(scene, &event);
}

// A press at from, moves through the steps (offsets from the press), and
// optionally the release at the last step.
void drag(QGraphicsScene* scene, const QPointF& from, const QList<QPointF>& steps, bool release = true,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Each step counts from the press, not from the step before: {50, 100, 150} ends 150 away, not
    // 300. With no steps the result is a press, and a release on the same spot if wanted. With
    // release = false the gesture stays open for a look at its preview, and the test sends the
    // release itself.
    mouse(scene, QEvent::GraphicsSceneMousePress, from, from, from, modifiers);
    QPointF last = from;
    for (const QPointF& step : steps) {
        mouse(scene, QEvent::GraphicsSceneMouseMove, from + step, last, from, modifiers);
        last = from + step;
    }
    if (release)
        mouse(scene, QEvent::GraphicsSceneMouseRelease, last, last, from, modifiers);
}

// A bearing counts clockwise from straight up, in degrees. As y grows downwards the cosine is
// negated: bearing 0 gives a point above the centre, bearing 90 one to its right.
QPointF polar(const QPointF& centre, double bearing, double radius)
{
    const double a = bearing * M_PI / 180.0;
    return centre + QPointF(std::sin(a) * radius, -std::cos(a) * radius);
}

// The stack belongs to a singleton and outlives a test, so the counts checked below hold because
// init() empties it first.
ETUndoStack* undoStack()
{
    return ETUndoManager::instance()->undoStack();
}

// The log lies on disk in a form that ETLogger::invert() turns back into text. The logger is
// closed before the file is read. Logging goes on after that, as gesturesAreLogged() calls this
// before and after its gestures.
QString programLog()
{
    ETLogger::instance()->close();
    return QString::fromLatin1(ETLogger::invert(ZelkTest::readFile(ETLogger::defaultPath())));
}

// The eight resize handles by their kind: corners 1 top-left, 2 top-right, 4 bottom-left, 8
// bottom-right; edges 16 top, 32 bottom, 64 left, 128 right. The rotation handle, 256, is kept out
// because it has its own permission, place and cursor; tests that mean all nine add it.
const QList<int> ResizeKinds{1, 2, 4, 8, 16, 32, 64, 128};

} // namespace

// Qt Test runs the slots in their order here and calls init() before each data row, and each row
// builds a Spread of its own. What outlives a row is global: the undo stack, the editor settings,
// the resource folder with the appearance read from it, and shownIn. A test that changes one of
// the last two has to put it back itself.
class TestAdorner : public QObject
{
    Q_OBJECT

private slots:
    // The resource folder has to be set before anything reads from it, so the appearance and the
    // cursors come after it.
    void initTestCase()
    {
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        ETAppearanceConfig::instance()->load();
        // The cursor set reads its bitmaps once, from the program's resources.
        QVERIFY(ETMouseCursorManager::instance());
    }

    // Puts back the settings that single tests switch on, so a row does not depend on the one
    // before it. The spacing of 5 gives the grid step of 50 scene units that the snapping tests
    // calculate with.
    void init()
    {
        ETConfigEditor* config = ETConfigEditor::instance();
        config->setHelplinesInEditor(false);
        config->setSnapToGrid(false);
        config->setGridSpacing(5);
        config->setShowPositioningAid(false);
        ETUndoManager::instance()->clearUndoStack();
    }

    void frameFollowsTheSelection_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<double>("angle");
        QTest::addColumn<QPointF>("centre");
        QTest::newRow("one area at 30 degrees") << 1 << true << 30.0 << QPointF(1000, 750);
        // The union of the turned area's scene rectangle and the plain one's.
        QTest::newRow("two areas are never turned") << 2 << true << 0.0 << QPointF(-1, -1);
        QTest::newRow("nothing selected") << 0 << false << 0.0 << QPointF(-1, -1);
    }
    void frameFollowsTheSelection()
    {
        QFETCH(int, selected);
        QFETCH(bool, visible);
        QFETCH(double, angle);
        QFETCH(QPointF, centre);
        Spread spread;
        ProbeArea* turned = spread.add(QRect(500, 500, 1000, 500), 30);
        ProbeArea* plain = spread.add(QRect(2500, 200, 400, 300));
        // Both areas are selected before the wanted part of them. The row with nothing selected
        // then proves that a frame already shown is hidden again, not just that it never appeared.
        spread.select({turned, plain});
        spread.select(QList<ProbeArea*>({turned, plain}).mid(0, selected));
        ETGraphicsAdorner* adorner = spread.adorner();

        QCOMPARE(adorner->isVisible(), visible);
        for (int kind : ResizeKinds + QList<int>{256})
            QCOMPARE(adorner->handle(kind)->isVisible(), visible);
        QCOMPARE(adorner->frameRect()->isVisible(), visible);
        QCOMPARE(adorner->grabRect()->isVisible(), visible);
        if (!visible)
            return;
        // A negative x marks a row without a fixed centre, whose expected centre is read from the
        // scene. The first row can name its own: 500 + 1000 / 2 and 500 + 500 / 2 give (1000,
        // 750), where QRect::center() would give 999 and 749.
        if (centre.x() < 0)
            centre = spread.scene()->selectionBoundingRect().center();
        QCOMPARE(adorner->rotationAngle(), angle);
        // A local point is turned first and shifted afterwards, so the adorner's origin is the
        // centre of the frame and its children are placed as if the frame were upright.
        QCOMPARE(adorner->transform(), QTransform().translate(centre.x(), centre.y()).rotate(angle));
    }

    void handlesArePlacedAroundTheFrame_data()
    {
        QTest::addColumn<double>("diameter");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QPointF>("place");
        // The frame of 1000 x 500 is centred on the adorner's origin; e = 3d/4 cut toward zero.
        QTest::newRow("d 60 top-left") << 60.0 << 1 << QPointF(-545, -295);
        QTest::newRow("d 60 top-right") << 60.0 << 2 << QPointF(545, -295);
        QTest::newRow("d 60 bottom-left") << 60.0 << 4 << QPointF(-545, 295);
        QTest::newRow("d 60 bottom-right") << 60.0 << 8 << QPointF(545, 295);
        QTest::newRow("d 60 top") << 60.0 << 16 << QPointF(0, -295);
        QTest::newRow("d 60 bottom") << 60.0 << 32 << QPointF(0, 295);
        QTest::newRow("d 60 left") << 60.0 << 64 << QPointF(-545, 0);
        QTest::newRow("d 60 right") << 60.0 << 128 << QPointF(545, 0);
        // The distance e is taken inwards for this handle: -250 + 45 = -205, where the top handle
        // lies at -250 - 45 = -295.
        QTest::newRow("d 60 rotation inside the frame") << 60.0 << 256 << QPointF(0, -205);
        // Shows the cut: 3 * 14 / 4 is 10.5 and becomes 10, which gives -500 - 10 = -510 and -250
        // - 10 = -260.
        QTest::newRow("d 14 top-left") << 14.0 << 1 << QPointF(-510, -260);
        QTest::newRow("d 14 right") << 14.0 << 128 << QPointF(510, 0);
        QTest::newRow("d 14 rotation") << 14.0 << 256 << QPointF(0, -240);
    }
    void handlesArePlacedAroundTheFrame()
    {
        QFETCH(double, diameter);
        QFETCH(int, kind);
        QFETCH(QPointF, place);
        Spread spread;
        spread.select({spread.add(QRect(500, 500, 1000, 500))});
        ETGraphicsAdorner* adorner = spread.adorner();
        // A QPointer turns null when its object is deleted. The check after the new diameter runs
        // without an event loop, so the old handles are deleted at once, and a plain pointer kept
        // from before would dangle. That is why the handle is fetched again below.
        const QPointer<ETGraphicsAdornerHandle> before = adorner->handle(kind);
        adorner->setAdornerHandleDiameter(diameter);
        // A diameter remakes the handles.
        QVERIFY(before.isNull());
        ETGraphicsAdornerHandle* handle = adorner->handle(kind);
        QCOMPARE(handle->pos(), place);
        QCOMPARE(handle->boundingRect(), QRectF(-diameter / 2, -diameter / 2, diameter, diameter));
        QVERIFY(handle->isVisible());
        // The frame, the handles and a margin: 1.25 d on every side and one unit more.
        const double grown = 2.5 * diameter + 2;
        // For d = 60 the rectangle grows by 152 in each direction: half of 1152 is 576, which is
        // 500 for the frame, 75 for 1.25 d and 1 more.
        QCOMPARE(adorner->boundingRect(), QRectF(-(1000 + grown) / 2, -(500 + grown) / 2, 1000 + grown, 500 + grown));
    }

    void handlesAreMadeOnFirstSelection()
    {
        Spread spread;
        ETGraphicsAdorner* adorner = spread.adorner();
        ProbeArea* area = spread.add(QRect(500, 500, 1000, 500));
        // Deselecting when nothing is selected must not make the children either. The check below
        // looks at childItems() because handle() hands out a handle without a selection too, as
        // handleShapeFollowsTheAppearance() uses it.
        spread.select({});
        // A spread nobody selected on carries neither handles nor bands.
        QVERIFY(adorner->childItems().isEmpty());
        spread.select({area});
        // Nine handles and the two bands, at the spread's diameter and placed around the frame.
        QCOMPARE(adorner->childItems().size(), 11);
        const double d = adorner->handleDiameter();
        QVERIFY(d != 60.0);
        // The same whole-number cut as in handlesArePlacedAroundTheFrame(), here with the diameter
        // that the spread itself has set.
        const int e = int(3 * d / 4);
        ETGraphicsAdornerHandle* corner = adorner->handle(8);
        QCOMPARE(corner->pos(), QPointF(500 + e, 250 + e));
        QCOMPARE(corner->boundingRect(), QRectF(-d / 2, -d / 2, d, d));
        QVERIFY(corner->isVisible());
        QVERIFY(adorner->frameRect()->isVisible());
        QVERIFY(!adorner->frameRect()->path().isEmpty());
    }

    void permissionsHideHandlesAndStopTheBands_data()
    {
        QTest::addColumn<int>("refused");
        QTest::addColumn<bool>("resizeHandles");
        QTest::addColumn<bool>("rotationHandle");
        QTest::addColumn<bool>("bands");
        // The number is the permission that the controller refuses: 1 stops moving, 2 turning and
        // 3 resizing, while 0 matches none of the three.
        QTest::newRow("all granted") << 0 << true << true << true;
        QTest::newRow("no resizing") << 3 << false << true << true;
        QTest::newRow("no rotating") << 2 << true << false << true;
        QTest::newRow("no moving") << 1 << true << true << false;
    }
    void permissionsHideHandlesAndStopTheBands()
    {
        QFETCH(int, refused);
        QFETCH(bool, resizeHandles);
        QFETCH(bool, rotationHandle);
        QFETCH(bool, bands);
        Spread spread;
        // Set before the selection, so that the selected frame already meets the refusal.
        spread.controller.refused = {refused};
        ProbeArea* selected = spread.add(QRect(500, 500, 1000, 500));
        // Lies below the left band of the frame.
        ProbeArea* below = spread.add(QRect(300, 600, 200, 100));
        spread.select({selected});
        ETGraphicsAdorner* adorner = spread.adorner();
        for (int kind : ResizeKinds)
            QCOMPARE(adorner->handle(kind)->isVisible(), resizeHandles);
        QCOMPARE(adorner->handle(256)->isVisible(), rotationHandle);
        // Both bands must agree with the permission, in what they do and in the cursor they show.
        for (ETGraphicsAdornerMoveRect* rect : {adorner->frameRect(), adorner->grabRect()}) {
            QCOMPARE(rect->isMoveActive(), bands);
            QCOMPARE(rect->hasCursor(), bands);
        }

        // A press on the band never reaches the area below it.
        const QPointF onBand(485, 650);
        // The point lies on both: 15 units left of the frame's edge at 500, and inside the lower
        // area, which spans 300 to 500 across and 600 to 700 down. Without this the checks below
        // would prove nothing.
        QVERIFY(below->item()->sceneBoundingRect().contains(onBand));
        drag(spread.scene(), onBand, {QPointF(40, 0)}, false);
        // With moving refused the band starts no gesture, yet it still takes the press. If it let
        // the press through, the area below would be selected and the selection lost.
        QCOMPARE(adorner->interactionMode(), bands ? int(ETGraphicsAdorner::Move) : int(ETGraphicsAdorner::Idle));
        QVERIFY(!below->item()->isSelected());
        QVERIFY(selected->item()->isSelected());
        mouse(spread.scene(), QEvent::GraphicsSceneMouseRelease, onBand, onBand, onBand);
        // A move reaches the controller once, with the release; a refused one not at all.
        QCOMPARE(spread.controller.centreCalls.size(), bands ? 1 : 0);
        QCOMPARE(below->rect(), QRect(300, 600, 200, 100));
    }

    void resizeSteps_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<QRect>("expected");
        // Corner handles keep the ratio of 2 : 1, so one of the two offsets decides. Here it is
        // the width, 100 of 1000, and both sides grow by a tenth; in the next row it is the
        // height, 20 of 500, and both sides grow by 4 percent.
        QTest::newRow("top-left keeps the bottom-right corner") << 1 << QPointF(-100, -20) << QRect(400, 450, 1100, 550);
        QTest::newRow("bottom-right keeps the top-left corner") << 8 << QPointF(100, 20) << QRect(500, 500, 1040, 520);
        // Edge handles ignore the offset along the edge: the 40 here and the 30 in the next row
        // have no effect.
        QTest::newRow("right edge changes the width only") << 128 << QPointF(100, 40) << QRect(500, 500, 1100, 500);
        QTest::newRow("top edge changes the height only") << 16 << QPointF(30, -100) << QRect(500, 400, 1000, 600);
        // 1000 - 951 leaves 49, one below the smallest width. The whole step is dropped and the
        // area keeps its 1000; it is not cut to 50.
        QTest::newRow("a width of 49 is refused") << 128 << QPointF(-951, 0) << QRect(500, 500, 1000, 500);
        QTest::newRow("a width of 50 is taken") << 128 << QPointF(-950, 0) << QRect(500, 500, 50, 500);
    }
    void resizeSteps()
    {
        QFETCH(int, kind);
        QFETCH(QPointF, offset);
        QFETCH(QRect, expected);
        Spread spread;
        ProbeArea* area = spread.add(QRect(500, 500, 1000, 500));
        spread.select({area});
        ETGraphicsAdorner* adorner = spread.adorner();
        // A row that expects the starting rectangle is a refused one: no tooltip and no undo step
        // may come from it.
        const bool refused = expected == area->rect();

        // The gesture stays open, because resizing, unlike moving and turning, changes the model
        // during the drag and not at the release.
        drag(spread.scene(), spread.handleAt(kind), {offset}, false);
        QCOMPARE(area->rect(), expected);
        QCOMPARE(adorner->areasRect().size(), QSizeF(expected.size()));
        // A press on a resize handle shows no tooltip, so the one counted here comes from the
        // move.
        QCOMPARE(adorner->toolTipCount(), refused ? 0 : 1);
        QCOMPARE(undoStack()->count(), refused ? 0 : 1);
        if (!refused) {
            // Recorded at once, before the release.
            QCOMPARE(undoStack()->undoText(), QStringLiteral("Bereiche ändern"));
            QCOMPARE(adorner->lastToolTip(), QStringLiteral("[Größe: %1 cm x %2 cm]")
                                                 .arg(expected.width() / 100.0, 0, 'f', 2)
                                                 .arg(expected.height() / 100.0, 0, 'f', 2));
        }
        mouse(spread.scene(), QEvent::GraphicsSceneMouseRelease, spread.handleAt(kind), spread.handleAt(kind),
              spread.handleAt(kind));
        QCOMPARE(adorner->interactionMode(), int(ETGraphicsAdorner::Idle));
        // Resizing goes through the controller's position calls and must not end in a call that
        // sets centres, as a move does.
        QCOMPARE(spread.controller.centreCalls.size(), 0);
    }

    void resizingATurnedAreaKeepsTheOppositeSide()
    {
        Spread spread;
        ProbeArea* area = spread.add(QRect(500, 500, 1000, 500), 90);
        spread.select({area});
        const ETPhotoFunPosition before = area->position();
        // The right handle of a frame turned by a quarter lies at the bottom on the screen.
        const QPointF handle = spread.handleAt(128);
        QVERIFY(handle.y() > area->rect().center().y() + 400);
        // After a quarter turn the area's own x axis points down the screen. A pull of 100
        // downwards therefore changes the width and must leave the height as it was.
        drag(spread.scene(), handle, {QPointF(0, 100)});
        const ETPhotoFunPosition after = area->position();
        QVERIFY(after.width() > before.width());
        QCOMPARE(after.height(), before.height());
        // The side opposite the handle (on the screen: the top edge) stays where it was,
        // give or take the whole units of the centres.
        for (const auto& [now, then] : {std::pair(after.rotatedTopLeft(), before.rotatedTopLeft()),
                                        std::pair(after.rotatedBottomLeft(), before.rotatedBottomLeft())}) {
            QVERIFY2(std::abs(now.y() - then.y()) <= 1 && std::abs(now.x() - then.x()) <= 3,
                     qPrintable(QString("(%1, %2) moved from (%3, %4)").arg(now.x()).arg(now.y()).arg(then.x()).arg(then.y())));
        }
    }

    void severalAreasScaleAboutTheFixedEdge()
    {
        Spread spread;
        ProbeArea* a = spread.add(QRect(500, 500, 1000, 500));
        ProbeArea* b = spread.add(QRect(1600, 500, 400, 500), 90);
        spread.select({a, b});
        // The frame spans the items' scene rectangles (the turned one lies 500 wide): left edge at 499, 1550 wide.
        QCOMPARE(spread.adorner()->areasRect().left(), 499.0);
        QCOMPARE(spread.adorner()->areasRect().width(), 1550.0);
        // 155 is a tenth of the frame's width of 1550, so the scale is 1.1.
        drag(spread.scene(), spread.handleAt(128), {QPointF(155, 0)});
        // Every area grows by a tenth away from the frame's left edge; the turned one
        // along its own axes, so its height on the page grows.
        QCOMPARE(a->rect(), QRect(500, 500, 1100, 500));
        // Turned by 90 degrees, the area has its own height lying along the page's x axis. The
        // pull to the right thus takes the height from 500 to 550 and leaves the width at 400.
        QCOMPARE(b->rotation(), 90);
        // Its corners are turned in whole units (cut toward zero), which may cost a unit.
        QVERIFY2(std::abs(b->rect().width() - 400) <= 1 && std::abs(b->rect().height() - 550) <= 1,
                 qPrintable(QString("%1 x %2").arg(b->rect().width()).arg(b->rect().height())));
        // The centre moves with the scale as well: it lay at 1799, that is 1300 right of the fixed
        // edge at 499, and goes to 499 + 1430 = 1929.
        QVERIFY2(std::abs(b->rect().center().x() - (499 + 1300 * 1.1)) <= 3, qPrintable(QString::number(b->rect().center().x())));
        // Both areas travel in one call, which makes the change of the whole selection a single
        // step.
        QCOMPARE(spread.controller.positionCalls.size(), 1);
        QCOMPARE(spread.controller.positionCalls.first().size(), 2);
        QCOMPARE(undoStack()->undoText(), QStringLiteral("Bereiche ändern"));
    }

    void oneUndoTakesBackAWholeResize()
    {
        Spread spread;
        ProbeArea* area = spread.add(QRect(500, 500, 1000, 500));
        spread.select({area});
        // Three moves make three calls to the controller, each applied at once. The last offset
        // alone gives the final width, 1000 + 150.
        drag(spread.scene(), spread.handleAt(128), {QPointF(50, 0), QPointF(100, 0), QPointF(150, 0)});
        QCOMPARE(area->rect(), QRect(500, 500, 1150, 500));
        QCOMPARE(spread.controller.positionCalls.size(), 3);
        // The three calls name the same areas in the same order.
        QCOMPARE(spread.controller.positionCalls.last(), spread.controller.positionCalls.first());
        // The calls of one drag are joined into one undo step: a single undo leads back to 1000,
        // not to the 1100 of the second move.
        undoStack()->undo();
        QCOMPARE(area->rect(), QRect(500, 500, 1000, 500));
        // The frame follows the model again.
        QCOMPARE(spread.adorner()->areasRect(), QRectF(500, 500, 1000, 500));
    }

    void resizeSnapsTheEdgeToTheGrid_data()
    {
        QTest::addColumn<QList<QPointF>>("steps");
        QTest::addColumn<int>("width");
        // The right edge starts one unit before the grid line at 1500 (step 50).
        QTest::newRow("10 to the right jumps onto the line") << QList<QPointF>{{10, 0}} << 1001;
        // From its start at 1499 the edge would come to 1559, past the line at 1550. It stops on
        // that line, 50 beyond the first one, which gives 1001 + 50.
        QTest::newRow("then whole grid steps") << QList<QPointF>{{10, 0}, {60, 0}} << 1051;
        // The edge would come to 1489, still 39 short of the line at 1450, so it stays where it
        // is.
        QTest::newRow("10 back does not reach the line behind") << QList<QPointF>{{-10, 0}} << 1000;
    }
    void resizeSnapsTheEdgeToTheGrid()
    {
        QFETCH(QList<QPointF>, steps);
        QFETCH(int, width);
        // The snapping tests switch both settings on together, before the gesture starts; init()
        // turns them off again for the next row.
        ETConfigEditor::instance()->setHelplinesInEditor(true);
        ETConfigEditor::instance()->setSnapToGrid(true);
        Spread spread;
        ProbeArea* area = spread.add(QRect(500, 500, 1000, 500));
        spread.select({area});
        drag(spread.scene(), spread.handleAt(128), steps);
        QCOMPARE(area->rect(), QRect(500, 500, width, 500));
        // A step that snaps back to the old width makes no call; otherwise there is one call for
        // each step.
        QCOMPARE(spread.controller.positionCalls.size(), width == 1000 ? 0 : steps.size());
    }

    void moveSnapsToTheGrid_data()
    {
        QTest::addColumn<bool>("snapping");
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<QPoint>("offset");
        // The area's right edge lies at 1234, its bottom edge at 899; the grid step is 50.
        QTest::newRow("25 to the right stays") << true << QPointF(25, 0) << QPoint(0, 0);
        // The pointer's travel decides whether the frame jumps, the grid line decides how far: 26
        // units of pointer move the edge by 16, from 1234 to 1250. The limits differ by direction,
        // with 25 against 26 to the right and 37 against 38 downwards.
        QTest::newRow("26 to the right reaches the line at 1250") << true << QPointF(26, 0) << QPoint(16, 0);
        QTest::newRow("37 down stays") << true << QPointF(0, 37) << QPoint(0, 0);
        QTest::newRow("38 down reaches the line at 900") << true << QPointF(0, 38) << QPoint(0, 1);
        // The jump may be longer than the pointer's way, here 34 units for 30.
        QTest::newRow("left jumps to the line at 200") << true << QPointF(-30, 0) << QPoint(-34, 0);
        // Offsets are whole units even without a grid: 7.5 becomes 8, in the preview as well as in
        // the model.
        QTest::newRow("without snapping the frame follows") << false << QPointF(26, 7.5) << QPoint(26, 8);
    }
    void moveSnapsToTheGrid()
    {
        QFETCH(bool, snapping);
        QFETCH(QPointF, pointer);
        QFETCH(QPoint, offset);
        ETConfigEditor::instance()->setHelplinesInEditor(snapping);
        ETConfigEditor::instance()->setSnapToGrid(snapping);
        Spread spread;
        ProbeArea* area = spread.add(QRect(235, 400, 1000, 500));
        spread.select({area});
        ETGraphicsAdorner* adorner = spread.adorner();
        // Guards the number that the rows are worked out from: the item's right edge is 235 + 1000
        // - 1.
        QCOMPARE(area->item()->sceneBoundingRect().right(), 1234.0);
        const QPointF centre = adorner->rotationCentre();
        // Five units outside the frame's right edge. The point is level with the right handle but
        // nearer to the frame than that handle begins, so the band takes the press.
        const QPointF onBand(1240, 650);
        const QTransform itemBefore = area->item()->transform();

        drag(spread.scene(), onBand, {pointer}, false);
        // The press shows the first tooltip. A move adds another when the snapped offset changes,
        // so a move that stays in place adds none.
        QCOMPARE(adorner->toolTipCount(), offset.isNull() ? 1 : 2);
        QCOMPARE(adorner->rotationCentre(), centre + QPointF(offset));
        // The shift is multiplied on after the item's own transform, so it counts in scene units
        // whatever transform the item had before.
        QCOMPARE(area->item()->transform(), itemBefore * QTransform::fromTranslate(offset.x(), offset.y()));
        // The model waits for the release.
        QCOMPARE(area->rect(), QRect(235, 400, 1000, 500));
        QCOMPARE(undoStack()->count(), 0);

        mouse(spread.scene(), QEvent::GraphicsSceneMouseRelease, onBand + pointer, onBand + pointer, onBand);
        QCOMPARE(area->rect(), QRect(235, 400, 1000, 500).translated(offset));
        // The release calls the controller once even when the offset is zero. Only the undo text
        // is left unchecked in that case.
        QCOMPARE(spread.controller.centreCalls, QList<ETPhotoFunAreaList>({ETPhotoFunAreaList(area)}));
        if (!offset.isNull())
            QCOMPARE(undoStack()->undoText(), QStringLiteral("Mittelpunkte setzen"));
        QCOMPARE(spread.controller.nearEdgeChecks, QList<ETPhotoFunArea*>({area}));
        QCOMPARE(adorner->areasRect(), QRectF(QRect(235, 400, 1000, 500).translated(offset)));
    }

    void moveShowsTheCornerOfTheSelection()
    {
        Spread spread;
        ProbeArea* area = spread.add(QRect(500, 500, 1000, 500));
        ProbeArea* other = spread.add(QRect(2600, 100, 300, 200));
        spread.select({area, other});
        // Right of the top handle and 30 below its centre, which is still on the band above the
        // frame.
        const QPointF onBand = spread.handleAt(16) + QPointF(100, 30);
        // No steps and no release: just the press, which shows the corner together with the size.
        // The union reaches from (500, 100) to (2900, 1000), hence 5.00 / 1.00 and 24.00 / 9.00 at
        // 100 units to the centimetre.
        drag(spread.scene(), onBand, {}, false);
        QCOMPARE(spread.adorner()->lastToolTip(),
                 QStringLiteral("Linke obere Ecke der Selektion: [5.00 cm / 1.00 cm]\nGröße: [24.00 cm / 9.00 cm]"));
        // Goes on with the gesture that was left open above. While moving, the tooltip names the
        // corner alone, now at 530 and 107.
        mouse(spread.scene(), QEvent::GraphicsSceneMouseMove, onBand + QPointF(30, 7), onBand, onBand);
        QCOMPARE(spread.adorner()->lastToolTip(), QStringLiteral("Linke obere Ecke der Selektion: [5.30 cm / 1.07 cm]"));
    }

    void moveShowsTheBookMiddleOnlyForPhotoBooks_data()
    {
        QTest::addColumn<bool>("photoBook");
        QTest::addColumn<bool>("aid");
        QTest::addColumn<bool>("shown");
        QTest::newRow("photo book with the aid") << true << true << true;
        QTest::newRow("photo book without the aid") << true << false << false;
        QTest::newRow("no photo book") << false << true << false;
    }
    void moveShowsTheBookMiddleOnlyForPhotoBooks()
    {
        QFETCH(bool, photoBook);
        QFETCH(bool, aid);
        QFETCH(bool, shown);
        ETConfigEditor::instance()->setShowPositioningAid(aid);
        Spread spread;
        ETPhotoFunModelFotoBook book;
        // A null model stands for a product that is no photo book. The active bundle is set in all
        // rows, so the model and the setting alone make the difference.
        spread.controller.model = photoBook ? &book : nullptr;
        spread.controller.activeBundle = &spread.bundle;
        ProbeArea* area = spread.add(QRect(500, 500, 1000, 500));
        spread.select({area});
        const QPointF onBand(485, 700);
        drag(spread.scene(), onBand, {QPointF(100, 50)}, false);
        const QString text = spread.adorner()->lastToolTip();
        QVERIFY2(text.startsWith(QStringLiteral("Linke obere Ecke der Selektion: [6.00 cm / 5.50 cm]")), qPrintable(text));
        const QSize size = spread.bundle.size();
        // The area's centre moves from (1000, 750) to (1100, 800). The distance to the middle of
        // the spread is given without a sign, with the halves taken in whole units.
        const QString middle = QStringLiteral("\nZentrum der Selektion: [11.00 cm / 8.00 cm]\nAbstand zur Buchmitte: [%1 cm / %2 cm]")
                                   .arg(std::abs(size.width() / 2 - 1100) / 100.0, 0, 'f', 2)
                                   .arg(std::abs(size.height() / 2 - 800) / 100.0, 0, 'f', 2);
        QCOMPARE(text.endsWith(middle), shown);
        // The second check is needed for the rows without the text: there endsWith() would also be
        // false if the line appeared with other numbers.
        QCOMPARE(text.contains(QStringLiteral("Buchmitte")), shown);
        mouse(spread.scene(), QEvent::GraphicsSceneMouseRelease, onBand, onBand, onBand);
    }

    void rotationSnapsWithControlAlone_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("pressBearing");
        QTest::addColumn<double>("pressRadius");
        QTest::addColumn<double>("pointerBearing");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QString>("toolTip");
        const int control = Qt::ControlModifier;
        const int controlShift = Qt::ControlModifier | Qt::ShiftModifier;
        // Bearings from the frame's centre; on a frame of height 500 the handle lies 205 above
        // it, on one of height 100 just 5 above, which lets a press start at 51 degrees.
        QTest::newRow("20 with control snaps to 15") << 500 << 0.5 << 205.0 << 20.5 << control << 15 << "[Drehung: 15°]";
        // The turn is the pointer's bearing less that of the press, 1.5 - 6.5 = -5. Snapping takes
        // the multiple of 15 below the turn and not the nearest one, so -5 goes to -15 as 20 goes
        // to 15. The tooltip shows the same angle from 0 to 359.
        QTest::newRow("-5 with control snaps to -15")
            << 500 << 6.5 << 205.0 << 1.5 << control << -15 << "[Drehung: 345°]";
        // Shift together with Control switches the snapping off again, so the turn of 20 stays.
        QTest::newRow("20 with control and shift stays")
            << 500 << 0.5 << 205.0 << 20.5 << controlShift << 20 << "[Drehung: 20°]";
        QTest::newRow("20 with shift alone stays") << 500 << 0.5 << 205.0 << 20.5 << int(Qt::ShiftModifier) << 20
                                                   << "[Drehung: 20°]";
        QTest::newRow("-30 shows 330") << 100 << 51.5 << 25.0 << 21.5 << 0 << -30 << "[Drehung: 330°]";
    }
    void rotationSnapsWithControlAlone()
    {
        QFETCH(int, height);
        QFETCH(double, pressBearing);
        QFETCH(double, pressRadius);
        QFETCH(double, pointerBearing);
        QFETCH(int, modifiers);
        QFETCH(int, rotation);
        QFETCH(QString, toolTip);
        Spread spread;
        ProbeArea* area = spread.add(QRect(500, 500, 1000, height));
        spread.select({area});
        ETGraphicsAdorner* adorner = spread.adorner();
        const QPointF centre(1000, 500 + height / 2);
        const QPointF press = polar(centre, pressBearing, pressRadius);
        // Makes sure the press lands on the rotation handle; beside it the drag would be another
        // gesture, or none.
        QVERIFY(adorner->handle(256)->sceneBoundingRect().contains(press));
        const auto keys = Qt::KeyboardModifiers::fromInt(modifiers);
        // drag() wants offsets from the press, so the press is taken off the target point. The
        // pointer may lie at another distance from the centre than the press did, 205 against 25
        // in the last row, as the bearing alone counts.
        drag(spread.scene(), press, {polar(centre, pointerBearing, 205) - press}, false, keys);
        QCOMPARE(adorner->lastToolTip(), toolTip);
        // The items preview the turn, the model waits.
        QCOMPARE(area->rotation(), 0);
        const QTransform preview = area->item()->transform();
        // In a QTransform that turns by an angle, m12 is the sine of that angle. The item starts
        // upright, so its sine is that of the previewed turn.
        QVERIFY(qAbs(preview.m12() - std::sin(rotation * M_PI / 180)) < 1e-9);
        // A change of the area during the drag leaves the frame alone.
        area->emitPositionChanged();
        QCOMPARE(adorner->interactionMode(), int(ETGraphicsAdorner::Rotate));
        QCOMPARE(adorner->rotationAngle(), double(rotation));

        // The release comes back at the point of the press, where the turn would be zero. The
        // rotation stays the one of the last move, so it is the preview that is committed, not the
        // position of the release.
        mouse(spread.scene(), QEvent::GraphicsSceneMouseRelease, press, press, press, keys);
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(undoStack()->undoText(), QStringLiteral("Mittelpunkte und Rotationen setzen"));
        QCOMPARE(spread.controller.rotationCalls, QList<QList<int>>({{rotation}}));
        // The model keeps rotations from 0 to 359.
        QCOMPARE(area->rotation(), (rotation + 360) % 360);
        // Turned about the frame's centre, which lies within a unit of the area's.
        QCOMPARE(area->rect().size(), QSize(1000, height));
        QVERIFY((area->rect().center() - QRect(500, 500, 1000, height).center()).manhattanLength() <= 2);
        // The frame takes the model's angle again after the release: it stood at -30 during the
        // drag and stands at 330 now.
        QCOMPARE(adorner->rotationAngle(), double(area->rotation()));
    }

    void turningATextKeepsItsBoxOnTheCentre()
    {
        Spread spread;
        auto* text = new TextArea(&spread.left, QRect(500, 500, 1000, 500));
        spread.left.addArea(text, true);
        // Placed as the editor places texts: by its transform, about the box's top-left corner.
        text->item()->setPos(0, 0);
        text->item()->updateGeometry();
        // The scene announces a text when its item is selected in the editor.
        ETGraphicsAdorner* adorner = spread.adorner();
        // The text is not selected through select(), so its list and its scene rectangle are
        // handed over here. The frame and the centre of (1000, 750) come from that rectangle.
        adorner->selectedAreasChanged(ETPhotoFunAreaList(text), QRectF(500, 500, 1000, 500));
        const QPointF centre(1000, 750);
        const QPointF press = polar(centre, 0.5, 205);
        drag(spread.scene(), press, {polar(centre, 40.5, 205) - press}, false);
        QCOMPARE(adorner->rotationAngle(), 40.0);
        // The box's middle stays on the frame's centre, give or take the units the turned
        // centre is cut by; without the shift to the box's corner it would lie 500 units off.
        const QPointF middle = text->item()->mapToScene(QPointF(500, 250));
        QVERIFY2((middle - centre).manhattanLength() <= 4, qPrintable(QString("%1, %2").arg(middle.x()).arg(middle.y())));
        QVERIFY(qAbs(text->item()->transform().m12() - std::sin(40 * M_PI / 180)) < 1e-9);
        mouse(spread.scene(), QEvent::GraphicsSceneMouseRelease, press, press, press);
        QCOMPARE(text->rotation(), 40);
    }

    void wheelZoomsThePictures_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<double>("amount");
        // Qt counts 120 for one notch of a wheel. The zoom is in proportion, 0.05 * delta / 120,
        // and small turns are not collected until a notch is full: 30 gives 0.0125.
        QTest::newRow("one notch in") << 120 << 0.05;
        QTest::newRow("two notches out") << -240 << -0.1;
        QTest::newRow("a touchpad's small turn") << 30 << 0.0125;
    }
    void wheelZoomsThePictures()
    {
        QFETCH(int, delta);
        QFETCH(double, amount);
        Spread spread;
        spread.select({spread.add(QRect(500, 500, 1000, 500))});
        QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
        wheel.setDelta(delta);
        wheel.setScenePos(QPointF(1000, 750));
        // A new event counts as accepted. It is ignored first, so that the check below proves that
        // the adorner accepted it.
        wheel.ignore();
        // Sent straight to the adorner, without the scene's search for an item below the pointer.
        spread.scene()->sendEvent(spread.adorner(), &wheel);
        // Taken, so the view does not scroll.
        QVERIFY(wheel.isAccepted());
        QCOMPARE(spread.controller.zooms.size(), 1);
        QVERIFY(qAbs(spread.controller.zooms.first() - amount) < 1e-12);
    }

    void gesturesAreLogged()
    {
        Spread spread;
        ProbeArea* a = spread.add(QRect(500, 500, 1000, 500));
        ProbeArea* b = spread.add(QRect(1600, 500, 200, 200));
        spread.select({a, b});
        programLog();
        // Both gestures run through to their release, because each writes one entry at its start,
        // with the number of areas, and one at its end.
        drag(spread.scene(), spread.handleAt(256), {QPointF(40, 0)});
        drag(spread.scene(), spread.handleAt(128), {QPointF(40, 0)});
        QStringList entries;
        for (const QString& line : programLog().split(QLatin1Char('\n'))) {
            // Cuts off what stands before the first ": " and keeps the rest whole, later colons
            // included, so a line ending in ": GA: S=3 C=2" gives "GA: S=3 C=2".
            const QString entry = line.section(QStringLiteral(": "), 1).trimmed();
            if (entry.startsWith(QStringLiteral("GA:")))
                entries << entry;
        }
        // Just the last four entries are compared, so what earlier tests have logged does not
        // matter.
        QCOMPARE(entries.mid(entries.size() - 4), QStringList({"GA: S=3 C=2", "GA: S=3", "GA: S=4 C=2", "GA: S=4"}));
    }

    void handleShapeFollowsTheAppearance_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("round");
        QTest::addColumn<bool>("pulse");
        QTest::newRow("RECT") << "rect.xml" << false << true;
        QTest::newRow("OVAL") << "oval.xml" << true << true;
        // An unknown name and a missing attribute both lead to round handles; neither is an error.
        QTest::newRow("another name") << "foo.xml" << true << true;
        QTest::newRow("no attribute") << "none.xml" << true << true;
        QTest::newRow("no animation") << "noanimation.xml" << false << false;
    }
    void handleShapeFollowsTheAppearance()
    {
        QFETCH(QString, file);
        QFETCH(bool, round);
        QFETCH(bool, pulse);
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("appearance"));
        QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("canvas/appearance/") + file),
                            resources + QStringLiteral("/appearance.xml")));
        QVERIFY(ETPlatformIndependent::setResourceDir(resources));
        ETAppearanceConfig::instance()->load();
        // The handles take the appearance that is loaded while the spread is built. The program's
        // own appearance is back before the first handle is looked at, and the handles still show
        // the values of the fixture. Restoring it this early also keeps a failed check below from
        // leaving the fixture loaded for later tests.
        Spread spread;
        ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir());
        ETAppearanceConfig::instance()->load();

        for (int kind : ResizeKinds + QList<int>{256}) {
            ETGraphicsAdornerHandle* handle = spread.adorner()->handle(kind);
            QCOMPARE(handle->isRound(), round);
            QCOMPARE(handle->fillColor(), QColor(0xfc, 0x9e, 0x0a, 200));
            QCOMPARE(handle->outlineColor(), QColor(0x6e, 0x3c, 0x00));
            QCOMPARE(handle->acceptHoverEvents(), pulse);
            QCOMPARE(handle->highlightItem() != nullptr, pulse);
            // Without the animation there is no highlight item, so the checks below would use a
            // null pointer.
            if (!pulse)
                continue;
            QAbstractGraphicsShapeItem* glow = handle->highlightItem();
            QCOMPARE(dynamic_cast<QGraphicsEllipseItem*>(glow) != nullptr, round);
            QCOMPARE(dynamic_cast<QGraphicsRectItem*>(glow) != nullptr, !round);
            QVERIFY(!glow->isVisible());
            QCOMPARE(glow->scale(), 1.7);
        }
    }

    void hoverPulses()
    {
        Spread spread;
        spread.select({spread.add(QRect(500, 500, 1000, 500))});
        ETGraphicsAdornerHandle* handle = spread.adorner()->handle(8);
        QAbstractGraphicsShapeItem* glow = handle->highlightItem();
        QVERIFY(glow);
        QList<int> alphas;
        for (int frame = 0; frame <= 10; ++frame) {
            // The frames are set by hand instead of waiting for the timeline, which makes the
            // values independent of timing. They run through one full wave: down to 3, up to 144
            // and back to the 74 of the start.
            handle->animationFrameChanged(frame);
            alphas << glow->brush().color().alpha();
        }
        QCOMPARE(alphas, QList<int>({74, 30, 3, 3, 30, 73, 117, 144, 144, 117, 74}));

        QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
        spread.scene()->sendEvent(handle, &enter);
        QVERIFY(glow->isVisible());
        QCOMPARE(handle->timeLine()->state(), QTimeLine::Running);
        // A press stops the pulse.
        drag(spread.scene(), handle->scenePos(), {});
        QVERIFY(!glow->isVisible());
        QCOMPARE(handle->timeLine()->state(), QTimeLine::NotRunning);
    }

    void renderedPagesShowNoAdorner_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("same");
        QTest::newRow("page image") << 0x23000 << true;
        // This row and the next differ in the one bit 0x200000. With it the adorner is left out,
        // without it the adorner is drawn.
        QTest::newRow("text output in the editor") << (0x2001C00 | 0x200000) << true;
        QTest::newRow("editor view") << 0x2001C00 << false;
    }
    void renderedPagesShowNoAdorner()
    {
        QFETCH(int, flags);
        QFETCH(bool, same);
        Spread spread;
        ProbeArea* area = spread.add(QRect(500, 500, 1000, 500), 30);
        area->item()->fill = Qt::darkCyan;
        QImage plain(800, 300, QImage::Format_ARGB32);
        // Rendered before anything is selected, as the picture to compare with. Size and format
        // must equal those of the second image, or the two would differ for that reason alone.
        QVERIFY(spread.scene()->renderToImage(&plain, flags));
        spread.select({area});
        QVERIFY(spread.adorner()->isVisible());
        QImage selected(800, 300, QImage::Format_ARGB32);
        QVERIFY(spread.scene()->renderToImage(&selected, flags));
        // The editor row, which expects a difference, shows that the comparison can see an adorner
        // at all; the other rows would also pass if it were never drawn.
        QCOMPARE(selected == plain, same);
    }

    void cursorsFollowTheFrame_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("shape");
        QTest::newRow("upright right edge") << 0 << 128 << int(Qt::SizeHorCursor);
        QTest::newRow("upright top-left") << 0 << 1 << int(Qt::SizeFDiagCursor);
        // The handle's own direction is turned with the frame: right, turned by 45 degrees, points
        // to the bottom right, which is the diagonal from top left to bottom right.
        QTest::newRow("45 right edge") << 45 << 128 << int(Qt::SizeFDiagCursor);
        QTest::newRow("45 top-right corner") << 45 << 2 << int(Qt::SizeHorCursor);
        QTest::newRow("90 top edge") << 90 << 16 << int(Qt::SizeHorCursor);
        // Up, turned by 315 degrees, points to the top left, so it has the same diagonal as the
        // right edge at 45.
        QTest::newRow("315 top edge") << 315 << 16 << int(Qt::SizeFDiagCursor);
    }
    void cursorsFollowTheFrame()
    {
        QFETCH(int, rotation);
        QFETCH(int, kind);
        QFETCH(int, shape);
        Spread spread;
        spread.select({spread.add(QRect(500, 500, 1000, 500), rotation)});
        ETGraphicsAdornerHandle* handle = spread.adorner()->handle(kind);
        QCOMPARE(int(handle->cursor().shape()), shape);
        QCOMPARE(handle->cursorAngle(), double(rotation));
        // The rotation handle stays upright.
        const QCursor rotate = spread.adorner()->handle(256)->cursor();
        QCOMPARE(rotate.shape(), Qt::BitmapCursor);
        QCOMPARE(rotate.bitmap().toImage(), ETMouseCursorManager::instance()->cursor(7, 0).bitmap().toImage());
    }

    // Looked at by people: a spread in the editor's view with a turned
    // selection. With ZELK_SCREENSHOTS set the picture is saved there (under a real
    // X server, with the tooltip of a drag).
    void viewShowsTheTurnedFrame()
    {
        Spread spread;
        ProbeArea* picture = spread.add(QRect(600, 400, 1000, 700), 30);
        picture->item()->fill = QColor(0x4a, 0x7a, 0x9a);
        ProbeArea* other = spread.add(QRect(2400, 300, 1200, 800));
        other->item()->fill = QColor(0x9a, 0xb0, 0x60);
        spread.select({picture});
        ETGraphicsPagesView view;
        view.setScene(spread.scene());
        view.setRenderFlags(0x2001C00);
        view.resize(1000, 500);
        view.fitInView(spread.scene()->sceneRect(), Qt::KeepAspectRatio);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The picture is taken after the window is exposed and needs no screenshot folder, so the
        // colour check below runs everywhere.
        const QImage shot = view.grab().toImage();
        // A handle shows in the appearance colour.
        const QPoint handle = view.mapFromScene(spread.handleAt(8));
        const QColor seen = shot.pixelColor(handle);
        QVERIFY2(seen.red() > 200 && seen.green() > 100 && seen.blue() < 120, qPrintable(seen.name()));

        const QString folder = ZelkTest::screenshotFolder();
        // What follows drives real gestures just to take pictures of them and is left out without
        // a folder.
        if (folder.isEmpty())
            return;
        QVERIFY(shot.save(folder + QStringLiteral("/v4-adorner-turned.png")));
        // From here on mouse() gives screen positions inside this view, so the tooltips appear
        // next to the handles.
        shownIn = &view;
        const QPointF start = spread.handleAt(256);
        // A tooltip is a window of its own and would be missing from view.grab(), so the whole
        // screen is taken. The wait lets the event loop show and paint it first.
        auto saveScreen = [&](const QString& name) {
            QTest::qWait(300);
            const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
            QVERIFY(screen.save(folder + name));
        };
        drag(spread.scene(), start, {QPointF(120, 20)}, false);
        saveScreen(QStringLiteral("/v4-adorner-rotate.png"));
        mouse(spread.scene(), QEvent::GraphicsSceneMouseRelease, start, start, start);
        // Read after the rotation has been released, because the turn has carried the corner
        // handle to another place.
        const QPointF corner = spread.handleAt(8);
        drag(spread.scene(), corner, {QPointF(60, 40)}, false);
        saveScreen(QStringLiteral("/v4-adorner-resize.png"));
        mouse(spread.scene(), QEvent::GraphicsSceneMouseRelease, corner, corner, corner);
        // A point on the band along the frame's top edge, a quarter of the width right of the middle.
        const QRectF frame = spread.adorner()->areasRect();
        const double d = spread.adorner()->handleDiameter();
        // Worked out in the adorner's coordinates, with the origin at the frame's centre and the
        // frame upright, a quarter of a handle's diameter outside the top edge. mapToScene() then
        // adds the rotation.
        const QPointF band = spread.adorner()->mapToScene(QPointF(frame.width() / 4, -frame.height() / 2 - d / 4));
        drag(spread.scene(), band, {QPointF(200, 80)}, false);
        saveScreen(QStringLiteral("/v4-adorner-move.png"));
        mouse(spread.scene(), QEvent::GraphicsSceneMouseRelease, band + QPointF(200, 80), band, band);
        // The view is local to this test, so the pointer must be null again before the test ends.
        shownIn = nullptr;
        // Of the three gestures the move alone sets centres by themselves; turning and resizing
        // are recorded as other calls.
        QCOMPARE(spread.controller.centreCalls.size(), 1);
    }
};

ZELK_TEST_MAIN(TestAdorner)
#include "tst_adorner.moc"
