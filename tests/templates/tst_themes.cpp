// Theme books: read once from the theme files of the themes folder (other
// roots and broken files skipped with a warning, the rest read), every node
// of the root a theme, ids lower-cased and looked up exactly, defaults for
// what a theme leaves out, pictures from the resource folder.
#include "ZelkTest.h"

#include "ETConfigGeneral.h"
#include "ETPlatformIndependent.h"
#include "ETProductType.h"
#include "ETThemeFactory.h"

#include <QDir>
#include <QDomDocument>
#include <QImage>

namespace {

// One theme element read on its own.
ETTheme themeOf(const QString& xml)
{
    QDomDocument document;
    // A fixture with a typo comes back as a theme with a telling id. Without the check a null
    // element would go to readTheme(), and a row could pass or fail for a reason that has nothing
    // to do with its XML.
    if (!document.setContent(xml))
        return ETTheme(QStringLiteral("fixture-does-not-parse"), QString());
    return ETThemeFactory::readTheme(document.documentElement());
}

// QImage::save() takes the format from the file name's suffix but makes no folders, so mkpath()
// goes first. A failure of either step comes back as false for the caller's QVERIFY.
bool saveColouredPicture(const QString& path, Qt::GlobalColor colour)
{
    // The pixels of a new QImage are uninitialised until fill() sets them. One colour for the
    // whole picture means that a single pixel later tells which file was loaded, and PNG gives
    // that colour back exactly.
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(colour);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && picture.save(path);
}

} // namespace

// The test functions share the one factory that initTestCase() fills. They only read it or work on
// copies and on themes of their own, so their order does not matter. A new test must not change
// the factory, or the expected ids and counts of the others break.
class TestThemes : public QObject
{
    Q_OBJECT

    QStringList m_warnings;

private slots:
    // The order counts here: resource folder and pictures, then the themes folder and the root
    // path, and last the first call of ETThemeFactory::instance(), which reads the files and needs
    // all of these in place.
    void initTestCase()
    {
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ETPlatformIndependent::setResourceDir(resources));
        QVERIFY(saveColouredPicture(resources + QStringLiteral("/bilder/logo_a.png"), Qt::red));
        QVERIFY(saveColouredPicture(resources + QStringLiteral("/bilder/logo_b.png"), Qt::blue));
        QVERIFY(saveColouredPicture(resources + QStringLiteral("/bilder/thumb.png"), Qt::green));

