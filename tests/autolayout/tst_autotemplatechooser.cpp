/*
 * Checks how a page layout is picked for a number of photos: first by its count of picture areas,
 * then by how well its text and portrait areas fit, with equally good layouts taking turns. Most
 * cases describe layouts as short strings, let the fixture build them in memory, hand them to a
 * chooser and compare the result by its position in the list. The fixture owns the layouts and the
 * chooser works on plain pointers to them, so the fixture is created first and outlives the
 * chooser. The last cases take layouts from the shared registry instead and spread photos over the
 * areas of one template.
 */
#include "ZelkTest.h"

#include "../support/ZelkPhotoGenerator.h"

#include "ETAutoTemplateChooser.h"
#include "ETEnumRegistryTypes.h"
#include "ETImage.h"
#include "ETImageLoader.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETTemplateAreaList.h"
#include "ETTemplateLayoutInfo.h"
#include "ETTemplateRegistry.h"

#include <memory>
#include <vector>

namespace {

// Layouts as "areas/portrait/text" or, for the filter, as
// "coverage/largest aspect/tilted/text" in a group of three areas.
using TstTemplateChooserLayouts = QStringList;
using TstTemplateChooserIndexes = QList<int>;

// In-memory layouts: each info with a template of its own whose picture
// areas are portrait first, then landscape.
struct TstTemplateChooserFixture
{
    // The objects sit behind pointers, so the addresses given out stay valid while the vector
    // grows.
    std::vector<std::unique_ptr<ETTemplate>> templates;
    // Runs parallel to the templates: add() appends to both, so one index means the same layout.
    // Declared second and therefore destroyed first, so no info outlives the template it points
    // to.
    std::vector<std::unique_ptr<ETTemplateLayoutInfo>> infos;

    // Expects portrait to lie between 0 and imageAreas. For 3, 1, 0 the areas are one of 30 x 40
    // followed by two of 40 x 30. Text areas are only counted in the info; the template itself
    // gets none.
    ETTemplateLayoutInfo* add(int imageAreas, int portrait, int text)
    {
        auto templ = std::make_unique<ETTemplate>();
        ETTemplateAreaList areas;
        for (int i = 0; i < imageAreas; ++i)
            areas.append(ETTemplateAreaDefinition(IMAGEAREA, i < portrait ? QRect(0, 0, 30, 40) : QRect(0, 0, 40, 30), 0,
                                                  true, 7, QString(), 0));
        templ->setAreas(areas);
        auto info = std::make_unique<ETTemplateLayoutInfo>();
        // Taken before the template is moved into the vector below, after which templ is null.
        info->templ = templ.get();
        info->imageAreas = imageAreas;
        info->portraitAreas = portrait;
        info->textAreas = text;
        // Above the 0.65 that divides the filter cases, so these layouts count as well covered.
        info->coverage = 0.75;
        templates.push_back(std::move(templ));
        infos.push_back(std::move(info));
        return infos.back().get();
    }

    // Layouts are appended in the order of the strings. With a new fixture in each case, the
    // position of a string is the index that indexOf() reports.
    QList<ETTemplateLayoutInfo*> counted(const QStringList& layouts)
    {
        QList<ETTemplateLayoutInfo*> result;
        for (const QString& layout : layouts) {
            const QStringList parts = layout.split(QLatin1Char('/'));
            result << add(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt());
        }
        return result;
    }

    QList<ETTemplateLayoutInfo*> shaped(const QStringList& layouts)
    {
        QList<ETTemplateLayoutInfo*> result;
        for (const QString& layout : layouts) {
            const QStringList parts = layout.split(QLatin1Char('/'));
            // Three picture areas for every string, so all layouts fall into group 3, the one the
            // filter case reads.
            ETTemplateLayoutInfo* info = add(3, 1, parts.at(3).toInt());
            info->coverage = parts.at(0).toDouble();
            info->maxAspect = parts.at(1).toDouble();
            info->tilted = parts.at(2).toInt();
            result << info;
        }
        return result;
    }

    // Compares addresses, not contents. A null template matches no info, so -1 also stands for
    // "the chooser found nothing".
    int indexOf(const ETTemplate* templ) const
    {
        for (size_t i = 0; i < infos.size(); ++i)
            if (infos.at(i)->templ == templ)
                return int(i);
        return -1;
    }
};

} // namespace

