/*
 * Exercises the canvas scene through direct calls and synthetic events: how its layers stack,
 * which rectangles it derives from the pages of a bundle, how it reports a selection, and where a
 * right press or a context menu ends up. The tests share no state; a scene is either constructed
 * directly, with or without a bundle, or taken from a bundle that has been given pages. Areas are
 * added once their page is in the bundle, so that their items join that bundle's scene and can be
 * selected or hit. No view is involved, so positions are given in scene coordinates.
 */
#include "CanvasTestSupport.h"
#include "ZelkTest.h"

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsAdorner.h"
#include "ETGraphicsScene.h"
#include "ETPhotoFunPageDisplay.h"
#include "ETPhotoFunPageList.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QTextCursor>

#include <memory>

using namespace CanvasTestSupport;

namespace {

void rightPress(QGraphicsScene* scene, const QPointF& at)
{
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::RightButton);
    press.setButtons(Qt::RightButton);
    press.setScenePos(at);
    QCoreApplication::sendEvent(scene, &press);
}

bool contextMenu(QGraphicsScene* scene, const QPointF& at)
{
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setScenePos(at);
    // A QEvent starts out accepted. Ignoring it first makes the return value mean that a handler
    // really took the menu request.
    event.ignore();
    QCoreApplication::sendEvent(scene, &event);
    return event.isAccepted();
}

} // namespace

class TestScene : public QObject
{
    Q_OBJECT

private slots:
    void layersAndAdorner()
    {
        ETGraphicsScene scene(nullptr);
        // The list runs from bottom to top and holds layer numbers; the position in it is the
        // z-value. Layer 17, for instance, stands at index 2 and so lies above layers 0 and 1 but
        // below layer 12.
        const QList<int> order{0, 1, 17, 12, 2, 13, 3, 4, 5, 7, 14, 6, 15, 8, 16, 9, 10, 11, 18};
        QCOMPARE(scene.layerOrder(), order);
        for (int i = 0; i < order.size(); ++i) {
            QCOMPARE(scene.layer(order.at(i))->zValue(), qreal(i));
            // Z-values only order siblings, so the stacking holds only while all layers share one
            // parent.
            QCOMPARE(scene.layer(order.at(i))->parentItem(), scene.layer(0)->parentItem());
        }
        // Rules out that the parents above matched merely because all of them were null.
        QVERIFY(scene.layer(0)->parentItem());
        // The 19 layers are numbered 0 to 18. The numbers just outside that range give null
        // instead of an item.
        QVERIFY(!scene.layer(19));
        QVERIFY(!scene.layer(-1));
        QCOMPARE(scene.adorner()->zValue(), 1000.0);
        // Having no parent, the adorner is a sibling of the layers' topmost ancestor and not of
        // the layers, so its 1000 lifts it above them all together.
        QVERIFY(!scene.adorner()->parentItem());
        QCOMPARE(scene.adorner()->handleDiameter(), 60.0);
    }

