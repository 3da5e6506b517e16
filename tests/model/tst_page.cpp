/*
 * Checks how a photo page handles its areas: stacking, scene layers, signals, counting and
 * lifetime, along with backgrounds and lists of pages. A page gets its graphics scene through the
 * bundle it is appended to, and tests without a bundle cover the case of no scene. Areas are
 * created with new and handed to addArea(); deleting the page deletes the areas still on it, while
 * a removed area is left to the test to delete. Where the order or number of signals matters, a
 * log connected to the page records them.
 */
#include "PageTestSupport.h"
#include "ZelkTest.h"

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsScene.h"
#include "ETImage.h"
#include "ETItemRegistry.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageAreas.h"
#include "ETPhotoFunPageDisplay.h"
#include "ETPhotoFunPageList.h"
#include "ETPhotoFunText.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETTemplateFrame.h"

#include <QPointer>

#include <memory>

using namespace PageTestSupport;

namespace {

// Records the page's signals by name, with the areas of areasAdded.
struct PageLog
{
    // The handlers share one name list, so it keeps the order across different signals, not just
    // how often each one came.
    explicit PageLog(ETPhotoFunPage* page)
    {
        QObject::connect(page, &ETPhotoFunPage::changed, [this](ETPhotoFunPage*) { names << "changed"; });
        QObject::connect(page, &ETPhotoFunPage::numberOfAreasChanged,
                         [this](ETPhotoFunPage*, ETPhotoFunAreaList) { names << "numberOfAreasChanged"; });
        QObject::connect(page, &ETPhotoFunPage::areasAdded, [this](ETPhotoFunPage*, ETPhotoFunAreaList areas) {
            names << "areasAdded";
            // Stores one list per emission, which lets a test tell one batch of three areas from
            // three batches of one.
            added << areas;
        });
        QObject::connect(page, &ETPhotoFunPage::areasRemoved, [this](ETPhotoFunPage*, ETPhotoFunAreaList areas) {
            names << "areasRemoved";
            removed << areas;
        });
        QObject::connect(page, &ETPhotoFunPage::areasPositionsChanged,
                         [this](ETPhotoFunPage*, ETPhotoFunAreaList) { names << "areasPositionsChanged"; });
    }
    QStringList names;
    QList<ETPhotoFunAreaList> added;
    QList<ETPhotoFunAreaList> removed;
};

} // namespace

class TestPage_ : public QObject
{
    Q_OBJECT

private slots:
    void textsGoOnTopOfTheSpread()
    {
        TestPage left(QSize(2000, 3000));
        TestPage right(QSize(2000, 3000));
        ETFotoBookPageBundle bundle;
        bundle.appendPages({&left, &right});
        TestArea* old = text(&left, QRect(0, 0, 100, 100));
        // The second argument of addArea() decides about stacking: with false the area keeps the z
        // position set here, with true it is put on top.
        old->setZPosition(3, false);
        left.addArea(old, false);
        QCOMPARE(old->zPosition(), 3);
        TestArea* first = text(&right, QRect(0, 0, 100, 100));
        right.addArea(first, true);
        // Texts put on top start at 1000; the one at 3 on the left page doesn't pull that down.
        // The next text is placed above the highest and gets 1001.
        QCOMPARE(first->zPosition(), 1000);
        TestArea* second = text(&right, QRect(0, 0, 100, 100));
        right.addArea(second, true);
        QCOMPARE(second->zPosition(), 1001);
    }

    void picturesAndClipartsShareOneStack()
    {
        TestPage page(QSize(2000, 3000));
        ETFotoBookPageBundle bundle;
        bundle.appendPages({&page});
        auto* picture = new TestArea(&page, QRect(0, 0, 100, 100), IMAGEAREA);
        page.addArea(picture, true);
        QCOMPARE(picture->zPosition(), 100);
        auto* clipart = new TestArea(&page, QRect(0, 0, 100, 100), CLIPARTAREA);
        page.addArea(clipart, true);
        // The clipart continues the sequence the picture started at 100 and doesn't open one of
        // its own, so the two kinds overlap in the order they were added.
        QCOMPARE(clipart->zPosition(), 101);
        auto* dummy = new TestArea(&page, QRect(0, 0, 100, 100), DUMMYAREA);
        dummy->setZPosition(7, false);
        page.addArea(dummy, false);
        QCOMPARE(dummy->zPosition(), 7);
    }