class TestAutoTemplateChooser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ETImageLoader::installServices(); }

    void choose_data()
    {
        QTest::addColumn<TstTemplateChooserLayouts>("layouts");
        QTest::addColumn<int>("portrait");
        QTest::addColumn<int>("landscape");
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("chosen");
        // Indexes 2 and 3 both fit exactly and the earlier one is taken; index 1 has the right
        // portrait count but lacks the text area.
        QTest::newRow("exact portrait and text counts end the walk")
            << TstTemplateChooserLayouts{"3/1/0", "3/2/0", "3/2/1", "3/2/1"} << 2 << 1 << 1 << 2;
        // Index 0 has the exact portrait count but one text area too many. Index 1 is two portrait
        // areas off and still wins, so text counts before format.
        QTest::newRow("fewer text areas win") << TstTemplateChooserLayouts{"3/2/2", "3/0/1"} << 2 << 1 << 1 << 1;
        // Index 1 would fit the portrait count but has no room for the text; of the other two,
        // index 0 has fewer text areas.
        QTest::newRow("fewer text areas than asked are passed over")
            << TstTemplateChooserLayouts{"3/1/1", "3/2/0", "3/2/2"} << 2 << 1 << 1 << 0;
        QTest::newRow("the nearer portrait count") << TstTemplateChooserLayouts{"3/0/0", "3/1/0"} << 2 << 1 << 0 << 1;
        // One portrait photo is asked for and both layouts are off by one, 0 against 2.
        QTest::newRow("same distance: more portrait areas")
            << TstTemplateChooserLayouts{"3/0/0", "3/2/0"} << 1 << 2 << 0 << 1;
        // There is no layout for 14, so 12 areas are used and the layout with 13 is left alone. 9
        // of 14 portrait photos come to 7.7 of 12, nearer to 7 than to 5.
        QTest::newRow("14 photos, 9 portrait: 7 portrait of 12")
            << TstTemplateChooserLayouts{"12/5/0", "12/7/0", "13/9/0"} << 9 << 5 << 0 << 1;
        // 5 of 14 come to 4.3 of 12, nearer to 5 than to 7.
        QTest::newRow("14 photos, 9 landscape: 5 portrait of 12")
            << TstTemplateChooserLayouts{"12/7/0", "12/5/0"} << 5 << 9 << 0 << 1;
        // Two photos find neither a group of two nor one of twelve, and the chooser returns null.
        QTest::newRow("no layout for the count nor for 12") << TstTemplateChooserLayouts{"3/1/0"} << 1 << 1 << 0 << -1;
    }
    void choose()
    {
        QFETCH(TstTemplateChooserLayouts, layouts);
        QFETCH(int, portrait);
        QFETCH(int, landscape);
        QFETCH(int, text);
        QFETCH(int, chosen);
        TstTemplateChooserFixture fixture;
        ETAutoTemplateChooser chooser(fixture.counted(layouts), 0, 0);
        QCOMPARE(fixture.indexOf(chooser.choose(portrait, landscape, text)), chosen);
    }

    void equallyGoodLayoutsTakeTurns()
    {
        TstTemplateChooserFixture fixture;
        ETAutoTemplateChooser chooser(fixture.counted({"2/1/0", "2/0/0", "2/1/0"}), 7, 0);
        QList<int> chosen;
        for (int i = 0; i < 4; ++i)
            chosen << fixture.indexOf(chooser.choose(1, 1, 0));
        // Index 1 has no portrait area and never gets a turn; the other two alternate, starting
        // with the first.
        QCOMPARE(chosen, QList<int>({0, 2, 0, 2}));
        QCOMPARE(chooser.maxCount(), 2);
    }

    void templatesFor_data()
    {
        QTest::addColumn<int>("text");
        QTest::addColumn<TstTemplateChooserIndexes>("order");
        // Asked for 2 portrait and no text, indexes 1, 2 and 3 are each off by one in total, index
        // 2 through its text area. Index 0 is off by two and comes last; index 4 has only two
        // picture areas and is left out.
        QTest::newRow("by portrait and text distance, ties in group order") << 0 << TstTemplateChooserIndexes{1, 2, 3, 0};
        QTest::newRow("at least one text area") << 1 << TstTemplateChooserIndexes{2};
        QTest::newRow("more text areas than any layout") << 2 << TstTemplateChooserIndexes{};
    }
    void templatesFor()
    {
        QFETCH(int, text);
        QFETCH(TstTemplateChooserIndexes, order);
        TstTemplateChooserFixture fixture;
        ETAutoTemplateChooser chooser(fixture.counted({"3/0/0", "3/1/0", "3/2/1", "3/3/0", "2/2/0"}), 0, 0);
        QList<int> found;
        for (const ETTemplate* templ : chooser.templatesFor(2, 1, text))
            found << fixture.indexOf(templ);
        QCOMPARE(found, order);
    }

    // All four layouts have two picture areas, three of them one text area. Without priority the
    // first match, index 1, is returned; with it index 2, the first of the two raised to 3. No
    // layout has two text areas, so the last call finds nothing.
    void templateForByTextCount()
    {
        TstTemplateChooserFixture fixture;
        const QList<ETTemplateLayoutInfo*> layouts = fixture.counted({"2/0/0", "2/1/1", "2/0/1", "2/2/1"});
        layouts.at(2)->priority = 3;
        layouts.at(3)->priority = 3;
        ETAutoTemplateChooser chooser(layouts, 0, 0);
        QCOMPARE(fixture.indexOf(chooser.templateFor(2, 1, false)), 1);
        QCOMPARE(fixture.indexOf(chooser.templateFor(2, 1, true)), 2);
        QCOMPARE(fixture.indexOf(chooser.templateFor(2, 2, true)), -1);
    }

    void filter_data()
    {
        QTest::addColumn<TstTemplateChooserLayouts>("layouts");
        QTest::addColumn<int>("flags");
        QTest::addColumn<TstTemplateChooserIndexes>("kept");
        // One layout for each trait: index 0 is a panorama, 1 is thinly covered, 2 is tilted and 3
        // has none of these.
        const TstTemplateChooserLayouts mixed{"0.8/3/0/0", "0.3/1/0/0", "0.6/1/1/0", "0.8/1/0/0"};
        // This layout is panoramic, thin and tilted at once, yet it stays because the group has no
        // other.
        QTest::newRow("a single layout is never filtered") << TstTemplateChooserLayouts{"0.3/3/1/0"} << 7
                                                           << TstTemplateChooserIndexes{0};
        QTest::newRow("31 removes nothing") << mixed << 31 << TstTemplateChooserIndexes{0, 1, 2, 3};
        QTest::newRow("0 removes nothing") << mixed << 0 << TstTemplateChooserIndexes{0, 1, 2, 3};
        // 7 is 1 + 2 + 4: index 0 goes for its aspect of 3 and index 1 for its coverage of 0.3,
        // while 4 lets the tilted index 2 stay.
        QTest::newRow("7: panoramas and thin coverage go") << mixed << 7 << TstTemplateChooserIndexes{2, 3};
        QTest::newRow("3: tilted layouts go too") << mixed << 3 << TstTemplateChooserIndexes{3};
        QTest::newRow("1: coverage above 0.65") << TstTemplateChooserLayouts{"0.6/1/0/0", "0.8/1/0/0"} << 1
                                               << TstTemplateChooserIndexes{1};
        QTest::newRow("2: coverage of at most 0.65") << TstTemplateChooserLayouts{"0.6/1/0/0", "0.8/1/0/0"} << 2
                                                    << TstTemplateChooserIndexes{0};
        QTest::newRow("layouts with text stay without 16")
            << TstTemplateChooserLayouts{"0.3/3/1/1", "0.8/1/0/0"} << 7 << TstTemplateChooserIndexes{0, 1};
        // 23 is 7 + 16, so the text area no longer protects index 0.
        QTest::newRow("16 filters them too") << TstTemplateChooserLayouts{"0.3/3/1/1", "0.8/1/0/0"} << 23
                                             << TstTemplateChooserIndexes{1};
        // Both have an aspect of 3 and would go, but a group is never left empty. Index 1 returns
        // although index 0 covers more.
        QTest::newRow("all removed: the best one comes back")
            << TstTemplateChooserLayouts{"0.8/3/0/0", "0.6/3/1/0"} << 1 << TstTemplateChooserIndexes{1};
    }
    void filter()
    {
        QFETCH(TstTemplateChooserLayouts, layouts);
        QFETCH(int, flags);
        QFETCH(TstTemplateChooserIndexes, kept);
        TstTemplateChooserFixture fixture;
        // Filtering happens while the chooser is built, so the groups can be read straight away.
        ETAutoTemplateChooser chooser(fixture.shaped(layouts), flags, 0);
        QList<int> found;
        for (const ETTemplateLayoutInfo* info : chooser.groups.value(3))
            found << fixture.indexOf(info->templ);
        QCOMPARE(found, kept);
    }

    // Each template keeps one record of its areas; a copy makes its own.
    // The chooser of a product type takes the registry's layouts with their
    // records.
    void layoutsOfTheRegistry()
    {
        // The registry is shared by the whole process; it is emptied first so that the chooser
        // finds only the two layouts added here.
        ETTemplateRegistry* registry = ETTemplateRegistry::instance();
        registry->removeAllTemplates();
        auto layout = [](const QString& name, const ETTemplateAreaList& areas) {
            auto* templ = new ETTemplate();
            templ->setName(name);
            templ->setCategory(1);
            templ->setPageTypeMask(16);
            templ->setItemTypes(4);
            templ->setSize(QSize(100, 100));
            templ->setAreas(areas);
            return templ;
        };
        ETTemplate* two = layout(QStringLiteral("two"),
                                 {ETTemplateAreaDefinition(IMAGEAREA, QRect(0, 0, 50, 80), 0, true, 7, QString(), 0),
                                  ETTemplateAreaDefinition(IMAGEAREA, QRect(50, 0, 50, 20), 0, true, 7, QString(), 0),
                                  ETTemplateAreaDefinition(TEXTAREA, QRect(0, 80, 100, 20), 0, true, 7, QString(), 0)});
        ETTemplate* one = layout(QStringLiteral("one"),
                                 {ETTemplateAreaDefinition(IMAGEAREA, QRect(0, 0, 100, 100), 0, true, 7, QString(), 0)});
        QVERIFY(registry->addTemplate(two));
        QVERIFY(registry->addTemplate(one));

        ETTemplateLayoutInfo* info = two->layoutInfo();
        QCOMPARE(two->layoutInfo(), info);
        QCOMPARE(info->templ, two);
        QCOMPARE(info->imageAreas, 2);
        QCOMPARE(info->portraitAreas, 1);
        QCOMPARE(info->textAreas, 1);
        // 50 x 80 plus 50 x 20 is 5000 of the page's 10000; the text area does not count as
        // covered.
        QCOMPARE(info->coverage, 0.5);
        // The longer side over the shorter, from the most stretched area: 50 / 20 = 2.5 beats 80 /
        // 50 = 1.6.
        QCOMPARE(info->maxAspect, 2.5);
        QCOMPARE(info->tilted, 0);
        const std::unique_ptr<ETTemplate> copy(new ETTemplate(*two, nullptr));
        // The record points back to its template, so a copy sharing it would lead to the wrong
        // one.
        QVERIFY(copy->layoutInfo() != info);
        QCOMPARE(copy->layoutInfo()->templ, copy.get());

        ETAutoTemplateChooser chooser(ETProductType(0), 7, 0);
        QCOMPARE(chooser.maxCount(), 2);
        QCOMPARE(chooser.groups.value(2), QList<ETTemplateLayoutInfo*>({info}));
        QCOMPARE(chooser.groups.value(1), QList<ETTemplateLayoutInfo*>({one->layoutInfo()}));
        // The layout's one text area is more than the 0 asked for, which does not rule it out.
        QCOMPARE(chooser.choose(1, 1, 0), two);
        // Comes last, because info and the chooser's groups still point to records of the
        // registry's templates.
        registry->removeAllTemplates();
    }

    // Portrait areas take portrait photos, landscape and square areas take
    // landscape ones; the counting calls a square photo landscape.
    void arrange()
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("arrange"));
        auto photo = [&folder](const char* name, const QSize& size) {
            return ZelkPhotoGenerator::write(folder, QLatin1String(name), ZelkPhotoGenerator::solid(size, Qt::gray),
                                             QDateTime());
        };
        ETImage* wide = photo("wide.jpg", ZelkPhotoGenerator::Landscape);
        ETImage* tall = photo("tall.jpg", ZelkPhotoGenerator::Portrait);
        ETImage* square = photo("square.jpg", ZelkPhotoGenerator::Square);
        ETImage* tall2 = photo("tall2.jpg", ZelkPhotoGenerator::Portrait);
        const ETImageList photos{wide, tall, square, tall2};
        // The two tall photos make one pair member, the wide and the square one together the
        // other.
        QCOMPARE(ETAutoTemplateChooser::countFormats(photos), qMakePair(2, 2));

        ETTemplate templ;
        templ.setAreas({ETTemplateAreaDefinition(IMAGEAREA, QRect(0, 0, 30, 40), 0, true, 7, QString(), 0),
                        ETTemplateAreaDefinition(IMAGEAREA, QRect(0, 0, 30, 30), 0, true, 7, QString(), 0),
                        ETTemplateAreaDefinition(IMAGEAREA, QRect(0, 0, 40, 30), 0, true, 7, QString(), 0),
                        ETTemplateAreaDefinition(IMAGEAREA, QRect(0, 0, 30, 40), 0, true, 7, QString(), 0)});
        ETAutoTemplateChooser chooser(QList<ETTemplateLayoutInfo*>{}, 0, 0);
        // The first area takes tall, the square one wide as the first landscape photo, the
        // landscape one square and the last tall2. With only wide and square, the portrait area
        // comes first and gets square from the end, which leaves wide for the second area; the
        // remaining areas stay without a photo.
        QCOMPARE(chooser.arrange(photos, &templ), ETImageList({tall, wide, square, tall2}));
        // Without a photo of its format an area takes the last one left.
        QCOMPARE(chooser.arrange({wide, square}, &templ), ETImageList({square, wide}));
        // Without a template the photos come back in their own order.
        QCOMPARE(chooser.arrange(photos, nullptr), photos);
        QCOMPARE(chooser.maxCount(), 0);
        // A chooser without layouts has 0 as its largest count and answers null.
        QVERIFY(!chooser.choose(photos, 0));
    }
};

ZELK_TEST_MAIN(TestAutoTemplateChooser)
#include "tst_autotemplatechooser.moc"
