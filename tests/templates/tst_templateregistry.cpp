// The template registry: adding (first identifier wins, prepending), the
// look-ups by identifier, background number, theme, content and cover, user
// layouts, and the filtered query of the choosers, one row per rule.
#include "ZelkTest.h"

#include "RegistryTestSupport.h"

#include "ETPriceClass.h"
#include "ETProductRegistry.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETTemplateAreaDefinition.h"
#include "ETTemplateConfig.h"
#include "ETTemplateFrame.h"
#include "ETTemplateRegistry.h"
#include "ETThemeFactory.h"

#include <QSignalSpy>

#include <functional>

using namespace RegistryTestSupport;

namespace {

// The query's arguments, and the theme of the current mode's controller
// (empty: no mode is current, the theme is "normal").
struct Query
{
    // These defaults fit what makeBaseline sets: category 1, page types 16, and item types that
    // product type 6 accepts. Query{} on baseline() is therefore listed, and a row that changes
    // one value shows the effect of that one rule.
    int category = 1;
    int type = 6;
    bool anyOrientation = false;
    int imageCount = 0;
    QString subcategory{};
    // Page types are bits: a template with 32 fails under 16 because 32 & 16 is 0, while 16 | 64
    // passes. 0x3F7F is treated as the mask of all page types and also lets in templates whose own
    // mask is 0.
    uint mask = 16;
    // -1 asks for plain templates, -3 for colour variants and -2 for both; hue and fading are set
    // alike in the rows of the colour rule.
    int hue = -1;
    int fading = -1;
    QString theme{};
    QSet<QString> subcategories{};
    // Chooses the overload query() calls: true passes the set subcategories and ignores
    // subcategory, false does the reverse.
    bool setForm = false;
};

using Maker = std::function<ETTemplate*()>;

// A layout every product type of the query accepts: for photo books, of
// the normal page, of the theme "normal", naming no product.
void makeBaseline(ETTemplate& templ)
{
    // The name is the same in each row, which works only because init() empties the registry
    // before each one. A test that adds several baselines at once must rename them or otherwise
    // give them different identifiers, or the registry refuses the later ones.
    templ.setName(QStringLiteral("probe"));
    templ.setCategory(1);
    templ.setPageTypeMask(16);
    templ.setItemTypes(4);
}

// Nothing is allocated while query_data() fills its table: a template is made each time the maker
// is called, and belongs to the caller until the registry accepts it. The change is captured by
// value because the maker outlives the statement that built the row.
Maker baseline(std::function<void(ETTemplate&)> change = {})
{
    return [change] {
        auto* templ = new ETTemplate();
        makeBaseline(*templ);
        // Calling an empty std::function throws, so a plain baseline() must skip this step.
        if (change)
            change(*templ);
        return templ;
    };
}

// A frame template of type 6 with the material and price class.
Maker frame(const QString& material, const QString& priceClass)
{
    return [material, priceClass] {
        auto* templ = new ETTemplateFrame();
        makeBaseline(*templ);
        // The frame query takes only templates that name the product, so category and product are
        // both replaced here. That leaves material and price class to decide the frame rows.
        templ->setCategory(0);
        templ->setProducts({ETProductType(6)});
        templ->setMaterial(material);
        templ->setPriceClass(ETPriceClass(priceClass));
        return static_cast<ETTemplate*>(templ);
    };
}

ETTemplateAreaList imageAreas(int count)
{
    ETTemplateAreaList areas;
    // The areas stand in a row without touching: a count of 2 gives x = 0 and x = 100, each 90
    // wide. All are image areas, so the count asked for is the image count the registry should
    // see.
    for (int i = 0; i < count; ++i)
        areas.append(ETTemplateAreaDefinition(IMAGEAREA, QRect(100 * i, 0, 90, 90), 0, true, 7, QString(), 0));
    return areas;
}

} // namespace

// QTest stores the columns as QVariant, so both types need a metatype. The macro specialises a Qt
// template and must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Query)
Q_DECLARE_METATYPE(Maker)

class TestTemplateRegistry : public QObject
{
    Q_OBJECT

    static ETTemplateRegistry* registry() { return ETTemplateRegistry::instance(); }

