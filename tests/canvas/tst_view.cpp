/*
 * Checks how a view fits, turns, zooms and centres a spread in an 800 x 600 viewport, and how its
 * grid setting, render flags and selection signal work with the scenes and items shown. Each test
 * builds its own spread and view, so none relies on what another left behind. A spread reaches the
 * view as a pointer to its bundle through setPageBundle(). The results are then read from the
 * view's transform, from the bundle's scene, or from a probe area that records its painting.
 */
#include "CanvasTestSupport.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsPagesView.h"
#include "ETGraphicsScene.h"
#include "ETPhotoFunPageList.h"

#include <QScrollBar>

#include <cmath>
#include <memory>

using namespace CanvasTestSupport;

namespace {

// A spread whose scene is exactly width x height units.
struct ViewSpread
{
    // The page is one unit wider than the scene wanted: 4200 asks for a page of 4201. Declared
    // before the bundle, the page is built first and outlives the bundle that lists it.
    ViewSpread(int width, int height) : page(QSize(width + 1, height)) { bundle.appendPages(ETPhotoFunPageList({&page})); }
    Page page;
    ETFotoBookPageBundle bundle;
};

std::unique_ptr<ETGraphicsPagesView> makeView()
{
    auto view = std::make_unique<ETGraphicsPagesView>();
    // A frame or scroll bars would take pixels from the viewport, and the expected scales such as
    // 800 / 4200 count on its full size.
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->resize(800, 600);
    return view;
}

// The view's scale along its own x axis, whatever the rotation.
double scaleOf(const QTransform& t)
{
    // A turn by angle a at scale s gives m11 = s cos a and m12 = s sin a, so the root of their
    // squares is s. At 90 degrees m11 is about 0 and m12 carries the whole scale.
    return std::hypot(t.m11(), t.m12());
}

} // namespace

