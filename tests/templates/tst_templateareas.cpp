/*
 * Checks how the areas described in a template become areas on a page, and the figures worked out
 * from such descriptions. Definitions go into a template that has a size of its own; for a given
 * page the template picks those that suit the page's side, scales them from its size to the page's
 * and returns new areas that belong to the caller. The remaining tests need no page: they compare
 * definitions and layouts, or ask lists for overlap, elongation, orientation and coverage. Most
 * rectangles are round numbers, so that the expected results can be worked out by hand.
 */
#include "DemoResources.h"
#include "TemplateTestSupport.h"
#include "ZelkTest.h"

#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunText.h"
#include "ETTemplateAreaList.h"
#include "ETTemplateAreaStatistics.h"

#include <memory>

// Lets QTest::addColumn() and QFETCH carry an area list. The macro has to stand outside any
// namespace and before the first use.
Q_DECLARE_METATYPE(ETTemplateAreaList)

using namespace TemplateTestSupport;

namespace {

// Defaults to an upright picture without effect that suits every side: 7 is 1 + 2 + 4. The fixed
// true makes the area resizable, as the text made with false further down shows by contrast.
ETTemplateAreaDefinition picture(const QRect& rect, int rotation = 0, int align = 7, int imageFX = 0)
{
    return ETTemplateAreaDefinition(IMAGEAREA, rect, rotation, true, align, QString(), imageFX);
}

// Deletes the areas a test made when it ends.
struct OwnedAreas
{
    // Holding the areas in an object frees them even when a failed check leaves the test early.
    // Don't copy it, since both copies would delete the same areas.
    explicit OwnedAreas(const ETPhotoFunAreaList& made) : areas(made) {}
    ~OwnedAreas() { ETPhotoFunAreaList(areas).deleteAll(); }
    ETPhotoFunAreaList areas;
};

} // namespace

