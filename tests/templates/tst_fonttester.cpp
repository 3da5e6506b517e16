// The font lists of "fonts-mac.xml": reading (first child is the good list
// whatever its name), appending on every test, exact family comparison, bad
// families added and written back without losing the file's entries.
#include "ZelkTest.h"

#include "DemoResources.h"
#include "ETFontTester.h"
#include "ETFontTesterLookup.h"
#include "ETPlatformIndependent.h"
#include "ETStringListModel.h"

#include <QDomDocument>
#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace {

// The texts of the "f" children of one list element of a written file.
QStringList listInFile(const QString& path, const QString& list)
{
    QDomDocument document;
    // An unreadable file gives a one-entry marker list. It can't be mistaken for an empty or
    // missing list, which comes back as no entries.
    if (!document.setContent(ZelkTest::readFile(path)))
        return {QStringLiteral("<unreadable>")};
    QStringList texts;
    // The list element is looked up by name, but its child elements are taken whatever their tag.
    // If the list is missing, the null element has no children and the loop ends at once.
    for (QDomElement f = document.documentElement().firstChildElement(list).firstChildElement(); !f.isNull();
         f = f.nextSiblingElement())
        texts << f.text();
    return texts;
}

// The good families in the order the shipped file lists them. The lists are compared entry by
// entry, so a change of order there has to be repeated here.
QStringList shippedGood()
{
    return {QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Serif"), QStringLiteral("Liberation Mono"),
            QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif")};
}

} // namespace

// The tests share one tester, whose lists live as long as the process and grow from test to test.
// Qt Test runs the slots in the order of their declaration, so moving one changes what the later
// ones start with. Tests that count entries therefore take the sizes first and look at the
// difference.
class TestFontTester : public QObject
{
    Q_OBJECT

    QString m_resources;

    static ETFontTester* tester() { return ETFontTester::instance(); }

    // Makes the fixture variant the resource folder's font file.
    void useFontFile(const QString& variant)
    {
        const QString target = m_resources + QStringLiteral("/fonts-mac.xml");
        // QFile::copy() refuses to overwrite, so the old file has to go first. The file that
        // addBadFont() wrote goes too, which leaves the variant as the one font file in place.
        QFile::remove(target);
        QFile::remove(ETFontTester::writePath());
        QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("templates/fonts/") + variant + QStringLiteral("/fonts-mac.xml")),
                            target));
    }