class TestView : public QObject
{
    Q_OBJECT

private slots:
    void fitsAndTurns_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("scale");
        // The tighter side decides. Upright, 800 / 4200 = 0.190 is less than 600 / 2970 = 0.202,
        // so the width limits.
        QTest::newRow("upright") << 0 << 1.0 << 800.0 / 4200;
        QTest::newRow("zoomed") << 0 << 2.0 << 1600.0 / 4200;
        // Turned by a quarter, the 4200 side stands upright: 600 / 4200 = 0.143 is less than 800 /
        // 2970 = 0.269, so the height limits.
        QTest::newRow("quarter turn") << 90 << 1.0 << 600.0 / 4200;
        QTest::newRow("back quarter turn") << -90 << 1.0 << 600.0 / 4200;
        QTest::newRow("half turn") << 180 << 1.0 << 800.0 / 4200;
        QTest::newRow("back half turn") << -180 << 1.0 << 800.0 / 4200;
        QTest::newRow("three quarters") << 270 << 1.0 << 600.0 / 4200;
    }

    void fitsAndTurns()
    {
        QFETCH(int, rotation);
        QFETCH(double, zoom);
        QFETCH(double, scale);
        ViewSpread spread(4200, 2970);
        auto view = makeView();
        view->setPageBundle(&spread.bundle);
        view->setDisplayRotation(rotation);
        view->setZoomFactor(zoom);
        QCOMPARE(view->maximumViewportSize(), QSize(800, 600));
        QVERIFY(qFuzzyCompare(scaleOf(view->transform()), scale));
    }

    void theSameRotationChangesNothing()
    {
        ViewSpread spread(4200, 2970);
        auto view = makeView();
        view->setPageBundle(&spread.bundle);
        view->setDisplayRotation(90);
        // A transform set from outside survives a rotation that is already in place.
        QTransform marker = view->transform();
        // Three times the fitted scale is a value no fit would produce, so a refit would show in
        // the comparison.
        marker.scale(3, 3);
        view->setTransform(marker);
        view->setDisplayRotation(90);
        QCOMPARE(view->transform(), marker);
    }

    void viewCenter()
    {
        ViewSpread spread(4200, 2970);
        auto view = makeView();
        view->setPageBundle(&spread.bundle);
        // Fitted, the spread has no room to scroll sideways. At zoom 4 it measures 3200 x about
        // 2263 pixels and can be moved under the viewport.
        view->setZoomFactor(4.0);
        // The centre is given as fractions of the scene: 0.5 of 4200 x 2970 is (2100, 1485).
        view->setViewCenter(QPointF(0.5, 0.5));
        const QPointF centre = view->mapToScene(view->viewport()->rect().center());
        // One pixel covers about 1.3 units at this zoom, so 5 units allow for whole-pixel
        // scrolling and the rounded viewport centre.
        QVERIFY(std::abs(centre.x() - 2100) < 5);
        QVERIFY(std::abs(centre.y() - 1485) < 5);
    }

    void gridLayerOfNewlyShownBundles_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<bool>("visible");
        QTest::newRow("editor, grid on") << 0x2001C00 << true << true;
        QTest::newRow("editor, grid off") << 0x2001C00 << false << false;
        QTest::newRow("preview") << 0x3803000 << false << false;
    }

    void gridLayerOfNewlyShownBundles()
    {
        QFETCH(int, flags);
        QFETCH(bool, grid);
        QFETCH(bool, visible);
        ViewSpread first(4200, 2970);
        ViewSpread second(4200, 2970);
        auto view = makeView();
        view->setRenderFlags(flags);
        view->setGrid(grid);
        // Flags and grid are set while no bundle is shown, so each bundle has to receive them on
        // arrival. The first is checked after it has been replaced.
        view->setPageBundle(&first.bundle);
        view->setPageBundle(&second.bundle);
        QCOMPARE(first.bundle.scene()->layer(3)->isVisible(), visible);
        QCOMPARE(second.bundle.scene()->layer(3)->isVisible(), visible);
        // The grid adds the bit 0x100 to the flags set before: 0x2001C00 becomes 0x2001D00.
        QCOMPARE(view->renderFlags(), grid ? (flags | 0x100) : flags);
    }

    void anEqualSceneRectangleIsNotRefitted()
    {
        ViewSpread first(4200, 2970);
        ViewSpread second(4200, 2970);
        auto view = makeView();
        view->setPageBundle(&first.bundle);
        QTransform marker = view->transform();
        marker.scale(2, 2);
        view->setTransform(marker);
        // The scene changes but its rectangle is the same size, so the doubled scale must stay.
        view->setPageBundle(&second.bundle);
        QCOMPARE(view->scene(), second.bundle.scene());
        QCOMPARE(view->transform(), marker);
        // Another size is fitted anew.
        ViewSpread other(1000, 700);
        view->setPageBundle(&other.bundle);
        // For 1000 x 700 the width limits again: 0.8 against 600 / 700 = 0.857.
        QVERIFY(qFuzzyCompare(scaleOf(view->transform()), 800.0 / 1000));
    }

    void reemitsTheSelectionOnce()
    {
        ViewSpread spread(4200, 2970);
        ViewSpread other(4200, 2970);
        auto* area = new ProbeArea(&spread.page, QRect(100, 100, 200, 200));
        spread.page.addArea(area, true);
        auto view = makeView();
        view->setPageBundle(&spread.bundle);
        view->setPageBundle(&other.bundle);
        // Showing the same bundle a second time would double the signal if the view kept its
        // earlier connection.
        view->setPageBundle(&spread.bundle);
        // The spy starts after the swaps, so it counts just the selection made below.
        QSignalSpy announced(view.get(), &ETGraphicsPagesView::selectedAreasChanged);
        area->item()->setSelected(true);
        QCOMPARE(announced.count(), 1);
        QCOMPARE(announced.first().at(0).value<ETPhotoFunAreaList>(), ETPhotoFunAreaList({area}));
    }

    void itemsReadTheViewsFlags_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::newRow("grid off") << false;
        QTest::newRow("grid on") << true;
    }

    void itemsReadTheViewsFlags()
    {
        QFETCH(bool, grid);
        ViewSpread spread(4200, 2970);
        auto* area = new ProbeArea(&spread.page, QRect(100, 100, 2000, 2000));
        spread.page.addArea(area, true);
        auto view = makeView();
        view->setRenderFlags(0x2001C00);
        view->setGrid(grid);
        view->setPageBundle(&spread.bundle);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        // Items read the flags while painting, hence the shown window and the repaint before the
        // probe is asked.
        view->viewport()->repaint();
        QTRY_VERIFY(area->item()->paints > 0);
        QCOMPARE(area->item()->seenFlags, grid ? 0x2001D00 : 0x2001C00);
        QVERIFY(view->renderHints() & QPainter::Antialiasing);
    }

    // A two-page spread with a rotated, bordered picture and the grid on, as
    // the user sees it; kept as "view-spread" in the screenshot folder.
    void lookOfASpread()
    {
        // The margins are 30 units except at the fold, where they are 0. The background areas
        // cover page and margins: 2100 + 30 = 2130 wide and 2970 + 30 + 30 = 3030 high.
        Page left(QSize(2100, 2970), NORMALPAGE, ETPhotoFunMargins{30, 30, 30, 0});
        Page right(QSize(2100, 2970), NORMALPAGE, ETPhotoFunMargins{30, 30, 0, 30});
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&left, &right}));
        auto* page = new ProbeArea(&left, QRect(-30, -30, 2130, 3030));
        page->item()->fill = QColor(250, 250, 245);
        left.addArea(page, false);
        auto* second = new ProbeArea(&right, QRect(0, -30, 2130, 3030));
        second->item()->fill = QColor(245, 245, 250);
        right.addArea(second, false);
        auto* turned = new ProbeArea(&left, QRect(500, 600, 1200, 800), IMAGEAREA, 15);
        turned->item()->fill = QColor(70, 120, 200);
        turned->setBorderWidth(40);
        turned->setBorderColor(QColor(200, 40, 40));
        left.addArea(turned, true);
        turned->refresh();
        auto* plain = new ProbeArea(&right, QRect(300, 1500, 1400, 1000));
        plain->item()->fill = QColor(60, 160, 90);
        right.addArea(plain, true);
        auto view = makeView();
        view->setRenderFlags(0x2001C00);
        view->setGrid(true);
        view->setPageBundle(&bundle);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        const QImage shot = view->grab().toImage();
        QVERIFY(turned->item()->paints > 0);
        QCOMPARE(turned->item()->seenFlags, 0x2001D00);
        // A failed check above leaves the function, so a picture is kept just when the checks have
        // passed.
        ZelkTest::saveShot(shot, QStringLiteral("view-spread"));
    }
};

ZELK_TEST_MAIN(TestView)
#include "tst_view.moc"
