/*
 * Tests the list of font families offered to the user and the font tester that decides which
 * families are good. The model asks whatever tester is installed, so the filter tests put in a
 * fake with a fixed list, while another test lets the built-in tester read a font list written to
 * a new resources folder. Loading runs the tester first and then filters the installed families,
 * keeping their order. The remaining tests fill a model by hand and check its font role, its
 * search and its way of adding entries.
 */
#include "ETFontTesterLookup.h"
#include "ETStringListModel.h"
#include "WidgetTestSupport.h"
#include "ZelkTest.h"

#include <QFontDatabase>

namespace {

// A font tester that knows a fixed set of good families.
class FakeFontTester : public ETFontTesterLookup
{
public:
    explicit FakeFontTester(const QStringList& good)
        : m_good(good)
    {
    }
    // Counts the runs, so a test can check that loading the families runs the tester exactly once.
    void testFontFamilies() override { ++tests; }
    // The comparison is exact, including letter case, so "Arial Black" and "arial black" need
    // separate entries.
    bool isGoodFont(const QFont& font) const override { return m_good.contains(font.family()); }
    int tests = 0;

private:
    QStringList m_good;
};

// Installs a fake tester for one test.
class InstalledTester
{
public:
    // The guard does not own the tester. Declare the tester before the guard, so that it is
    // destroyed after the guard has taken it out again.
    explicit InstalledTester(ETFontTesterLookup* tester) { ETFontTesterLookup::install(tester); }
    // Runs even when a failed check leaves the test early, so the fake does not reach the next
    // test.
    ~InstalledTester() { ETFontTesterLookup::install(nullptr); }
};

} // namespace

class TestStringListModel : public QObject
{
    Q_OBJECT

private slots:
    // The tester accepts "Arial Black" and "HurryUp", yet both are dropped as excluded. "Rejected
    // Sans" is not excluded but fails the tester, which leaves three of the six.
    void excludedFamiliesAreNeverOffered()
    {
        FakeFontTester tester({QStringLiteral("Arial Black"), QStringLiteral("arial black"),
                               QStringLiteral("DejaVu Sans"), QStringLiteral("HurryUp"),
                               QStringLiteral("Liberation Serif")});
        InstalledTester installed(&tester);
        const QStringList offered = ETStringListModel::offeredFamilies(
            {QStringLiteral("Arial Black"), QStringLiteral("Liberation Serif"), QStringLiteral("arial black"),
             QStringLiteral("Rejected Sans"), QStringLiteral("HurryUp"), QStringLiteral("DejaVu Sans")});
        // Order kept; the other letter case is up to the tester alone.
        QCOMPARE(offered, QStringList({QStringLiteral("Liberation Serif"), QStringLiteral("arial black"),
                                       QStringLiteral("DejaVu Sans")}));
        QCOMPARE(ETStringListModel::excludedFamilies().size(), 47);
        QStringList excluded = ETStringListModel::excludedFamilies();
        // Returns the number of entries removed, so 0 means that the list holds no name twice.
        QCOMPARE(excluded.removeDuplicates(), 0);
    }

    // The expected list is built from the installed families because their order, and whether
    // "DejaVu Serif" is there at all, depends on the machine. "Not Installed" shows that a good
    // family is not offered unless it is installed.
    void loadsTheInstalledGoodFamilies()
    {
        const QStringList installedFamilies = QFontDatabase::families();
        QVERIFY(installedFamilies.contains(QStringLiteral("DejaVu Sans")));
        FakeFontTester tester({QStringLiteral("Not Installed"), QStringLiteral("DejaVu Sans"),
                               QStringLiteral("DejaVu Serif")});
        InstalledTester installed(&tester);
        ETStringListModel model;
        model.loadFontFamilies();
        QCOMPARE(tester.tests, 1);
        QStringList expected;
        for (const QString& family : installedFamilies) {
            if (family == QLatin1String("DejaVu Sans") || family == QLatin1String("DejaVu Serif"))
                expected << family;
        }
        QCOMPARE(model.stringList(), expected);
    }

