/*
 * Compares what the product type getters answer with the values expected from XML fixtures, and
 * with their defaults where a section, attribute or file is missing. Some checks go through
 * ETProductType and the shared instance() objects, others through a local TestConfig that is given
 * one file name and can be reloaded or pointed at a missing file. initTestCase sets up the
 * resources before the other slots run and keeps their path, because one slot writes its own XML
 * there. The `_data` slots supply the rows for the slot of the same name without that suffix.
 */
#include "ProductTestSupport.h"

#include "ETProductTypeConfigDeco.h"
#include "ETProductTypeConfigFotoBook.h"
#include "ZelkTest.h"

using ProductTestSupport::TestConfig;

// Sections, attribute getters, their defaults and what they remember.
class TestProductTypeConfig : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this slot first, and when it fails the remaining test slots are not run.
    void initTestCase()
    {
        m_resources = ProductTestSupport::useResources();
        QVERIFY(!m_resources.isEmpty());
    }

    // BKQ41 has no section: every getter gives its default.
    void defaultsWithoutSection()
    {
        const ETProductType type(41);
        QVERIFY(TestConfig(QStringLiteral("fotobook.xml")).albumElement(type).isNull());
        QVERIFY(type.canHaveBackground());
        QVERIFY(type.canHaveClipart());
        QVERIFY(type.canHaveFading());
        QVERIFY(type.showLayoutTab());
        QVERIFY(type.horizontalPages());
        QVERIFY(!type.hasHook());
        QVERIFY(!type.hasHole());
        QVERIFY(!type.hasBarcodeOnCover());
        QVERIFY(!type.cardStyleAlignment());
        QVERIFY(!type.collegeBlockStyleAlignment());
        QVERIFY(!type.isGrayscale());
        // hasSpiral() has to agree with the count: false at 0 here, true at 2 for type 7 in
        // simpleValues().
        QCOMPARE(type.numOfSpirals(), 0);
        QVERIFY(!type.hasSpiral());
        QCOMPARE(ETProductTypeConfigFotoBook::instance()->numOfNormalPages(type), 1);
        QCOMPARE(type.assemblyWay(), 2);
        QCOMPARE(type.pageNamingStyle(), 0);
        // spacing() and space() are not interchangeable. Without a value they give 1 and 63, while
        // for type 7 both give the 8 from its section.
        QCOMPARE(type.spacing(), 1);
        QCOMPARE(ETProductTypeConfigFotoBook::instance()->space(type), 63);
        QCOMPARE(type.sortSequence(), 0);
        QCOMPARE(type.editorStartDoublePage(), 0);
        QCOMPARE(type.safetyMargin(), 0);
        QCOMPARE(type.orientation(), 63);
        // QSize(0, 0) is not the default QSize(), which is -1 by -1, so a getter that returned a
        // default-constructed size would fail here.
        QCOMPARE(type.usablePrintSize(16), QSize(0, 0));
        QVERIFY(type.variants().isEmpty());
        QVERIFY(type.variantType().isEmpty());
        QVERIFY(type.rapidLayouts().isEmpty());
    }

    // Album switches are true only for "true" in any case.
    void albumBooleans_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<bool>("defaultValue");
        QTest::addColumn<bool>("expected");
        // In the rows with a value the default is the opposite of the expected result. A reader
        // that ignored the attribute and handed back the default would therefore fail. Only the
        // two "missing" rows expect the default itself.
        QTest::newRow("TRUE") << "canHaveClipart" << false << true;
        QTest::newRow("tRuE") << "collegeBlockStyleAlignment" << false << true;
        QTest::newRow("True") << "hasHook" << false << true;
        QTest::newRow("yes") << "canHaveFading" << true << false;
        QTest::newRow("1") << "canHaveBackground" << true << false;
        QTest::newRow("on") << "hasHole" << true << false;
        QTest::newRow("enabled") << "cardStyleAlignment" << true << false;
        QTest::newRow("false") << "horizontalPages" << true << false;
        QTest::newRow("missing, default true") << "showLayoutTab" << true << true;
        QTest::newRow("missing, default false") << "isLocked" << false << false;
    }
    void albumBooleans()
    {
        // QFETCH finds a column by its name and type, so both must match the addColumn() calls of
        // the data slot.
        QFETCH(QString, attribute);
        QFETCH(bool, defaultValue);
        QFETCH(bool, expected);
        TestConfig config(QStringLiteral("fotobook.xml"));
        QCOMPARE(config.boolValue(ETProductType(7), attribute, defaultValue), expected);
    }

    void simpleValues()
    {
        const ETProductType type(7);
        QVERIFY(type.canHaveClipart());
        QVERIFY(!type.canHaveFading());
        QVERIFY(!type.canHaveBackground());
        QVERIFY(type.hasHook());
        QVERIFY(!type.hasHole());
        QVERIFY(!type.cardStyleAlignment());
        QVERIFY(type.collegeBlockStyleAlignment());
        QVERIFY(type.hasBarcodeOnCover());
        QVERIFY(!type.horizontalPages());
        // verticalPages() is expected to be the opposite of horizontalPages(), which is false for
        // this type.
        QVERIFY(ETProductTypeConfigFotoBook::instance()->verticalPages(type));
        QCOMPARE(type.numOfSpirals(), 2);
        QVERIFY(type.hasSpiral());
        QCOMPARE(type.editorStartDoublePage(), 3);
        QCOMPARE(type.sortSequence(), 0);
        QVERIFY(type.isGrayscale());
        QCOMPARE(type.assemblyWay(), 1);
        QCOMPARE(type.pageNamingStyle(), 1);
        QCOMPARE(ETProductTypeConfigFotoBook::instance()->space(type), 8);
        QCOMPARE(type.spacing(), 8);
        // Text that is no number is no page at all.
        QCOMPARE(ETProductTypeConfigFotoBook::instance()->numOfNormalPages(type), 0);
        QCOMPARE(type.variantType(), QStringLiteral("Papier"));
        QCOMPARE(type.variants(), QStringList({QStringLiteral("MATT"), QStringLiteral("SEIDE")}));

        const ETProductType other(8);
        // Type 8 has a section with an unknown word, so it gives 0 and not the 2 of a missing
        // word. Its spacing, by contrast, falls back to the same 63 and 1 as a type without a
        // section.
        QCOMPARE(other.assemblyWay(), 0);
        QCOMPARE(ETProductTypeConfigFotoBook::instance()->numOfNormalPages(other), 3);
        QCOMPARE(ETProductTypeConfigFotoBook::instance()->space(other), 63);
        QCOMPARE(other.spacing(), 1);
    }

    // Only a missing word means the factory; an empty or unknown one is no
    // assembly way.
    void assemblyWay_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("expected");
        // Three results must stay apart: a known word gives its own number, a word that is present
        // but not recognised gives 0, and an absent word gives 2, whether or not the section
        // exists.
        QTest::newRow("Client") << 7 << 1;
        QTest::newRow("unknown word") << 8 << 0;
        QTest::newRow("empty word") << 11 << 0;
        QTest::newRow("missing in the section") << 9 << 2;
        QTest::newRow("no section") << 41 << 2;
    }
    void assemblyWay()
    {
        QFETCH(int, id);
        QFETCH(int, expected);
        QCOMPARE(TestConfig(QStringLiteral("fotobook.xml")).assemblyWay(ETProductType(id)), expected);
    }

    void rapidLayouts()
    {
        ProductTestSupport::FakeTemplates templates;
        // Registered in the reverse of the expected order, so a result that followed the order of
        // registration would fail. The image counts must follow the layouts: rapid-1 has 3 and
        // rapid-2 has 4, which gives 3, 4.
        templates.add(QStringLiteral("rapid-2"), 4);
        templates.add(QStringLiteral("rapid-1"), 3);
        ETTemplateLookup::install(&templates);
        const ETProductType type(7);
        // Every child names a template; names without one are skipped.
        QCOMPARE(type.rapidLayouts(), QList<ETTemplate*>({templates.handle(QStringLiteral("rapid-1")),
                                                          templates.handle(QStringLiteral("rapid-2"))}));
        QCOMPARE(ETProductTypeConfigFotoBook::instance()->rapidLayoutImageCounts(type), QList<int>({3, 4}));
        // The same type now gives an empty list although it has just answered with two templates.
        // The layouts are thus looked up anew on each call and not remembered like the values in
        // memoisedValuesKeepTheFirstAnswer().
        ETTemplateLookup::install(nullptr);
        QVERIFY(type.rapidLayouts().isEmpty());
    }

    void orientation_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("orientation");
        QTest::newRow("word in capitals") << 8 << 16;
        QTest::newRow("portrait") << 6 << 1;
        // A missing section and an empty one differ: type 41 without a section gives 63, while
        // type 9, whose section has neither word nor size, gives 2.
        QTest::newRow("no section") << 41 << 63;
        QTest::newRow("section without orientation and size") << 9 << 2;
        // An unknown word is treated like a missing one, so the usable size decides in both rows.
        // The results differ, 16 and 2, because the sizes do.
        QTest::newRow("unknown word: from the usable size") << 13 << 16;
        QTest::newRow("missing word: from the usable size") << 18 << 2;
    }
    void orientation()
    {
        QFETCH(int, id);
        QFETCH(int, orientation);
        QCOMPARE(ETProductType(id).orientation(), orientation);
    }

    void sections()
    {
        TestConfig config(QStringLiteral("fotobook.xml"));
        // Names are compared case-sensitively: "bkq10" is not BKQ10.
        QVERIFY(config.albumElement(ETProductType(10)).isNull());
        // The lookup for id 10 finds nothing, so the number is 0 and the switch below takes its
        // default of true, although a section spelled "bkq10" is in the file.
        QCOMPARE(config.intValue(ETProductType(10), QStringLiteral("bleedmargin")), 0);
        QVERIFY(config.canHaveBackground(ETProductType(10)));
        // Of two sections with one name the getters take the first.
        QCOMPARE(config.bleedMargin(ETProductType(11)), 11);
        // The table readers read both; the later pair wins.
        QCOMPARE(config.contentRedirect(ETProductType(11), 1), 2);
        // One type per node from the first album on; the comment between two
        // albums is a type without name.
        const QList<ETProductType> types = config.productTypes();
        QStringList names;
        for (const ETProductType& type : types)
            names.append(type.name());
        // The order is that of the file, with BKQ18 before BKQ13. Duplicates are kept, so BKQ11
        // appears twice, and "bkq10" keeps its spelling.
        QCOMPARE(names, QStringList({QStringLiteral("BKQ6"), QStringLiteral("BKQ7"), QString(),
                                     QStringLiteral("BKQ8"), QStringLiteral("BKQ9"), QStringLiteral("bkq10"),
                                     QStringLiteral("BKQ11"), QStringLiteral("BKQ11"), QStringLiteral("BKQ18"),
                                     QStringLiteral("BKQ13")}));
        // Index 2 is the comment node between BKQ7 and BKQ8; having no name, it gets the id 0.
        QCOMPARE(types.at(2).id(), 0);
        QCOMPARE(types.at(0).id(), 6);
    }

    void memoisedValuesKeepTheFirstAnswer()
    {
        const QString path = m_resources + QStringLiteral("/aenderbar.xml");
        QVERIFY(ZelkTest::writeFile(
            path, "<b><album name=\"BKQ6\" numOfSpirals=\"3\" hasHook=\"true\" bleedmargin=\"30\">"
                  "<usablesize width=\"100\" height=\"250\"/></album></b>"));
        // The file must exist before this object is built, since the values below come from it.
        // Answers given for other configurations must not show up here: BKQ7 has 2 spirals in
        // simpleValues() but 0 in this object.
        TestConfig config(QStringLiteral("aenderbar.xml"));
        const ETProductType type(6);
        QCOMPARE(config.numOfSpirals(type), 3);
        QVERIFY(config.hasHook(type));
        QCOMPARE(config.usablePrintSize(type, 16, -1), QSize(100, 250));
        // The album has no orientation word, so the 8 is derived from the usable size of 100 by
        // 250.
        QCOMPARE(config.orientation(type), 8);
        // A type without section remembers its defaults as well.
        QCOMPARE(config.numOfSpirals(ETProductType(7)), 0);

        // The second version changes the values asked for above and adds the BKQ7 section that was
        // missing, so an answer that was read again would be noticed.
        QVERIFY(ZelkTest::writeFile(
            path, "<b><album name=\"BKQ6\" numOfSpirals=\"5\" hasHook=\"false\" bleedmargin=\"40\">"
                  "<usablesize width=\"300\" height=\"250\"/></album>"
                  "<album name=\"BKQ7\" numOfSpirals=\"9\"/></b>"));
        // Reloading replaces the document but must not clear the remembered answers: the spirals
        // stay at 3 although the file now says 5.
        config.load();
        QCOMPARE(config.numOfSpirals(type), 3);
        QVERIFY(config.hasHook(type));
        QCOMPARE(config.usablePrintSize(type, 16, -1), QSize(100, 250));
        QCOMPARE(config.orientation(type), 8);
        // The absence of a section is remembered too: still 0, although BKQ7 now exists with 9
        // spirals.
        QCOMPARE(config.numOfSpirals(ETProductType(7)), 0);
        // A value not asked before reads the file as it is now.
        QCOMPARE(config.bleedMargin(type), 40);
        // The size is remembered per second argument. For 16 the old 100 by 250 was kept above,
        // while 64 is asked for the first time and gets the new width of 300.
        QCOMPARE(config.usablePrintSize(type, 64, -1), QSize(300, 250));
    }

    // Two posters share the id 401 and keep their own records.
    void decorationTypesOfOneId()
    {
        const ETProductType small(QStringLiteral("20x30QV"));
        const ETProductType large(QStringLiteral("30x45QV"));
        QCOMPARE(small.id(), 401);
        QCOMPARE(large.id(), 401);
        // Asking for both posters in turn shows that the records are not kept by id alone;
        // otherwise the second poster would answer with 3000 by 2000 as well.
        QCOMPARE(small.usablePrintSize(16), QSize(3000, 2000));
        QCOMPARE(large.usablePrintSize(16), QSize(4500, 3000));
        QVERIFY(!small.canHaveClipart());
        QVERIFY(large.canHaveClipart());
        QCOMPARE(ETProductTypeConfigDeco::instance()->bleedMargin(small), 20);
        QCOMPARE(ETProductTypeConfigDeco::instance()->bleedMargin(large), 25);
        // The poster id alone names no section.
        QVERIFY(TestConfig(QStringLiteral("deko.xml")).albumElement(ETProductType(401)).isNull());
        // Built from the number alone, the type has no poster name to look up, so it gets the same
        // empty size as a type without a section.
        QCOMPARE(ETProductType(401).usablePrintSize(16), QSize(0, 0));
    }

    // Types that are equal share the section, whatever their names.
    void equalTypesShareTheSection()
    {
        const ETProductType named(QStringLiteral("BKQ6 hardcover"));
        // The size and the orientation 1 are those of BKQ6, the portrait row of
        // orientation_data(), so the extra word in the name does not hide the section.
        QCOMPARE(named.usablePrintSize(16), QSize(2100, 2970));
        QCOMPARE(named.orientation(), 1);
        // Here the id is passed explicitly and the name does not mention it. The margin of 40
        // shows that the section was found, since the default is 0.
        QCOMPARE(ETProductType(QStringLiteral("A5"), 6).safetyMargin(), 40);
    }

    // A family whose file is missing reads "default.xml", which has no
    // sections: defaults for every type.
    void missingFamilyFile()
    {
        // The recorder has to exist before the configuration, because the message is already
        // expected once the constructor has returned.
        ZelkTest::MessageRecorder recorder;
        TestConfig config(QStringLiteral("fehlt.xml"));
        QVERIFY(recorder.contains(QStringLiteral("Could not open config file: ")));
        QCOMPARE(config.rootElement().tagName(), QStringLiteral("config"));
        QVERIFY(config.productTypes().isEmpty());
        // Type 6 gives 1 when its section is read, so 63 shows that no family data was used.
        QCOMPARE(config.orientation(ETProductType(6)), 63);
        QVERIFY(config.canHaveBackground(ETProductType(6)));
    }

private:
    QString m_resources;
};

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included after
// it; without it the meta-object code would be missing at link time.
ZELK_TEST_MAIN(TestProductTypeConfig)
#include "tst_producttypeconfig.moc"