    void layerForBackgroundKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("layer");
        // Kinds are single bits, from 1 to 512. A combination such as 3, the next bit 1024, and 0
        // have no layer, which the table marks with -1.
        const QList<QPair<int, int>> table{{1, 1},   {2, 8},   {4, 9},    {8, 11},   {16, 12}, {32, 13},
                                           {64, 14}, {128, 15}, {256, 16}, {512, 17}, {3, -1},  {1024, -1},
                                           {0, -1}};
        for (const auto& [kind, layer] : table)
            QTest::newRow(qPrintable(QString::number(kind))) << kind << layer;
    }

    void layerForBackgroundKinds()
    {
        QFETCH(int, kind);
        QFETCH(int, layer);
        ETGraphicsScene scene(nullptr);
        QCOMPARE(scene.layerFor(kind), layer < 0 ? nullptr : scene.layer(layer));
    }

    void constructionRectangle()
    {
        // Bleed makes the page 2100 + 60 = 2160 wide and 2970 + 60 = 3030 high. Less the one unit,
        // the width is 2159. The scene adds 400 on all four sides, so the rectangle starts at -430
        // and measures 2959 by 3830.
        Page page(QSize(2100, 2970), NORMALPAGE, ETPhotoFunMargins{30, 30, 30, 30});
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&page}));
        ETGraphicsScene scene(&bundle);
        // The spread's size with bleed is one unit short along its direction.
        QCOMPARE(scene.sceneRect(), QRectF(-30 - 400, -30 - 400, 2159 + 800, 3030 + 800));
    }

    void handleDiameterFollowsTheBundle_data()
    {
        QTest::addColumn<QSize>("usable");
        QTest::addColumn<double>("diameter");
        // A spread is one unit narrower than its pages laid side by side.
        QTest::newRow("4200 x 2970") << QSize(4201, 2970) << 60.0;
        // A scene without a bundle also reports 60, so this second size is what proves that the
        // diameter depends on the spread.
        QTest::newRow("1000 x 700") << QSize(1001, 700) << 14.0;
    }

    void handleDiameterFollowsTheBundle()
    {
        QFETCH(QSize, usable);
        QFETCH(double, diameter);
        Page page(usable);
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&page}));
        // Nothing is called between appending the page and reading the diameter: appending alone
        // must bring the adorner up to date.
        QCOMPARE(bundle.scene()->adorner()->handleDiameter(), diameter);
    }

    void selectionRectangles()
    {
        Page left(QSize(2000, 1500));
        Page right(QSize(2000, 1500));
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&left, &right}));
        ETGraphicsScene* scene = bundle.scene();
        auto* turned = new ProbeArea(&right, QRect(100, 100, 200, 100), IMAGEAREA, 30);
        auto* plain = new ProbeArea(&left, QRect(100, 100, 200, 100));
        right.addArea(turned, false);
        left.addArea(plain, false);
        // The spy starts after the areas were added, so it records only what the selection changes
        // below announce.
        QSignalSpy announced(scene, &ETGraphicsScene::selectedAreasChanged);

        turned->item()->setSelected(true);
        QCOMPARE(scene->selectedAreas(), ETPhotoFunAreaList({turned}));
        // The right page starts at x 2000, which puts the area's 100 at 2100. A single selected
        // area reports its unrotated rectangle: the 30 degrees leave no trace in it.
        QCOMPARE(scene->selectionBoundingRect(), QRectF(2100, 100, 200, 100));
        // How often one change is announced is left open; only the last announcement has to carry
        // the final state.
        QVERIFY(announced.count() >= 1);
        QCOMPARE(announced.last().at(1).toRectF(), QRectF(2100, 100, 200, 100));
        QCOMPARE(scene->adorner()->areasRect(), QRectF(2100, 100, 200, 100));

        plain->item()->setSelected(true);
        // With two areas the rule changes: the rectangle is the union of the items' scene bounding
        // rectangles, so the turned area counts with the larger upright box around its rotated
        // shape.
        const QRectF both = turned->item()->sceneBoundingRect() | plain->item()->sceneBoundingRect();
        QCOMPARE(scene->selectionBoundingRect(), both);
        QCOMPARE(scene->selectedAreas().size(), 2);

        scene->clearSelection();
        QCOMPARE(scene->selectionBoundingRect(), QRectF());
        QVERIFY(announced.last().at(0).value<ETPhotoFunAreaList>().isEmpty());
    }

    void selectingClearsTextSelections()
    {
        Page page(QSize(2000, 1500));
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&page}));
        auto* text = new TextArea(&page, QRect(0, 0, 1000, 300));
        auto* picture = new ProbeArea(&page, QRect(1000, 1000, 200, 200));
        page.addArea(text, true);
        page.addArea(picture, true);
        QCOMPARE(text->item()->parentItem(), bundle.scene()->layer(6));
        QTextCursor cursor = text->item()->textCursor();
        cursor.select(QTextCursor::WordUnderCursor);
        // textCursor() returns a copy, so the selection takes effect only once the cursor is set
        // back on the item.
        text->item()->setTextCursor(cursor);
        // Without a selection to begin with, the last check would pass even if nothing were
        // cleared.
        QVERIFY(text->item()->textCursor().hasSelection());
        picture->item()->setSelected(true);
        QVERIFY(!text->item()->textCursor().hasSelection());
    }

    // The canvas follows the page it put into a scene: areas the page gains
    // join the scene on their kind's layer, areas it loses leave it, and
    // areas gained after the page left its scene stay out of it.
    void pageAreasFollowTheScene()
    {
        Page page(QSize(2000, 1500));
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&page}));
        ETGraphicsScene* scene = bundle.scene();
        auto* picture = new ProbeArea(&page, QRect(100, 100, 200, 200));
        page.addArea(picture, false);
        QCOMPARE(picture->item()->parentItem(), scene->layer(ETPhotoFunPageDisplay::layerOfAreaType(IMAGEAREA)));
        page.removeArea(picture);
        QVERIFY(!picture->item()->scene());
        page.detachFromScene();
        auto* later = new ProbeArea(&page, QRect(300, 100, 200, 200));
        page.addArea(later, false);
        QVERIFY(!later->item()->scene());
        // Once removed, the area is no longer the page's to delete, so the test does it.
        delete picture;
    }

    void rightPressKeepsTheSelectionBeforeItChanges()
    {
        Page page(QSize(2000, 1500));
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&page}));
        auto* a = new ProbeArea(&page, QRect(0, 0, 200, 200));
        auto* b = new ProbeArea(&page, QRect(500, 0, 200, 200));
        page.addArea(a, true);
        page.addArea(b, true);
        a->item()->setSelected(true);
        b->item()->setSelected(true);
        // A right press on an item leaves the selection alone.
        rightPress(bundle.scene(), QPointF(100, 100));
        // The point (100, 100) lies inside a, which covers 0 to 200 both ways.
        QCOMPARE(bundle.scene()->areasAtLastRightPress().size(), 2);
        QCOMPARE(bundle.scene()->selectedAreas().size(), 2);
        // The selection is kept before the scene handles the press.
        rightPress(bundle.scene(), QPointF(1500, 1000));
        // The second press hits neither area, as they end at x 700 and y 200. Both were still
        // selected when it arrived, so both are remembered.
        QCOMPARE(bundle.scene()->areasAtLastRightPress().size(), 2);
    }

    void contextMenuGoesToTheRightItem_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("receiver");
        QTest::newRow("text over image") << "text" << "text";
        QTest::newRow("image over image background") << "image" << "image";
        QTest::newRow("image background alone") << "background" << "background";
        QTest::newRow("empty canvas") << "empty" << "controller";
    }

    void contextMenuGoesToTheRightItem()
    {
        QFETCH(QString, at);
        QFETCH(QString, receiver);
        RecordingController controller;
        Page page(QSize(3000, 2000));
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&page}));
        // All three areas start at the origin and shrink: 3000 x 1000, 1000 x 1000, 500 x 500. The
        // point (50, 5) thus lies in all of them, (800, 800) in image and background, (2000, 500)
        // in the background alone, and (2000, 1500) below them all.
        auto* background = new ProbeArea(&page, QRect(0, 0, 3000, 1000), IMAGEBACKGROUNDAREA);
        auto* image = new ProbeArea(&page, QRect(0, 0, 1000, 1000), IMAGEAREA);
        auto* text = new TextArea(&page, QRect(0, 0, 500, 500));
        page.addArea(background, false);
        page.addArea(text, true);
        page.addArea(image, true);
        // The image lies on top of the text.
        image->item()->setZValue(5000);
        const QMap<QString, QPointF> points{{"text", QPointF(50, 5)},
                                            {"image", QPointF(800, 800)},
                                            {"background", QPointF(2000, 500)},
                                            {"empty", QPointF(2000, 1500)}};
        // The request is accepted in all four rows, on the empty canvas too, where the controller
        // takes it.
        QVERIFY(contextMenu(bundle.scene(), points.value(at)));
        // The text answers the menu itself, although the image covers it, and the controller then
        // hears nothing.
        QCOMPARE(text->item()->menus, receiver == "text" ? 1 : 0);
        // An item offering its menu selects itself and asks the controller for the menu.
        QCOMPARE(image->item()->isSelected(), receiver == "image");
        QCOMPARE(background->item()->isSelected(), receiver == "background");
        QCOMPARE(controller.menus, receiver == "text" ? 0 : 1);
    }

    void contextMenuOnAMultipleSelectionLeadsWithTheClickedArea()
    {
        RecordingController controller;
        Page page(QSize(3000, 2000));
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&page}));
        auto* a = new ProbeArea(&page, QRect(0, 0, 200, 200));
        auto* b = new ProbeArea(&page, QRect(500, 0, 200, 200));
        auto* c = new ProbeArea(&page, QRect(1000, 0, 200, 200));
        page.addArea(a, true);
        page.addArea(b, true);
        page.addArea(c, true);
        for (ProbeArea* area : {a, b, c})
            area->item()->setSelected(true);
        // Taken before the press, so the expected order follows whatever order the scene reports.
        const ETPhotoFunAreaList before = bundle.scene()->selectedAreas();
        rightPress(bundle.scene(), QPointF(600, 100));
        QVERIFY(contextMenu(bundle.scene(), QPointF(600, 100)));
        QCOMPARE(controller.selections.size(), 1);
        // The clicked area moves to the front and the others keep their order: a, b, c becomes b,
        // a, c.
        ETPhotoFunAreaList expected(b);
        for (ETPhotoFunArea* area : before) {
            if (area != b)
                expected.append(area);
        }
        QCOMPARE(controller.selections.first(), expected);
        QCOMPARE(bundle.scene()->selectedAreas().size(), 3);
    }

    void pageRect()
    {
        // Of the four margins the third is the left and the fourth the right one. Both pages have
        // bleed on the outer side and none at the fold, so each is 2000 + 30 wide and 1500 + 60
        // high, and the right one starts exactly at x 2000.
        Page left(QSize(2000, 1500), NORMALPAGE, ETPhotoFunMargins{30, 30, 30, 0});
        Page right(QSize(2000, 1500), NORMALPAGE, ETPhotoFunMargins{30, 30, 0, 30});
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&left, &right}));
        QCOMPARE(bundle.scene()->pageRect(&left), QRectF(-30, -30, 2030, 1560));
        QCOMPARE(bundle.scene()->pageRect(&right), QRectF(2000, -30, 2030, 1560));
    }
};

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included after
// it.
ZELK_TEST_MAIN(TestScene)
#include "tst_scene.moc"
