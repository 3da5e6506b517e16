// Translations of thematic category names: read from every translation file
// below the content folders at creation, bad files reported and skipped,
// fallbacks by language and to the name itself, changed files read again
// when the file watcher reports them.
#include "ZelkTest.h"

#include "ETConfigGeneral.h"
#include "ETFileSystemWatcher.h"
#include "ETPlatformIndependent.h"
#include "ETThematicCategory.h"
#include "ETThematicCategorySet.h"
#include "ETThematicCategoryTranslationRegistry.h"

#include <QSignalSpy>

// All functions work on the one registry instance, so what one loads stays for the next. Qt Test
// runs them in the order of declaration: changedFilesAreReadAgain replaces the translation of
// "Wedding" that earlier functions expect, and so has to stay last. The loading test uses a name
// of its own, "Lake", for the same reason.
class TestCategoryTranslations : public QObject
{
    Q_OBJECT

    QString m_folder;
    // Warnings recorded while the registry was created. Its first reading of the files happens
    // once, so they are kept here for badFilesAreReportedAndSkipped.
    QStringList m_warnings;

    static ETThematicCategoryTranslationRegistry* registry() { return ETThematicCategoryTranslationRegistry::instance(); }

private slots:
    // The resource folder and the content root must be set before the first call of registry(),
    // which creates the instance and reads the translation files.
    void initTestCase()
    {
        // The display-name table that the last translation step asks.
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        // "Meadow" is listed as a frame series, not as a category, yet the last translation step
        // finds it; the two "Meadow" rows and displayNamesOfCategories rely on this entry.
        QVERIFY(ZelkTest::writeFile(resources + QStringLiteral("/displaynames.xml"),
                                    "<displaynames><frameseries name=\"Meadow\">Wiese</frameseries></displaynames>"));
        QVERIFY(ETPlatformIndependent::setResourceDir(resources));
        const QString root = ZelkTest::makeTempDir(QStringLiteral("photofun"));
        // A copy, because later functions write into the translation folder and the fixture has to
        // stay unchanged.
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("templates/photofun")), root));
        ETConfigGeneral::instance()->setPhotoFunRootPath(root);
        m_folder = root + QStringLiteral("/thematictranslations");
        // The recorder must exist before the next line, or the warnings of the first reading would
        // be lost.
        ZelkTest::MessageRecorder recorder;
        QVERIFY(registry());
        m_warnings = recorder.warnings();
    }

    // The rows follow the order of the lookup: the country's table, the language's table, the
    // display-name table, and at last the name itself. Rows that expect their own text back show
    // that an entry was not taken from any table.
    void translationsByLocale_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("file of the language") << "Wedding" << "de_DE" << "Hochzeit";
        QTest::newRow("file of the country, in a sub-folder") << "Kids" << "de_AT" << "Kinderl";
        // "Kids" is "Kinderl" for de_AT only; de_CH has no entry of its own and gets "Kinder" from
        // the language.
        QTest::newRow("other country: the language's table") << "Kids" << "de_CH" << "Kinder";
        QTest::newRow("unfinished entry") << "Travel" << "de_DE" << "Travel";
        QTest::newRow("no table") << "Wedding" << "en_GB" << "Wedding";
        QTest::newRow("table of a file without context") << "Kids" << "fr_FR" << "Kids";
        QTest::newRow("unknown name") << "Garden" << "de_DE" << "Garden";
        QTest::newRow("file with the suffix TS") << "Beach" << "de_DE" << "Strand";
        QTest::newRow("only the first context is read") << "Mountain" << "de_DE" << "Mountain";
        // An unfinished entry counts as no entry, so the search goes on to the display-name table;
        // "Travel" above isn't listed there and stays as it is.
        QTest::newRow("unfinished entry: the display-name table") << "Meadow" << "de_DE" << "Wiese";
        QTest::newRow("no table: the display-name table") << "Meadow" << "en_GB" << "Wiese";
        QTest::newRow("a file that does not parse is skipped whole") << "Forest" << "de_DE" << "Forest";
    }
    void translationsByLocale()
    {
        QFETCH(QString, text);
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        QCOMPARE(registry()->translate(text, QLocale(locale)), expected);
    }

    void badFilesAreReportedAndSkipped()
    {
        // The messages name files by their absolute path, so the expected ones are built from it
        // too.
        const QString folder = QFileInfo(m_folder).absoluteFilePath();
        // Whole lines are compared, so these texts must match the registry's messages letter by
        // letter, spelling included.
        const QStringList expected = {
            QStringLiteral("ETThematicCategoryTranslationRegistry::loadXML(). file %1 has no language attirubte.")
                .arg(folder + QStringLiteral("/nolanguage.ts")),
            QStringLiteral("ETThematicCategoryTranslationRegistry::loadXML(). file %1 has no TS element at beginning.")
                .arg(folder + QStringLiteral("/wrongroot.ts")),
            QStringLiteral("ETThematicCategoryTranslationRegistry::loadXML. File %1 has no contextElement element after TS.")
                .arg(folder + QStringLiteral("/nocontext.ts")),
            QStringLiteral("ETThematicCategoryTranslationRegistry::loadXML() file=%1 could not be opened. docElement isNull")
                .arg(folder + QStringLiteral("/halb.ts")),
        };
        // On failure all recorded warnings are printed, which shows how the actual message
        // differs.
        for (const QString& line : expected)
            QVERIFY2(m_warnings.contains(line), qPrintable(m_warnings.join('\n')));
        ZelkTest::MessageRecorder recorder;
        // A single missing file makes loadXML return false and leaves a message of its own.
        QVERIFY(!registry()->loadXML(QFileInfo(folder + QStringLiteral("/missing.ts"))));
        QVERIFY(recorder.contains(QStringLiteral("ETThematicCategoryTranslationRegistry::loadXML() file=%1 does not exist")
                                      .arg(folder + QStringLiteral("/missing.ts"))));
    }

    void theLastFileOfALanguageWinsAndTheCountIsOfReadFiles()
    {
        // QByteArray has no arg(), so %1 is filled by replace(), which changes the array in place;
        // each use therefore works on a copy.
        const QByteArray lake = "<TS language=\"de_DE\"><context><message><source>Lake</source>"
                                "<translation>%1</translation></message></context></TS>";
        const QString first = m_folder + QStringLiteral("/sub/see_a.ts");
        const QString second = m_folder + QStringLiteral("/see_b.ts");
        QVERIFY(ZelkTest::writeFile(first, QByteArray(lake).replace("%1", "See A")));
        QVERIFY(ZelkTest::writeFile(second, QByteArray(lake).replace("%1", "See B")));
        // A well-formed file, refused only because it lies outside the translation folders.
        const QString outside = ZelkTest::makeTempDir(QStringLiteral("elsewhere")) + QStringLiteral("/see_c.ts");
        QVERIFY(ZelkTest::writeFile(outside, QByteArray(lake).replace("%1", "See C")));
        const QString unread = m_folder + QStringLiteral("/nolanguage.ts");

        ZelkTest::MessageRecorder recorder;
        // Two of the four files are read: one has no language and one lies elsewhere. The call
        // still succeeds, and the message counts the files read, not the files given.
        QVERIFY(registry()->loadXML(QStringList({first, unread, second, outside})));
        QVERIFY(recorder.contains(QStringLiteral("ETThematicCategoryTranslationRegistry::loadXML() loaded 2 ts files")));
        // "See B" comes from the later file in the list. The files declare de_DE, yet de_AT finds
        // the entry through the shared language.
        QCOMPARE(registry()->translate(QStringLiteral("Lake"), QLocale(QStringLiteral("de_AT"))), QStringLiteral("See B"));
        // The same files in reverse order give "See A", so the place in the list decides, not the
        // name or the sub-folder.
        QVERIFY(registry()->loadXML(QStringList({second, first})));
        QCOMPARE(registry()->translate(QStringLiteral("Lake"), QLocale(QStringLiteral("de_DE"))), QStringLiteral("See A"));

        recorder.clear();
        // With no file read at all the result is false.
        QVERIFY(!registry()->loadXML(QStringList({unread, outside})));
        QVERIFY(recorder.contains(QStringLiteral("ETThematicCategoryTranslationRegistry::loadXML() loaded 0 ts files")));
    }

    void displayNamesOfCategories()
    {
        // A default-constructed QLocale is the current default, kept here to be restored at the
        // end.
        const QLocale before;
        // The display name takes no locale argument and follows the default one. With de_AT the
        // three names come from three places: the country's table, the language's table and the
        // display-name table.
        QLocale::setDefault(QLocale(QStringLiteral("de_AT")));
        QCOMPARE(thematicCategoryDisplayName(ETThematicCategory(QStringLiteral("Kids"))), QStringLiteral("Kinderl"));
        QCOMPARE(thematicCategoryDisplayName(ETThematicCategory(QStringLiteral("Wedding"))), QStringLiteral("Hochzeit"));
        QCOMPARE(thematicCategoryDisplayName(ETThematicCategory(QStringLiteral("Meadow"))), QStringLiteral("Wiese"));
        QLocale::setDefault(before);
    }

    void categoriesIgnoreCase()
    {
        const ETThematicCategory wedding(QStringLiteral("Hochzeit"));
        QVERIFY(wedding == ETThematicCategory(QStringLiteral("HOCHZEIT")));
        QVERIFY(wedding != ETThematicCategory(QStringLiteral("Hochzeiten")));
        // Equal categories need equal hashes, or a hashed container could hold both spellings.
        QCOMPARE(qHash(wedding), qHash(ETThematicCategory(QStringLiteral("hochzeit"))));
        // "Hochzeit" and "hochzeit" are one category, so three names make a set of two.
        const ETThematicCategorySet set({wedding, ETThematicCategory(QStringLiteral("hochzeit")),
                                         ETThematicCategory(QStringLiteral("Urlaub"))});
        QCOMPARE(set.size(), 2);
        QVERIFY(set.contains(ETThematicCategory(QStringLiteral("URLAUB"))));
        QCOMPARE(set.names().size(), 2);
        QCOMPARE(set.names().last(), QStringLiteral("Urlaub"));
        // The set travels in variants, as the combo box entries keep it.
        ETThematicCategorySet::registerMetaType();
        // Looking the type up by its name works only once it is registered; both ways must lead to
        // the same type.
        QCOMPARE(QMetaType::fromName("ETThematicCategorySet"), QMetaType::fromType<ETThematicCategorySet>());
        const QVariant stored = QVariant::fromValue(set);
        QCOMPARE(stored.value<ETThematicCategorySet>(), set);
    }

    void changedFilesAreReadAgain()
    {
        // The files are reported by emitting the watcher's signal directly, so the test needn't
        // wait for the file system to notice a change.
        QSignalSpy reloaded(registry(), &ETThematicCategoryTranslationRegistry::translationsReloaded);
        // A file outside the translation folders and other files are not read.
        const QString outside = ZelkTest::makeTempDir(QStringLiteral("outside")) + QStringLiteral("/de.ts");
        const QByteArray wedding = "<TS language=\"de\"><context><message><source>Wedding</source>"
                                   "<translation>%1</translation></message></context></TS>";
        // The file really exists and holds a valid translation, so only its place keeps it from
        // being read.
        QVERIFY(ZelkTest::writeFile(outside, QByteArray(wedding).replace("%1", "Draussen")));
        emit ETFileSystemWatcher::instance()->filesChanged({outside, m_folder + QStringLiteral("/notes.txt")});
        QCOMPARE(reloaded.count(), 0);
        QCOMPARE(registry()->translate(QStringLiteral("Wedding"), QLocale(QStringLiteral("de_DE"))),
                 QStringLiteral("Hochzeit"));

        const QString changed = m_folder + QStringLiteral("/kategorien_de.ts");
        // The new content holds "Wedding" alone, so that the check of "Kids" below can tell
        // merging from replacing the whole table.
        QVERIFY(ZelkTest::writeFile(changed, QByteArray(wedding).replace("%1", "Trauung")));
        // One report with two files, of which one is read, gives a single translationsReloaded.
        emit ETFileSystemWatcher::instance()->filesChanged({outside, changed});
        QCOMPARE(reloaded.count(), 1);
        QCOMPARE(registry()->translate(QStringLiteral("Wedding"), QLocale(QStringLiteral("de_DE"))),
                 QStringLiteral("Trauung"));
        // Entries of the old file stay.
        QCOMPARE(registry()->translate(QStringLiteral("Kids"), QLocale(QStringLiteral("de_DE"))), QStringLiteral("Kinder"));
    }
};

ZELK_TEST_MAIN(TestCategoryTranslations)
#include "tst_categorytranslations.moc"
