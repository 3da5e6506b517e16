// Clipart, placeholder and cut-out areas: the clipart's queued change
// notifications and its one connection, the snapshots, the empty kinds, and
// how a cut-out finds and follows the document's hole page.
#include "DocumentTestSupport.h"
#include "PageTestSupport.h"
#include "ZelkTest.h"

#include "ZelkTestDecoration.h"
#include "ETGraphicsItemHole.h"
#include "ETMementoArea.h"
#include "ETMementoClipart.h"
#include "ETPhotoFunClipart.h"
#include "ETPhotoFunDummy.h"
#include "ETPhotoFunHole.h"
#include "ETPhotoFunHoleBackside.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPageListModel.h"

#include <memory>

namespace {

// A clipart decoration whose picture changes on request.
using FakeClipart = ZelkTestDecoration;

// Runs the queued notifications that are due.
void deliverQueued()
{
    // A queued connection posts its call as an event, so nothing has arrived until these two calls
    // run. The first delivers what is posted already, the second handles what is pending after
    // that.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

// Each test declares its pages or its document before the areas on them, so the areas, destroyed
// in reverse order, go while their page still exists.
class TestSmallAreas : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs none of the other tests when this one fails, so a missing resource folder shows
    // up here and not as a row of odd failures.
    void initTestCase() { QVERIFY(!DocumentTestSupport::useDocumentResources().isEmpty()); }

    void clipartChangesArriveQueuedAtTheirOwnAreaOnly()
    {
        PageTestSupport::TestPage page(QSize(2000, 2000));
        FakeClipart flower(QStringLiteral("flower"));
        FakeClipart star(QStringLiteral("star"));
        // One area comes from the position form of the constructor and the other from the page
        // form, so both forms have to work with the queued connection.
        ETPhotoFunClipart a(ETPhotoFunPosition(&page, QRect(0, 0, 300, 300), 0, 1), 1);
        ETPhotoFunClipart b(&page, QRect(400, 0, 300, 300), 0, 1);
        a.setClipart(&flower);
        b.setClipart(&star);
        QSignalSpy contentA(&a, &ETPhotoFunArea::contentChanged);
        QSignalSpy contentB(&b, &ETPhotoFunArea::contentChanged);
        flower.changePicture();
        // A direct connection would already count 1 here; the 0 shows that the notification waits
        // for the event loop.
        QCOMPARE(contentA.count(), 0);
        deliverQueued();
        QCOMPARE(contentA.count(), 1);
        QCOMPARE(contentB.count(), 0);
        // A change reported for another decoration is not this area's.
        a.clipartDataChanged(&star);
        QCOMPARE(contentA.count(), 1);
    }

    void settingTheSameClipartNotifiesAgainWithOneConnection()
    {
        PageTestSupport::TestPage page(QSize(2000, 2000));
        FakeClipart flower(QStringLiteral("flower"));
        FakeClipart star(QStringLiteral("star"));
        ETPhotoFunClipart area(ETPhotoFunPosition(&page, QRect(0, 0, 300, 300), 0, 1), 1);
        QVERIFY(area.isEmpty());
        QSignalSpy content(&area, &ETPhotoFunArea::contentChanged);
        area.setClipart(&flower);
        area.setClipart(&flower);
        area.setClipart(&flower);
        // Setting the decoration the area already has is no shortcut: the three calls give three
        // notifications, sent at once and without deliverQueued().
        QCOMPARE(content.count(), 3);
        QVERIFY(!area.isEmpty());
        content.clear();
        flower.changePicture();
        deliverQueued();
        // One change must arrive once. If each of the three setClipart() calls had added a
        // connection, the count would be 3.
        QCOMPARE(content.count(), 1);
        // Replaced: the old decoration no longer reaches the area.
        area.setClipart(&star);
        // setClipart() itself notifies, so the spy is cleared after it; what is counted below can
        // come only from the old decoration's change.
        content.clear();
        flower.changePicture();
        deliverQueued();
        QCOMPARE(content.count(), 0);
        // Null takes the decoration away: the area is empty again, and the star must be
        // disconnected just as the flower was when it was replaced.
        area.setClipart(nullptr);
        QVERIFY(area.isEmpty());
        content.clear();
        star.changePicture();
        deliverQueued();
        QCOMPARE(content.count(), 0);
    }

    void clipartOutlivesItsDecoration()
    {
        PageTestSupport::TestPage page(QSize(2000, 2000));
        auto flower = std::make_unique<FakeClipart>(QStringLiteral("flower"));
        {
            ETPhotoFunClipart area(ETPhotoFunPosition(&page, QRect(0, 0, 300, 300), 0, 1), 1);
            // The area keeps only a plain pointer from here; the decoration stays with the test
            // and lives on after the inner block has destroyed the area.
            area.setClipart(flower.get());
        }
        // The area went first: the decoration's change reaches nobody.
        flower->changePicture();
        // There is no count to compare. A call still aimed at the destroyed area would be made
        // here, so the test passes by getting through this line.
        deliverQueued();
    }

    void clipartTraits()
    {
        PageTestSupport::TestPage page(QSize(2000, 2000));
        ETPhotoFunClipart area(ETPhotoFunPosition(&page, QRect(0, 0, 300, 300), 0, 1), 1);
        QCOMPARE(area.areaType(), uint(CLIPARTAREA));
        QVERIFY(area.isClipart());
        // The constructor was given 1 as its last argument, as the placeholder in emptyKinds is,
        // yet a clipart stays unchangeable.
        QVERIFY(!area.isChangeable());
        QVERIFY(!area.canHaveShadow());
        QVERIFY(area.flags() & 4);
        area.setFlags(0);
        // Bit 4 belongs to the kind of area and survives setFlags(0), so callers cannot clear it
        // by writing the whole flag word.
        QVERIFY(area.flags() & 4);
        QVERIFY(area.graphicsItem());
    }

    void clipartSnapshotRoundTrip()
    {
        PageTestSupport::TestPage page(QSize(2000, 2000));
        FakeClipart flower(QStringLiteral("flower"));
        FakeClipart star(QStringLiteral("star"));
        ETPhotoFunClipart area(ETPhotoFunPosition(&page, QRect(0, 0, 300, 300), 0, 1), 1);
        area.setClipart(&flower);
        // createMemento() hands over a new object that the caller has to delete, hence the
        // unique_ptr around each snapshot.
        std::unique_ptr<ETMementoArea> memento(area.createMemento());
        auto* clipartMemento = dynamic_cast<ETMementoClipart*>(memento.get());
        QVERIFY(clipartMemento);
        QCOMPARE(clipartMemento->clipart(), &flower);
        // The snapshot carries 0 although the area itself reports bit 4, as clipartTraits shows;
        // the flags of the two are not the same value.
        QCOMPARE(clipartMemento->flags(), 0);
        QCOMPARE(clipartMemento->toMap().value(QStringLiteral("CONTENT")), QStringLiteral("flower"));

        area.setClipart(&star);
        area.setRect(QRect(50, 50, 100, 100));
        std::unique_ptr<ETMementoArea> later(area.createMemento());
        QVERIFY(!memento->equals(later.get()));
        area.setMemento(memento.get());
        QCOMPARE(area.clipart(), &flower);
        QCOMPARE(area.rect(), QRect(0, 0, 300, 300));
        // The restored clipart is connected again, once.
        QSignalSpy content(&area, &ETPhotoFunArea::contentChanged);
        flower.changePicture();
        star.changePicture();
        deliverQueued();
        // Both decorations changed, so a count of 2 would mean that the star was still connected
        // after the restore, and 0 that the flower was not connected again.
        QCOMPARE(content.count(), 1);
    }

    void emptyKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<uint>("type");
        QTest::newRow("placeholder") << 0 << uint(DUMMYAREA);
        QTest::newRow("cut-out") << 1 << uint(HOLEAREA);
        QTest::newRow("cut-out back side") << 2 << uint(HOLEBACKSIDEAREA);
    }
    void emptyKinds()
    {
        QFETCH(int, kind);
        QFETCH(uint, type);
        PageTestSupport::TestPage page(QSize(2000, 2000));
        const QRect rect(100, 100, 400, 300);
        // Each kind is built twice, from a position and in the page form used by the reader, and
        // both objects go through the same checks below.
        std::unique_ptr<ETPhotoFunArea> made;
        std::unique_ptr<ETPhotoFunArea> read;
        const ETPhotoFunPosition position(&page, rect, 0, 1);
        switch (kind) {
        case 0:
            made = std::make_unique<ETPhotoFunDummy>(position, 1);
            read = std::make_unique<ETPhotoFunDummy>(&page, rect, 0, 1);
            break;
        case 1:
            made = std::make_unique<ETPhotoFunHole>(position);
            read = std::make_unique<ETPhotoFunHole>(&page, rect, 0);
            break;
        default:
            made = std::make_unique<ETPhotoFunHoleBackside>(position);
            read = std::make_unique<ETPhotoFunHoleBackside>(&page, rect, 0);
            break;
        }
        for (ETPhotoFunArea* area : {made.get(), read.get()}) {
            QCOMPARE(area->areaType(), type);
            QVERIFY(area->isEmpty());
            QVERIFY(!area->hasContent());
            QVERIFY(area->graphicsItem());
            QCOMPARE(area->rect(), rect);
            // Cut-outs are never changeable; a placeholder keeps what it was given.
            QCOMPARE(area->isChangeable(), kind == 0);
            std::unique_ptr<ETMementoArea> memento(area->createMemento());
            // typeid applied to a reference to a polymorphic object gives its dynamic type, so
            // this proves a plain ETMementoArea and no subclass. Inside the loop this name hides
            // the outer pointer.
            const ETMementoArea& made = *memento;
            QCOMPARE(typeid(made), typeid(ETMementoArea));
            QCOMPARE(memento->flags(), 0);
            // The rectangle is moved away first; otherwise the comparison after setMemento() would
            // hold even if nothing were restored.
            area->setRect(QRect(0, 0, 10, 10));
            area->setMemento(memento.get());
            QCOMPARE(area->rect(), rect);
        }
    }