    void batchedSignals()
    {
        TestPage page(QSize(2000, 3000));
        PageLog log(&page);
        // From here on the page holds its signals back; the log stays empty until they are enabled
        // again.
        page.setSignalsEnabled(false);
        auto* a = new TestArea(&page, QRect(0, 0, 100, 100));
        auto* b = new TestArea(&page, QRect(0, 0, 100, 100));
        auto* c = new TestArea(&page, QRect(0, 0, 100, 100));
        page.addArea(a, false);
        page.addArea(b, false);
        page.addArea(c, false);
        QVERIFY(log.names.isEmpty());
        page.setSignalsEnabled(true);
        // The held signals come out when signals are enabled, with the three additions merged into
        // a single areasAdded that lists a, b and c in the order they were added. The exact
        // sequence is compared, so emitting them in another order in the page breaks this test.
        QCOMPARE(log.names, QStringList({"changed", "changed", "numberOfAreasChanged", "changed",
                                         "numberOfAreasChanged", "areasAdded"}));
        QCOMPARE(log.added, QList<ETPhotoFunAreaList>({ETPhotoFunAreaList({a, b, c})}));
    }

    void areaAddedTwiceReportedOnce()
    {
        TestPage page(QSize(2000, 3000));
        PageLog log(&page);
        auto* a = new TestArea(&page, QRect(0, 0, 100, 100));
        page.setSignalsEnabled(false);
        page.addArea(a, false);
        page.addArea(a, false);
        page.setSignalsEnabled(true);
        // The pending batch drops the duplicate, although the page's own list takes the area
        // twice.
        QCOMPARE(log.added, QList<ETPhotoFunAreaList>({ETPhotoFunAreaList({a})}));
        // Held twice in the page's own list; deleted once.
        page.removeArea(a);
        // Takes out the second entry. Both must be gone before the delete, or the page would keep
        // a pointer to a destroyed area.
        page.removeArea(a);
        delete a;
    }

    void areaMovesReachThePage()
    {
        TestPage page(QSize(2000, 3000));
        auto* a = new TestArea(&page, QRect(0, 0, 100, 100));
        page.addArea(a, false);
        // Connected after addArea(), so the recorded names stem from the move and not from adding
        // the area.
        PageLog log(&page);
        a->moveBy(QPoint(5, 5));
        QVERIFY(log.names.contains("areasPositionsChanged"));
    }

    void removeArea()
    {
        TestPage left(QSize(2000, 3000));
        ETFotoBookPageBundle bundle;
        bundle.appendPages({&left});
        auto* area = new TestArea(&left, QRect(10, 10, 100, 100));
        left.addArea(area, true);
        QVERIFY(area->graphicsItem()->scene() == bundle.scene());
        PageLog log(&left);
        left.removeArea(area);
        QCOMPARE(log.removed, QList<ETPhotoFunAreaList>({ETPhotoFunAreaList({area})}));
        QCOMPARE(log.names.count("areasRemoved"), 1);
        QVERIFY(left.areas().isEmpty());
        // Removal puts the position back to its default and takes the graphics item out of the
        // scene, but the area itself stays alive and now belongs to the caller, hence the delete
        // at the end.
        QCOMPARE(area->position(), ETPhotoFunPosition());
        QCOMPARE(area->graphicsItem()->scene(), nullptr);
        // Disconnected: later changes reach no page.
        log.names.clear();
        area->moveBy(QPoint(1, 1));
        QVERIFY(log.names.isEmpty());
        // Not on the page any more: nothing happens.
        left.removeArea(area);
        QVERIFY(log.names.isEmpty());
        delete area;
    }

    void initialAreaSize_data()
    {
        QTest::addColumn<QSize>("page");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("expected");
        // On a page 2000 wide the longer side becomes 1000, half the width. A 400 by 300 picture
        // is scaled by 2.5 to 1000 by 750, and a single point is treated as a square. Half of 150
        // would be 75, so the lower limit of 100 takes over.
        QTest::newRow("point becomes a square") << QSize(2000, 3000) << QSize(1, 1) << QSize(1000, 1000);
        QTest::newRow("aspect kept") << QSize(2000, 3000) << QSize(400, 300) << QSize(1000, 750);
        QTest::newRow("never below 100") << QSize(150, 150) << QSize(1, 1) << QSize(100, 100);
    }

