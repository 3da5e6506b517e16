/*
 * Checks the registry's conversions between words and numbers, partly against fixture files and
 * partly against hand-written cases. A map gives each table name a reader and, where there is one,
 * a writer, both reduced to int and QString, so that one test body serves many tables. Rows from
 * the fixtures feed the round-trip tests, and their order counts: where several words share a
 * number, the first is the one expected when that number is written. The remaining tests cover
 * defaults, comma-separated lists, combined flags, page type lists and warnings for unknown
 * categories.
 */
#include "ZelkTest.h"

#include "ETEnumRegistry.h"

#include <functional>

namespace {

const ETEnumRegistry& registry()
{
    return *ETEnumRegistry::instance();
}

// How a test reaches one table through the registry: its word reader and,
// where the registry offers one, its value writer.
struct TableAccess
{
    // Either function may be empty where a table goes one way only. Calling an empty std::function
    // throws std::bad_function_call, so code that walks over all tables has to test it first, as
    // everyValueWritesItsFirstWord_data() does with write.
    std::function<int(const QString&)> read;
    std::function<QString(int)> write;
    // Written with the flag-set writer (single-bit words only).
    bool writesFlags = false;
};

// The map is built on the first call by a lambda that runs once, and the tests share it
// afterwards. The stored functions refer to the registry object and do not copy it, so that object
// has to outlive them.
const QMap<QString, TableAccess>& tables()
{
    static const QMap<QString, TableAccess> access = [] {
        const ETEnumRegistry& r = registry();
        QMap<QString, TableAccess> t;
        t[QStringLiteral("startScreenAction")] = {[&r](const QString& w) { return int(r.startScreenActionFromString(w)); }, {}};
        // With two members given, writesFlags stays false: this writer takes one value as a whole,
        // so the round-trip test tries each number of the table, single bit or not.
        t[QStringLiteral("orientation")] = {[&r](const QString& w) { return int(r.orientationFromString(w)); },
                                            [&r](int v) { return r.orientationToString(ETOrientation(v)); }};
        t[QStringLiteral("pageNumberingRule")] = {[&r](const QString& w) { return int(r.pageNumberingRuleFromString(w)); }, {}};
        t[QStringLiteral("pageType")] = {[&r](const QString& w) { return int(r.pageTypeFromString(w)); },
                                         [&r](int v) { return r.pageTypeToString(ETPhotoFunPageType(v)); }};
        t[QStringLiteral("calendariumLayout")] = {[&r](const QString& w) { return int(r.calendariumLayoutFromString(w)); },
                                                  [&r](int v) { return r.calendariumLayoutToString(ETCalendariumLayout(v)); }};
        // The third member is true because this writer splits its number into bits. Without it the
        // round-trip test would expect one word even for a combined value such as 983040, which is
        // written as four.
        t[QStringLiteral("calendariumRenderFlags")] = {[&r](const QString& w) { return r.calendariumRenderFlagsFromString(w); },
                                                       [&r](int v) { return r.calendariumRenderFlagsToString(v); }, true};
        t[QStringLiteral("calendariumCellType")] = {[&r](const QString& w) { return int(r.calendariumCellTypeFromString(w)); },
                                                    [&r](int v) { return r.calendariumCellTypeToString(ETCalendariumCellType(v)); }};
        t[QStringLiteral("calendariumAreaShape")] = {[&r](const QString& w) { return int(r.calendariumAreaShapeFromString(w)); },
                                                     [&r](int v) { return r.calendariumAreaShapeToString(ETCalendariumAreaShape(v)); }};
        // Qt::Alignment is a QFlags type, so it passes through toInt() and fromInt() to fit the
        // common int signature.
        t[QStringLiteral("alignment")] = {[&r](const QString& w) { return r.alignmentFromString(w).toInt(); },
                                          [&r](int v) { return r.alignmentToString(Qt::Alignment::fromInt(v)); }, true};
        t[QStringLiteral("calendariumBorders")] = {[&r](const QString& w) { return r.calendariumBordersFromString(w); },
                                                   [&r](int v) { return r.calendariumBordersToString(v); }, true};
        // Reader and writer work differently here: the reader combines a list, "card,game" giving
        // 3, while the writer names one kind. That is why the flag mark is missing.
        t[QStringLiteral("templateKinds")] = {[&r](const QString& w) { return r.templateKindsFromString(w); },
                                              [&r](int v) { return r.templateKindToString(ETTemplateKind(v)); }};
        t[QStringLiteral("positions")] = {[&r](const QString& w) { return r.positionsFromString(w); }, {}};
        t[QStringLiteral("surroundingKinds")] = {[&r](const QString& w) { return r.surroundingKindsFromString(w); }, {}};
        t[QStringLiteral("sizeClasses")] = {[&r](const QString& w) { return r.sizeClassesFromString(w); }, {}};
        t[QStringLiteral("bindings")] = {[&r](const QString& w) { return r.bindingsFromString(w); },
                                         [&r](int v) { return r.bindingsToString(v); }, true};
        t[QStringLiteral("assemblyWay")] = {[&r](const QString& w) { return r.assemblyWayFromString(w); }, {}};
        t[QStringLiteral("pageNamingStyle")] = {[&r](const QString& w) { return r.pageNamingStyleFromString(w); }, {}};
        t[QStringLiteral("productGroup")] = {[&r](const QString& w) { return int(r.productGroupFromString(w)); },
                                             [&r](int v) { return r.productGroupsToString(v); }, true};
        t[QStringLiteral("formatName")] = {[&r](const QString& w) { return r.productTypeIdFromFormatName(w); }, {}};
        t[QStringLiteral("areaType")] = {[&r](const QString& w) { return int(r.areaTypeFromString(w)); },
                                         [&r](int v) { return r.areaTypesToString(v); }, true};
        t[QStringLiteral("shape")] = {[&r](const QString& w) { return int(r.shapeFromString(w)); }, {}};
        t[QStringLiteral("templateCategory")] = {[&r](const QString& w) { return int(r.templateCategoryFromString(w)); }, {}};
        t[QStringLiteral("backgroundPosition")] = {[&r](const QString& w) { return int(r.backgroundPositionFromString(w)); },
                                                   [&r](int v) { return r.backgroundPositionsToString(v); }, true};
        t[QStringLiteral("decorationTypes")] = {[&r](const QString& w) { return r.decorationTypesFromString(w); }, {}};
        t[QStringLiteral("connectStrategy")] = {[&r](const QString& w) { return r.connectStrategyFromString(w); }, {}};
        // The one entry without a reader. Article codes therefore stay out of allRows(), whose
        // rows go to the readers, and articleCodes() calls the registry directly for that
        // direction.
        t[QStringLiteral("articleCode")] = {{}, [&r](int v) { return r.productTypeIdToString(v); }};
        return t;
    }();
    return access;
}

struct Row
{
    // Empty for a line that stands before the first heading when readRows() got no default table.
    QString table;
    QString word;
    int value;
};

// Reads "word<TAB>value" lines; "[name]" lines name the table of the lines
// below them (defaultTable before the first one); "#" starts a comment.
QList<Row> readRows(const QString& relativePath, const QString& defaultTable)
{
    QList<Row> rows;
    QString table = defaultTable;
    const QString text = QString::fromUtf8(ZelkTest::readFile(ZelkTest::fixture(relativePath)));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Both marks are tested before the line is split, so a fixture cannot hold a word that
        // begins with "#" or "[".
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Cuts off both brackets: "[shape]" has 7 characters, so mid(1, 5) leaves "shape". The
            // last character is dropped unseen, so nothing may follow the closing bracket.
            table = line.mid(1, line.size() - 2);
            continue;
        }
        // Only the tab separates, so blanks inside or around a word remain part of it.
        const QStringList parts = line.split(QLatin1Char('\t'));
        // value() gives an empty string for a missing part, and toInt() gives 0 for text that is
        // no number. A line without a tab thus becomes a row of value 0 and does not stop the
        // test.
        rows.append({table, parts.value(0), parts.value(1).toInt()});
    }
    return rows;
}

