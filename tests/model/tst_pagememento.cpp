/*
 * Captures areas, area lists, backgrounds, single pages and page bundles in snapshot objects and
 * checks what restoring them brings back. The round-trip tests follow one path: set up state, take
 * a snapshot, change the live objects, restore, then compare. Snapshots point at the live objects
 * and templates, so these must still exist when the restore runs. What createMemento() returns
 * belongs to the caller and is held in a unique_ptr.
 */
#include "PageTestSupport.h"
#include "ZelkTest.h"

#include "ETFotoBookPageBundle.h"
#include "ETMementoArea.h"
#include "ETMementoBackground.h"
#include "ETMementoList.h"
#include "ETMementoPage.h"
#include "ETMementoPageBundle.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunPageList.h"
#include "ETTemplate.h"

#include <QGraphicsScene>

#include <memory>

using namespace PageTestSupport;

namespace {

// An area kind without a canvas item.
class ItemlessArea : public TestArea
{
public:
    using TestArea::TestArea;
    // Lets graphicsItemsSkipAreasWithoutOne() put an area into a list that has nothing to
    // contribute to the canvas.
    QGraphicsItem* graphicsItem() const override { return nullptr; }
};

} // namespace

class TestPageMemento : public QObject
{
    Q_OBJECT

private slots:
    // Changes every value the snapshot carried over before restoring, so a value that setMemento()
    // failed to write back would show up.
    void areaRoundTrip()
    {
        TestPage page(QSize(2000, 1500));
        TestArea area(&page, QRect(10, 20, 100, 50));
        area.setFlags(4);
        area.setBorderWidth(3);
        area.setBorderColor(Qt::blue);
        std::unique_ptr<ETMementoArea> memento(area.createMemento());
        QCOMPARE(memento->area(), &area);
        QCOMPARE(memento->page(), &page);
        // Plain kinds hand their flag word to no snapshot.
        QCOMPARE(memento->flags(), 0);
        QCOMPARE(memento->borderWidth(), 3);
        QCOMPARE(memento->borderColor(), QColor(Qt::blue));
        QCOMPARE(memento->resizable(), 1);

        area.setRect(QRect(500, 500, 30, 30));
        area.addRotation(90);
        area.setBorderWidth(9);
        area.setBorderColor(Qt::red);
        area.setChangeable(false);
        // The spies are attached after the edits above, so they count the signals of the restore
        // alone.
        QSignalSpy positions(&area, &ETPhotoFunArea::positionChanged);
        QSignalSpy contents(&area, &ETPhotoFunArea::contentChanged);
        area.setMemento(memento.get());
        QCOMPARE(area.rect(), QRect(10, 20, 100, 50));
        QCOMPARE(area.rotation(), 0);
        QCOMPARE(area.borderWidth(), 3);
        QCOMPARE(area.borderColor(), QColor(Qt::blue));
        QVERIFY(area.isChangeable());
        // The area was set to 4 at the start, yet the snapshot holds 0 and the restore writes that
        // 0 back. Flags therefore do not survive the round trip for this kind of area.
        QCOMPARE(area.flags(), 0);
        // One restore announces itself once per signal, although it resets rectangle, rotation,
        // border and changeability together.
        QCOMPARE(positions.count(), 1);
        QCOMPARE(contents.count(), 1);

        // An invalid colour in a snapshot keeps the area's colour.
        memento->setBorderColor(QColor());
        area.setMemento(memento.get());
        QCOMPARE(area.borderColor(), QColor(Qt::blue));
        // No snapshot, no change.
        area.setMemento(nullptr);
        // The second emission comes from the restore with the invalid colour, which reports a
        // position even though the rectangle was already right. The null restore adds none.
        QCOMPARE(positions.count(), 2);
    }

    // Equality goes by captured state, not by object identity: two separate snapshots of an
    // untouched area are equal, and a shift of 5 in x is enough to make them differ.
    void snapshotsCompareUntilAMove()
    {
        TestPage page(QSize(2000, 1500));
        TestArea area(&page, QRect(10, 20, 100, 50), CLIPARTAREA);
        std::unique_ptr<ETMementoArea> first(area.createMemento());
        std::unique_ptr<ETMementoArea> second(area.createMemento());
        QVERIFY(first->equals(second.get()));
        area.moveBy(QPoint(5, 0));
        std::unique_ptr<ETMementoArea> moved(area.createMemento());
        QVERIFY(!first->equals(moved.get()));
    }

