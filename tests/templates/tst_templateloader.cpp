/*
 * Runs template loading end to end on real folders and compares the resulting names, file parts,
 * signals and logged messages. The configured root path and the add-on folder tell the discovery
 * where to look, and loadTemplates() for a product type then fills the registry. Registry and
 * discovery are shared by the whole process, so init() rebuilds the folders and clears both before
 * each test. A test that switches to another root has to reset the discovery itself before it
 * loads. The last two tests skip the registry and call the loader and the file job directly.
 */
#include "DemoResources.h"
#include "ZelkTest.h"

#include "ETBackgroundJobManager.h"
#include "ETConfigGeneral.h"
#include "ETJobLoadTemplateFile.h"
#include "ETPlatformIndependent.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETTemplateFileDiscovery.h"
#include "ETTemplateFileRecord.h"
#include "ETTemplateLoader.h"
#include "ETTemplateRegistry.h"

#include <QDir>
#include <QSignalSpy>

namespace {

ETTemplateRegistry* registry()
{
    return ETTemplateRegistry::instance();
}

// Keeps list order and repeated names, so a comparison also shows duplicates. The list must hold
// no null entry.
QStringList names(const ETTemplateList& templates)
{
    QStringList result;
    for (const ETTemplate* templ : templates)
        result.append(templ->name());
    return result;
}

// Writes one template element per name into a list file. The padding goes in front of the first
// template and only adds parsing time. Names are put in unescaped, so they must not contain single
// quotes, < or &.
QByteArray listFile(const QStringList& templateNames, const QByteArray& padding = QByteArray())
{
    QByteArray xml = "<templates theme='normal'>" + padding;
    for (const QString& name : templateNames) {
        xml += "<template name='" + name.toUtf8()
            + "' category='layouts' pagetype='normal' type='fotobook'><total width='2100' height='2970'/></template>";
    }
    return xml + "</templates>";
}

} // namespace

// Loading template files into the registry: the order of files and
// templates, prepending, colour variants, re-reading changed files, and the
// files that give nothing.
class TestTemplateLoader : public QObject
{
    Q_OBJECT