    void holeOutsideADocumentShowsNothing()
    {
        PageTestSupport::TestPage page(QSize(2000, 2000));
        PageTestSupport::TestPage other(QSize(2000, 2000));
        // The page belongs to no document, so there is no page list in which a hole page could be
        // looked up.
        ETPhotoFunHole hole(&page, QRect(100, 100, 400, 300), 0);
        QCOMPARE(hole.holePage(), nullptr);
        QSignalSpy content(&hole, &ETPhotoFunArea::contentChanged);
        // Nothing is connected: no page's change reaches the hole.
        emit page.changed(&page);
        emit other.changed(&other);
        QCOMPARE(content.count(), 0);
        QCOMPARE(hole.holePosition().page(), nullptr);
        // A position that touches no page finds no document either.
        ETPhotoFunHole nowhere(ETPhotoFunPosition(nullptr, QRect(0, 0, 10, 10), 0, 1));
        QCOMPARE(nowhere.holePage(), nullptr);
    }

    void holeFollowsTheDocumentsHolePage()
    {
        auto model = DocumentTestSupport::document(6);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        ETPhotoFunPage* page = pages->pages().at(3);
        QVERIFY(!pages->holePageExtra());
        ETPhotoFunHole hole(ETPhotoFunPosition(page, QRect(100, 100, 400, 300), 0, 1));
        QCOMPARE(hole.holePage(), nullptr);

        QSignalSpy content(&hole, &ETPhotoFunArea::contentChanged);
        const ETPhotoFunPageList extra = DocumentTestSupport::newPages(model.get(), 1, HOLEPAGEEXTRA);
        model->insertPages(extra, pages->count());
        // The hole was made before the document had a hole page, and nobody calls setHolePage()
        // here: inserting the page is enough for the hole to find it and to redraw once.
        QCOMPARE(hole.holePage(), extra.first());
        QCOMPARE(content.count(), 1);
        // The same page announced again changes nothing.
        hole.setHolePage(extra.first());
        QCOMPARE(content.count(), 1);
        // Changes of the hole page redraw the hole.
        emit extra.first()->changed(extra.first());
        QCOMPARE(content.count(), 2);
        // The canvas item shows the hole page at the cut-out's place.
        const ETPhotoFunPosition shown = hole.holePosition();
        QCOMPARE(shown.page(), extra.first());
        QCOMPARE(shown.rect(), ETPhotoFunPosition::boundingPosition(hole.position()).rect());
        QCOMPARE(shown.zPosition(), 1);
        auto* item = dynamic_cast<ETGraphicsItemHole*>(hole.graphicsItem());
        QVERIFY(item);
        QCOMPARE(item->shownPosition().page(), extra.first());

        // The reader's form finds the same document through its page.
        ETPhotoFunHole read(page, QRect(0, 0, 200, 200), 0);
        // This hole is made after the insertion, so it has to find the page while it is
        // constructed and not through a later notification.
        QCOMPARE(read.holePage(), extra.first());
        // Unhooked from the hole page: its changes no longer arrive.
        hole.setHolePage(nullptr);
        // Cleared after the unhooking, so that a notification sent by setHolePage() itself is not
        // mistaken for one that came from the page.
        content.clear();
        emit extra.first()->changed(extra.first());
        QCOMPARE(content.count(), 0);
    }

