/*
 * Checks what a photo-book family answers from its tables: default templates, surroundings,
 * content redirects and rotations. The fakes for templates, themes and surroundings are members of
 * the test class and stand in for the program's own lookups, so results can be compared by
 * pointer. initTestCase installs them before the family is first created and then asks for one
 * surrounding to trigger the second read. The tests after it query ETProductType objects and look
 * at what the surrounding fake collected. One test swaps the template lookup for a moment and puts
 * it back.
 */
#include "ProductTestSupport.h"

#include "ETProductTypeConfigFotoBook.h"
#include "ZelkTest.h"

using ProductTestSupport::FakePage;
using ProductTestSupport::FakeSurrounding;

// The tables a family reads: default templates, content redirects and
// inverted rotations at start, surroundings on the first request (all of
// BKQ6 in the fixture).
class TestFamilyTables : public QObject
{
    Q_OBJECT
private slots:
    // The order matters: resources first, then the fakes, then instance(). The family looks up
    // templates and themes while it reads its tables, so a fake installed later would leave those
    // tables without entries.
    void initTestCase()
    {
        QVERIFY(!ProductTestSupport::useResources().isEmpty());
        // Identifiers the fixture may refer to. A template listed there but not added here cannot
        // be found, which is how the skipping of missing templates is tested.
        for (const char* identifier : {"a", "b", "cover-a", "ohne-seitentyp", "leer", "loch", "x", "Weiß"})
            m_templates.add(QString::fromUtf8(identifier));
        ETTemplateLookup::install(&m_templates);
        ETThemeLookup::install(&m_themes);
        ETSurroundingMaker::install(&m_surroundings);
        ZelkTest::MessageRecorder recorder;
        m_config = ETProductTypeConfigFotoBook::instance();
        // The surroundings wait for the first page that asks for one.
        m_madeBeforeAsked = int(m_surroundings.made.size());
        // Page type 2 with alignment 1 on type 6, asked for with 48 pages and page number 0. The
        // result is thrown away, since the call is made for the reading it sets off.
        // m_madeBeforeAsked is taken before it to prove that nothing was made earlier.
        const FakePage frontCover(2, 1, ETProductType(6));
        (void)ETProductType(6).surroundingFor(&frontCover, 48, 0);
        // The recorder ends with this function, so its warnings are copied for surroundingsAsRead.
        m_warnings = recorder.warnings();
    }

    // The lookups hold pointers to members of this object, so they are detached before it is
    // destroyed.
    void cleanupTestCase()
    {
        ETTemplateLookup::install(nullptr);
        ETThemeLookup::install(nullptr);
        ETSurroundingMaker::install(nullptr);
    }

    // theme="normal, meer", pageType="normalpage", alignment="left,right",
    // templates="a, b": two themes times two alignments.
    void defaultsOfThemesAndAlignments_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("pageType");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QStringList>("templates");
        const QStringList ab = {QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("normal left") << "normal" << 16 << 1 << ab;
        QTest::newRow("normal right") << "normal" << 16 << 2 << ab;
        QTest::newRow("meer left") << "meer" << 16 << 1 << ab;
        QTest::newRow("meer right") << "meer" << 16 << 2 << ab;
        // The entry lists left and right (1 and 2), so alignment 16 finds nothing.
        QTest::newRow("normal top") << "normal" << 16 << 16 << QStringList();
        // Theme names are compared with their case: "Meer" misses the entries of "meer".
        QTest::newRow("theme case") << "Meer" << 16 << 1 << QStringList();
        QTest::newRow("theme the factory does not have") << "unbekannt" << 16 << 16 << QStringList();
        // One unknown identifier does not spoil the entry; the templates that can be found stay in
        // the list.
        QTest::newRow("missing template is skipped") << "normal" << 2 << 2 << QStringList({QStringLiteral("cover-a")});
        QTest::newRow("no page type adds nothing") << "normal" << 0 << 1 << QStringList();
        // An entry without alignment serves 1, 4 and 64 but not 8, so a full page has to be named
        // explicitly. The same holds for surroundings, whose default mask 119 lacks the bit 8.
        QTest::newRow("no alignment: left") << "normal" << 4096 << 1 << QStringList({QStringLiteral("loch")});
        QTest::newRow("no alignment: middle") << "normal" << 4096 << 4 << QStringList({QStringLiteral("loch")});
        QTest::newRow("no alignment: center") << "normal" << 4096 << 64 << QStringList({QStringLiteral("loch")});
        QTest::newRow("no alignment: not full page") << "normal" << 4096 << 8 << QStringList();
    }
    void defaultsOfThemesAndAlignments()
    {
        QFETCH(QString, theme);
        QFETCH(int, pageType);
        QFETCH(int, alignment);
        QFETCH(QStringList, templates);
        // The lists hold pointers, so this compares the identity of the templates as well as their
        // order.
        QCOMPARE(ETProductType(6).defaultTemplates(theme, pageType, alignment, false), handles(templates));
        // Equal types find the same entries.
        QCOMPARE(ETProductType(QStringLiteral("BKQ6 foo")).defaultTemplates(theme, pageType, alignment, false),
                 handles(templates));
    }