    void listSnapshots()
    {
        TestPage page(QSize(2000, 1500));
        TestArea a(&page, QRect(0, 0, 10, 10));
        TestArea b(&page, QRect(20, 0, 10, 10));
        TestArea c(&page, QRect(40, 0, 10, 10));
        ETPhotoFunAreaList list{&a, &b};
        // The snapshots come in list order, a at 0 and b at 1. The list does not delete them, so
        // the test has to.
        ETMementoList mementos = list.mementos();
        QCOMPARE(mementos.size(), 2);
        b.setRect(QRect(100, 100, 5, 5));
        // Null entries and snapshots of other objects are passed over; the list is emptied first.
        ETMemento foreign;
        // The order is b, null, foreign, a. The restored list follows the order of the snapshots
        // and not that of the original list, so the result is {b, a}, and c is gone.
        ETMementoList restoring(QList<ETMemento*>{mementos.at(1), nullptr, &foreign, mementos.at(0)});
        ETPhotoFunAreaList target{&c};
        target.restoreFromMementos(restoring);
        QCOMPARE(target, ETPhotoFunAreaList({&b, &a}));
        QCOMPARE(b.rect(), QRect(20, 0, 10, 10));
        // Clean up through mementos, not through restoring: the latter also holds foreign, which
        // lives on the stack.
        qDeleteAll(mementos);
    }

    void graphicsItemsSkipAreasWithoutOne()
    {
        TestPage page(QSize(2000, 1500));
        TestArea a(&page, QRect(0, 0, 10, 10));
        ItemlessArea b(&page, QRect(0, 0, 10, 10));
        TestArea c(&page, QRect(0, 0, 10, 10));
        const ETPhotoFunAreaList list{&a, &b, &c};
        const QList<ETGraphicsItem*> items = list.graphicsItems();
        QCOMPARE(items.size(), 2);
        // ETGraphicsItem and QGraphicsItem pointers are not directly comparable, hence the cast.
        // The item of c sits at index 1, so the skipped area leaves no null gap.
        QCOMPARE(dynamic_cast<QGraphicsItem*>(items.at(0)), a.graphicsItem());
        QCOMPARE(dynamic_cast<QGraphicsItem*>(items.at(1)), c.graphicsItem());
        QVERIFY(ETPhotoFunAreaList().graphicsItems().isEmpty());
    }

    // Templates are kept by a number, here 1 and 2, with one template for each number. The
    // snapshot holds the map from number to template pointer.
    void backgroundRoundTrip()
    {
        TestPage page(QSize(2000, 1500));
        const auto content = backgroundTemplate(1);
        const auto mask = backgroundTemplate(2);
        const auto other = backgroundTemplate(1);
        ETPhotoFunBackground* background = page.background();
        background->setTemplate(content.get());
        background->setTemplate(mask.get());
        std::unique_ptr<ETMementoArea> memento(background->createMemento());
        auto* backgroundMemento = dynamic_cast<ETMementoBackground*>(memento.get());
        QVERIFY(backgroundMemento);
        QCOMPARE(backgroundMemento->templates(), (QMap<int, ETTemplate*>{{1, content.get()}, {2, mask.get()}}));
        QCOMPARE(backgroundMemento->page(), &page);

        background->removeTemplate(mask.get());
        // other has the same number as content and takes its place, so the restore has to swap a
        // template as well as add the missing mask.
        background->setTemplate(other.get());
        QCOMPARE(background->templates(), QList<ETTemplate*>({other.get()}));
        background->setMemento(memento.get());
        QCOMPARE(background->templates(), QList<ETTemplate*>({content.get(), mask.get()}));
    }

    void backgroundNullEntryWarns()
    {
        TestPage page(QSize(2000, 1500));
        const auto content = backgroundTemplate(1);
        // Built by hand so that number 4 can map to null beside a valid entry for 1.
        const ETMementoBackground memento(page.background(), page.background()->position(), &page, 1, 0,
                                          {{1, content.get()}, {4, nullptr}});
        ZelkTest::MessageRecorder recorder;
        page.background()->setMemento(&memento);
        QVERIFY(recorder.contains("ETPhotoFunBackground::setMemento has key 4 but NULL value"));
        QCOMPARE(page.background()->templates(), QList<ETTemplate*>({content.get()}));
        // The null entry is reported and skipped. It creates no background 4 and does not keep the
        // entry for 1 from being applied.
        QVERIFY(!page.hasBackground(4));
    }