    void initialAreaSize()
    {
        QFETCH(QSize, page);
        QFETCH(QSize, picture);
        QFETCH(QSize, expected);
        TestPage p(page);
        QCOMPARE(ETPhotoFunPageDisplay(p).initialAreaSize(picture), expected);
    }

    void layers()
    {
        TestPage page(QSize(2000, 3000));
        ETFotoBookPageBundle bundle;
        bundle.appendPages({&page});
        ETGraphicsScene* scene = bundle.scene();
        // Layers are graphics items that serve as parents, so the layer an area belongs to can be
        // read from its item's parent. Pictures and cliparts share layer 5.
        const QList<QPair<uint, int>> kinds = {{IMAGEBACKGROUNDAREA, 2}, {DUMMYAREA, 4}, {IMAGEAREA, 5},
                                               {CLIPARTAREA, 5},         {TEXTAREA, 6},  {CALENDARIUMAREA, 7},
                                               {HOLEAREA, 5}};
        // Must exist before the loop, since the message is logged while an area is being added.
        ZelkTest::MessageRecorder recorder;
        for (const auto& [kind, layer] : kinds) {
            auto* area = new TestArea(&page, QRect(0, 0, 10, 10), kind);
            page.addArea(area, false);
            QCOMPARE(area->graphicsItem()->parentItem(), scene->layer(layer));
            QVERIFY(area->graphicsItem()->isVisible());
        }
        // Just one of the seven areas triggers the message, yet the loop found all of them visible
        // and in a layer: an unknown type is reported, not dropped.
        QCOMPARE(recorder.count(QStringLiteral("ETPhotoFunPage::addAreasToScene unkown areatype: 64")), 1);
        // The grid has layer 3 to itself, which is hidden until something shows it.
        QCOMPARE(page.gridItem()->parentItem(), scene->layer(3));
        QVERIFY(!scene->layer(3)->isVisible());
    }

    void refreshWithoutScene()
    {
        TestPage page(QSize(2000, 3000));
        auto* area = new TestArea(&page, QRect(0, 0, 10, 10));
        page.addArea(area, false);
        // Without a bundle there is no scene. The hooks of the area still run, once each counting
        // addArea() as well, but no grid item is created.
        page.refreshDecorations();
        QCOMPARE(area->positionHooks, 1);
        QCOMPARE(area->contentHooks, 1);
        QCOMPARE(page.gridItem(), nullptr);
    }

    void setPageTypeTravelsByValue()
    {
        TestPage page(QSize(2000, 3000));
        QSignalSpy spy(&page, &ETPhotoFunPage::propertiesChanged);
        page.setPageType(SPINE);
        QCOMPARE(spy.count(), 1);
        // The second signal argument carries the properties as a value, which the spy keeps as a
        // copy. They still name the page they were taken from.
        const auto properties = spy.first().at(1).value<ETPhotoFunPagePropertiesPage>();
        QCOMPARE(properties.page(), &page);
        QVERIFY(properties.isSpine());
        QVERIFY(page.isSpine());
    }

    void withoutModel()
    {
        TestPage page(QSize(2000, 3000), FRONTCOVER);
        QCOMPARE(page.alignment(), ALIGNUNKNOWN);
        QCOMPARE(page.productType().id(), 0);
        // The page type alone doesn't make a cover: even a FRONTCOVER page answers no as long as
        // it has no model.
        QVERIFY(!page.isCover());
        QVERIFY(!page.hasBarcode());
        QCOMPARE(page.numberInBook(), 0);
    }

