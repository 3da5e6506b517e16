/*
 * Checks which template files ETTemplateFileDiscovery hands out for a product type, in which
 * order, and which it leaves out. The tests create temporary content folders with
 * makeContentFolder(), optionally with an allow list and a block list, and construct the discovery
 * from the folders to search and the folder that holds the lists. filesForProductType() then gives
 * the files reserved for the type followed by the generic ones, and markLoaded() takes files out
 * of all later answers. The static helpers for load order, first pages and wildcards are tested
 * without any files.
 */
#include "DemoResources.h"
#include "ZelkTest.h"

#include "ETProductType.h"
#include "ETTemplateFileDiscovery.h"

#include <QDir>

namespace {

// The content of every template file made here, those named .svg included. Differences in the
// results therefore come from paths and lists alone.
const QByteArray kList = "<templates/>";

// A content folder "<root>/categories/" holding the files (relative paths),
// with the list files when given; answers the folder with its "/".
QString makeContentFolder(const QStringList& files, const QByteArray& allowList = QByteArray(),
                          const QByteArray& blockList = QByteArray())
{
    // The closing slash lets callers form a path by appending a relative name.
    const QString folder = ZelkTest::makeTempDir(QStringLiteral("content")) + QStringLiteral("/categories/");
    QDir().mkpath(folder);
    for (const QString& file : files)
        ZelkTest::writeFile(folder + file, kList);
    // Without content no list file is written, so the default arguments stand for a folder that
    // has no lists, not for one with empty lists.
    if (!allowList.isEmpty())
        ZelkTest::writeFile(folder + QStringLiteral("whitelist.conf"), allowList);
    if (!blockList.isEmpty())
        ZelkTest::writeFile(folder + QStringLiteral("blacklist.conf"), blockList);
    return folder;
}

// Keeps the order given, so the expected load order can be read directly from the call.
QStringList inFolder(const QString& folder, const QStringList& files)
{
    QStringList paths;
    for (const QString& file : files)
        paths.append(folder + file);
    return paths;
}

// Each pair becomes one entry: its file patterns are reserved for its product patterns. The
// strings are inserted unescaped, so they must not contain quotes, ampersands or angle brackets.
QByteArray allowList(const QList<QPair<QStringList, QStringList>>& entries)
{
    QByteArray xml = "<whitelist>";
    for (const auto& entry : entries) {
        xml += "<entry><products>";
        for (const QString& product : entry.first)
            xml += "<product name='" + product.toUtf8() + "'/>";
        xml += "</products><files>";
        for (const QString& file : entry.second)
            xml += "<file name='" + file.toUtf8() + "'/>";
        xml += "</files></entry>";
    }
    return xml + "</whitelist>";
}

ETProductType book()
{
    return ETProductType(6);
}

ETProductType calendar()
{
    return ETProductType(107);
}

} // namespace