    void builtInTesterReadsTheGoodList()
    {
        const QString resources = WidgetTestSupport::useNewResources();
        QVERIFY(!resources.isEmpty());
        ETFontTesterLookup* builtIn = ETFontTesterLookup::instance();
        builtIn->testFontFamilies();
        // Without a font list in the new folder, no family counts as good. The second run below
        // has to pick up the file written in between.
        QVERIFY(!builtIn->isGoodFont(QFont(QStringLiteral("DejaVu Sans"))));
        // The good families are the children of the first element, whatever
        // its name.
        QVERIFY(ZelkTest::writeFile(resources + QStringLiteral("/fonts-mac.xml"),
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fonts>"
                                    "<gut><f>DejaVu Sans</f><f>Liberation Sans</f></gut>"
                                    "<bad><f>DejaVu Serif</f></bad></fonts>\n"));
        builtIn->testFontFamilies();
        QVERIFY(builtIn->isGoodFont(QFont(QStringLiteral("DejaVu Sans"))));
        QVERIFY(builtIn->isGoodFont(QFont(QStringLiteral("Liberation Sans"))));
        QVERIFY(!builtIn->isGoodFont(QFont(QStringLiteral("dejavu sans"))));
        QVERIFY(!builtIn->isGoodFont(QFont(QStringLiteral("DejaVu Serif"))));
        ETStringListModel model;
        model.loadFontFamilies();
        QVERIFY(model.stringList().contains(QStringLiteral("DejaVu Sans")));
        QVERIFY(!model.stringList().contains(QStringLiteral("DejaVu Serif")));
    }

    // The whole font is compared as well as its family, so the entry may differ from the default
    // font in nothing but the family. An invalid index and a row past the end both give an invalid
    // value.
    void entriesShowTheirOwnTypeface()
    {
        ETStringListModel model({QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Mono")});
        const QVariant font = model.data(model.index(1, 0), Qt::FontRole);
        QCOMPARE(font.value<QFont>().family(), QStringLiteral("Liberation Mono"));
        QCOMPARE(font.value<QFont>(), QFont(QStringLiteral("Liberation Mono")));
        QCOMPARE(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("DejaVu Serif"));
        QVERIFY(!model.data(QModelIndex(), Qt::FontRole).isValid());
        QVERIFY(!model.data(model.index(5, 0), Qt::DisplayRole).isValid());
    }

    // The first match wins, row 1 of the two equal entries. Other letter case, a mere beginning of
    // the name and an empty model all give an invalid index.
    void indexOfFamily()
    {
        ETStringListModel model({QStringLiteral("B"), QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans")});
        QCOMPARE(model.indexOfFamily(QStringLiteral("DejaVu Sans")).row(), 1);
        QVERIFY(!model.indexOfFamily(QStringLiteral("dejavu sans")).isValid());
        QVERIFY(!model.indexOfFamily(QStringLiteral("DejaVu")).isValid());
        QVERIFY(!model.indexOfFamily(QStringLiteral("Unbekannt")).isValid());
        ETStringListModel empty;
        QVERIFY(!empty.indexOfFamily(QStringLiteral("B")).isValid());
    }

    // The number is not a plain row: 1 puts the entry in front of "B", while 0 and 2 both append,
    // giving "Z" and then "Y" at the end. Each call resets the model once.
    void addFamily()
    {
        ETStringListModel model({QStringLiteral("B")});
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.addFamily(1, QStringLiteral(" - - - - - "));
        model.addFamily(0, QStringLiteral("Z"));
        model.addFamily(2, QStringLiteral("Y"));
        QCOMPARE(model.stringList(),
                 QStringList({QStringLiteral(" - - - - - "), QStringLiteral("B"), QStringLiteral("Z"),
                              QStringLiteral("Y")}));
        QCOMPARE(reset.count(), 3);
    }
};

ZELK_TEST_MAIN(TestStringListModel)
#include "tst_stringlistmodel.moc"