    // The last argument switches the fallback on. "meer" has no entry for page type 2 with
    // alignment 2, so false gives an empty list and true gives the "cover-a" of "normal".
    void fallbackToNormalOnlyWhenAsked()
    {
        const ETProductType book(6);
        QVERIFY(book.defaultTemplates(QStringLiteral("meer"), 2, 2, false).isEmpty());
        QCOMPARE(book.defaultTemplates(QStringLiteral("meer"), 2, 2, true), handles({QStringLiteral("cover-a")}));
        // An entry of the theme itself is not replaced by "normal".
        QCOMPARE(book.defaultTemplates(QStringLiteral("meer"), 16, 1, true),
                 handles({QStringLiteral("a"), QStringLiteral("b")}));
        // The fallback changes the theme and nothing else: if "normal" has no entry for the page
        // either, or the type has no templates, the list stays empty.
        QVERIFY(book.defaultTemplates(QStringLiteral("normal"), 16, 16, true).isEmpty());
        QVERIFY(ETProductType(7).defaultTemplates(QStringLiteral("meer"), 16, 1, true).isEmpty());
    }

    // An empty page is white in every theme, even where the theme lists
    // templates of its own for it.
    void emptyPageIsWhite()
    {
        const QList<ETTemplate*> white = handles({QStringLiteral("Weiß")});
        QCOMPARE(ETProductType(6).defaultTemplates(QStringLiteral("meer"), 32, 1, false), white);
        QCOMPARE(ETProductType(41).defaultTemplates(QStringLiteral("gibtesnicht"), 32, 8, true), white);
        // A lookup without "Weiß" gives an empty list although the family was set up while the
        // template existed. The white template is therefore looked up at each request and not kept
        // from the start.
        ProductTestSupport::FakeTemplates withoutWhite;
        ETTemplateLookup::install(&withoutWhite);
        QVERIFY(ETProductType(6).defaultTemplates(QStringLiteral("meer"), 32, 1, false).isEmpty());
        ETTemplateLookup::install(&m_templates);
    }

    // Five entries: one with every attribute, one with none, one of an
    // unknown family (not made), one whose picture lies outside the folder,
    // one whose picture is missing.
    void surroundingsAsRead()
    {
        QCOMPARE(m_madeBeforeAsked, 0);
        const QList<const FakeSurrounding*>& made = m_surroundings.made;
        QCOMPARE(made.size(), 4);

        const FakeSurrounding* first = made.at(0);
        QCOMPARE(first->family, 1);
        QCOMPARE(first->type.id(), 6);
        // 6 is 2 + 4, the bits of the front and the back cover.
        QCOMPARE(first->pageTypes, 6);
        QCOMPARE(first->alignments, 1);
        QCOMPARE(first->rect, QRect(-10, -20, 2200, 3100));
        QVERIFY(!first->paintOnTop);
        QCOMPARE(first->numOfPages, 48);
        QCOMPARE(first->pageNr, 0);
        // The picture comes from the folder "surroundings" of the resources.
        QCOMPARE(first->picture.size(), QSize(4, 3));
        QCOMPARE(first->picture.pixelColor(1, 1), QColor(200, 120, 40));

        const FakeSurrounding* plain = made.at(1);
        QCOMPARE(plain->family, 1);
        // Default mask when the attribute is missing: 16383 - 128 = 16255, that is, each bit below
        // 16384 except 128.
        QCOMPARE(plain->pageTypes, 16255);
        // Likewise 127 - 8 = 119: each alignment bit up to 64 except the full page.
        QCOMPARE(plain->alignments, 119);
        QVERIFY(plain->paintOnTop);
        // -1 stands for no restriction. surroundingOfAPage relies on it when this entry serves
        // page 3 of 48.
        QCOMPARE(plain->numOfPages, -1);
        QCOMPARE(plain->pageNr, -1);
        QCOMPARE(plain->rect, QRect());
        QVERIFY(plain->picture.isNull());

        const FakeSurrounding* outside = made.at(2);
        QCOMPARE(outside->family, 2);
        QVERIFY(outside->picture.isNull());
        QVERIFY(outside->paintOnTop); // "maybe" gives the default
        // A rejected picture costs the entry its image but not its place: the surrounding is still
        // made, and the warning names the path as written.
        QVERIFY(m_warnings.contains(QStringLiteral(
            "ETProductTypeConfig::readSurroundings: Bild außerhalb des Ordners surroundings abgelehnt: "
            "../fotobook.xml")));

        const FakeSurrounding* frame = made.at(3);
        QCOMPARE(frame->family, 16);
        QVERIFY(!frame->paintOnTop);
        QVERIFY(frame->picture.isNull());
        QCOMPARE(frame->rect, QRect(5, 40, 100, 20));
    }

