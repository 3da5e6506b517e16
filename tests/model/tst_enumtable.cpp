/*
 * Pins down how a table turns words into numbers and back, using small tables whose numbers make
 * each rule visible. Rows are added in order, and a default pair of name and value answers
 * whatever has no row. Single lookups take the text as one word, while the flag and list readers
 * split it at commas. The helper functions build a new table on each call, so the tests share no
 * state.
 */
#include "ZelkTest.h"

#include "ETEnumTable.h"

// The table rules on small tables of their own: order, case, defaults, lists.
class TestEnumTable : public QObject
{
    Q_OBJECT

    // Shaped like the orientation words: the default name is a row whose
    // value differs from the default value.
    static ETEnumTable<int> orientations()
    {
        // "portrait" is both a row of value 1 and the name of the default 0. Reading it gives 1,
        // while writing 0 gives the default name, so 0 does not survive a round trip.
        ETEnumTable<int> table;
        table.add(QStringLiteral("quadratic"), 4);
        table.add(QStringLiteral("landscape"), 2);
        table.add(QStringLiteral("portrait_slim"), 8);
        table.add(QStringLiteral("portrait"), 1);
        table.add(QStringLiteral("upright"), 1);
        table.setDefault(QStringLiteral("portrait"), 0);
        return table;
    }