    // Takes over the ownership question of addTemplate: an accepted template is returned, a
    // refused one is deleted and null returned. Callers must not go on using the pointer they
    // passed in, only the result.
    static ETTemplate* add(ETTemplate* templ, bool append = true)
    {
        if (!registry()->addTemplate(templ, append)) {
            delete templ;
            return nullptr;
        }
        return templ;
    }

private slots:
    void initTestCase()
    {
        // Product types and price classes are looked up in this catalogue, so an empty one ends
        // the run here rather than as puzzling failures in the tests that need products.
        QVERIFY(!useContentCatalogue().isEmpty());
        ETTheme withNormal(QStringLiteral("mitnormal"), QStringLiteral("Mit normalen"));
        ETThemeFactory::instance()->addTheme(withNormal);
        ETTheme withoutNormal(QStringLiteral("ohnenormal"), QStringLiteral("Ohne normale"));
        // This flag is the difference between the two themes. query() builds the controller's
        // theme from id and name alone, so the rows with "mitnormal" and "ohnenormal" depend on
        // the themes being registered here first.
        withoutNormal.setNormalBackgrounds(false);
        ETThemeFactory::instance()->addTheme(withoutNormal);
    }

    // Runs before each test and each data row. Without it a template of the previous row would
    // still hold its identifier, and the next one of that name would be refused.
    void init() { registry()->removeAllTemplates(); }

    void theFirstTemplateOfAnIdentifierWins()
    {
        ETTemplate* first = add(makeTemplate(QStringLiteral("Urlaub"), QStringLiteral("01")));
        QVERIFY(first);
        ETTemplate* second = makeTemplate(QStringLiteral("Urlaub"), QStringLiteral("02"));
        // Calls the registry directly because the refusal itself is tested. A refused template
        // stays with the caller, hence the delete. The two differ only in price class, so that is
        // not part of the identifier.
        QVERIFY(!registry()->addTemplate(second, true));
        delete second;
        QCOMPARE(registry()->templates(), ETTemplateList({first}));
        QCOMPARE(registry()->templateByIdentifier(QStringLiteral("Urlaub"))->priceClass().code(), QStringLiteral("01"));
    }

    // Each prepend goes to position 0: a, vorher becomes b, a, vorher and then c, b, a, vorher.
    // Appending afterwards still goes to the end.
    void prependedTemplatesEndUpReversedAtTheFront()
    {
        ETTemplate* kept = add(makeTemplate(QStringLiteral("vorher")));
        ETTemplate* a = add(makeTemplate(QStringLiteral("a")), false);
        ETTemplate* b = add(makeTemplate(QStringLiteral("b")), false);
        ETTemplate* c = add(makeTemplate(QStringLiteral("c")), false);
        ETTemplate* last = add(makeTemplate(QStringLiteral("danach")));
        QCOMPARE(registry()->templates(), ETTemplateList({c, b, a, kept, last}));
    }