// Joins the rows that can be read back. A line of enum_rows.txt above the first heading gets an
// empty table name, which fixturesAreComplete() rejects.
QList<Row> allRows()
{
    return readRows(QStringLiteral("model/enum_rows.txt"), QString())
        + readRows(QStringLiteral("products/format_names.txt"), QStringLiteral("formatName"));
}

bool isSingleBit(int value)
{
    // Subtracting 1 clears the lowest set bit and sets those below it, so the AND leaves 0 for a
    // single bit: 8 & 7 is 0, but 6 & 5 is 4. Zero would pass that test too and is excluded
    // separately.
    return value != 0 && (value & (value - 1)) == 0;
}

} // namespace

class TestEnumRegistry : public QObject
{
    Q_OBJECT

private slots:
    void fixturesAreComplete()
    {
        // The counts are exact because a row lost from a fixture would only mean fewer data rows
        // later on, with no failure to show it. Whoever adds or removes a fixture row has to
        // change the number here.
        QCOMPARE(readRows(QStringLiteral("model/enum_rows.txt"), QString()).size(), 211);
        QCOMPARE(readRows(QStringLiteral("products/format_names.txt"), QStringLiteral("formatName")).size(), 115);
        QCOMPARE(readRows(QStringLiteral("products/article_codes.txt"), QStringLiteral("articleCode")).size(), 37);
        // For an unknown name tables().value() would return an entry with empty functions, and the
        // reading test would throw without saying which table is wrong.
        for (const Row& row : allRows())
            QVERIFY2(tables().contains(row.table), qPrintable(row.table));
    }