    void holesOnTheHolePageItselfRedrawOnce()
    {
        // Holes that lie on the hole page hear their own redraws as changes
        // of that page; each change still redraws each hole once.
        auto model = DocumentTestSupport::document(6);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        const ETPhotoFunPageList extra = DocumentTestSupport::newPages(model.get(), 1, HOLEPAGEEXTRA);
        model->insertPages(extra, pages->count());
        ETPhotoFunPage* holePage = extra.first();
        ETPhotoFunHole first(ETPhotoFunPosition(holePage, QRect(100, 100, 400, 300), 0, 1));
        ETPhotoFunHole second(holePage, QRect(600, 100, 400, 300), 0);
        QCOMPARE(first.holePage(), holePage);
        QCOMPARE(second.holePage(), holePage);

        QSignalSpy firstContent(&first, &ETPhotoFunArea::contentChanged);
        QSignalSpy secondContent(&second, &ETPhotoFunArea::contentChanged);
        QSignalSpy pageChanged(holePage, &ETPhotoFunPage::changed);
        emit holePage->changed(holePage);
        QCOMPARE(firstContent.count(), 1);
        QCOMPARE(secondContent.count(), 1);
        // One emission by the test and at most one sent back by each of the two holes make 3; a
        // higher count would mean that redraws keep feeding each other.
        QVERIFY(pageChanged.count() <= 3);

        firstContent.clear();
        secondContent.clear();
        pageChanged.clear();
        first.emitContentChanged();
        // The redraw did reach the page (the way round that used to loop).
        QVERIFY(pageChanged.count() >= 1);
        // The first count is the hole's own emission; a second may come back through the page's
        // change, but the circle has to end there.
        QVERIFY(firstContent.count() >= 1 && firstContent.count() <= 2);
        QCOMPARE(secondContent.count(), 1);
    }

    void holePageChangeFromElsewhereIsReported()
    {
        PageTestSupport::TestPage page(QSize(2000, 2000));
        PageTestSupport::TestPage shown(QSize(2000, 2000));
        PageTestSupport::TestPage stray(QSize(2000, 2000));
        ETPhotoFunHole hole(&page, QRect(0, 0, 100, 100), 0);
        hole.setHolePage(&shown);
        ZelkTest::MessageRecorder recorder;
        QSignalSpy content(&hole, &ETPhotoFunArea::contentChanged);
        // Called directly with a page that is not the one shown, as no connection would do. The
        // mismatch is reported, and the hole still redraws once.
        hole.holePageChangedContent(&stray);
        QVERIFY(recorder.contains(QStringLiteral("something wrong with the signal/slots connection")));
        QCOMPARE(content.count(), 1);
    }
};

// The class has Q_OBJECT inside a source file, so the generated moc code is included after it,
// where the class is fully defined.
ZELK_TEST_MAIN(TestSmallAreas)
#include "tst_smallareas.moc"
