/*
 * Checks the list of areas: renumbering of z positions, filters, removal of duplicates, sorting,
 * lookup by point or rectangle, conversion of points and bulk deletion. Most tests fill an Areas
 * fixture, whose add() creates an area, sets its z position without a signal and enters it in the
 * list. The list holds plain pointers and the fixture owns the areas. Only bulk() creates areas
 * with new and hands them to deleteAll().
 */
#include "PageTestSupport.h"
#include "ZelkTest.h"

#include "ETPhotoFunAreaList.h"

#include <memory>
#include <vector>

using namespace PageTestSupport;

namespace {

// Areas that delete themselves with the fixture.
struct Areas
{
    // The returned pointer stays valid while more areas are added, because the vector moves its
    // unique_ptrs and not the areas themselves.
    TestArea* add(const QRect& rect, uint type, int z)
    {
        owned.push_back(std::make_unique<TestArea>(nullptr, rect, type));
        owned.back()->setZPosition(z, false);
        list.append(owned.back().get());
        return owned.back().get();
    }
    // Owns the areas, so deleteAll() must not be called on the list below: each area would be
    // deleted twice. Declared first, it also outlives the list.
    std::vector<std::unique_ptr<TestArea>> owned;
    ETPhotoFunAreaList list;
};

} // namespace

class TestAreaList : public QObject
{
    Q_OBJECT

private slots:
    void normalize()
    {
        Areas areas;
        TestArea* textArea = areas.add(QRect(0, 0, 10, 10), TEXTAREA, 7);
        textArea->setStaysOnTop(true);
        // The higher picture is entered before the lower one, which shows that numbering follows
        // the old z positions and not the list order: 1 becomes 1 and 3 becomes 2. The background
        // goes to 0, the text on top to 1000, and the clipart keeps its 42.
        TestArea* pictureHigh = areas.add(QRect(0, 0, 10, 10), IMAGEAREA, 3);
        TestArea* pictureLow = areas.add(QRect(0, 0, 10, 10), IMAGEAREA, 1);
        TestArea* background = areas.add(QRect(0, 0, 10, 10), IMAGEBACKGROUNDAREA, 5);
        TestArea* clipart = areas.add(QRect(0, 0, 10, 10), CLIPARTAREA, 42);
        QSignalSpy spy(textArea, &ETPhotoFunArea::changed);
        areas.list.normalizeZPositions();
        QCOMPARE(textArea->zPosition(), 1000);
        QCOMPARE(pictureHigh->zPosition(), 2);
        QCOMPARE(pictureLow->zPosition(), 1);
        QCOMPARE(background->zPosition(), 0);
        QCOMPARE(clipart->zPosition(), 42);
        // Renumbering moved the text from 7 to 1000 without a changed signal.
        QCOMPARE(spy.count(), 0);
    }