    void pageRoundTrip()
    {
        // The scene outlives the page, whose areas delete their own canvas items.
        QGraphicsScene scene;
        TestPage page(QSize(2000, 1500));
        page.attachToScene(&scene);
        // Areas added to a page are deleted with it, so they are created on the heap.
        auto* a = new TestArea(&page, QRect(0, 0, 10, 10));
        auto* b = new TestArea(&page, QRect(20, 0, 10, 10));
        page.addArea(a, false);
        page.addArea(b, false);
        const auto content = backgroundTemplate(1);
        page.background()->setTemplate(content.get());
        std::unique_ptr<ETMementoPage> memento(page.createMemento());
        QCOMPARE(memento->page(), &page);
        QCOMPARE(memento->pageType(), int(NORMALPAGE));
        QCOMPARE(memento->areaMementos().size(), 2);
        QVERIFY(dynamic_cast<ETMementoBackground*>(memento->backgroundMemento()));

        // Change the page: another type, b removed, c added and a moved, no background.
        page.setPageType(EMPTYPAGE);
        // removeArea() takes b off the page without deleting it. The snapshot still points at b,
        // and the restore below needs it alive.
        page.removeArea(b);
        auto* c = new TestArea(&page, QRect(40, 0, 10, 10));
        page.addArea(c, false);
        a->setRect(QRect(300, 300, 10, 10));
        page.background()->removeTemplate(content.get());

        // Connected after the edits, so the lists record just what the restore emits.
        QList<ETPhotoFunAreaList> removed;
        QList<ETPhotoFunAreaList> added;
        connect(&page, &ETPhotoFunPage::areasRemoved,
                [&removed](ETPhotoFunPage*, ETPhotoFunAreaList areas) { removed << areas; });
        connect(&page, &ETPhotoFunPage::areasAdded,
                [&added](ETPhotoFunPage*, ETPhotoFunAreaList areas) { added << areas; });
        QCOMPARE(memento->restore(), &page);
        QCOMPARE(page.type(), NORMALPAGE);
        QCOMPARE(page.areas(), ETPhotoFunAreaList({a, b}));
        QCOMPARE(a->rect(), QRect(0, 0, 10, 10));
        QCOMPARE(page.backgroundTemplates(), QList<ETTemplate*>({content.get()}));
        // The restore swaps the whole content instead of working out a difference: {a, c} is
        // reported as removed, then {a, b} as added. Listeners see a in both, although it was on
        // the page throughout.
        QCOMPARE(removed, QList<ETPhotoFunAreaList>({ETPhotoFunAreaList({a, c})}));
        QCOMPARE(added, QList<ETPhotoFunAreaList>({ETPhotoFunAreaList({a, b})}));
        // The restored areas are back in the scene and connected; the dropped one is neither.
        QCOMPARE(b->graphicsItem()->scene(), &scene);
        QVERIFY(!c->graphicsItem()->scene());
        QSignalSpy moved(&page, &ETPhotoFunPage::areasPositionsChanged);
        b->moveBy(QPoint(1, 1));
        c->moveBy(QPoint(1, 1));
        // Two areas move but the page reports one change, since c is no longer connected to it.
        QCOMPARE(moved.count(), 1);
        // The snapshot names the dropped area no more; its owner is whoever holds it.
        delete c;
    }

    void pageSnapshotsAreNeverEqual()
    {
        TestPage page(QSize(2000, 1500));
        page.addArea(new TestArea(&page, QRect(0, 0, 10, 10)), false);
        std::unique_ptr<ETMementoPage> first(page.createMemento());
        std::unique_ptr<ETMementoPage> second(page.createMemento());
        // Each holds a fresh background snapshot, compared as an object.
        QVERIFY(!first->equals(second.get()));
        // A snapshot equals itself, and the area parts of both snapshots match, which leaves the
        // background as the cause of the inequality above.
        QVERIFY(first->equals(first.get()));
        QVERIFY(first->areaMementos() == second->areaMementos());
    }

    // With no areas before or after, the page stays silent rather than emitting signals with empty
    // lists. A null snapshot is accepted and changes nothing here.
    void restoringAnEmptyPageEmitsNoAreaSignals()
    {
        TestPage page(QSize(2000, 1500));
        std::unique_ptr<ETMementoPage> memento(page.createMemento());
        QSignalSpy removed(&page, &ETPhotoFunPage::areasRemoved);
        QSignalSpy added(&page, &ETPhotoFunPage::areasAdded);
        page.restoreMemento(memento.get());
        page.restoreMemento(nullptr);
        QCOMPARE(removed.count(), 0);
        QCOMPARE(added.count(), 0);
    }

    void spreadRoundTrip()
    {
        TestPage left(QSize(2000, 1500));
        TestPage right(QSize(2000, 1500));
        ETFotoBookPageBundle bundle;
        // The order matters: left becomes the first page, whose coordinates the bundle's snapshots
        // use, and right gets index 1.
        bundle.appendPages(ETPhotoFunPageList({&left, &right}));
        auto* a = new TestArea(&left, QRect(0, 0, 10, 10));
        auto* b = new TestArea(&right, QRect(0, 0, 10, 10));
        left.addArea(a, false);
        right.addArea(b, false);
        std::unique_ptr<ETMementoPageBundle> memento(bundle.createMemento());
        QCOMPARE(memento->pageMementos().size(), 2);
        QCOMPARE(static_cast<ETMementoPage*>(memento->pageMementos().at(1))->page(), &right);

        right.removeArea(b);
        a->moveBy(QPoint(50, 0));
        bundle.setMemento(memento.get());
        QCOMPARE(right.areas(), ETPhotoFunAreaList({b}));
        // Stored in the first page's coordinates: the right page starts at 2000.
        QCOMPARE(b->rect(), QRect(2000, 0, 10, 10));
        QCOMPARE(a->rect(), QRect(0, 0, 10, 10));
        // A null snapshot must be tolerated by the bundle too.
        bundle.setMemento(nullptr);
    }
};

ZELK_TEST_MAIN(TestPageMemento)
#include "tst_pagememento.moc"