    void templateByIdentifier_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("found");
        QTest::newRow("name") << "Meer" << "Meer";
        QTest::newRow("identifier") << "Meer,-1,-1,normal" << "Meer";
        // "Mee" is also the start of "Meer,-1,-1,normal", which stands earlier in the list. The
        // third template is still found, so exact names are tried over the whole list before any
        // prefix.
        QTest::newRow("a later name wins over an earlier prefix") << "Mee" << "Mee";
        // With the ending "unknown type" cut off, the key is "Wald,-1,-1,", which is the start of
        // the identifier "Wald,-1,-1,normal".
        QTest::newRow("unknown type: identifier prefix") << "Wald,-1,-1,unknown type" << "Wald";
        QTest::newRow("prefix without the suffix") << "Wald,-1" << "Wald";
        // Here the words stand in the middle and stay part of the key, and no identifier starts
        // with that.
        QTest::newRow("the suffix only counts at the end") << "Wald,unknown type,x" << "";
        QTest::newRow("case matters") << "meer" << "";
    }
    void templateByIdentifier()
    {
        QFETCH(QString, key);
        QFETCH(QString, found);
        add(makeTemplate(QStringLiteral("Meer")));
        add(makeTemplate(QStringLiteral("Wald")));
        add(makeTemplate(QStringLiteral("Mee")));
        const ETTemplate* templ = registry()->templateByIdentifier(key);
        // A null result becomes an empty name, so a row can state that nothing is found without
        // the test dereferencing null.
        QCOMPARE(templ ? templ->name() : QString(), found);
        // The product configuration asks the registry through its lookup.
        QCOMPARE(ETTemplateLookup::instance()->templateByIdentifier(key), templ);
    }

    void backgroundTemplateById_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<uint>("mask");
        QTest::addColumn<QString>("found");
        // "cromo-12" stands earlier and has the same number, but its page types 32 do not meet the
        // mask 16. "leather-12" has 16 | 64 and does.
        QTest::newRow("number and page type") << 12 << 16u << "leather-12";
        QTest::newRow("page types 0 with the mask of all page types") << 14 << 0x3F7Fu << "cromo-14";
        // The number matches but the page types do not, so the fallback answers. It ignores the
        // mask: "leather-201" has page type 1 and wins over the earlier "cromo-201", which has 16.
        QTest::newRow("page types 0 with mask 16: the last 201") << 14 << 16u << "leather-201";
        QTest::newRow("unknown number: the last 201") << 99 << 16u << "leather-201";
    }
    void backgroundTemplateById()
    {
        QFETCH(int, id);
        QFETCH(uint, mask);
        QFETCH(QString, found);
        // The order of the calls below is part of the test, since both the number search and the
        // fallback depend on the position in the list.
        const auto background = [](const char* name, uint pageTypes) {
            ETTemplate* templ = makeTemplate(QLatin1String(name));
            templ->setPageTypeMask(pageTypes);
            add(templ);
        };
        background("cromo-201", 16);
        background("cromo-12", 32);
        background("leather-12", 16 | 64);
        background("cromo-14", 0);
        background("leather-201", 1);
        const ETTemplate* templ = registry()->backgroundTemplateById(id, mask);
        QCOMPARE(templ ? templ->name() : QString(), found);
    }

    // The fallback may be missing as well, and callers then get null.
    void withoutA201BackgroundNothingIsFound()
    {
        add(makeTemplate(QStringLiteral("cromo-12")));
        QVERIFY(!registry()->backgroundTemplateById(99, 16));
    }

    void themeContentAndCoverLookups()
    {
        // The wanted theme is second in the list, so a look-up that compared only a template's
        // first theme would fail here.
        const auto make = [](const char* name, const QString& theme, const QString& priceClass, int type) {
            ETTemplate* templ = makeTemplate(QLatin1String(name), priceClass);
            templ->setThemes({QStringLiteral("extra"), theme});
            templ->setProducts({ETProductType(type)});
            return add(templ);
        };
        // Added first on purpose: theme and price class are those of the expected cover, and only
        // product type 7 rules it out. "a4-seite" below differs in price class only, so all three
        // criteria have to be checked.
        make("a5-einband", QStringLiteral("sommer"), QStringLiteral("11"), 7);
        ETTemplate* cover = make("a4-einband", QStringLiteral("sommer"), QStringLiteral("11"), 6);
        make("a4-seite", QStringLiteral("sommer"), QStringLiteral("12"), 6);
        const ETTheme summer(QStringLiteral("sommer"), QStringLiteral("Sommer"));
        QCOMPARE(registry()->findThemeTemplate(ETPriceClass(QStringLiteral("11")), summer, ETProductType(6)), cover);
        QVERIFY(!registry()->findThemeTemplate(ETPriceClass(QStringLiteral("11")), summer, ETProductType(8)));
        QVERIFY(!registry()->findThemeTemplate(ETPriceClass(QStringLiteral("11")),
                                               ETTheme(QStringLiteral("winter"), QString()), ETProductType(6)));
        // Theme ids compare exactly.
        make("herbst-einband", QStringLiteral("Herbst"), QStringLiteral("11"), 6);
        QVERIFY(!registry()->findThemeTemplate(ETPriceClass(QStringLiteral("11")),
                                               ETTheme(QStringLiteral("herbst"), QString()), ETProductType(6)));
    }

    void templateOfSameContentIsAChainStartForTheType()
    {
        ETTemplate* other = add(makeTemplate(QStringLiteral("andere")));
        other->setContentNumber(4);
        ETTemplate* head = makeTemplate(QStringLiteral("kopf"));
        ETTemplate* tail = makeTemplate(QStringLiteral("folge"));
        // The test links both directions itself: next on the head, previous on the tail. The
        // previous link is what marks a template as not being the start of a chain.
        head->setNextTemplate(tail, false);
        tail->setPrevious(head);
        // The tail goes in first, so it is the earliest template with content number 3 and type 7.
        // That the head is returned all the same shows that later pages of a chain are passed
        // over.
        for (ETTemplate* templ : {tail, head}) {
            templ->setContentNumber(3);
            templ->setProducts({ETProductType(7)});
            add(templ);
        }
        ETTemplate* a4 = makeTemplate(QStringLiteral("a4"));
        a4->setContentNumber(3);
        a4->setProducts({ETProductType(6)});
        add(a4);
        // The look-up goes both ways between product types: from the type 6 layout to the chain of
        // type 7, and from that chain back. No other template has content number 4, so the last
        // call finds nothing.
        QCOMPARE(registry()->templateOfSameContent(a4, ETProductType(7)), head);
        QCOMPARE(registry()->templateOfSameContent(head, ETProductType(6)), a4);
        QVERIFY(!registry()->templateOfSameContent(other, ETProductType(6)));
    }

    void coverTemplateFor_data()
    {
        QTest::addColumn<QString>("referenceId");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("found");
        // The suffix is "_see_blau", not "_blau", and is joined to "cover". "Cover_see_blau"
        // stands first in the list but is passed over, so case matters.
        QTest::newRow("suffix from the first underscore") << "inhalt_see_blau" << 6 << "cover_see_blau";
        QTest::newRow("the type must match") << "inhalt_see_blau" << 7 << "";
        // Without a suffix "cover_see_blau" is skipped although it comes earlier. "covers" is
        // taken before "cover" because of its place in the list, so the reference id need not be
        // exactly "cover".
        QTest::newRow("no underscore: the first cover without suffix") << "inhalt" << 6 << "covers";
        // The suffix is "_see". "cover_see_blau" only contains it and does not end with it, so it
        // is no match.
        QTest::newRow("other suffix") << "inhalt_see" << 6 << "";
        QTest::newRow("no reference id") << "" << 6 << "";
    }
    void coverTemplateFor()
    {
        QFETCH(QString, referenceId);
        QFETCH(int, type);
        QFETCH(QString, found);
        for (const char* id : {"Cover_see_blau", "cover_see_blau", "covers", "cover", "inhalt_see_blau"}) {
            ETTemplate* templ = makeTemplate(QLatin1String(id));
            templ->setReferenceId(QLatin1String(id));
            templ->setProducts({ETProductType(6)});
            add(templ);
        }
        // Only the root gets the reference id, while the look-up below starts from the second
        // page. It can find the cover only by going back to the start of the chain.
        ETTemplate* root = makeTemplate(QStringLiteral("wurzel"));
        root->setReferenceId(referenceId);
        ETTemplate* page = makeTemplate(QStringLiteral("seite"));
        root->setNextTemplate(page, false);
        page->setPrevious(root);
        add(root);
        add(page);
        const ETTemplate* cover = registry()->coverTemplateFor(page, ETProductType(type));
        QCOMPARE(cover ? cover->referenceId() : QString(), found);
    }

    void whiteBackgroundIsWeiss()
    {
        // Null is allowed as the argument and gives null here, with the registry empty.
        QVERIFY(!registry()->whiteBackgroundTemplate(nullptr));
        ETTemplate* other = add(makeTemplate(QStringLiteral("Schwarz")));
        ETTemplate* white = add(makeTemplate(QStringLiteral("Weiß")));
        QCOMPARE(registry()->whiteBackgroundTemplate(other), white);
    }

    // The exact look-up answers from a table of the list: it follows the
    // list as templates come and go, and names given later.
    void templateByIdentifierFollowsTheList()
    {
        ETTemplate* meer = add(makeTemplate(QStringLiteral("Meer")));
        QCOMPARE(registry()->templateByIdentifier(QStringLiteral("Meer")), meer);
        // A template put in front with the same name is the first now.
        ETTemplate* front = makeTemplate(QStringLiteral("Meer"), QStringLiteral("02"));
        // The size is part of the identifier. Without a different one the template would have the
        // same identifier as the first "Meer" and be refused.
        front->setSize(QSize(7, 7));
        QVERIFY(registry()->addTemplate(front, false));
        QCOMPARE(registry()->templateByIdentifier(QStringLiteral("Meer")), front);
        // The name now leads to the template in front, but the full identifier still tells the two
        // apart.
        QCOMPARE(registry()->templateByIdentifier(meer->identifier()), meer);
        // A name that is an earlier template's identifier: the earlier wins.
        ETTemplate* named = add(makeTemplate(meer->identifier()));
        // The key matches one template by identifier and the other by name, and position in the
        // list decides. The later one stays reachable through its own, longer identifier.
        QCOMPARE(registry()->templateByIdentifier(meer->identifier()), meer);
        QCOMPARE(registry()->templateByIdentifier(named->identifier()), named);
        // Renamed: the template no longer answers to its old name, and is
        // found by its new one once the list changed again.
        front->setName(QStringLiteral("See"));
        // setName does not change the list, so a hit from the table has to be checked against the
        // template's present name. The search then goes on to the next template called "Meer".
        QCOMPARE(registry()->templateByIdentifier(QStringLiteral("Meer")), meer);
        add(makeTemplate(QStringLiteral("Wald")));
        QCOMPARE(registry()->templateByIdentifier(QStringLiteral("See")), front);
        // Of the identifiers starting with a key, the template first in the
        // list wins, not the identifier first in order.
        ETTemplate* wald2 = makeTemplate(QStringLiteral("Wald2"));
        QVERIFY(registry()->addTemplate(wald2, false));
        // "Wal" starts both "Wald,-1,-1,normal" and "Wald2,-1,-1,normal". The comma sorts before
        // the digit 2, so a sorted search alone would give "Wald"; the front of the list gives
        // "Wald2".
        QCOMPARE(registry()->templateByIdentifier(QStringLiteral("Wal")), wald2);
        // The comma rules out "Wald2" and leaves "Wald", which was the last template appended.
        QCOMPARE(registry()->templateByIdentifier(QStringLiteral("Wald,")), registry()->templates().last());
        registry()->removeAllTemplates();
        // The table must be emptied with the list, or it would still lead to a removed template.
        QCOMPARE(registry()->templateByIdentifier(QStringLiteral("See")), nullptr);
    }

    void userLayoutsAreRemovedAndMaySaveAgain()
    {
        ETTemplate* shipped = add(makeTemplate(QStringLiteral("geliefert")));
        ETTemplate* own = add(makeTemplate(QStringLiteral("eigenes")));
        // Both templates are made alike, so the description is what makes this one a user layout.
        own->setDescription(QStringLiteral("Eigenes Layout"));
        QVERIFY(registry()->isUserTemplate(own));
        QVERIFY(!registry()->isUserTemplate(shipped));
        QSignalSpy reloaded(registry(), &ETTemplateRegistry::templatesReloaded);

        // Asking to remove a layout that is not the user's does nothing: the list stays as it is
        // and no signal is sent.
        registry()->removeUserTemplate(shipped);
        QCOMPARE(reloaded.count(), 0);
        QCOMPARE(registry()->templates(), ETTemplateList({shipped, own}));

        registry()->removeUserTemplate(own);
        QCOMPARE(reloaded.count(), 1);
        QCOMPARE(registry()->templates(), ETTemplateList({shipped}));
        // The removed layout stays alive for those who still hold it.
        QCOMPARE(own->name(), QStringLiteral("eigenes"));
        // Accepted because the removal also freed the identifier; otherwise the rule that the
        // first one wins would refuse a layout saved again under its old name. The look-up must
        // then give the new object, not the removed one.
        ETTemplate* again = add(makeTemplate(QStringLiteral("eigenes")));
        QVERIFY(again);
        QCOMPARE(registry()->templateByIdentifier(QStringLiteral("eigenes")), again);
    }

    void answersTheProductLookup()
    {
        ETTemplate* layout = add(makeTemplate(QStringLiteral("zwei"), QStringLiteral("12")));
        layout->setAreas(imageAreas(2));
        QCOMPARE(ETTemplateLookup::instance()->imageAreaCount(layout), 2);
        QCOMPARE(ETTemplateLookup::instance()->priceClassName(layout), QStringLiteral("12"));
        // In the catalogue loaded by initTestCase, price class "12" has a content product for type
        // 6 but none for type 7, so the answer depends on type and price class together.
        QVERIFY(ETProductRegistry::instance()->hasContentProduct(ETProductType(6), layout));
        QVERIFY(!ETProductRegistry::instance()->hasContentProduct(ETProductType(7), layout));
    }

    void query_data()
    {
        QTest::addColumn<Maker>("make");
        QTest::addColumn<Query>("query");
        QTest::addColumn<bool>("listed");
        // Used below as ~portrait & 63, the six low orientation bits without those of type 6. If
        // the value were 1, the result would be 62, which shares no bit with it.
        const int portrait = ETProductType(6).orientation();

        QTest::newRow("baseline") << baseline() << Query{} << true;
        // 3: category
        QTest::newRow("other category") << baseline([](ETTemplate& t) { t.setCategory(3); }) << Query{} << false;
        // The template has category 5 and the query asks for 4, so 4 works as a wildcard and not
        // as a category to compare.
        QTest::newRow("category 4 takes every category")
            << baseline([](ETTemplate& t) { t.setCategory(5); }) << Query{.category = 4} << true;
        // 4: page types
        QTest::newRow("other page type") << baseline([](ETTemplate& t) { t.setPageTypeMask(32); }) << Query{} << false;
        // 0 & 0x3F7F is 0, so a plain bit test would refuse this template; the full mask needs a
        // case of its own.
        QTest::newRow("page types 0 under the mask of all")
            << baseline([](ETTemplate& t) { t.setPageTypeMask(0); }) << Query{.mask = 0x3F7F} << true;
        QTest::newRow("page types 0 under mask 16")
            << baseline([](ETTemplate& t) { t.setPageTypeMask(0); }) << Query{} << false;
        // 5: item kinds
        QTest::newRow("calendar template for a book")
            << baseline([](ETTemplate& t) { t.setItemTypes(256); }) << Query{} << false;
        QTest::newRow("no product type: item kinds not asked")
            << baseline([](ETTemplate& t) { t.setItemTypes(256); }) << Query{.type = 0} << true;
        // 6: image count
        QTest::newRow("image count matches")
            << baseline([](ETTemplate& t) { t.setAreas(imageAreas(2)); }) << Query{.imageCount = 2} << true;
        QTest::newRow("image count differs")
            << baseline([](ETTemplate& t) { t.setAreas(imageAreas(1)); }) << Query{.imageCount = 2} << false;
        // 7: subcategory
        QTest::newRow("one of the subcategories")
            << baseline([](ETTemplate& t) { t.setSubcategory(QStringLiteral("Farben,Natur")); })
            << Query{.subcategory = QStringLiteral("Natur")} << true;
        // The list is split at the commas and compared entry by entry. A search for a substring
        // would wrongly find "Nat" in "Farben,Natur".
        QTest::newRow("part of a subcategory is none")
            << baseline([](ETTemplate& t) { t.setSubcategory(QStringLiteral("Farben,Natur")); })
            << Query{.subcategory = QStringLiteral("Nat")} << false;
        // No subcategory is set here, so the flag alone puts the template into this group.
        QTest::newRow("multicolour templates are in Multicolor")
            << baseline([](ETTemplate& t) { t.setMulticolor(true); })
            << Query{.subcategory = QStringLiteral("Multicolor")} << true;
        // 8: templates that do not name the product type
        QTest::newRow("a template naming the type skips the rules")
            << baseline([](ETTemplate& t) { t.setBackgroundType(4); t.setProducts({ETProductType(6)}); })
            << Query{} << true;
        // The same background type 4 as in the row before, but without naming type 6. Naming the
        // product is what lifts the restriction.
        QTest::newRow("content page") << baseline([](ETTemplate& t) { t.setBackgroundType(4); }) << Query{} << false;
        // 256 | 1 is 257, which does not contain the bit 4 of the previous row, so this refusal is
        // a separate condition.
        QTest::newRow("content slot 4") << baseline([](ETTemplate& t) { t.setBackgroundType(256 | 1); }) << Query{}
                                        << false;
        // Background type 2 is refused only if the template names products and the asked type is
        // not among them. The next row names none and is listed.
        QTest::newRow("foreground mask of other products")
            << baseline([](ETTemplate& t) { t.setBackgroundType(2); t.setProducts({ETProductType(7)}); }) << Query{}
            << false;
        QTest::newRow("foreground mask of no product")
            << baseline([](ETTemplate& t) { t.setBackgroundType(2); }) << Query{} << true;
        // Item types 8 get the template past rule 5, and anyOrientation past rule 9, so that rule
        // 8 alone decides. The other rows for types 200, 401 and 402 are set up the same way.
        QTest::newRow("gift 200 takes no layout")
            << baseline([](ETTemplate& t) { t.setItemTypes(8); }) << Query{.type = 200, .anyOrientation = true}
            << false;
        QTest::newRow("gift 200 takes a background of every product")
            << baseline([](ETTemplate& t) { t.setItemTypes(8); t.setCategory(2); t.setProducts({ETProductType(0)}); })
            << Query{.category = 2, .type = 200, .anyOrientation = true} << true;
        QTest::newRow("decoration 401 takes no template with a size")
            << baseline([](ETTemplate& t) { t.setItemTypes(8); t.setSize(QSize(100, 100)); })
            << Query{.type = 401, .anyOrientation = true} << false;
        // Differs from the row before only in having no size, which shows that the size caused the
        // refusal.
        QTest::newRow("decoration 401 takes one without a layout")
            << baseline([](ETTemplate& t) { t.setItemTypes(8); }) << Query{.type = 401, .anyOrientation = true}
            << true;
        QTest::newRow("decoration 402 takes no areas")
            << baseline([](ETTemplate& t) { t.setItemTypes(8); t.setAreas(imageAreas(1)); })
            << Query{.type = 402, .anyOrientation = true} << false;
        QTest::newRow("query of frames takes only named products")
            << baseline([](ETTemplate& t) { t.setCategory(0); }) << Query{.category = 0} << false;
        QTest::newRow("calendar layouts must name the calendar")
            << baseline([](ETTemplate& t) { t.setItemTypes(256); }) << Query{.type = 112, .anyOrientation = true}
            << false;
        // Item types and calendar type are those of the row before; category 3 instead of 1 makes
        // the difference.
        QTest::newRow("calendar theme contents need not")
            << baseline([](ETTemplate& t) { t.setItemTypes(256); t.setCategory(3); })
            << Query{.category = 3, .type = 112, .anyOrientation = true} << true;
        // Backgrounds for all products carry product type 0 explicitly. An empty product list does
        // not mean the same and is refused.
        QTest::newRow("background without the empty product type")
            << baseline([](ETTemplate& t) { t.setCategory(2); }) << Query{.category = 2} << false;
        QTest::newRow("background with the empty product type")
            << baseline([](ETTemplate& t) { t.setCategory(2); t.setProducts({ETProductType(0)}); })
            << Query{.category = 2} << true;
        // 9: orientation
        QTest::newRow("other orientation")
            << baseline([portrait](ETTemplate& t) { t.setOrientation(~portrait & 63); }) << Query{} << false;
        QTest::newRow("other orientation, any asked")
            << baseline([portrait](ETTemplate& t) { t.setOrientation(~portrait & 63); })
            << Query{.anyOrientation = true} << true;
        // Breaks three rules at once, each of which alone refuses the template for type 6 in a row
        // above. Without a product type there is nothing to compare with.
        QTest::newRow("no product type skips 5, 8 and 9")
            << baseline([portrait](ETTemplate& t) {
                   t.setOrientation(~portrait & 63);
                   t.setItemTypes(256);
                   t.setBackgroundType(4);
               })
            << Query{.type = 0} << true;
        // 10: theme
        QTest::newRow("no mode: theme normal") << baseline([](ETTemplate& t) { t.setThemes({"x", "normal"}); })
                                               << Query{} << true;
        QTest::newRow("other theme") << baseline([](ETTemplate& t) { t.setThemes({"hochzeit"}); }) << Query{}
                                     << false;
        QTest::newRow("the controller's theme")
            << baseline([](ETTemplate& t) { t.setThemes({"hochzeit"}); })
            << Query{.theme = QStringLiteral("hochzeit")} << true;
        QTest::newRow("normal background with a theme that offers them")
            << baseline([](ETTemplate& t) { t.setCategory(2); t.setProducts({ETProductType(0)}); })
            << Query{.category = 2, .theme = QStringLiteral("mitnormal")} << true;
        // Same template as in the row before; only the flag set on the theme in initTestCase
        // differs.
        QTest::newRow("normal background with a theme that does not")
            << baseline([](ETTemplate& t) { t.setCategory(2); t.setProducts({ETProductType(0)}); })
            << Query{.category = 2, .theme = QStringLiteral("ohnenormal")} << false;
        // This theme offers normal backgrounds, but that exception holds for category 2 and not
        // for layouts.
        QTest::newRow("normal layouts never come with a theme")
            << baseline() << Query{.theme = QStringLiteral("mitnormal")} << false;
        // 11: colour
        QTest::newRow("plain template, plain query") << baseline() << Query{.hue = -1, .fading = -1} << true;
        QTest::newRow("plain template, variants asked") << baseline() << Query{.hue = -3, .fading = -3} << false;
        QTest::newRow("plain template, every template asked") << baseline() << Query{.hue = -2, .fading = -2} << true;
        // 12: chains
        QTest::newRow("second page of a chain")
            << baseline([](ETTemplate& t) {
                   // Static because the template keeps the pointer after this function has
                   // returned and the query runs later. A local head would be gone by then.
                   static ETTemplate head;
                   t.setPrevious(&head);
               })
            << Query{} << false;
        // 13: frames
        QTest::newRow("frame material without a product") << frame(QStringLiteral("holz-natur"), QStringLiteral("02"))
                                                          << Query{.category = 0} << false;
        // Only the price class differs from the row before: "12" has a product for type 6 in the
        // catalogue. The next row keeps "02" with another material and is listed, so the product
        // is asked for only with certain materials.
        QTest::newRow("frame material with a product") << frame(QStringLiteral("holz-natur"), QStringLiteral("12"))
                                                       << Query{.category = 0} << true;
        QTest::newRow("frame without material") << frame(QStringLiteral("pappe"), QStringLiteral("02"))
                                                << Query{.category = 0} << true;
        // The set form.
        QTest::newRow("set sharing a subcategory")
            << baseline([](ETTemplate& t) { t.setSubcategory(QStringLiteral("Farben,Natur")); })
            << Query{.subcategories = {"Meer", "Natur"}, .setForm = true} << true;
        QTest::newRow("set sharing none")
            << baseline([](ETTemplate& t) { t.setSubcategory(QStringLiteral("Farben,Natur")); })
            << Query{.subcategories = {"Meer"}, .setForm = true} << false;
        // An empty set means no restriction, not that nothing can match.
        QTest::newRow("empty set") << baseline() << Query{.setForm = true} << true;
    }
    void query()
    {
        QFETCH(Maker, make);
        QFETCH(Query, query);
        QFETCH(bool, listed);
        ETTemplate* templ = add(make());
        QVERIFY(templ);
        // Declared before the object that points to it, so it is destroyed after it and the
        // pointer stays valid to the end of the test.
        StandInController controller;
        controller.currentTheme = ETTheme(query.theme, query.theme);
        // Null stands for no current mode. The theme column thus covers both cases: an empty theme
        // means no controller at all, not a controller with an empty theme.
        CurrentController current(query.theme.isEmpty() ? nullptr : &controller);
        const ETProductType type(query.type);
        const ETTemplateConfig config(query.hue, query.fading);
        const ETTemplateList found =
            query.setForm ? registry()->templates(query.category, type, query.anyOrientation, query.imageCount,
                                                  query.subcategories, query.mask, config)
                          : registry()->templates(query.category, type, query.anyOrientation, query.imageCount,
                                                  query.subcategory, query.mask, config);
        QCOMPARE(found.contains(templ), listed);
    }

    void colourVariantsAndMulticolorBackgrounds()
    {
        // The final () calls the maker at once, as this test needs the template itself and not a
        // row.
        ETTemplate* source = baseline([](ETTemplate& t) {
            t.setCategory(2);
            t.setProducts({ETProductType(0)});
            t.setMulticolor(true);
        })();
        // The variants are made before the source's identifier is known, as
        // the readers make them.
        auto* red = new ETTemplate(*source, ETTemplateConfig::allConfigurations().at(0));
        auto* blue = new ETTemplate(*source, ETTemplateConfig::allConfigurations().at(24));
        // All three share one name, yet all must be accepted: a variant's configuration has to
        // give it an identifier of its own.
        QVERIFY(add(source) && add(red) && add(blue));
        // The source itself is left out although it is flagged multicolour; its variants come in
        // the order of the list.
        QCOMPARE(registry()->multicolorBackgrounds(), ETTemplateList({red, blue}));
        const ETTemplateConfig blueConfig = *ETTemplateConfig::allConfigurations().at(24);
        // A query with one exact configuration leaves out the plain source as well as the other
        // variant.
        QCOMPARE(registry()->templates(2, ETProductType(6), false, 0, QString(), 16, blueConfig), ETTemplateList({blue}));
    }

    void fixedQueriesOfTheCurrentMode()
    {
        // Keeps the name "probe", so the two templates below get names of their own to avoid being
        // refused.
        ETTemplate* layout = add(baseline([](ETTemplate& t) { t.setSubcategory(QStringLiteral("Farben")); })());
        ETTemplate* content = add(baseline([](ETTemplate& t) {
            t.setName(QStringLiteral("inhalt"));
            t.setCategory(3);
            t.setPageTypeMask(32);
            t.setSubcategory(QStringLiteral("Meer,Sand"));
        })());
        ETTemplate* frameTemplate = add(baseline([](ETTemplate& t) {
            t.setName(QStringLiteral("rahmen"));
            t.setCategory(0);
            t.setProducts({ETProductType(6)});
            t.setSubcategory(QStringLiteral("Holz"));
        })());
        QVERIFY(layout && content && frameTemplate);
        // Works before any mode is current, since the product type is passed in and the theme is
        // then "normal". The other two templates drop out by category, 3 and 0.
        QCOMPARE(registry()->layoutTemplates(ETProductType(6)), ETTemplateList({layout}));
        // Without a program mode there is no product type to ask with.
        QVERIFY(registry()->themeContentSubcategories(32).isEmpty());
        QVERIFY(registry()->frameSubcategories().isEmpty());

        StandInController controller;
        // Has to be "normal", the theme the baseline templates belong to; another one would leave
        // the sets below empty.
        controller.currentTheme = ETTheme(QStringLiteral("normal"), QString());
        controller.productType = ETProductType(6);
        CurrentController current(&controller);
        // "Meer,Sand" yields two entries, so the subcategories are split before they are
        // collected.
        QCOMPARE(registry()->themeContentSubcategories(32), QSet<QString>({"Meer", "Sand"}));
        // The only theme content has page types 32, and 32 & 16 is 0.
        QVERIFY(registry()->themeContentSubcategories(16).isEmpty());
        QCOMPARE(registry()->frameSubcategories(), QSet<QString>({"Holz"}));
    }
};

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included after
// it.
ZELK_TEST_MAIN(TestTemplateRegistry)
#include "tst_templateregistry.moc"
