/*
 * Checks what is drawn around and behind the areas of a page: a decoration rule that enlarges the
 * display, and background items that are sorted into the layers of the spread's scene. A page
 * joins a spread, its items are hung under layer items and placed by the page's offset, and a
 * template change runs back through the spread to update them. The update counters of the items
 * show whether each step happened, and how often. Rules and pages live on the stack, with rules
 * declared before the pages that point to them.
 */
#include "PageTestSupport.h"
#include "ZelkTest.h"

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsBackground.h"
#include "ETGraphicsScene.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunPageDisplay.h"
#include "ETPhotoFunPageList.h"
#include "ETPhotoFunSurrounding.h"
#include "ETTemplate.h"

#include <memory>

using namespace PageTestSupport;

namespace {

// A book-like surrounding: 10 mm above, below and on the left of the page.
class Surrounding : public ETPhotoFunSurrounding
{
public:
    // The page lies at (100, 100) in a surrounding of 2100 x 1700. That leaves 100 on the left,
    // above and below, and nothing on the right (100 + 2000 = 2100). Size and place ignore the
    // page and the number passed in, so the expected values hold for each page that uses the rule.
    explicit Surrounding(bool onTop = true) : myOnTop(onTop) {}
    QSize size(const ETPhotoFunPagePropertiesAbstract*, int) const override { return QSize(2100, 1700); }
    QRect pageRect(const ETPhotoFunPagePropertiesAbstract*, int) const override { return QRect(100, 100, 2000, 1500); }
    bool isOnTop() const override { return myOnTop; }

private:
    bool myOnTop;
};

class DecoratedPage : public TestPage
{
public:
    DecoratedPage(const ETPhotoFunSurrounding* rule, const ETPhotoFunMargins& bleed = ETPhotoFunMargins())
        : TestPage(QSize(2000, 1500), NORMALPAGE, bleed), myRule(rule)
    {
    }
    // The page only points to the rule, which must outlive it. Null means that the page has no
    // decoration.
    ETPhotoFunSurrounding* decorationRule() const override { return const_cast<ETPhotoFunSurrounding*>(myRule); }

private:
    const ETPhotoFunSurrounding* myRule;
};

} // namespace

class TestPageDecoration : public QObject
{
    Q_OBJECT

private slots:
    // Bleed adds 60 to the width and height of the size but leaves the rectangle alone. The origin
    // is the page's corner, so a decorated rectangle starts at (-100, -100). Both flags are bits
    // and can be combined: 2100 + 60 = 2160 with decoration and bleed, 2000 + 60 = 2060 once the
    // decoration is left out.
    void displaySizeAndRect_data()
    {
        QTest::addColumn<bool>("withRule");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("rect");
        const int bleed = ETPhotoFunPageDisplay::WithBleed;
        const int plain = ETPhotoFunPageDisplay::WithoutDecoration;
        QTest::newRow("usable") << false << 0 << QSize(2000, 1500) << QRect(0, 0, 2000, 1500);
        QTest::newRow("with bleed") << false << bleed << QSize(2060, 1560) << QRect(0, 0, 2000, 1500);
        QTest::newRow("decorated") << true << 0 << QSize(2100, 1700) << QRect(-100, -100, 2100, 1700);
        QTest::newRow("decorated with bleed") << true << bleed << QSize(2160, 1760) << QRect(-100, -100, 2100, 1700);
        QTest::newRow("decoration left out") << true << plain << QSize(2000, 1500) << QRect(0, 0, 2000, 1500);
        QTest::newRow("bleed, decoration left out") << true << (bleed | plain) << QSize(2060, 1560)
                                                    << QRect(0, 0, 2000, 1500);
    }

    void displaySizeAndRect()
    {
        QFETCH(bool, withRule);
        QFETCH(int, flags);
        QFETCH(QSize, size);
        QFETCH(QRect, rect);
        const Surrounding rule;
        DecoratedPage page(withRule ? &rule : nullptr, ETPhotoFunMargins{30, 30, 30, 30});
        QCOMPARE(ETPhotoFunPageDisplay(page).displaySize(flags), size);
        QCOMPARE(ETPhotoFunPageDisplay(page).displayRect(flags), rect);
    }

    void aRuleWithoutPageRectAddsNothing()
    {
        // The base class itself, without any override. Having a rule is not enough to enlarge the
        // display; the rule must also say where the page lies in it.
        const ETPhotoFunSurrounding rule;
        DecoratedPage page(&rule);
        QCOMPARE(ETPhotoFunPageDisplay(page).displaySize(0), QSize(2000, 1500));
        QCOMPARE(ETPhotoFunPageDisplay(page).displayRect(0), QRect(0, 0, 2000, 1500));
    }