    void sameRegistryEveryTime()
    {
        QVERIFY(ETEnumRegistry::instance() != nullptr);
        QCOMPARE(ETEnumRegistry::instance(), ETEnumRegistry::instance());
        // The registry exists by now, since the lines above have called instance(), so the count
        // has to be 1 however often it was called before.
        QCOMPARE(ETEnumRegistry::constructionCount(), 1);
    }

    // Every word of every table, in any letter case, reads its own value.
    void everyWordReadsItsValue_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("value");
        // Table and word go into the name of the data row, so a failure shows at once which
        // fixture line it belongs to.
        for (const Row& row : allRows())
            QTest::addRow("%s %s", qPrintable(row.table), qPrintable(row.word)) << row.table << row.word << row.value;
    }
    void everyWordReadsItsValue()
    {
        QFETCH(QString, table);
        QFETCH(QString, word);
        QFETCH(int, value);
        // The entry returned by value() is a temporary. Copying its function keeps it usable for
        // the three calls below.
        const auto read = tables().value(table).read;
        QCOMPARE(read(word), value);
        QCOMPARE(read(word.toUpper()), value);
        QCOMPARE(read(word.toLower()), value);
    }

    // Every value that a table writes gives the first word of that value in
    // the table's order, upper-cased; flag-set writers know single bits only.
    void everyValueWritesItsFirstWord_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("word");
        // The key holds table and number together, since the same number may occur in different
        // tables. The first row of a pair wins and later synonyms are skipped: 37 article code
        // rows stand for 33 numbers, so four of them add nothing.
        QSet<QPair<QString, int>> seen;
        // Article codes are added because their table can write, although it has no reader.
        QList<Row> rows = allRows() + readRows(QStringLiteral("products/article_codes.txt"), QStringLiteral("articleCode"));
        for (const Row& row : rows) {
            const TableAccess access = tables().value(row.table);
            if (!access.write || seen.contains({row.table, row.value}))
                continue;
            seen.insert({row.table, row.value});
            // Zero and combined values are left out for flag writers: 132 comes out as two words,
            // so no single word could be expected. flagSetsWriteSingleBitWords() covers such
            // values.
            if (access.writesFlags && !isSingleBit(row.value))
                continue;
            // Row words are written upper-cased whatever their spelling in the fixture, hence
            // toUpper() on the expected word.
            QTest::addRow("%s %d", qPrintable(row.table), row.value) << row.table << row.value << row.word.toUpper();
        }
    }
    void everyValueWritesItsFirstWord()
    {
        QFETCH(QString, table);
        QFETCH(int, value);
        QFETCH(QString, word);
        QCOMPARE(tables().value(table).write(value), word);
    }

    void wordsWithoutRowGiveDefaultValue_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("value");
        // Words are not trimmed, so the leading blank is enough to miss the row and get the
        // default 0.
        QTest::newRow("orientation leading blank") << "orientation" << " portrait" << 0;
        QTest::newRow("orientation empty") << "orientation" << "" << 0;
        QTest::newRow("start-screen action") << "startScreenAction" << "close" << 0;
        QTest::newRow("page numbering rule") << "pageNumberingRule" << "xyz" << 0;
        QTest::newRow("page type") << "pageType" << "normal " << 0;
        // The word for the whole set is "all", as pageTypeLists_data() shows; this longer name has
        // no row.
        QTest::newRow("page type mask name") << "pageType" << "ALLPAGETYPES" << 0;
        QTest::newRow("calendar layout") << "calendariumLayout" << "CALENDAR_DEFAULT" << 0;
        QTest::newRow("render flags") << "calendariumRenderFlags" << "xyz" << 0;
        QTest::newRow("cell type") << "calendariumCellType" << "xyz" << 0;
        QTest::newRow("calendar area shape") << "calendariumAreaShape" << "xyz" << 0;
        // The default of this table is not 0 but 1, the value of Qt::AlignLeft.
        QTest::newRow("alignment empty") << "alignment" << "" << 1;
        QTest::newRow("alignment unknown") << "alignment" << "alignbaseline" << 1;
        QTest::newRow("calendar borders") << "calendariumBorders" << "CALENDAR_BORDER_NONE" << 0;
        QTest::newRow("template kinds") << "templateKinds" << "xyz" << 0;
        QTest::newRow("positions empty") << "positions" << "" << 1;
        QTest::newRow("positions unknown") << "positions" << "xyz" << 1;
        QTest::newRow("surrounding kinds") << "surroundingKinds" << "xyz" << 0;
        // 63 is 32 + 16 + 8 + 4 + 2 + 1, so a size class that cannot be read counts as all six
        // bits and not as none.
        QTest::newRow("size classes unknown") << "sizeClasses" << "xyz" << 63;
        QTest::newRow("size classes empty") << "sizeClasses" << "" << 63;
        QTest::newRow("bindings unknown") << "bindings" << "xyz" << 128;
        QTest::newRow("bindings empty") << "bindings" << "" << 128;
        QTest::newRow("assembly way") << "assemblyWay" << "xyz" << 0;
        QTest::newRow("page naming style") << "pageNamingStyle" << "xyz" << 0;
        QTest::newRow("product group") << "productGroup" << "xyz" << 1;
        QTest::newRow("format name") << "formatName" << "xyz" << 0;
        QTest::newRow("format name of a calendar code") << "formatName" << "YRQ6" << 0;
        QTest::newRow("area type") << "areaType" << "xyz" << 1;
        QTest::newRow("shape") << "shape" << "xyz" << 1;
        QTest::newRow("background position empty") << "backgroundPosition" << "" << 8;
        QTest::newRow("background position unknown") << "backgroundPosition" << "UNKNOWN" << 8;
        QTest::newRow("decoration types") << "decorationTypes" << "xyz" << 0;
        QTest::newRow("connect strategy") << "connectStrategy" << "xyz" << 0;
    }
    void wordsWithoutRowGiveDefaultValue()
    {
        QFETCH(QString, table);
        QFETCH(QString, word);
        QFETCH(int, value);
        QCOMPARE(tables().value(table).read(word), value);
    }

    void valuesWithoutRowGiveDefaultName_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("word");
        // Default names come back in the case they were set with, unlike row words. The small
        // letters here and in "portrait" show that the default answered and not a row.
        QTest::newRow("article code") << "articleCode" << 12 << "nicht benannter Typ";
        QTest::newRow("orientation 0") << "orientation" << 0 << "portrait";
        // 128 is also the bit that is missing from 16255, the value of the word "all". It gets the
        // same name as 0.
        QTest::newRow("page type 128") << "pageType" << 128 << "unknown";
        QTest::newRow("page type 0") << "pageType" << 0 << "unknown";
        QTest::newRow("calendar layout") << "calendariumLayout" << 0 << "CALENDAR_DEFAULT";
        QTest::newRow("cell type") << "calendariumCellType" << 0 << "CALENDAR_CELL_UNKNKWON";
        QTest::newRow("calendar area shape") << "calendariumAreaShape" << 7 << "CALENDAR_AREA_RECT";
        QTest::newRow("template kind") << "templateKinds" << 16 << "unknown";
    }
    void valuesWithoutRowGiveDefaultName()
    {
        QFETCH(QString, table);
        QFETCH(int, value);
        QFETCH(QString, word);
        QCOMPARE(tables().value(table).write(value), word);
    }

    void wordListsGiveFlagSets_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flags");
        QTest::newRow("bindings") << "bindings" << "CLAMP,HARDCOVER" << 3;
        // After the last comma follows an empty item, which counts as an unknown word: 1 for clamp
        // plus the default 128 gives 129.
        QTest::newRow("bindings trailing comma") << "bindings" << "clamp," << 129;
        // 119 is 64 + 32 + 16 + 4 + 2 + 1, six bits for six words; bit 8 is not among them.
        QTest::newRow("positions all") << "positions" << "left,right,top,bottom,center,middle" << 119;
        // A known word does not suppress the default of an unknown one: 16 for top plus 1 gives
        // 17.
        QTest::newRow("positions with unknown") << "positions" << "top, xyz" << 17;
        QTest::newRow("size classes xl") << "sizeClasses" << "xl" << 16;
        // 47 is 63 without 16, so normal covers the default set except for xl.
        QTest::newRow("size classes normal") << "sizeClasses" << "normal" << 47;
        QTest::newRow("size classes two") << "sizeClasses" << "200cm2, 1200CM2" << 33;
        // Qt::AlignLeft is 1 and Qt::AlignTop is 32, together 33.
        QTest::newRow("alignment left top") << "alignment" << "alignleft, AlignTop" << 33;
        QTest::newRow("alignment center") << "alignment" << "aligncenter" << 132;
        // 224 is 32 + 64 + 128, that is top, bottom and vertical centre, without the baseline bit
        // 256.
        QTest::newRow("alignment vertical mask") << "alignment" << "alignvertical_mask" << 224;
        QTest::newRow("alignment horizontal mask") << "alignment" << "ALIGNHORIZONTAL_MASK" << 31;
        // CALENDER_ and CALENDAR_ are both accepted spellings, even mixed in one list. Dropping
        // either would make its words read as unknown.
        QTest::newRow("borders two spellings") << "calendariumBorders" << "CALENDER_BORDER_LEFT,CALENDAR_BORDER_TOP" << 5;
        QTest::newRow("borders all") << "calendariumBorders" << "calender_border_all" << 15;
        // 983040 is 65536 + 131072 + 262144 + 524288, the bits 16 to 19. The writing test below
        // turns the same number into four words.
        QTest::newRow("render comments") << "calendariumRenderFlags" << "CALENDAR_RENDER_COMMENTS" << 983040;
        QTest::newRow("render list") << "calendariumRenderFlags" << "CALENDAR_RENDER_TITLE, CALENDAR_RENDER_DAYS" << 768;
        QTest::newRow("template kinds") << "templateKinds" << "card,game" << 3;
        QTest::newRow("surrounding kinds") << "surroundingKinds" << "book, gift" << 3;
        QTest::newRow("decoration types") << "decorationTypes" << "clipart, fading" << 3;
        QTest::newRow("assembly way") << "assemblyWay" << "client,factory" << 3;
        QTest::newRow("page naming style") << "pageNamingStyle" << "book,calendar" << 3;
        QTest::newRow("connect strategy") << "connectStrategy" << "quandis-vso" << 1;
        // This reader looks up the whole text as one word, so the comma makes it unknown.
        // pageTypesFromString() is the one that splits.
        QTest::newRow("page type is one word") << "pageType" << "spine,normal" << 0;
    }
    void wordListsGiveFlagSets()
    {
        QFETCH(QString, table);
        QFETCH(QString, text);
        QFETCH(int, flags);
        QCOMPARE(tables().value(table).read(text), flags);
    }

    void flagSetsWriteSingleBitWords_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("text");
        // 15 is not written with a word for the whole set but with the four single-bit words, in
        // table order. The spellings are mixed because each bit takes the first word of its own.
        QTest::newRow("borders all")
            << "calendariumBorders" << 15
            << "CALENDER_BORDER_TOP,CALENDER_BORDER_LEFT,CALENDAR_BORDER_RIGHT,CALENDER_BORDER_BOTTOM";
        // With no bit set the text is empty; the default name is not used.
        QTest::newRow("borders none") << "calendariumBorders" << 0 << "";
        QTest::newRow("bindings none") << "bindings" << 0 << "";
        QTest::newRow("bindings two") << "bindings" << 3 << "CLAMP,HARDCOVER";
        // A bit without a row is left out and leaves no trace in the text.
        QTest::newRow("bindings unknown bit") << "bindings" << 2048 << "";
        // Table order decides, not the size of the bits: TEXTAREA is 4 and still comes before
        // IMAGEAREA, which is 2.
        QTest::newRow("area types content") << "areaType" << 6 << "TEXTAREA,IMAGEAREA";
        QTest::newRow("area types text") << "areaType" << 4 << "TEXTAREA";
        QTest::newRow("background position") << "backgroundPosition" << 1 << "LEFT_OR_TOP";
        QTest::newRow("background positions") << "backgroundPosition" << 15 << "BUNDLE,LEFT_OR_TOP,RIGHT_OR_BOTTOM,CENTER_OR_SPINE";
        QTest::newRow("product groups") << "productGroup" << 9 << "PREMIUMFOTO,BOOK";
        // "aligncenter" reads as 132, yet 132 is written as two words, so reading and writing back
        // can change the text.
        QTest::newRow("alignment center") << "alignment" << 132 << "ALIGNHCENTER,ALIGNVCENTER";
        // In Qt, AlignTrailing and AlignRight are the same value, 2. The first word for that bit
        // is written, so 3 gives trailing and left.
        QTest::newRow("alignment left and right") << "alignment" << 3 << "ALIGNTRAILING,ALIGNLEFT";
        // 256 is Qt::AlignBaseline, for which the reader knows no word either.
        QTest::newRow("alignment baseline") << "alignment" << 256 << "";
        QTest::newRow("render comments")
            << "calendariumRenderFlags" << 983040
            << "CALENDAR_RENDER_COMMENTS_ON_TOP,CALENDAR_RENDER_MULTIPLE_COMMENTS_LAYOUT_VERTICAL,"
               "CALENDAR_RENDER_MULTIPLE_COMMENTS_LAYOUT_HORIZONTAL,CALENDAR_RENDER_COMMENTS_SEPARATE";
    }
    void flagSetsWriteSingleBitWords()
    {
        QFETCH(QString, table);
        QFETCH(int, flags);
        QFETCH(QString, text);
        QCOMPARE(tables().value(table).write(flags), text);
    }

    void pageTypeLists_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("types");
        // Items keep the order of the text, and an unknown one stays in its place as the default
        // 0.
        QTest::newRow("blank and plain comma") << "normal, spine,xyz" << QList<int>({16, 1, 0});
        // Empty text counts as one empty item, so the result holds one default and is not an empty
        // list.
        QTest::newRow("empty text") << "" << QList<int>({0});
        QTest::newRow("empty item and repeat") << "Spine,,SPINE" << QList<int>({1, 0, 1});
        QTest::newRow("two words of one type") << "hardcoverfront, clampcoverfront" << QList<int>({2, 2});
        // 16255 is 16383 - 128, the fourteen low bits without 128. It comes back as one entry and
        // is not split into types.
        QTest::newRow("all is one value") << "all" << QList<int>({16255});
    }
    void pageTypeLists()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, types);
        QList<int> read;
        for (ETPhotoFunPageType type : registry().pageTypesFromString(text))
            read.append(type);
        QCOMPARE(read, types);
    }

    // Only a word that names no category is reported, with the word as given.
    void templateCategoryWarnings_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("warning");
        // 0 is a real category here, so it cannot serve as a sign of an unknown word; the default
        // is 4. An empty third column means that no warning may appear.
        QTest::newRow("known") << "Rahmen" << 0 << "";
        QTest::newRow("calendarium") << "CALENDARIUM" << 5 << "";
        QTest::newRow("unknown") << "xyz" << 4 << "\"xyz\"";
        // The text "unknown" has no row of its own, so it is reported like other strange words.
        QTest::newRow("default name") << "unknown" << 4 << "\"unknown\"";
        QTest::newRow("empty") << "" << 4 << "\"\"";
        QTest::newRow("blank kept") << " Layouts" << 4 << "\" Layouts\"";
    }
    void templateCategoryWarnings()
    {
        QFETCH(QString, word);
        QFETCH(int, category);
        QFETCH(QString, warning);
        // The recorder has to exist before the reader is called, or the warning would be missed.
        ZelkTest::MessageRecorder recorder;
        QCOMPARE(int(registry().templateCategoryFromString(word)), category);
        // Comparing the whole list also proves that no second warning was given.
        const QStringList expected = warning.isEmpty() ? QStringList() : QStringList {warning};
        QCOMPARE(recorder.warnings(), expected);
    }

    // The article codes of the catalogue: each number writes the first code
    // that stands for it.
    void articleCodes()
    {
        const QList<Row> rows = readRows(QStringLiteral("products/article_codes.txt"), QStringLiteral("articleCode"));
        QHash<int, QString> firstCode;
        for (const Row& row : rows) {
            // insert() replaces an existing entry and would leave the last code of a number, hence
            // the check.
            if (!firstCode.contains(row.value))
                firstCode.insert(row.value, row.word);
        }
        // 37 rows share 33 numbers, so four codes are second names: they read as their number, but
        // it is written with an earlier code.
        QCOMPARE(firstCode.size(), 33);
        QCOMPARE(firstCode.value(402), QStringLiteral("DKQ101"));
        for (const Row& row : rows) {
            QCOMPARE(registry().productTypeIdToString(row.value), firstCode.value(row.value));
            QCOMPARE(registry().productTypeIdFromArticleCode(row.word), row.value);
            QCOMPARE(registry().productTypeIdFromArticleCode(row.word.toLower()), row.value);
        }
        // A code of the right shape that names no product type.
        QCOMPARE(registry().productTypeIdFromArticleCode(QStringLiteral("BKQ2")), 0);
        QCOMPARE(registry().productTypeIdToString(12), QStringLiteral("nicht benannter Typ"));
        // Every article code also reads back as a format name: photo books
        // keep their number, posters are the common poster product.
        for (const Row& row : rows) {
            // The two readers are not interchangeable: DKQ101 gives 402 as an article code but 200
            // as a format name. Other numbers from 100 upwards are not compared here.
            const int formatValue = registry().productTypeIdFromFormatName(row.word);
            if (row.value < 100)
                QCOMPARE(formatValue, row.value);
            else if (row.value == 402)
                QCOMPARE(formatValue, 200);
        }
    }
};

ZELK_TEST_MAIN(TestEnumRegistry)
#include "tst_enumregistry.moc"