private slots:
    void initTestCase()
    {
        // The tests delete and replace files in this folder, so it must not be the source folder,
        // from which the last test still fetches the shipped file.
        m_resources = DemoResources::useCopy();
        QVERIFY(!m_resources.isEmpty());
    }

    // Runs first: nothing has read the file yet in this process.
    void addingABadFamilyKeepsTheShippedLists()
    {
        QVERIFY(tester()->badFonts().isEmpty());
        // Adding has to read the shipped lists before it writes, or the new file would hold "Fam"
        // and no good families.
        QVERIFY(tester()->addBadFont(QStringLiteral("Fam")));
        const QString written = ETFontTester::writePath();
        QVERIFY(written.startsWith(ETPlatformIndependent::instance()->writeableResourceDir()));
        QCOMPARE(listInFile(written, QStringLiteral("good")), shippedGood());
        QCOMPARE(listInFile(written, QStringLiteral("bad")), QStringList({QStringLiteral("Fam")}));
        // The comment and the declaration of the format.
        const QByteArray text = ZelkTest::readFile(written);
        QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QVERIFY(text.contains("will cause unprodcable orders!"));

        // Adding the same family again does not grow the file.
        QVERIFY(tester()->addBadFont(QStringLiteral("Fam")));
        QCOMPARE(listInFile(written, QStringLiteral("bad")), QStringList({QStringLiteral("Fam")}));
        // Repeats are dropped when the file is written, not when a family is added: the list in
        // memory holds "Fam" twice, the file once.
        QCOMPARE(tester()->badFonts().count(QStringLiteral("Fam")), 2);

        // A good family added as bad stays good; the file lists it under both.
        QVERIFY(tester()->addBadFont(QStringLiteral("Liberation Sans")));
        // Being on the good list decides; an entry on the bad list doesn't overrule it.
        QVERIFY(tester()->isGoodFont(QFont(QStringLiteral("Liberation Sans"))));
        QCOMPARE(listInFile(written, QStringLiteral("good")), shippedGood());
        QCOMPARE(listInFile(written, QStringLiteral("bad")),
                 QStringList({QStringLiteral("Fam"), QStringLiteral("Liberation Sans")}));
    }

    void theTesterAnswersTheFontChoice()
    {
        // The cast to the base class gives both pointers the same type, so the comparison shows
        // that the lookup hands out the tester object itself.
        QCOMPARE(ETFontTesterLookup::instance(), static_cast<ETFontTesterLookup*>(tester()));
    }

    void firstChildIsTheGoodListWhateverItsName()
    {
        useFontFile(QStringLiteral("gut"));
        const qsizetype good = tester()->goodFonts().size();
        const qsizetype bad = tester()->badFonts().size();
        tester()->test();
        // mid() skips what earlier tests left in the list, so just the entries appended by this
        // test() are compared.
        QCOMPARE(tester()->goodFonts().mid(good),
                 QStringList({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Serif")}));
        QCOMPARE(tester()->badFonts().mid(bad), QStringList({QStringLiteral("Comic Neue")}));
        QVERIFY(tester()->isGoodFont(QFont(QStringLiteral("DejaVu Serif"))));
    }

    void testingTwiceDoublesBothLists()
    {
        useFontFile(QStringLiteral("duplicates"));
        const qsizetype good = tester()->goodFonts().size();
        const qsizetype bad = tester()->badFonts().size();
        tester()->test();
        // Comparison is case sensitive, so the lower-case spelling has to be on the good list
        // itself to count.
        const bool before = tester()->isGoodFont(QFont(QStringLiteral("liberation serif")));
        tester()->test();
        // Two readings add 6 good and 4 bad entries, so one reading adds 3 and 2, and repeats from
        // the second are kept.
        QCOMPARE(tester()->goodFonts().size() - good, 6);
        QCOMPARE(tester()->badFonts().size() - bad, 4);
        QCOMPARE(tester()->isGoodFont(QFont(QStringLiteral("liberation serif"))), before);
        QVERIFY(before);
    }

    void comparisonIsExactAndCaseSensitive_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("good");
        QTest::newRow("listed") << "DejaVu Serif" << true;
        QTest::newRow("other letter case") << "dejavu serif" << false;
        // "DejaVu" begins two of the shipped families, yet it matches neither, because the whole
        // name has to be equal.
        QTest::newRow("prefix only") << "DejaVu" << false;
        QTest::newRow("not listed") << "Nowhere Sans" << false;
    }

    void comparisonIsExactAndCaseSensitive()
    {
        QFETCH(QString, family);
        QFETCH(bool, good);
        QCOMPARE(tester()->isGoodFont(QFont(family)), good);
    }

    void aFileThatCannotBeWrittenIsReported()
    {
        const QString written = ETFontTester::writePath();
        QFile::remove(written);
        // A file can't be opened for writing where a folder stands. Unlike missing write
        // permission, this also stops a user with full rights.
        QVERIFY(QDir().mkpath(written)); // a folder where the file belongs
        ZelkTest::MessageRecorder recorder;
        const qsizetype bad = tester()->badFonts().size();
        QVERIFY(!tester()->addBadFont(QStringLiteral("Lost Sans")));
        // The family stays on the list in memory although saving failed; the return value and the
        // message report the failure.
        QCOMPARE(tester()->badFonts().size(), bad + 1);
        QVERIFY(recorder.contains(QStringLiteral("ETFontTester::save could not write ") + written));
        // Frees the path again for a real file. rmdir() removes just empty folders, so this also
        // shows that nothing was put inside.
        QVERIFY(QDir().rmdir(written));
    }

    void fontChoiceOffersTheInstalledGoodFamilies()
    {
        // Only the shipped file: the installed good families not excluded.
        QFile::remove(m_resources + QStringLiteral("/fonts-mac.xml"));
        QVERIFY(QFile::copy(ZelkTest::sourceResourcesDir() + QStringLiteral("/fonts-mac.xml"),
                            m_resources + QStringLiteral("/fonts-mac.xml")));
        ETStringListModel model;
        model.loadFontFamilies();
        QStringList expected;
        const QStringList installed = QFontDatabase::families();
        for (const QString& family : installed) {
            // The expectation uses the tester's current good list, including what earlier tests
            // appended, and keeps the order in which the font database names the families.
            if (tester()->goodFonts().contains(family) && !ETStringListModel::excludedFamilies().contains(family))
                expected << family;
        }
        QCOMPARE(model.stringList(), expected);
        // Two empty lists would be equal as well, so one family must really be offered. Liberation
        // Sans therefore has to be installed where the test runs.
        QVERIFY(model.stringList().contains(QStringLiteral("Liberation Sans")));
        QVERIFY(!model.stringList().contains(QStringLiteral("Comic Neue")));
    }
};

ZELK_TEST_MAIN(TestFontTester)
#include "tst_fonttester.moc"