// Which template files are loaded for which product type, and in what order.
class TestTemplateFileDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        // Allow lists match product codes while the tests create types by id. If these names were
        // wrong, the pattern tests would fail for a reason hard to see.
        QCOMPARE(book().name(), QStringLiteral("BKQ6"));
        QCOMPARE(calendar().name(), QStringLiteral("YRQ7"));
    }

    // With nothing reserved, all files are generic and go to whichever type asks first. Asking
    // alone changes nothing; after markLoaded() neither the other type nor the same one gets them
    // again.
    void withoutAllowListEveryFileComesWithTheFirstType()
    {
        const QString folder = makeContentFolder(
            {QStringLiteral("b.xml"), QStringLiteral("a.xml"), QStringLiteral("t/x_1.svg"), QStringLiteral("y_1.svg")});
        ETTemplateFileDiscovery discovery({folder}, folder);
        const QStringList all = inFolder(folder, {QStringLiteral("a.xml"), QStringLiteral("b.xml"),
                                                  QStringLiteral("t/x_1.svg"), QStringLiteral("y_1.svg")});
        QCOMPARE(discovery.genericFiles(), all);
        const QStringList first = discovery.filesForProductType(book());
        QCOMPARE(first, all);
        discovery.markLoaded(first);
        QCOMPARE(discovery.filesForProductType(calendar()), QStringList());
        QCOMPARE(discovery.filesForProductType(book()), QStringList());
    }

    // A product pattern must cover the whole code, in any case of letters. "[BY]?Q[67]" fits both
    // BKQ6 and YRQ7, while "YRQ" fits neither.
    void reservedFilesComeOnlyForMatchingTypes_data()
    {
        QTest::addColumn<QString>("productPattern");
        QTest::addColumn<bool>("forBook");
        QTest::addColumn<bool>("forCalendar");
        QTest::newRow("code") << "YRQ7" << false << true;
        QTest::newRow("wildcard, other case") << "yrq*" << false << true;
        QTest::newRow("set") << "[BY]?Q[67]" << true << true;
        QTest::newRow("matches no code") << "YRQ" << false << false;
    }

    void reservedFilesComeOnlyForMatchingTypes()
    {
        QFETCH(QString, productPattern);
        QFETCH(bool, forBook);
        QFETCH(bool, forCalendar);
        const QString folder = makeContentFolder(
            {QStringLiteral("cal_month.xml"), QStringLiteral("plain.xml")},
            allowList({{{productPattern}, {QStringLiteral("*/CAL_*.xml")}}}));
        ETTemplateFileDiscovery discovery({folder}, folder);
        const QString reserved = folder + QStringLiteral("cal_month.xml");
        const QString generic = folder + QStringLiteral("plain.xml");
        // The file pattern alone makes a file reserved. Even when the product pattern fits no
        // code, cal_month.xml does not fall back to the generic files.
        QCOMPARE(discovery.genericFiles(), QStringList(generic));
        // Reserved files stand before generic ones, whatever the load order of their names.
        const QStringList withReserved {reserved, generic};
        const QStringList withoutReserved {generic};
        QCOMPARE(discovery.filesForProductType(book()), forBook ? withReserved : withoutReserved);
        QCOMPARE(discovery.filesForProductType(calendar()), forCalendar ? withReserved : withoutReserved);
    }

    void secondTypeGetsOnlyItsReservedFiles()
    {
        const QString folder =
            makeContentFolder({QStringLiteral("cal_month.xml"), QStringLiteral("plain.xml")},
                              allowList({{{QStringLiteral("YRQ*")}, {QStringLiteral("*/cal_*.xml")}}}));
        ETTemplateFileDiscovery discovery({folder}, folder);
        // The book takes plain.xml and marks it as loaded. cal_month.xml was not part of its
        // answer, so it is still there for the calendar.
        discovery.markLoaded(discovery.filesForProductType(book()));
        QCOMPARE(discovery.filesForProductType(calendar()), QStringList(folder + QStringLiteral("cal_month.xml")));
    }

    void productPatternKeepsOnlyItsOwnEarlierFiles()
    {
        // The second entry names BKQ6 before YRQ7: YRQ7 must not receive what
        // an earlier entry stored for BKQ6. Paths come in file order.
        const QString folder = makeContentFolder(
            {QStringLiteral("one.xml"), QStringLiteral("two.xml"), QStringLiteral("free.xml")},
            allowList({{{QStringLiteral("BKQ6")}, {QStringLiteral("*/one.xml")}},
                       {{QStringLiteral("BKQ6"), QStringLiteral("YRQ7")}, {QStringLiteral("*/two.xml")}}}));
        ETTemplateFileDiscovery discovery({folder}, folder);
        QCOMPARE(discovery.filesForProductType(book()),
                 inFolder(folder, {QStringLiteral("one.xml"), QStringLiteral("two.xml"), QStringLiteral("free.xml")}));
        QCOMPARE(discovery.filesForProductType(calendar()),
                 inFolder(folder, {QStringLiteral("two.xml"), QStringLiteral("free.xml")}));
    }

    void fileOfTwoPatternsComesTwiceAndIsForgottenAtOnce()
    {
        const QString folder = makeContentFolder(
            {QStringLiteral("cal.xml")},
            allowList({{{QStringLiteral("YRQ*")}, {QStringLiteral("*/cal.xml"), QStringLiteral("*.XML")}}}));
        ETTemplateFileDiscovery discovery({folder}, folder);
        const QString path = folder + QStringLiteral("cal.xml");
        QCOMPARE(discovery.filesForProductType(calendar()), (QStringList {path, path}));
        discovery.markLoaded({path});
        QCOMPARE(discovery.filesForProductType(calendar()), QStringList());
        QCOMPARE(discovery.files(), QStringList());
    }

    void blockListNeedsAPatternForTheWholePath()
    {
        // Only the first pattern has an effect. "new.xml" lacks the folder and so does not fit the
        // whole path, and an empty or missing name blocks nothing. The second files element is not
        // read; its "*" would otherwise leave no file at all.
        const QByteArray blockList =
            "<blacklist><files><file name='*/old.xml'/><file name='new.xml'/><file name=''/><file/></files>"
            "<files><file name='*'/></files></blacklist>";
        const QString first =
            makeContentFolder({QStringLiteral("old.xml"), QStringLiteral("new.xml"), QStringLiteral("sub/old_1.svg")},
                              QByteArray(), blockList);
        const QString second = makeContentFolder({QStringLiteral("old.xml"), QStringLiteral("keep.xml")});
        // The lists come from the first folder but apply to all of them: old.xml of the second
        // folder is blocked as well.
        ETTemplateFileDiscovery discovery({first, second}, first);
        QCOMPARE(discovery.files(), (QStringList {first + QStringLiteral("new.xml"), first + QStringLiteral("sub/old_1.svg"),
                                                  second + QStringLiteral("keep.xml")}));
    }

    void xmlFilesOfAFolderComeBeforeItsSvgFiles()
    {
        const QString first = makeContentFolder({QStringLiteral("a/deep.xml"), QStringLiteral("b/s_1.svg"),
                                                  QStringLiteral("a/s_01.svg"), QStringLiteral("zz.xml"),
                                                  QStringLiteral("l.XML")});
        const QString second = makeContentFolder({QStringLiteral("1_color_backgrounds.xml")});
        // A folder that does not exist adds no files and does not disturb the others. The colour
        // backgrounds of the second folder stay behind the first folder's files, as loadsBefore()
        // does not reorder across folders.
        ETTemplateFileDiscovery discovery({first, second, QStringLiteral("/no/such/folder/")}, first);
        // XML only directly in the folder, SVG in every sub-folder; each
        // folder's files before the next folder's.
        QCOMPARE(discovery.files(),
                 (QStringList {first + QStringLiteral("l.XML"), first + QStringLiteral("zz.xml"),
                               first + QStringLiteral("a/s_01.svg"), first + QStringLiteral("b/s_1.svg"),
                               second + QStringLiteral("1_color_backgrounds.xml")}));
    }

    // Three keys decide in turn: colour backgrounds come first and cover layouts last, then the
    // shorter name wins, then the names are compared in lower case.
    void loadOrder_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("colour backgrounds before a short name") << "1_color_backgrounds.xml" << "a.xml";
        QTest::newRow("colour backgrounds in capitals") << "1_COLOR_BACKGROUNDS.XML" << "a.xml";
        QTest::newRow("cover layouts after a long name") << "a_very_long_name_of_a_file.xml" << "z-cover_layouts.xml";
        QTest::newRow("colour backgrounds before cover layouts") << "1_color_backgrounds.xml" << "z-cover_layouts.xml";
        QTest::newRow("five letters before six") << "zzzzz.xml" << "aaaaaa.xml";
        QTest::newRow("equal length by lower case") << "Abc.xml" << "abd.xml";
        // By character code "C" (67) would stand before "b" (98); the comparison in lower case
        // reverses that.
        QTest::newRow("lower case before the capital's code") << "b.xml" << "C.xml";
    }

    void loadOrder()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QVERIFY(ETTemplateFileDiscovery::loadsBefore(first, second));
        QVERIFY(!ETTemplateFileDiscovery::loadsBefore(second, first));
        // A name must not come before itself. Sorting functions such as std::sort require this of
        // a comparison.
        QVERIFY(!ETTemplateFileDiscovery::loadsBefore(first, first));
    }

    // The digits at the end of the base name must have the value 1, so "sea01" counts and "sea_11"
    // does not. The base name ends at the first dot, which makes "sea_1.v2.svg" a first page too.
    void firstSvgPage_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("firstPage");
        QTest::newRow("underscore 1") << "/c/sea_1.svg" << true;
        QTest::newRow("01") << "/c/sea01.svg" << true;
        QTest::newRow("only 1") << "/c/1.svg" << true;
        QTest::newRow("base name before the first dot") << "/c/sea_1.v2.svg" << true;
        QTest::newRow("11") << "/c/sea_11.svg" << false;
        QTest::newRow("2") << "/c/sea_2.svg" << false;
        QTest::newRow("no digits") << "/c/sea.svg" << false;
        // Ends in 1 but does not fit into 64 bits. A failed conversion must count as no first
        // page.
        QTest::newRow("number too large") << "/c/s_1000000000000000000000001.svg" << false;
        QTest::newRow("digits in the folder only") << "/c/1/sea.svg" << false;
    }

    void firstSvgPage()
    {
        QFETCH(QString, path);
        QFETCH(bool, firstPage);
        QCOMPARE(ETTemplateFileDiscovery::isFirstPage(path), firstPage);
    }

    // The star may span several folders, a question mark stands for exactly one character, and
    // anything that is not a wildcard is taken literally. An opening bracket without its partner
    // must not produce an invalid expression.
    void wildcards_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        QTest::newRow("star crosses slashes") << "*/old.xml" << "/a/b/c/old.xml" << true;
        QTest::newRow("whole text only") << "old.xml" << "/a/old.xml" << false;
        QTest::newRow("case-insensitive") << "*/OLD.xml" << "/a/old.XML" << true;
        QTest::newRow("question mark is one character") << "BKQ?" << "BKQ18" << false;
        QTest::newRow("question mark") << "BKQ??" << "BKQ18" << true;
        QTest::newRow("dot is literal") << "a.xml" << "abxml" << false;
        QTest::newRow("set") << "[xy]_1.svg" << "y_1.svg" << true;
        QTest::newRow("negated set") << "[!xy]_1.svg" << "y_1.svg" << false;
        QTest::newRow("unclosed bracket is literal") << "a[b" << "a[b" << true;
        QTest::newRow("regular expression characters are literal") << "a+(b)$" << "a+(b)$" << true;
    }

    void wildcards()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        const QRegularExpression expression = ETTemplateFileDiscovery::wildcardExpression(pattern);
        QVERIFY(expression.isValid());
        // match() also finds parts of a text, so the expression has to be anchored by itself; the
        // row "whole text only" depends on it.
        QCOMPARE(expression.match(text).hasMatch(), matches);
    }

    // Both lists break off before their elements are closed. Nothing is then reserved or blocked,
    // so the book gets both files, old.xml first because its name is shorter.
    void unreadableListsGiveNoEntries()
    {
        const QString folder = makeContentFolder({QStringLiteral("cal_x.xml"), QStringLiteral("old.xml")},
                                                 "<whitelist><entry><products><product name='YRQ*'/>",
                                                 "<blacklist><files><file name='*/old.xml'/>");
        ETTemplateFileDiscovery discovery({folder}, folder);
        QCOMPARE(discovery.filesForProductType(book()),
                 inFolder(folder, {QStringLiteral("old.xml"), QStringLiteral("cal_x.xml")}));
    }
};

// As Q_OBJECT is used in this source file, the moc include has to follow the class.
ZELK_TEST_MAIN(TestTemplateFileDiscovery)
#include "tst_templatefilediscovery.moc"