    void sceneRectTakesInTheSurroundings()
    {
        const Surrounding rule;
        DecoratedPage left(nullptr, ETPhotoFunMargins{30, 30, 30, 0});
        DecoratedPage right(&rule, ETPhotoFunMargins{30, 30, 0, 30});
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&left, &right}));
        // Pages with bleed: from (-30, -30), 4059 x 1560. The right page's surrounding
        // starts 100 left of and above the page at 2000 and is 2100 x 1700.
        QCOMPARE(bundle.sceneRect(), QRectF(QPointF(-30, -100), QPointF(-30 + 4059, -100 + 1700)));
        QCOMPARE(bundle.scene()->sceneRect(), bundle.sceneRect());
    }

    // Layer 18 is the topmost of the scene and 0 the lowest. The -1 stands for an item that is in
    // no scene at all.
    void surroundingLayer_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("layer");
        QTest::newRow("none") << 0 << -1;
        QTest::newRow("on top") << 1 << 18;
        QTest::newRow("below") << 2 << 0;
    }

    void surroundingLayer()
    {
        QFETCH(int, rule);
        QFETCH(int, layer);
        const Surrounding onTop(true);
        const Surrounding below(false);
        DecoratedPage page(rule == 0 ? nullptr : rule == 1 ? &onTop : &below);
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&page}));
        QGraphicsItem* item = page.surroundingItem();
        // The item exists even when the page has no rule, so its existence says nothing about
        // decoration; whether it is in a scene does.
        QVERIFY(item);
        if (layer < 0) {
            QVERIFY(!item->scene());
        } else {
            QCOMPARE(item->parentItem(), bundle.scene()->layer(layer));
            QVERIFY(item->isVisible());
        }
    }

    void backgroundItemsLieInTheirLayers()
    {
        TestPage left(QSize(2000, 1500), NORMALPAGE, ETPhotoFunMargins{30, 30, 30, 0});
        TestPage right(QSize(2000, 1500), NORMALPAGE, ETPhotoFunMargins{30, 30, 0, 30});
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&left, &right}));
        const QList<ETGraphicsBackground*> items = right.background()->graphicsItems();
        QCOMPARE(items.size(), 10);
        // Position i in this list belongs to kind 1 << i, so kind 8 at position 3 lies in layer
        // 11. These are layer numbers, not heights: the stacking is set by the scene's layer
        // order.
        const QList<int> layers{1, 8, 9, 11, 12, 13, 14, 15, 16, 17};
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(items.at(i)->kind(), 1 << i);
            QCOMPARE(items.at(i)->parentItem(), bundle.scene()->layer(layers.at(i)));
            QCOMPARE(items.at(i)->parentItem(), bundle.scene()->layerFor(1 << i));
            QVERIFY(items.at(i)->isVisible());
        }
        // Centred on the right page's full rectangle: offset 2000, no left bleed.
        QCOMPARE(items.first()->size(), QSize(2030, 1560));
        QCOMPARE(items.first()->pos(), QPointF(2000 + 1015, -30 + 780));
        QCOMPARE(left.background()->graphicsItems().first()->pos(), QPointF(-30 + 1015, -30 + 780));
        // Taking the pages off the scene keeps the items alive with their background.
        left.detachFromScene();
        QVERIFY(!left.background()->graphicsItems().first()->scene());
    }

    // A page that joins a spread has each background item placed once, on
    // its place in that spread (also when it stood elsewhere before).
    void joiningASpreadPlacesEachBackgroundOnce()
    {
        TestPage left(QSize(2000, 1500));
        TestPage right(QSize(2000, 1500));
        ETFotoBookPageBundle alone;
        alone.appendPages(ETPhotoFunPageList({&right}));
        // Standing alone, the page starts at 0 and its centre is half of 2000 x 1500. In the
        // spread below the same page starts at 2000, which moves the centre to 3000.
        QCOMPARE(right.background()->graphicsItems().first()->pos(), QPointF(1000, 750));
        // The counters are noted page by page and item by item. The loop that checks them must run
        // in the same order, as it finds the former value only by a running index.
        QList<int> before;
        for (TestPage* page : {&left, &right}) {
            for (ETGraphicsBackground* item : page->background()->graphicsItems())
                before << item->geometryUpdates();
        }
        ETFotoBookPageBundle spread;
        spread.appendPages(ETPhotoFunPageList({&left, &right}));
        int i = 0;
        for (TestPage* page : {&left, &right}) {
            const QPointF centre(page == &right ? 3000 : 1000, 750);
            for (ETGraphicsBackground* item : page->background()->graphicsItems()) {
                // Exactly one update for each item: none would leave it at its old place, and a
                // second would mean the background is laid out twice while the pages join.
                QCOMPARE(item->geometryUpdates(), before.at(i++) + 1);
                QCOMPARE(item->pos(), centre);
                QCOMPARE(item->scene(), spread.scene());
            }
        }
    }

    void sceneLayers()
    {
        ETGraphicsScene scene(nullptr);
        // Layer numbers from the lowest to the topmost. The number and the height differ: layer 17
        // is third from below. Each layer's z value is its index in this list, so inserting a
        // layer shifts the z values of those above it.
        const QList<int> order{0, 1, 17, 12, 2, 13, 3, 4, 5, 7, 14, 6, 15, 8, 16, 9, 10, 11, 18};
        QCOMPARE(scene.layerOrder(), order);
        for (int i = 0; i < order.size(); ++i)
            QCOMPARE(scene.layer(order.at(i))->zValue(), qreal(i));
        // Valid layer numbers run from 0 to 18, and a number outside gives null instead of a
        // layer.
        QVERIFY(!scene.layer(19));
        QVERIFY(!scene.layer(-1));
        // Only single background bits have a layer.
        QVERIFY(!scene.layerFor(3));
        // 1024 is a single bit, but it lies above the drawable kinds, which end at 512.
        QVERIFY(!scene.layerFor(1024));
        QCOMPARE(scene.layerFor(512), scene.layer(17));
    }

    void templatesRedrawTheWholeSpread()
    {
        TestPage left(QSize(2000, 1500));
        TestPage right(QSize(2000, 1500));
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&left, &right}));
        // The first item is the one of kind 1, the same kind as the template set below.
        ETGraphicsBackground* leftItem = left.background()->graphicsItems().first();
        ETGraphicsBackground* rightItem = right.background()->graphicsItems().first();
        const int leftBefore = leftItem->geometryUpdates();
        const int rightBefore = rightItem->geometryUpdates();
        const auto content = backgroundTemplate(1);
        right.background()->setTemplate(content.get());
        // The right background notifies its content change (one update) and then
        // every background of the spread runs both hooks (two updates each).
        QCOMPARE(leftItem->geometryUpdates(), leftBefore + 2);
        QCOMPARE(rightItem->geometryUpdates(), rightBefore + 3);
    }

    void pageTypeChangeRedrawsTheBackground()
    {
        TestPage page(QSize(2000, 1500));
        QSignalSpy positions(page.background(), &ETPhotoFunArea::positionChanged);
        QSignalSpy contents(page.background(), &ETPhotoFunArea::contentChanged);
        // One signal of each sort: the type change counts as a change of place and of content, and
        // neither is sent twice.
        page.setPageType(EMPTYPAGE);
        QCOMPARE(positions.count(), 1);
        QCOMPARE(contents.count(), 1);
    }

    void drawsPerPage()
    {
        TestPage left(QSize(2000, 1500));
        TestPage right(QSize(2000, 1500));
        TestPage alone(QSize(2000, 1500));
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&left, &right}));
        const auto shared = backgroundTemplate(1);
        // Same kind as the shared template but a different object, and that is what counts: two
        // pages share a picture only if both hold the same template.
        const auto other = backgroundTemplate(1);
        const auto pinned = backgroundTemplate(2);
        pinned->setDoNotCenter(true);

        // With no template, or with one on the left page only, the pages differ or have nothing to
        // share, so each draws for itself. The answer for the left page turns when only the right
        // page's template changes, so it cannot be kept from an earlier call.
        QVERIFY(left.background()->drawsPerPage(1));
        left.background()->setTemplate(shared.get());
        QVERIFY(left.background()->drawsPerPage(1));
        right.background()->setTemplate(shared.get());
        QVERIFY(!left.background()->drawsPerPage(1));
        right.background()->setTemplate(other.get());
        QVERIFY(left.background()->drawsPerPage(1));
        // The right page has no template of kind 2, which would otherwise mean drawing per page.
        // The flag against centring overrides that.
        left.background()->setTemplate(pinned.get());
        QVERIFY(!left.background()->drawsPerPage(2));
        // A page without a spread shares its picture with nobody else.
        alone.background()->setTemplate(shared.get());
        QVERIFY(!alone.background()->drawsPerPage(1));
    }

    void sourceRectOfAPageOutsideADocument()
    {
        TestPage page(QSize(2000, 1500));
        // Alignment 8 (no spread place): the whole picture.
        QCOMPARE(page.background()->sourceRect(QSize(3000, 1000)), QRect(0, 0, 3000, 1000));
        // Width 1 is the edge case: halving it in whole numbers would give an empty rectangle,
        // while the whole picture keeps its one column.
        QCOMPARE(page.background()->sourceRect(QSize(1, 1000)), QRect(0, 0, 1, 1000));
        QCOMPARE(page.background()->pageSize(), QSize(2000, 1500));
        QCOMPARE(page.background()->pageFullSize(), QSize(2000, 1500));
    }
};

ZELK_TEST_MAIN(TestPageDecoration)
#include "tst_pagedecoration.moc"