    void backgrounds()
    {
        TestPage page(QSize(2000, 3000));
        QVERIFY(!page.hasBackground(0));
        QVERIFY(!page.hasBackground(-1));
        auto content = backgroundTemplate(4);
        page.background()->setTemplate(content.get());
        QVERIFY(page.hasBackground(500));
        QVERIFY(!page.hasBackground(1));
        QVERIFY(!page.takesAnyContent());
        QVERIFY(!page.hasLockedTemplate());
        QCOMPARE(page.properties().allowedAreaTypes(), 302u);
        auto locked = backgroundTemplate(1, true);
        page.background()->setTemplate(locked.get());
        QVERIFY(page.hasLockedTemplate());
        // A locked template narrows the allowed area types from 302 (256 + 32 + 8 + 4 + 2) to 4, a
        // single one of those bits.
        QCOMPARE(page.properties().allowedAreaTypes(), 4u);
        // The second template didn't replace the first, and it is listed ahead of it, so the list
        // doesn't follow the order of setting.
        QCOMPARE(page.backgroundTemplates(), QList<ETTemplate*>({locked.get(), content.get()}));
        ETTemplateFrame frame;
        page.background()->setTemplate(&frame);
        QCOMPARE(page.frame(), &frame);
        // A template without a file is not set.
        ETTemplate noFile;
        // Takes the type used for masks, so hasForegroundMask() would turn true if the template
        // were accepted.
        noFile.setBackgroundType(2);
        page.background()->setTemplate(&noFile);
        QVERIFY(!page.hasForegroundMask());
        page.background()->removeTemplate(content.get());
        QVERIFY(!page.hasBackground(500));
    }

    void productTemplateRemovesBackgroundAndMask()
    {
        TestPage page(QSize(2000, 3000));
        auto background = backgroundTemplate(1);
        auto mask = backgroundTemplate(2);
        auto product = backgroundTemplate(16);
        product->setProduct(QStringLiteral("11"));
        page.background()->setTemplate(background.get());
        page.background()->setTemplate(mask.get());
        // Has to come last: the background and the mask must already be on the page for their
        // removal to show. Both lists are then left with the product template alone.
        page.background()->setTemplate(product.get());
        QCOMPARE(page.backgroundTemplates(), QList<ETTemplate*>({product.get()}));
        QCOMPARE(page.background()->contentTemplates(), QList<ETTemplate*>({product.get()}));
    }

    void pageList()
    {
        TestPage normal(QSize(100, 100));
        TestPage spine(QSize(20, 100), SPINE);
        // An empty list counts as all normal pages, because no page in it speaks against that.
        // hasBackground() on an empty list answers false instead.
        QVERIFY(ETPhotoFunPageList().allNormalPages());
        QVERIFY(ETPhotoFunPageList({&normal}).allNormalPages());
        QVERIFY(!ETPhotoFunPageList({&spine}).allNormalPages());
        QVERIFY(ETPhotoFunPageList({&normal, &spine}).allPagesEmpty());
        auto* a = new TestArea(&normal, QRect(0, 0, 10, 10), IMAGEAREA);
        auto* b = new TestArea(&spine, QRect(0, 0, 10, 10), IMAGEAREA);
        auto* t = new TestArea(&normal, QRect(0, 0, 10, 10), TEXTAREA);
        normal.addArea(a, false);
        normal.addArea(t, false);
        spine.addArea(b, false);
        // Areas come back page by page in list order. The text on the first page is left out by
        // the type filter.
        QCOMPARE(ETPhotoFunPageList({&normal, &spine}).areas(IMAGEAREA), ETPhotoFunAreaList({a, b}));
        QVERIFY(!ETPhotoFunPageList({&normal}).allPagesEmpty());
        auto content = backgroundTemplate(4);
        spine.background()->setTemplate(content.get());
        // Null entries are skipped, so a list may hold a gap where a page is absent.
        QVERIFY(ETPhotoFunPageList({nullptr, &spine}).hasBackground(500));
        QVERIFY(!ETPhotoFunPageList({nullptr, &normal}).hasBackground(500));
        QVERIFY(!ETPhotoFunPageList().hasBackground(500));
    }