    QString m_root;
    // Both category paths end in a slash, so file names are appended to them directly.
    QString m_categories;
    QString m_addOn;

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        // With a single thread the jobs could not overtake each other, and
        // registryOrderIsTheFileOrderWhateverJobEndsFirst() would prove nothing.
        QVERIFY(ETBackgroundJobManager::instance()->threadCount() >= 2);
    }

    // A fresh copy of the content root and the add-on, an empty registry and
    // a discovery that has not looked at the folders yet.
    void init()
    {
        m_root = ZelkTest::makeTempDir(QStringLiteral("photofun"));
        m_categories = m_root + QStringLiteral("/categories/");
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("templates/contentroot")), m_root));
        ETConfigGeneral::instance()->setPhotoFunRootPath(m_root);
        const QString addOns = ETPlatformIndependent::instance()->addOnDir();
        // The add-on folder is not part of the new temp folder, so files that an earlier test
        // wrote there, such as more.xml, have to be cleared away.
        QDir(addOns).removeRecursively();
        m_addOn = addOns + QStringLiteral("pack1/tc/categories/");
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("templates/addon/categories")), m_addOn));
        // Comes after the folders are in place, so that the next discovery sees the new paths and
        // files and not what it found for the test before.
        ETTemplateFileDiscovery::resetInstance();
        registry()->removeAllTemplates();
    }

    void cleanupTestCase()
    {
        registry()->removeAllTemplates();
        ETTemplateFileDiscovery::resetInstance();
    }

    void registryFollowsFileOrderAndPrepending()
    {
        ZelkTest::MessageRecorder messages;
        QSignalSpy reloaded(registry(), &ETTemplateRegistry::templatesReloaded);
        registry()->loadTemplates(ETProductType(6));
        // A first load does not announce a reload; changedFilesAreReadAgain() shows the signal for
        // re-read files.
        QCOMPARE(reloaded.count(), 0);
        const QString sea = QStringLiteral("categories/themes/sea_");
        // Templates put to the front one at a time end up reversed: A, B, C become C, B, A. Names
        // may repeat, since the pages of one version share a name.
        QStringList expected {sea + QStringLiteral("2.svg"),
                              sea + QStringLiteral("2.svg_content0"),
                              sea + QStringLiteral("1.svg"),
                              sea + QStringLiteral("1.svg_content3"),
                              sea + QStringLiteral("1.svg_content2"),
                              sea + QStringLiteral("1.svg_content0"),
                              QStringLiteral("Vorn C"),
                              QStringLiteral("Vorn B"),
                              QStringLiteral("Vorn A"),
                              QStringLiteral("Kalenderblatt"),
                              QStringLiteral("Strandtag A5"),
                              QStringLiteral("Strandtag A5"),
                              QStringLiteral("Strandtag A4"),
                              QStringLiteral("Strandtag A4"),
                              QStringLiteral("Strandtag A4"),
                              QStringLiteral("Weiß"),
                              QStringLiteral("Himmel"),
                              QStringLiteral("Ein Bild"),
                              QStringLiteral("Zwei Bilder")};
        // The source and its 36 variants share the name: 12 hues with 3 fadings each, plus one,
        // makes 37.
        expected += QStringList(37, QStringLiteral("Karo"));
        expected += {QStringLiteral("Cover links"), QStringLiteral("Zusatz")};
        QCOMPARE(names(registry()->templates()), expected);

        // The files that gave nothing said why; the others loaded anyway.
        QVERIFY(messages.contains(QStringLiteral("could not open template file \"%1halfparsed.xml\"").arg(m_categories)));
        QVERIFY(messages.contains(QStringLiteral("Unknown Template Format in \"%1other.xml\"").arg(m_categories)));
        QVERIFY(messages.contains(QStringLiteral("not suitable for this keyaccount. file=%1themes/account_1.svg")
                                      .arg(m_categories)));
        QVERIFY(messages.contains(QStringLiteral("<zelk:template> subsection not found")));
        QVERIFY(messages.contains(QStringLiteral("layerclass \"calendar\" not implemented yet")));
        QVERIFY(messages.contains(QStringLiteral("svg parse error: unknown layer type")));
        QVERIFY(messages.contains(QStringLiteral("svg parse error: no or wrong parameter for rotation")));
        QVERIFY(messages.contains(QStringLiteral("svg parse error: no template could be created")));
        QVERIFY(messages.contains(QStringLiteral("missingpage_2.svg not found!")));
    }

    void filesCarryTheirKindAndFolder()
    {
        registry()->loadTemplates(ETProductType(6));
        const ETTemplateList all = registry()->templates();
        // Gives the first template of that name in list order, or null. The results are used at
        // once, so ask only for names that the load brings in.
        const auto find = [&all](const QString& name) {
            for (ETTemplate* templ : all) {
                if (templ->name() == name)
                    return templ;
            }
            return static_cast<ETTemplate*>(nullptr);
        };
        // Kind 1 marks templates from list files, 3 those from index.xml and 2 the SVG pages.
        QCOMPARE(find(QStringLiteral("Ein Bild"))->fileParts().kind(), 1);
        QCOMPARE(find(QStringLiteral("Ein Bild"))->fileParts().folder(), m_categories);
        QCOMPARE(find(QStringLiteral("Strandtag A4"))->fileParts().kind(), 3);
        QCOMPARE(find(QStringLiteral("Strandtag A4"))->fileParts().folder(), m_categories);
        ETTemplate* page = find(QStringLiteral("categories/themes/sea_2.svg"));
        QCOMPARE(page->fileParts().kind(), 2);
        QCOMPARE(page->fileParts().folder(), m_categories + QStringLiteral("themes/"));
        QCOMPARE(find(QStringLiteral("Zusatz"))->fileParts().folder(), m_addOn);
        // Colour variants: the source, then the 36 configurations.
        int variants = 0;
        for (const ETTemplate* templ : all) {
            if (templ->name() == QLatin1String("Karo") && templ->colorConfig()) {
                // find() gives the first Karo, so this also proves that the source stands before
                // its variants.
                QCOMPARE(templ->colorSource(), find(QStringLiteral("Karo")));
                ++variants;
            }
        }
        QCOMPARE(variants, 36);
    }

    void eachTypeReadsOnlyWhatIsLeft()
    {
        registry()->loadTemplates(ETProductType(6));
        const ETTemplateList afterBooks = registry()->templates();
        QVERIFY(!names(afterBooks).contains(QStringLiteral("Monatsblatt")));

        // Made after the first load, whose messages about unreadable files would otherwise be
        // counted.
        ZelkTest::MessageRecorder messages;
        registry()->loadTemplates(ETProductType(6));
        QCOMPARE(registry()->templates(), afterBooks);
        // The unreadable files were not tried again either.
        QCOMPARE(messages.count(QStringLiteral("could not open template file")), 0);

        registry()->loadTemplates(ETProductType(107));
        const ETTemplateList afterCalendars = registry()->templates();
        // Just one template is new, the one that was missing after the load for type 6.
        QCOMPARE(afterCalendars.size(), afterBooks.size() + 1);
        QCOMPARE(afterCalendars.last()->name(), QStringLiteral("Monatsblatt"));
        QCOMPARE(messages.count(QStringLiteral("could not open template file")), 0);
    }

    void changedFilesAreReadAgain()
    {
        registry()->loadTemplates(ETProductType(6));
        const qsizetype before = registry()->templates().size();
        // The spy counts across the whole test, so each check below gives the running total.
        QSignalSpy reloaded(registry(), &ETTemplateRegistry::templatesReloaded);

        // A second page is reached from its first page only.
        registry()->filesChangedA({m_categories + QStringLiteral("themes/sea_2.svg")});
        QCOMPARE(reloaded.count(), 0);
        // A first page is read; its templates are known already, yet the
        // registry announces the re-read.
        registry()->filesChangedA({m_categories + QStringLiteral("themes/sea_1.svg")});
        QCOMPARE(reloaded.count(), 1);
        QCOMPARE(registry()->templates().size(), before);

        // An XML file outside the "categories" folders, a missing file and
        // other suffixes are ignored.
        QVERIFY(ZelkTest::writeFile(m_root + QStringLiteral("/other/x.xml"), listFile({QStringLiteral("Draußen")})));
        QVERIFY(ZelkTest::writeFile(m_categories + QStringLiteral("x.txt"), listFile({QStringLiteral("Text")})));
        // All three paths go into one call, so the unchanged total covers each of them.
        registry()->filesChangedA({m_root + QStringLiteral("/other/x.xml"), m_categories + QStringLiteral("x.txt"),
                                   m_categories + QStringLiteral("gone.xml")});
        QCOMPARE(reloaded.count(), 1);

        // A new file, a blocked one (the lists do not apply here) and a bare
        // name in the "categories" folder.
        QVERIFY(ZelkTest::writeFile(m_categories + QStringLiteral("neu.xml"), listFile({QStringLiteral("Neu")})));
        QVERIFY(ZelkTest::writeFile(m_categories + QStringLiteral("bare.xml"), listFile({QStringLiteral("Bar")})));
        registry()->filesChangedA({m_categories + QStringLiteral("neu.xml"), m_categories + QStringLiteral("old.xml"),
                                   QStringLiteral("bare.xml")});
        // Three files in one call give one signal, not three.
        QCOMPARE(reloaded.count(), 2);
        // The entries from index "before" on are the new ones. They are appended in the order in
        // which the paths were passed.
        QCOMPARE(names(registry()->templates()).mid(int(before)),
                 (QStringList {QStringLiteral("Neu"), QStringLiteral("Veraltet"), QStringLiteral("Bar")}));

        // An add-on's "categories" folder counts too.
        QVERIFY(ZelkTest::writeFile(m_addOn + QStringLiteral("more.xml"), listFile({QStringLiteral("Mehr")})));
        registry()->filesChangedA({m_addOn + QStringLiteral("more.xml")});
        QCOMPARE(reloaded.count(), 3);
        QCOMPARE(registry()->templates().last()->name(), QStringLiteral("Mehr"));
    }

    void refusedChainPartnerOfAnAcceptedTemplateStaysAlive()
    {
        registry()->loadTemplates(ETProductType(6));
        const qsizetype before = registry()->templates().size();
        // The third page of the A4 version gets another print file: only it
        // is new, and its predecessor is the refused copy of the second page.
        QByteArray index = ZelkTest::readFile(m_categories + QStringLiteral("index.xml"));
        // The text must match the fixture exactly. If it did not, replace() would change nothing
        // and the size check below would fail.
        index.replace("<template align=\"cover\" islocked=\"no\"/>",
                      "<template align=\"cover\" islocked=\"no\"><pdfname>neu.pdf</pdfname></template>");
        QVERIFY(ZelkTest::writeFile(m_categories + QStringLiteral("index.xml"), index));
        registry()->filesChangedA({m_categories + QStringLiteral("index.xml")});
        const ETTemplateList after = registry()->templates();
        QCOMPARE(after.size(), before + 1);
        // The new template is looked for at the front, because this file prepends its templates.
        const ETTemplate* added = after.first();
        QCOMPARE(added->pdfName(), QStringLiteral("neu.pdf"));
        QVERIFY(added->previousTemplate());
        // Walks back through the copies of the second and first page. The registry did not take
        // them in, but the accepted page still points to them, so they must stay alive.
        QCOMPARE(added->previousTemplate()->name(), QStringLiteral("Strandtag A4"));
        QCOMPARE(added->previousTemplate()->previousTemplate()->name(), QStringLiteral("Strandtag A4"));
    }

    void registryOrderIsTheFileOrderWhateverJobEndsFirst()
    {
        // Files of equal name length load in name order; the early ones are
        // the slowest to parse.
        const QString root = ZelkTest::makeTempDir(QStringLiteral("many"));
        QStringList expected;
        for (int i = 0; i < 40; ++i) {
            // Two digits with a leading zero make name order and number order the same; T2 would
            // otherwise sort after T10.
            const QString name = QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0'));
            expected.append(name);
            // The comment shrinks from 400000 characters for i = 0 to 20000 for i = 19, and from
            // 20 on there is none, so the later files tend to be finished first.
            const QByteArray padding = i < 20 ? "<!--" + QByteArray((20 - i) * 20000, 'x') + "-->" : QByteArray();
            QVERIFY(ZelkTest::writeFile(root + QStringLiteral("/categories/f%1.xml").arg(i, 2, 10, QLatin1Char('0')),
                                        listFile({name}, padding)));
        }
        ETConfigGeneral::instance()->setPhotoFunRootPath(root);
        QDir(ETPlatformIndependent::instance()->addOnDir()).removeRecursively();
        // Job timing differs from run to run, so one good run would show little.
        for (int run = 0; run < 5; ++run) {
            // Without the resets a second load for type 6 reads nothing, as
            // eachTypeReadsOnlyWhatIsLeft() shows, and the run would test nothing new.
            ETTemplateFileDiscovery::resetInstance();
            registry()->removeAllTemplates();
            registry()->loadTemplates(ETProductType(6));
            QCOMPARE(names(registry()->templates()), expected);
        }
    }

    void demoContentLoadsWithItsPictures()
    {
        // Reads the demo content in place, without a copy, so this test must not write below the
        // root.
        ETConfigGeneral::instance()->setPhotoFunRootPath(ZelkTest::sourceResourcesDir() + QStringLiteral("/photofun"));
        QDir(ETPlatformIndependent::instance()->addOnDir()).removeRecursively();
        ETTemplateFileDiscovery::resetInstance();
        ZelkTest::MessageRecorder messages;
        registry()->loadTemplates(ETProductType(7));
        const ETTemplateList books = registry()->templates();
        // The calendar layouts are reserved for the calendars.
        QVERIFY(!names(books).contains(QStringLiteral("Monat hoch")));
        int themeContents = 0;
        for (const ETTemplate* templ : books) {
            if (templ->category() != 3)
                continue;
            ++themeContents;
            QCOMPARE(templ->firstTheme(), QStringLiteral("meer"));
            if (templ->hasFile())
                QVERIFY2(templ->fileParts().thumbnailPath().isFile(), qPrintable(templ->identifier()));
            // An empty image name is allowed; a name that is given must lead to a file. The
            // identifier in the message tells which template failed.
            if (!templ->fileParts().imageFileName().isEmpty())
                QVERIFY2(templ->fileParts().imagePath().isFile(), qPrintable(templ->identifier()));
        }
        // Index: two book versions of two pages; SVG: two pages of a content
        // slot and a layout.
        QCOMPARE(themeContents, 8);
        QCOMPARE(messages.count(QStringLiteral("could not open template file")), 0);
        QCOMPARE(messages.count(QStringLiteral("svg parse")), 0);
        QCOMPARE(messages.count(QStringLiteral("no image found")), 0);
        registry()->loadTemplates(ETProductType(107));
        QVERIFY(names(registry()->templates()).contains(QStringLiteral("Monat hoch")));
    }

    void bareNamesLieInTheCategoriesFolder()
    {
        // The folder for a bare name comes from the root path that init() has set; a name with a
        // folder, as in the next check, is left as it is.
        QCOMPARE(ETTemplateLoader::fileInfoOf(QStringLiteral("a.xml")).absoluteFilePath(),
                 QDir(m_categories).absoluteFilePath(QStringLiteral("a.xml")));
        QCOMPARE(ETTemplateLoader::fileInfoOf(QStringLiteral("/x/a.xml")).filePath(), QStringLiteral("/x/a.xml"));
    }

    void listFileRootSetsPrependInAnyCase_data()
    {
        // The value is the whole attribute text, so the first row gives a root element without the
        // attribute.
        QTest::addColumn<QByteArray>("sort");
        QTest::addColumn<bool>("prepend");
        QTest::newRow("none") << QByteArray() << false;
        QTest::newRow("prepend") << QByteArray("sort='prepend'") << true;
        QTest::newRow("capitals") << QByteArray("sort='PREPEND'") << true;
        QTest::newRow("append") << QByteArray("sort='append'") << false;
    }

    void listFileRootSetsPrependInAnyCase()
    {
        QFETCH(QByteArray, sort);
        QFETCH(bool, prepend);
        QDomDocument document;
        // The note element between the templates must be skipped without ending the reading.
        QVERIFY(document.setContent("<templates " + sort + "><template name='a'/><note/><template name='b'/></templates>"));
        ETTemplateFileRecord record(QFileInfo(m_categories + QStringLiteral("x.xml")));
        ETJobLoadTemplateFile::readRoot(document.documentElement(), &record);
        QCOMPARE(record.prepend(), prepend);
        // The order stays that of the document even when prepend is set: the record carries the
        // flag, and reading reverses nothing itself.
        QCOMPARE(names(record.templates()), (QStringList {QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(record.templates().first()->fileParts().kind(), 1);
        // These templates never reach the registry, so the test has to delete them.
        qDeleteAll(record.templates());
    }
};

ZELK_TEST_MAIN(TestTemplateLoader)
#include "tst_templateloader.moc"