// Area definitions, their lists and the page areas made from them.
class TestTemplateAreas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!DemoResources::useCopy().isEmpty()); }

    void pageSides_data()
    {
        // The align value is a set of bits: 1 for left, 2 for right, 4 for the spine. A page on
        // one of these sides takes an area that has its bit.
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("pageAlignment");
        QTest::addColumn<bool>("made");
        QTest::newRow("left on left") << 1 << 1 << true;
        // A full page (8) takes an area with at least one side bit, so 1 is enough but 0 is not.
        QTest::newRow("left on full page") << 1 << 8 << true;
        QTest::newRow("left on right") << 1 << 2 << false;
        QTest::newRow("spine on spine") << 4 << 4 << true;
        QTest::newRow("nowhere on full page") << 0 << 8 << false;
        QTest::newRow("nowhere on left") << 0 << 1 << false;
        // Pages at the top (16), bottom (32) or centre (64) share no bit with 7, so 7 & 16 is 0
        // and a plain bit test would refuse the area. They take areas that have the three side
        // bits together; 1 and 3 are not enough.
        QTest::newRow("anywhere on top") << 7 << 16 << true;
        QTest::newRow("anywhere on bottom") << 7 << 32 << true;
        QTest::newRow("anywhere on centre") << 7 << 64 << true;
        QTest::newRow("left on top") << 1 << 16 << false;
        QTest::newRow("left and right on centre") << 3 << 64 << false;
    }

    void pageSides()
    {
        QFETCH(int, align);
        QFETCH(int, pageAlignment);
        QFETCH(bool, made);
        QCOMPARE(picture(QRect(0, 0, 10, 10), 0, align).appliesTo(pageAlignment), made);
        // The page areas follow the same rule.
        ETTemplate templ;
        // Template and page have the same size, so nothing is scaled and the side alone decides
        // whether an area is made.
        templ.setSize(QSize(100, 100));
        templ.setAreas({picture(QRect(0, 0, 10, 10), 0, align)});
        StandInPage page(QSize(100, 100), ETPhotoFunPageAlignment(pageAlignment));
        const OwnedAreas owned(templ.createAreasForPage(&page));
        QCOMPARE(owned.areas.size(), made ? 1 : 0);
    }

    void scaling()
    {
        const ETTemplateAreaDefinition definition = picture(QRect(101, 51, 200, 100));
        // Fractions are dropped, not rounded: 101 × 0.5 = 50.5 gives 50 and 51 × 0.5 = 25.5 gives
        // 25.
        QCOMPARE(ETTemplateAreaList::scaledRect(definition, 0.5, 0.5), QRect(50, 25, 100, 50));
        QCOMPARE(ETTemplateAreaList::scaledRect(definition, 1.0, 2.0), QRect(101, 102, 200, 200));
    }

    void overlapsAndRotation_data()
    {
        QTest::addColumn<ETTemplateAreaList>("areas");
        QTest::addColumn<bool>("expected");
        QTest::newRow("empty") << ETTemplateAreaList() << false;
        // The first rectangle covers the columns 0 to 99, so a neighbour starting at 100 touches
        // it without overlapping. Starting at 99, as in the next row, they share one column.
        QTest::newRow("side by side") << ETTemplateAreaList{picture(QRect(0, 0, 100, 100)), picture(QRect(100, 0, 100, 100))}
                                      << false;
        QTest::newRow("overlapping") << ETTemplateAreaList{picture(QRect(0, 0, 100, 100)), picture(QRect(99, 0, 100, 100))}
                                     << true;
        // A single area can't overlap anything; its turn by 5 degrees is enough for true.
        QTest::newRow("one turned text")
            << ETTemplateAreaList{ETTemplateAreaDefinition(TEXTAREA, QRect(0, 0, 100, 50), 5, true, 7, QString(), 0)}
            << true;
        QTest::newRow("same place")
            << ETTemplateAreaList{picture(QRect(0, 0, 100, 100)), picture(QRect(0, 0, 100, 100), 0),
                                  picture(QRect(300, 0, 100, 100))}
            << true;
    }

    void overlapsAndRotation()
    {
        QFETCH(ETTemplateAreaList, areas);
        QFETCH(bool, expected);
        QCOMPARE(areas.hasOverlapsOrRotation(), expected);
    }

    void elongationAndOrientations()
    {
        const ETTemplateAreaList none{ETTemplateAreaDefinition(TEXTAREA, QRect(0, 0, 500, 10), 0, true, 7, QString(), 0)};
        // Texts don't count here, or this one would give 500 / 10 = 50. Without any picture the
        // answer is 1.0.
        QCOMPARE(none.maxElongation(), 1.0);
        QCOMPARE(ETTemplateAreaList{picture(QRect(0, 0, 300, 100))}.maxElongation(), 3.0);
        QCOMPARE(ETTemplateAreaList{picture(QRect(0, 0, 100, 300))}.maxElongation(), 3.0);

        // A square, an upright and a wide picture, with the orientation codes 4, 1 and 2. Rotation
        // doesn't change the code: the 300 × 100 picture stays wide although it is turned by 90
        // degrees.
        const ETTemplateAreaList mixed{picture(QRect(0, 0, 100, 100)), picture(QRect(0, 0, 100, 300), 45),
                                       picture(QRect(0, 0, 300, 100), 90)};
        QCOMPARE(mixed.at(0).orientation(), 4);
        QCOMPARE(mixed.portraitImageAreaCount(), 1);
        // Square and wide pictures are counted together as "other".
        QCOMPARE(mixed.otherImageAreaCount(), 2);
        QCOMPARE(mixed.imageAreaOrientations(), QList<int>({4, 1, 2}));
        QVERIFY(mixed.hasTiltedImageAreas());
        // A quarter turn keeps the edges parallel to the page and is not a tilt; the 45 degrees
        // above are.
        QVERIFY(!ETTemplateAreaList{picture(QRect(0, 0, 300, 100), 90)}.hasTiltedImageAreas());
    }

    void statistics()
    {
        ETTemplate templ;
        templ.setSize(QSize(1000, 500));
        const ETTemplateAreaDefinition blankText(TEXTAREA, QRect(), 0, true, 7, QString(), 0);
        templ.setAreas({picture(QRect(0, 0, 500, 250)), picture(QRect(500, 0, 250, 500)), blankText, blankText});
        // The caller owns the returned statistics. They point back to the template instead of
        // holding a copy of it.
        const std::unique_ptr<ETTemplateAreaStatistics> stats(templ.areaStatistics());
        QCOMPARE(stats->templ, &templ);
        // Each picture covers 125000 of the template's 500000 square units, together one half.
        // Both have sides of 500 and 250, hence the elongation of 2.
        QCOMPARE(stats->imageCoverage, 0.5);
        QCOMPARE(stats->maxElongation, 2.0);
        // Blank texts have no extent, so nothing overlaps.
        QVERIFY(!stats->overlapsOrRotation);
        QCOMPARE(stats->portraitImageAreas, 1);
        QCOMPARE(stats->otherImageAreas, 1);
        QCOMPARE(stats->blankTextAreas, 2);
        QVERIFY(!stats->tiltedImageAreas);
        QCOMPARE(stats->imageAreaOrientations, QList<int>({2, 1}));
        QCOMPARE(templ.areas().coverage(QSize(1000, 500), false), 0.5);
        QCOMPARE(templ.areas().countEqual(blankText), 2);
    }

    void sameGeometryIgnoresTypes()
    {
        ETTemplate first;
        ETTemplate second;
        first.setAreas({picture(QRect(0, 0, 10, 20))});
        // Type, resizing, side, text and effect all differ from the first template; rectangle and
        // rotation are the same, and those decide the layout.
        second.setAreas({ETTemplateAreaDefinition(TEXTAREA, QRect(0, 0, 10, 20), 0, false, 1, QStringLiteral("x"), 1)});
        QVERIFY(first.sameLayoutAs(&second));
        second.setAreas({ETTemplateAreaDefinition(TEXTAREA, QRect(0, 0, 10, 20), 90, false, 1, QString(), 1)});
        QVERIFY(!first.sameLayoutAs(&second));
        QVERIFY(!first.sameLayoutAs(nullptr));
    }

    void equalityAndReset()
    {
        ETTemplateAreaDefinition definition = picture(QRect(1, 2, 3, 4), 0, 7, 1);
        QVERIFY(definition == picture(QRect(1, 2, 3, 4), 0, 7, 1));
        QVERIFY(definition != picture(QRect(1, 2, 3, 4), 0, 7, 0));
        definition.reset();
        // After reset() the definition equals a newly constructed one: type 1, a null rectangle
        // and a text that marks it as invalid.
        QCOMPARE(definition.type(), 1);
        QVERIFY(definition.rect().isNull());
        QCOMPARE(definition.defaultText(), QStringLiteral("invalid Area"));
        QVERIFY(definition == ETTemplateAreaDefinition());
    }

    void areasForAPage()
    {
        ETTemplate templ;
        templ.setSize(QSize(1000, 1000));
        ETCalendariumParameters parameters;
        QVERIFY(parameters.setColorSchema(QStringLiteral("Meeresblau")));
        ETTemplateAreaDefinition calendar(CALENDARIUMAREA, QRect(0, 600, 1000, 400), 0, true, 7, QString(), 0);
        calendar.setCalendarParameters(parameters);
        templ.setAreas({picture(QRect(0, 0, 500, 500), 10, 7, 1),
                        ETTemplateAreaDefinition(256, QRect(0, 0, 10, 10), 0, true, 7, QString(), 0),
                        ETTemplateAreaDefinition(TEXTAREA, QRect(500, 0, 500, 100), 0, false, 7, QStringLiteral("Hallo"), 0),
                        calendar});
        // The page is twice as wide and half as high as the template, so x values are doubled and
        // y values halved.
        StandInPage page(QSize(2000, 500), ALIGNLEFT);
        const OwnedAreas owned(templ.createAreasForPage(&page));
        // The definition of an unknown type makes nothing and stops nothing.
        QCOMPARE(owned.areas.size(), 3);
        for (ETPhotoFunArea* area : owned.areas)
            QCOMPARE(area->zPosition(), 1);
        // 500 × 500 becomes 1000 × 250. The rotation of 10 degrees is passed on as it is, despite
        // the uneven scaling.
        QCOMPARE(owned.areas.at(0)->rect(), QRect(0, 0, 1000, 250));
        QCOMPARE(owned.areas.at(0)->rotation(), 10);
        QCOMPARE(owned.areas.at(0)->flags(), 1);
        // The skipped definition leaves no gap in the result, so the text is at index 1 and the
        // calendar at 2.
        auto* text = qobject_cast<ETPhotoFunText*>(owned.areas.at(1));
        QVERIFY(text);
        QVERIFY(text->toPlainText().contains(QStringLiteral("Hallo")));
        QVERIFY(!text->isResizable());
        auto* made = qobject_cast<ETPhotoFunCalendarium*>(owned.areas.at(2));
        QVERIFY(made);
        QCOMPARE(made->rect(), QRect(0, 300, 2000, 200));
        QCOMPARE(made->parameters(), parameters);
        QCOMPARE(made->parameters().colorSchema().name(), QStringLiteral("Meeresblau"));
        // The new areas are returned but not added to the page, which is why the test has to
        // delete them.
        QVERIFY(page.areas().isEmpty());
    }

    void templateWithoutPositiveSizeMakesNoAreas_data()
    {
        QTest::addColumn<QSize>("size");
        // The scale is page size divided by template size, so a side of zero would leave no usable
        // factor. QSize(-1, -1) is also what a default QSize holds.
        QTest::newRow("no size") << QSize(-1, -1);
        QTest::newRow("no width") << QSize(0, 100);
        QTest::newRow("no height") << QSize(100, 0);
    }

    void templateWithoutPositiveSizeMakesNoAreas()
    {
        QFETCH(QSize, size);
        ETTemplate templ;
        templ.setSize(size);
        templ.setAreas({picture(QRect(0, 0, 10, 10))});
        StandInPage page(QSize(100, 100), ALIGNUNKNOWN);
        QVERIFY(templ.createAreasForPage(&page).isEmpty());
        QVERIFY(templ.createAreasForPage(nullptr).isEmpty());
    }
};

ZELK_TEST_MAIN(TestTemplateAreas)
#include "tst_templateareas.moc"