    // A flag table with a mask row, a shared value and a default that is not 0.
    static ETEnumTable<int> borders()
    {
        ETEnumTable<int> table;
        table.add(QStringLiteral("TOP"), 4);
        // The mask row can be read, but flagsToString() passes over it because 15 is not a single
        // bit.
        table.add(QStringLiteral("ALL"), 15);
        table.add(QStringLiteral("left"), 1);
        table.add(QStringLiteral("RIGHT"), 2);
        // Shares the value 1 with "left", which was added earlier and is therefore the word
        // written for that bit.
        table.add(QStringLiteral("LINKS"), 1);
        table.add(QStringLiteral("BOTTOM"), 8);
        table.add(QStringLiteral("FAR"), 64);
        // 32 is a bit that no row uses, so each default taken shows up in a sum: 33 is left plus
        // one unknown item.
        table.setDefault(QStringLiteral("none"), 32);
        return table;
    }

private slots:
    void wordToValue_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("value");
        QTest::newRow("lower") << "portrait" << 1;
        QTest::newRow("upper") << "PORTRAIT" << 1;
        QTest::newRow("mixed") << "PortRait" << 1;
        QTest::newRow("underscore") << "Portrait_Slim" << 8;
        QTest::newRow("leading blank") << " portrait" << 0;
        QTest::newRow("trailing blank") << "portrait " << 0;
        QTest::newRow("unknown word") << "xyz" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("null") << QString() << 0;
        // fromString() does not split at commas; the whole text is looked up and not found.
        QTest::newRow("list is one word") << "portrait,landscape" << 0;
    }
    void wordToValue()
    {
        QFETCH(QString, word);
        QFETCH(int, value);
        QCOMPARE(orientations().fromString(word), value);
    }

    void valueToWord_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("word");
        QTest::newRow("stored upper-cased") << 4 << "QUADRATIC";
        QTest::newRow("first of a shared value") << 1 << "PORTRAIT";
        // The row words are stored upper-cased, but the default name keeps its case. Small letters
        // in a result therefore mean that no row matched.
        QTest::newRow("default name as stored") << 0 << "portrait";
        QTest::newRow("no row") << 3 << "portrait";
    }
    void valueToWord()
    {
        QFETCH(int, value);
        QFETCH(QString, word);
        QCOMPARE(orientations().toString(value), word);
    }

    void rowOfZeroWinsOverDefaultName()
    {
        ETEnumTable<int> table;
        table.add(QStringLiteral("unknown"), 0);
        table.add(QStringLiteral("clipart"), 1);
        table.setDefault(QStringLiteral("nothing"), 0);
        // Rows are searched before the default, so 0 gives the row word although the default has
        // the same value.
        QCOMPARE(table.toString(0), QStringLiteral("UNKNOWN"));
    }

    void withoutDefault()
    {
        ETEnumTable<int> table;
        table.add(QStringLiteral("open"), 2);
        QCOMPARE(table.fromString(QStringLiteral("close")), 0);
        // isNull() is needed here, since QCOMPARE treats a null and an empty QString as equal.
        QVERIFY(table.toString(5).isNull());
        QCOMPARE(table.flagsToString(0), QString());
    }

    void laterDefaultReplacesEarlier()
    {
        ETEnumTable<int> table;
        table.add(QStringLiteral("a"), 1);
        table.setDefault(QStringLiteral("FIRST"), 2);
        table.setDefault(QStringLiteral("second"), 4);
        // 8 has no row, so the name comes from the second call. The next line shows that the value
        // was replaced along with it.
        QCOMPARE(table.toString(8), QStringLiteral("second"));
        QCOMPARE(table.fromString(QStringLiteral("b")), 4);
    }

    // A word added again in another letter case keeps its place and takes
    // the later value; the value it had before no longer finds it.
    void addingAgainKeepsPlace()
    {
        ETEnumTable<int> table;
        table.add(QStringLiteral("alpha"), 1);
        table.add(QStringLiteral("beta"), 2);
        table.add(QStringLiteral("gamma"), 2);
        // Same word in another case: the row stays first and its value changes from 1 to 2. Had it
        // moved to the end, toString(2) would give BETA, and 1 now has no row left.
        table.add(QStringLiteral("ALPHA"), 2);
        table.setDefault(QStringLiteral("none"), 0);
        QCOMPARE(table.fromString(QStringLiteral("Alpha")), 2);
        QCOMPARE(table.toString(2), QStringLiteral("ALPHA"));
        QCOMPARE(table.toString(1), QStringLiteral("none"));
        QCOMPARE(table.listFromString(QStringLiteral("alpha,beta,gamma")), QList<int>({2, 2, 2}));
    }

    void flagsFromList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flags");
        QTest::newRow("one word") << "top" << 4;
        QTest::newRow("comma") << "top,left" << 5;
        QTest::newRow("comma and blank") << "top, left" << 5;
        // Blanks and tabs after a comma belong to the separator, however many there are.
        QTest::newRow("comma and several blanks") << "top,  \tleft" << 5;
        QTest::newRow("mask row") << "all" << 15;
        // Empty text is one empty item, which is unknown and gives the default 32.
        QTest::newRow("empty text") << "" << 32;
        QTest::newRow("null text") << QString() << 32;
        QTest::newRow("unknown word") << "xyz" << 32;
        QTest::newRow("trailing comma") << "left," << 33;
        // The empty item between the commas adds the default: 1 + 32 + 2 is 35.
        QTest::newRow("double comma") << "left,,right" << 35;
        // A blank before the comma stays with the word, so "left " is unknown: 32 for it plus 2
        // for right gives 34.
        QTest::newRow("blank before comma") << "left ,right" << 34;
        QTest::newRow("leading blank") << " left" << 32;
        QTest::newRow("semicolon is no separator") << "left;right" << 32;
        // Flags are combined by OR and not added up, so three words for bit 1 still give 1.
        QTest::newRow("repeated word") << "left,links,LEFT" << 1;
    }
    void flagsFromList()
    {
        QFETCH(QString, text);
        QFETCH(int, flags);
        QCOMPARE(borders().flagsFromString(text), flags);
    }

    void valuesFromList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("values");
        QTest::newRow("text order") << "left, top,bottom" << QList<int>({1, 4, 8});
        // Four items come from three commas, and each of the last three is unknown or empty.
        // Unlike the flag reader, the list keeps one entry for each.
        QTest::newRow("unknown and empty items") << "top,,xyz," << QList<int>({4, 32, 32, 32});
        QTest::newRow("repeated") << "top,top" << QList<int>({4, 4});
        QTest::newRow("empty text") << "" << QList<int>({32});
    }
    void valuesFromList()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, values);
        QCOMPARE(borders().listFromString(text), values);
    }

    void flagsToList_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing set") << 0 << "";
        QTest::newRow("table order, each bit once") << 15 << "TOP,LEFT,RIGHT,BOTTOM";
        QTest::newRow("one bit") << 1 << "LEFT";
        // Only rows are written, so 32 gives nothing here although it is the value of the default.
        QTest::newRow("bits without a single-bit row") << (16 | 32) << "";
        QTest::newRow("known and unknown bits") << (16 | 64 | 2) << "RIGHT,FAR";
        // -1 has all bits set, so this lists each bit that has a single-bit row, once and in table
        // order. ALL and LINKS do not appear.
        QTest::newRow("negative") << -1 << "TOP,LEFT,RIGHT,BOTTOM,FAR";
    }
    void flagsToList()
    {
        QFETCH(int, flags);
        QFETCH(QString, text);
        QCOMPARE(borders().flagsToString(flags), text);
    }

    // Enumerations and QFlags types go through the same rules.
    void typedTables()
    {
        // The fixed underlying type makes combined values such as Kind(6), which has no
        // enumerator, well defined.
        enum Kind : int { None = 0, Card = 1, Game = 2, Book = 4 };
        ETEnumTable<Kind> kinds;
        kinds.add(QStringLiteral("card"), Card);
        kinds.add(QStringLiteral("game"), Game);
        kinds.add(QStringLiteral("book"), Book);
        kinds.setDefault(QStringLiteral("unknown"), None);
        QCOMPARE(int(kinds.flagsFromString(QStringLiteral("card,book"))), 5);
        QCOMPARE(kinds.flagsToString(Kind(6)), QStringLiteral("GAME,BOOK"));
        QCOMPARE(kinds.listFromString(QStringLiteral("game,x")), QList<Kind>({Game, None}));

        ETEnumTable<Qt::Alignment> alignments;
        alignments.add(QStringLiteral("alignleft"), Qt::AlignLeft);
        alignments.add(QStringLiteral("aligncenter"), Qt::AlignHCenter | Qt::AlignVCenter);
        alignments.add(QStringLiteral("alignhcenter"), Qt::AlignHCenter);
        alignments.add(QStringLiteral("alignvcenter"), Qt::AlignVCenter);
        alignments.setDefault(QStringLiteral("unknown"), Qt::AlignLeft);
        QCOMPARE(alignments.flagsFromString(QStringLiteral("aligncenter")), Qt::AlignCenter);
        QCOMPARE(alignments.flagsFromString(QString()), Qt::Alignment(Qt::AlignLeft));
        // The same value gives two results: flagsToString() splits 132 into 4 and 128, while
        // toString() on the next line matches the combined row exactly.
        QCOMPARE(alignments.flagsToString(Qt::AlignCenter), QStringLiteral("ALIGNHCENTER,ALIGNVCENTER"));
        QCOMPARE(alignments.toString(Qt::AlignCenter), QStringLiteral("ALIGNCENTER"));
    }
};

ZELK_TEST_MAIN(TestEnumTable)
#include "tst_enumtable.moc"