    // Page 0 fits both the first and the second entry, and the one read earlier is returned. For
    // page 3 the first drops out because it is bound to page 0, so the unrestricted second one
    // serves.
    void surroundingOfAPage()
    {
        const ETProductType book(6);
        const FakePage frontCover(2, 1, book);
        QCOMPARE(book.surroundingFor(&frontCover, 48, 0), m_surroundings.made.at(0));
        QCOMPARE(book.surroundingFor(&frontCover, 48, 3), m_surroundings.made.at(1));
        // No surrounding serves a full page.
        const FakePage fullPage(16, 8, book);
        QCOMPARE(book.surroundingFor(&fullPage, 48, 3), nullptr);
        // The type of the page decides, not the type the method is called on: book is type 6, yet
        // a page of type 7 gets nothing.
        const FakePage otherBook(2, 1, ETProductType(7));
        QCOMPARE(book.surroundingFor(&otherBook, 48, 0), nullptr);
    }

    // A page index without a valid pair comes back unchanged, so callers can pass any index
    // through. If an index is listed twice, the later pair replaces the earlier.
    void contentRedirects_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("later pair wins") << 3 << 7;
        QTest::newRow("other pair") << 2 << 8;
        QTest::newRow("negative from is ignored") << -1 << -1;
        QTest::newRow("missing to is ignored") << 4 << 4;
        // A piece that is not a number is read as 0 and not dropped, so it redirects the first
        // page.
        QTest::newRow("no number counts as 0") << 0 << 9;
        QTest::newRow("not listed") << 5 << 5;
    }
    void contentRedirects()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QCOMPARE(ETProductType(6).contentRedirect(from), to);
    }

    // On an inverted page 90 and 270 change places, as 360 - 90 = 270. Other angles stay as they
    // are: 180 would map to itself anyway, but 45 is not turned into 315.
    void invertedRotations_data()
    {
        QTest::addColumn<int>("pageIndex");
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("result");
        QTest::newRow("90 on an inverted page") << 0 << 90 << 270;
        QTest::newRow("270 on an inverted page") << 0 << 270 << 90;
        QTest::newRow("180 on an inverted page") << 0 << 180 << 180;
        QTest::newRow("45 on an inverted page") << 0 << 45 << 45;
        QTest::newRow("blanks around the index") << 2 << 90 << 270;
        QTest::newRow("page not listed") << 1 << 90 << 90;
    }
    void invertedRotations()
    {
        QFETCH(int, pageIndex);
        QFETCH(int, angle);
        QFETCH(int, result);
        QCOMPARE(ETProductType(6).effectiveRotation(pageIndex, angle), result);
        // Type 7 lists no inverted pages, so the same inputs must come back untouched.
        QCOMPARE(ETProductType(7).effectiveRotation(pageIndex, angle), angle);
    }

private:
    // Turns identifiers into the pointers m_templates hands out, in the same order, to compare
    // with what the family returns.
    QList<ETTemplate*> handles(const QStringList& identifiers) const
    {
        QList<ETTemplate*> list;
        for (const QString& identifier : identifiers)
            list.append(m_templates.handle(identifier));
        return list;
    }

    ProductTestSupport::FakeTemplates m_templates;
    // The themes the theme lookup knows. Names such as "unbekannt" and "gibtesnicht" are left out
    // on purpose to test themes that cannot be found.
    ProductTestSupport::FakeThemes m_themes {{QStringLiteral("normal"), QStringLiteral("meer")}};
    ProductTestSupport::FakeSurroundingMaker m_surroundings;
    ETProductTypeConfig* m_config = nullptr;
    QStringList m_warnings;
    // Starts at -1 so that surroundingsAsRead cannot pass unless initTestCase really took the
    // count.
    int m_madeBeforeAsked = -1;
};

ZELK_TEST_MAIN(TestFamilyTables)
#include "tst_familytables.moc"