    void tooManyPictures_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("warnings");
        // Pictures are numbered from 1 and each number from 1000 up brings one warning, so 1001
        // pictures give two.
        QTest::newRow("999") << 999 << 0;
        QTest::newRow("1000") << 1000 << 1;
        QTest::newRow("1001") << 1001 << 2;
    }

    void tooManyPictures()
    {
        QFETCH(int, count);
        QFETCH(int, warnings);
        Areas areas;
        for (int i = 0; i < count; ++i)
            areas.add(QRect(0, 0, 10, 10), IMAGEAREA, i);
        ZelkTest::MessageRecorder recorder;
        areas.list.normalizeZPositions();
        QCOMPARE(recorder.count(
                     QStringLiteral("Fehler bei ETPhotoFunAreaList::normalizeZPositions. Zuviele Bilder auf Seite")),
                 warnings);
        // Numbering goes on past the limit: the last picture still gets its own number, equal to
        // the count.
        QCOMPARE(areas.list.last()->zPosition(), count);
    }

    void filters()
    {
        Areas areas;
        TestArea* a = areas.add(QRect(0, 0, 10, 10), IMAGEAREA, 1);
        TestArea* b = areas.add(QRect(0, 0, 10, 10), TEXTAREA, 1);
        TestArea* c = areas.add(QRect(0, 0, 10, 10), IMAGEAREA, 1);
        c->setEmpty(true);
        QCOMPARE(areas.list.filterByType(IMAGEAREA), ETPhotoFunAreaList({a, c}));
        // Content 1 selects empty areas, 2 those with content and 0 none. The results keep the
        // list order.
        QCOMPARE(areas.list.filterByContent(1), ETPhotoFunAreaList({c}));
        QCOMPARE(areas.list.filterByContent(2), ETPhotoFunAreaList({a, b}));
        QVERIFY(areas.list.filterByContent(0).isEmpty());
        QVERIFY(ETPhotoFunAreaList().hasNoContent());
        ETPhotoFunAreaList twice({a, b, a, c, b});
        QCOMPARE(twice.withoutDuplicates(), ETPhotoFunAreaList({a, b, c}));
        twice.removeDuplicates();
        QCOMPARE(twice, ETPhotoFunAreaList({a, b, c}));
        // The cast selects the constructor taking a single area; a null pointer must give an empty
        // list, not a list holding null.
        QVERIFY(ETPhotoFunAreaList(static_cast<ETPhotoFunArea*>(nullptr)).isEmpty());
    }

    // Each area once, at its first place, in short lists (a page's) and long
    // ones (a whole document's).
    void withoutDuplicatesKeepsFirstPlaces_data()
    {
        QTest::addColumn<int>("distinct");
        QTest::newRow("one") << 1;
        QTest::newRow("a page's") << 5;
        QTest::newRow("a document's") << 45;
    }
    void withoutDuplicatesKeepsFirstPlaces()
    {
        QFETCH(int, distinct);
        Areas areas;
        ETPhotoFunAreaList once;
        for (int i = 0; i < distinct; ++i)
            once.append(areas.add(QRect(0, 0, 10, 10), IMAGEAREA, 1));
        // Every area again, backwards, between the others and at the end.
        ETPhotoFunAreaList mixed;
        // With 5 areas this gives 0 4 1 3 2 2 3 1 4 0, and the line after the loop adds one more
        // 0.
        for (int i = 0; i < distinct; ++i) {
            mixed.append(once.at(i));
            mixed.append(once.at(distinct - 1 - i));
        }
        mixed.append(once.first());
        // First seen: the first, the last, the second, the last but one, ...
        ETPhotoFunAreaList expected;
        // Walks inwards from both ends, for 5 areas 0 4 1 3 2. An odd count makes front and back
        // meet, and the check adds that middle area once.
        for (int front = 0, back = distinct - 1; front <= back; ++front, --back) {
            expected.append(once.at(front));
            if (back != front)
                expected.append(once.at(back));
        }
        QCOMPARE(mixed.withoutDuplicates(), expected);
        mixed.removeDuplicates();
        QCOMPARE(mixed, expected);
        // A list without duplicates must come back unchanged.
        QCOMPARE(once.withoutDuplicates(), once);
    }

    void maxZ()
    {
        Areas areas;
        // An empty list answers 0, but with entries of -5 and -3 the result is -3. The search may
        // therefore not start from 0.
        QCOMPARE(areas.list.maxZPosition(), 0);
        areas.add(QRect(0, 0, 10, 10), IMAGEAREA, -5);
        areas.add(QRect(0, 0, 10, 10), IMAGEAREA, -3);
        QCOMPARE(areas.list.maxZPosition(), -3);
        QCOMPARE(areas.list.maxPositionZ(), -3);
    }

    void sortedIsStable()
    {
        Areas areas;
        TestArea* a = areas.add(QRect(0, 0, 10, 10), IMAGEAREA, 2);
        TestArea* b = areas.add(QRect(0, 0, 10, 10), IMAGEAREA, 1);
        TestArea* c = areas.add(QRect(0, 0, 10, 10), IMAGEAREA, 2);
        // The two areas with z position 2 keep their list order, a before c.
        QCOMPARE(areas.list.sortedByZPosition(), ETPhotoFunAreaList({b, a, c}));
    }

    void areaAtTakesListOrder()
    {
        Areas areas;
        TestArea* lower = areas.add(QRect(0, 0, 100, 100), IMAGEAREA, 1);
        areas.add(QRect(50, 50, 100, 100), IMAGEAREA, 9);
        // Both areas contain (60, 60). The first in the list wins, although the second has the
        // higher z position.
        QCOMPARE(areas.list.areaAt(QPoint(60, 60), ALLAREATYPES), lower);
        QCOMPARE(areas.list.areaAt(QPoint(60, 60), TEXTAREA), nullptr);
        // The first area ends at 99, so just the second, covering 50 to 149, meets this rectangle.
        QCOMPARE(areas.list.areasInRect(QRect(120, 120, 5, 5), ALLAREATYPES).size(), 1);
        QCOMPARE(areas.list.areaWithRect(QRect(50, 50, 100, 100), ALLAREATYPES), areas.list.last());
    }

    void handleAtStopsAtCoveringArea()
    {
        Areas areas;
        TestArea* below = areas.add(QRect(0, 0, 100, 100), IMAGEAREA, 1);
        // The upper area covers the bottom-right handle (104..111) of the lower one.
        areas.add(QRect(90, 90, 100, 100), IMAGEAREA, 2);
        // The point lies on a handle of the lower area but inside the upper one, which ends the
        // search with an empty handle. The next point is outside both rectangles, so the lower
        // area's corner handle is found.
        QVERIFY(areas.list.handleAt(1.0, QPoint(106, 106)).isEmpty());
        const ETPhotoFunAreaHandle handle = areas.list.handleAt(1.0, QPoint(-10, -10));
        QCOMPARE(handle.code, 1);
        QCOMPARE(handle.area, below);
    }

    void convertPoint()
    {
        Areas areas;
        TestArea* turned = areas.add(QRect(100, 100, 200, 100), IMAGEAREA, 1);
        turned->addRotation(90);
        // The centre maps to the local centre; a point right of it maps above it.
        QCOMPARE(areas.list.convertTemplatePoint2AreaTemplatePoint(QPoint(200, 150), turned), QPoint(100, 50));
        // The point is 10 right of the centre (200, 150). Undoing the turn of 90 degrees makes
        // that 10 upwards, from (100, 50) to (100, 40).
        QCOMPARE(areas.list.convertTemplatePoint2AreaTemplatePoint(QPoint(210, 150), turned), QPoint(100, 40));
        // An area that is not in the list gives (0, 0) and a message.
        TestArea stranger(nullptr, QRect(0, 0, 10, 10));
        ZelkTest::MessageRecorder recorder;
        QCOMPARE(areas.list.convertTemplatePoint2AreaTemplatePoint(QPoint(5, 5), &stranger), QPoint(0, 0));
        QVERIFY(recorder.contains(
            QStringLiteral("Fehler bei QPoint ETPhotoFunAreaList::convertTemplatePoint2AreaTemplatePoint !")));
    }

    void bulk()
    {
        ETPhotoFunAreaList list;
        // Must do no harm on an empty list.
        list.deleteAll();
        auto* a = new TestArea(nullptr, QRect(0, 0, 10, 10), IMAGEAREA);
        auto* b = new TestArea(nullptr, QRect(20, 30, 10, 10), TEXTAREA);
        list << a << b << a;
        // The far edges are QRect's last pixels: 20 + 10 - 1 = 29 and 30 + 10 - 1 = 39.
        QCOMPARE(list.boundingRect(), QRectF(0, 0, 29, 39));
        // Takes out both entries of a and resets its position, but does not delete it. The test
        // still holds the pointer and must put a back for deleteAll().
        list.removeAndReset(IMAGEAREA);
        QCOMPARE(list, ETPhotoFunAreaList({b}));
        QCOMPARE(a->position(), ETPhotoFunPosition());
        const int before = itemsAlive();
        list << a;
        list.deleteAll();
        QVERIFY(list.isEmpty());
        // Both areas were alive when the count was taken, and each takes its one canvas item with
        // it.
        QCOMPARE(itemsAlive(), before - 2);
        QCOMPARE(ETPhotoFunAreaList().boundingRect(), QRectF(0, 0, 0, 0));
    }
};

ZELK_TEST_MAIN(TestAreaList)
#include "tst_arealist.moc"