    void countPictureAreas_data()
    {
        // An index into the areas built by the test: -1 passes a null start, which means counting
        // from the beginning, and 5 picks the frame that sits on the other page.
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("emptyOnly");
        QTest::addColumn<int>("count");
        // Frames in the page's order: filled, text, empty, filled, empty.
        QTest::newRow("all from the first") << -1 << false << 4;
        QTest::newRow("empty ones from the first") << -1 << true << 2;
        // Index 3 is the third picture frame, as the text at index 1 isn't one. It and the last
        // frame make 2. Starting at index 2 with empty ones only, frame 3 is filled and skipped,
        // which leaves 2 and 4.
        QTest::newRow("from the third frame on, start included") << 3 << false << 2;
        QTest::newRow("empty ones from the empty second frame on") << 2 << true << 2;
        QTest::newRow("from the last") << 4 << true << 1;
        // The start must itself be a picture frame of this page. From a text or a foreign frame
        // nothing is counted, even though picture frames follow the text.
        QTest::newRow("from a text") << 1 << false << 0;
        QTest::newRow("from a frame of another page") << 5 << false << 0;
    }
    void countPictureAreas()
    {
        QFETCH(int, start);
        QFETCH(bool, emptyOnly);
        QFETCH(int, count);
        TestPage page(QSize(2000, 3000));
        TestPage other(QSize(2000, 3000));
        const QRect r(0, 0, 100, 100);
        QList<ETPhotoFunArea*> areas;
        areas << new ETPhotoFunImage(&page, r, 0, 1) << new ETPhotoFunText(&page, r, 0, 0)
              << new ETPhotoFunImage(&page, r, 0, 1) << new ETPhotoFunImage(&page, r, 0, 1)
              << new ETPhotoFunImage(&page, r, 0, 1);
        for (ETPhotoFunArea* area : areas)
            page.addArea(area, false);
        // Filled frames: a picture of the fixtures.
        ETImage* picture = ETItemRegistry::instance()->imageForFile(
            QFileInfo(ZelkTest::fixture(QStringLiteral("model/pictures/holiday.jpg"))), QUrl());
        QVERIFY(picture);
        // The casts are valid because indexes 0 and 3 were created as ETPhotoFunImage above; the
        // text sits at index 1.
        static_cast<ETPhotoFunImage*>(areas.at(0))->setImage(picture);
        static_cast<ETPhotoFunImage*>(areas.at(3))->setImage(picture);
        auto* elsewhere = new ETPhotoFunImage(&other, r, 0, 1);
        other.addArea(elsewhere, false);
        // Appended after the loop that fills the page, so this frame can be chosen as a start
        // without ever being on the page under test.
        areas << elsewhere;
        ETPhotoFunArea* from = start < 0 ? nullptr : areas.at(start);
        QCOMPARE(ETPhotoFunPageAreas(page).countPictureAreas(from, emptyOnly), count);
    }

    void lifetime()
    {
        // The count covers items beyond this test's own, so it is compared with the value at the
        // start and not with zero.
        const int before = itemsAlive();
        auto* page = new TestPage(QSize(2000, 3000));
        // A QPointer turns null when its object is deleted, which lets the test ask about the
        // background and the area after the page is gone.
        QPointer<ETPhotoFunBackground> background = page->background();
        auto* bundle = new ETFotoBookPageBundle;
        bundle->appendPages({page});
        auto* area = new TestArea(page, QRect(0, 0, 10, 10));
        QPointer<ETPhotoFunArea> watched = area;
        page->addArea(area, true);
        QCOMPARE(itemsAlive(), before + 1);
        // The scene goes with the bundle; the page, its areas and their items stay.
        delete bundle;
        QVERIFY(watched);
        QCOMPARE(itemsAlive(), before + 1);
        // A QGraphicsScene deletes the items it still holds when it is destroyed. The item must
        // therefore have left the scene beforehand, or the area would point at a deleted item.
        QCOMPARE(area->graphicsItem()->scene(), nullptr);
        QVERIFY(page->gridItem());
        // Cuts the link to the deleted bundle before the page itself is destroyed.
        page->setBundle(nullptr);
        delete page;
        QVERIFY(!watched);
        QVERIFY(!background);
        QCOMPARE(itemsAlive(), before);
    }

    void deletingPageInScene()
    {
        const int before = itemsAlive();
        ETFotoBookPageBundle bundle;
        auto* page = new TestPage(QSize(2000, 3000));
        bundle.appendPages({page});
        page->addArea(new TestArea(page, QRect(0, 0, 10, 10)), true);
        // The reverse order of lifetime(): the page goes while the scene is still alive, so the
        // area's item has to leave the scene and be deleted exactly once for the count to return
        // to its start.
        delete page;
        QCOMPARE(itemsAlive(), before);
        // The bundle still lists the page; it must not touch it when it goes.
    }
};

ZELK_TEST_MAIN(TestPage_)
#include "tst_page.moc"