        const QString root = ZelkTest::makeTempDir(QStringLiteral("photofun"));
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("templates/themes")), root + QStringLiteral("/themes")));
        ETConfigGeneral::instance()->setPhotoFunRootPath(root);
        // The recorder has to exist before the factory is first asked for, because the messages
        // come while the theme files are being read.
        ZelkTest::MessageRecorder recorder;
        QVERIFY(ETThemeFactory::instance());
        // The recorder ends with this function, so the warnings are kept in a member for
        // everyFileOfTheFolderIsReadExceptTheBadOnes(). They cannot be provoked again later, since
        // the files are read once.
        m_warnings = recorder.warnings();
        // The themes folder is the photofun root's "themes".
        QVERIFY(recorder.contains(QStringLiteral("ETThemeFactory::init() directory: %1/themes")
                                      .arg(QDir(root).absolutePath())));
    }

    void everyFileOfTheFolderIsReadExceptTheBadOnes()
    {
        // The comment of the first file is a theme; the file of another root
        // and the broken one give nothing; the last file still loads.
        QCOMPARE(ETThemeFactory::instance()->themeIds(),
                 QStringList({"normal", "unbekannt", "hochzeit", "spaet"}));
        // The lists are compared with their order, so entry n here belongs to id n above: the
        // second theme and "spaet" both show the default description "unbekannt".
        QCOMPARE(ETThemeFactory::instance()->themeDescriptions(),
                 QStringList({"Ohne Thema", "unbekannt", "Hochzeit", "unbekannt"}));
        const QString folder = QDir(ETThemeFactory::themesDirectory()).absolutePath();
        for (const char* name : {"b_settings.xml", "c_broken.xml"}) {
            // The two-argument arg() puts the file path in place of %1 and the current directory
            // in place of %2, so the expected line has the current directory in front of the
            // absolute path. With /work and /tmp/p/themes it ends in
            // "/work//tmp/p/themes/b_settings.xml". Replacing both in one pass also leaves a
            // percent sign inside a path alone.
            const QString line = QStringLiteral("ETThemeFactory::loadThemeList Could not open config file: %2/%1")
                                     .arg(folder + QLatin1Char('/') + QLatin1String(name), QDir::currentPath());
            // On failure the whole list of recorded warnings is printed, which shows how the real
            // wording differs.
            QVERIFY2(m_warnings.contains(line), qPrintable(m_warnings.join(QLatin1Char('\n'))));
        }
    }

    // An id that is not found gives the default theme with the id "unbekannt". This folder also
    // holds a theme of that very id, so the id alone does not prove a miss; hasTheme() settles it.
    void idsAreStoredLowerCaseAndLookedUpExactly()
    {
        const ETThemeFactory* factory = ETThemeFactory::instance();
        QCOMPARE(factory->themeById(QStringLiteral("Normal")).id(), QStringLiteral("unbekannt"));
        QVERIFY(!factory->hasTheme(QStringLiteral("Normal")));
        const ETTheme normal = factory->themeById(QStringLiteral("normal"));
        QCOMPARE(normal.description(), QStringLiteral("Ohne Thema"));
        QVERIFY(normal.isNormal());
        QVERIFY(!factory->themeById(QStringLiteral("hochzeit")).isNormal());
        // The product configuration asks the factory through its lookup.
        ETThemeLookup::install(ETThemeFactory::instance());
        QVERIFY(ETThemeLookup::instance()->hasTheme(QStringLiteral("hochzeit")));
        QVERIFY(!ETThemeLookup::instance()->hasTheme(QStringLiteral("halb")));
        QCOMPARE(ETThemeLookup::instance()->themes().size(), 4);
        // The lookup keeps the factory's order: normal, unbekannt, hochzeit, spaet, so index 2 is
        // "hochzeit".
        QCOMPARE(ETThemeLookup::instance()->themes().at(2).description, QStringLiteral("Hochzeit"));
        // The installed lookup is global and would outlast this function, so it is taken out
        // again.
        ETThemeLookup::install(nullptr);
    }

    // Each check asks the factory afresh instead of keeping an earlier result. If the copy shared
    // its data with the stored theme, the new description or the emptied logo would show up here.
    void aCopyDoesNotChangeTheFactory()
    {
        ETTheme copy = ETThemeFactory::instance()->themeById(QStringLiteral("hochzeit"));
        copy.setDescription(QStringLiteral("geändert"));
        copy.setLogo(6, ETTheme::Logo());
        QCOMPARE(ETThemeFactory::instance()->themeById(QStringLiteral("hochzeit")).description(), QStringLiteral("Hochzeit"));
        QCOMPARE(ETThemeFactory::instance()->themeById(QStringLiteral("hochzeit")).logo(6).size, QSize(1000, 100));
    }

    // Qt Test pairs this function with expiry() by its name and runs expiry() once for each row.
    // The column names must match those given to QFETCH.
    void expiry_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<bool>("expired");
        QTest::addColumn<QString>("date");
        QTest::newRow("no expiry: 30 Dec 1976") << "<theme id='a'/>" << true << "1976-12-30";
        QTest::newRow("empty expiry: the same") << "<theme id='a' expiry=''/>" << true << "1976-12-30";
        // The text is year, month, day, hour and minute without separators: 203012312359 is 31
        // December 2030, 23:59. The expected result depends on the clock and holds until that
        // minute.
        QTest::newRow("in the future") << "<theme id='a' expiry='203012312359'/>" << false << "2030-12-31";
        QTest::newRow("in the past") << "<theme id='a' expiry='200903312359'/>" << true << "2009-03-31";
        // A date that cannot be read also counts as expired, but its date text is empty, unlike a
        // missing expiry, which gets the fixed date of the first row.
        QTest::newRow("not a date: expired") << "<theme id='a' expiry='31.12.2030'/>" << true << "";
    }
    void expiry()
    {
        QFETCH(QString, xml);
        QFETCH(bool, expired);
        QFETCH(QString, date);
        const ETTheme theme = themeOf(xml);
        QCOMPARE(theme.isExpired(), expired);
        QCOMPARE(theme.expiryDateString(), date);
    }

    // These are the values a failed themeById() hands out, so callers depend on them. The size -1
    // x -1 stands for a logo that is not there, and normalBackgrounds is the one flag that starts
    // as true.
    void theDefaultThemeIsExpiredAndUnknown()
    {
        const ETTheme theme;
        QCOMPARE(theme.id(), QStringLiteral("unbekannt"));
        QCOMPARE(theme.description(), QStringLiteral("unbekannt"));
        QVERIFY(theme.isExpired());
        QCOMPARE(theme.bindings(), 0);
        QCOMPARE(theme.productKind(), 0);
        QVERIFY(theme.normalBackgrounds());
        QVERIFY(!theme.titlePageColor().isValid());
        QCOMPARE(theme.logo(6).size, QSize(-1, -1));
    }

    // The results are sums of bits. The rows together give clampcover 1, hardcover 2, softcover 4
    // and 128 for a name that is not known, so the first row is 1 + 2 = 3 and the misspelt one
    // adds 128 to make 131.
    void bindings_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("bindings");
        QTest::newRow("clampcover and hardcover") << QStringList({"clampcover", "hardcover"}) << 3;
        QTest::newRow("a misspelt name adds GIFT") << QStringList({"clampcover", "hardcover", "hardcovre"}) << (3 | 128);
        QTest::newRow("clampcover only in lower case") << QStringList({"ClampCover"}) << 128;
        QTest::newRow("other names ignore case") << QStringList({"SoftCover"}) << 4;
        // The text of one child is split at the comma: 2 for hardcover and 4 for softcover give 6.
        QTest::newRow("several names in one child") << QStringList({"hardcover, softcover"}) << 6;
        // What counts is that the child exists: its empty text is an unknown name and gives 128,
        // while the next row has no child at all and gives 0.
        QTest::newRow("an empty child counts as GIFT") << QStringList({""}) << 128;
        QTest::newRow("no bindings") << QStringList() << 0;
    }
    void bindings()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, bindings);
        QString xml = QStringLiteral("<theme id='a'>");
        // An empty list leaves out the whole bindings element rather than writing an empty one, so
        // the last row tests a theme that says nothing about bindings.
        if (!texts.isEmpty()) {
            xml += QStringLiteral("<bindings>");
            for (const QString& text : texts)
                xml += QStringLiteral("<binding>%1</binding>").arg(text);
            xml += QStringLiteral("</bindings>");
        }
        xml += QStringLiteral("</theme>");
        QCOMPARE(themeOf(xml).bindings(), bindings);
    }

    void productKind_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("kind");
        QTest::newRow("photo book in lower case") << "product_fotobook" << 8;
        QTest::newRow("calendar") << "PRODUCT_CALENDAR" << 4;
        QTest::newRow("canvas") << "PRODUCT_CANVAS" << 256;
        QTest::newRow("null") << "PRODUCT_NULL" << 0;
        // The prefix is part of the word. Without it the word is unknown, and unknown, empty and
        // PRODUCT_NULL all end as 0.
        QTest::newRow("other word") << "FOTOBOOK" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void productKind()
    {
        QFETCH(QString, word);
        QFETCH(int, kind);
        QCOMPARE(themeOf(QStringLiteral("<theme id='a' producttype='%1'/>").arg(word)).productKind(), kind);
    }

    void contentFlags_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("movable");
        QTest::addColumn<bool>("noCover");
        QTest::addColumn<bool>("normalBackgrounds");
        QTest::addColumn<bool>("customBackgrounds");
        QTest::newRow("no content element: defaults") << "" << false << false << true << false;
        // Spaces around a word are ignored, as " TRUE " shows. normalBackgrounds is not named in
        // this row and keeps its default of true.
        QTest::newRow("yes, TRUE and 1") << "<content movable='yes' noCoverAtStartup=' TRUE ' customBackgrounds='1'/>"
                                         << true << true << true << true;
        QTest::newRow("no, false and 0") << "<content movable='no' normalBackgrounds='False' customBackgrounds='0'/>"
                                         << false << false << false << false;
        // A word that is not understood changes nothing: "nein" leaves normalBackgrounds at true,
        // where "False" in the row above turns it off.
        QTest::newRow("other words keep the defaults") << "<content movable='ja' normalBackgrounds='nein'/>"
                                                       << false << false << true << false;
    }
    void contentFlags()
    {
        QFETCH(QString, content);
        const ETTheme theme = themeOf(QStringLiteral("<theme id='a'>%1</theme>").arg(content));
        QTEST(theme.movable(), "movable");
        QTEST(theme.noCoverAtStartup(), "noCover");
        QTEST(theme.normalBackgrounds(), "normalBackgrounds");
        QTEST(theme.customBackgrounds(), "customBackgrounds");
    }

    void logosOfBookTypes()
    {
        const ETTheme theme = ETThemeFactory::instance()->themeById(QStringLiteral("hochzeit"));
        // The second logo of type 6 replaces the first.
        QVERIFY(theme.hasLogo(6));
        // Size and picture must both come from the second logo. A mix, such as the new picture
        // with the old size, would fail one of these two checks.
        QCOMPARE(theme.logo(6).size, QSize(1000, 100));
        QCOMPARE(theme.logo(6).image.pixelColor(0, 0), QColor(Qt::blue));
        // Without width and height: 1140 x 160; the name counts lower-cased.
        QCOMPARE(theme.logo(7).size, QSize(1140, 160));
        QCOMPARE(theme.logo(7).image.pixelColor(0, 0), QColor(Qt::red));
        QVERIFY(!theme.hasLogo(8));
        QVERIFY(theme.logo(8).image.isNull());
        // A book type without a logo gives the same empty values as the default theme, so callers
        // can ask without calling hasLogo() first.
        QCOMPARE(theme.logo(8).size, QSize(-1, -1));
    }

    void picturesAndTextsOfATheme()
    {
        const ETTheme theme = ETThemeFactory::instance()->themeById(QStringLiteral("hochzeit"));
        QCOMPARE(theme.productKind(), 2);
        // A relative thumbnail path counts from the resource folder.
        QCOMPARE(theme.thumbnail().pixelColor(0, 0), QColor(Qt::green));
        // The order is kept and the 0 stays in the list as an entry of its own instead of being
        // dropped.
        QCOMPARE(theme.keyAccounts(), QList<int>({4104, 0, 4106}));
        QVERIFY(theme.hasKeyAccount(4106));
        QCOMPARE(theme.titlePageColor(), QColor(QStringLiteral("#f4ecd8")));
        QVERIFY(!themeOf(QStringLiteral("<theme><titlepage bgcolor='kein'/></theme>")).titlePageColor().isValid());
        // An empty description element is taken at its word: the text is empty and does not fall
        // back on "unbekannt".
        QCOMPARE(themeOf(QStringLiteral("<theme><description/></theme>")).description(), QString());
    }

    // Type 6 has a page of its own, type 7 has none and gets the general one, which is also the
    // answer when no type is given.
    void contentDownloadFallsBackOnTheGeneralPage()
    {
        const ETTheme theme = ETThemeFactory::instance()->themeById(QStringLiteral("hochzeit"));
        QCOMPARE(theme.contentDownloadUrl(ETProductType(6)), QUrl(QStringLiteral("https://example.com/inhalte-a4")));
        QCOMPARE(theme.contentDownloadUrl(ETProductType(7)), QUrl(QStringLiteral("https://example.com/inhalte")));
        QCOMPARE(theme.contentDownloadUrl(), QUrl(QStringLiteral("https://example.com/inhalte")));
    }

    // Gifts and decorations of one number are told apart by their names,
    // here as everywhere a product type is compared.
    void contentDownloadPagesOfGiftsOfOneNumber()
    {
        ETTheme theme;
        theme.setContentDownloadUrl(QUrl(QStringLiteral("https://example.com/inhalte")));
        theme.setContentDownloadUrl(ETProductType(QStringLiteral("ZGE001"), 200),
                                    QUrl(QStringLiteral("https://example.com/tassen")));
        theme.setContentDownloadUrl(ETProductType(QStringLiteral("ZGE011"), 200),
                                    QUrl(QStringLiteral("https://example.com/puzzles")));
        QCOMPARE(theme.contentDownloadUrl(ETProductType(QStringLiteral("ZGE001"), 200)),
                 QUrl(QStringLiteral("https://example.com/tassen")));
        QCOMPARE(theme.contentDownloadUrl(ETProductType(QStringLiteral("ZGE011"), 200)),
                 QUrl(QStringLiteral("https://example.com/puzzles")));
        // ZGE099 has the number 200 like the two entries above but a name that was never set, so a
        // match by number alone would give one of their pages instead of the general one.
        QCOMPARE(theme.contentDownloadUrl(ETProductType(QStringLiteral("ZGE099"), 200)),
                 QUrl(QStringLiteral("https://example.com/inhalte")));
    }

    void defaultCategories()
    {
        const ETTheme normal = ETThemeFactory::instance()->themeById(QStringLiteral("normal"));
        for (int kind = 1; kind <= 6; ++kind)
            QVERIFY(normal.defaultCategory(kind).isEmpty());
        const ETTheme theme = ETThemeFactory::instance()->themeById(QStringLiteral("hochzeit"));
        const QStringList expected = {"Blumen", "Muster", "Herzen", "Rahmen", "Farben", "Holz"};
        // Kinds count from 1 and the list from 0, hence the minus one: kind 3 is compared with
        // index 2, "Herzen".
        for (int kind = 1; kind <= 6; ++kind)
            QCOMPARE(theme.defaultCategory(kind).name(), expected.at(kind - 1));
    }
};

// A Q_OBJECT class declared in a .cpp file needs its moc output included in that same file, below
// the class. Without the include the program does not link.
ZELK_TEST_MAIN(TestThemes)
#include "tst_themes.moc"
