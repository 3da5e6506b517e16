/*
 * Checks the Hunspell spell checker against a small fixture dictionary, so a correct word that the
 * dictionary lacks counts as misspelt. The checks pass text with a numeric tag and get back ranges
 * of start and length. A learnt word goes to a words file and holds for other tags and later
 * checkers, while an ignored word holds for its tag only.
 */
#include "ZelkTest.h"

#include "ETSpellChecker.h"
#include "ETSpellCheckerHunspell.h"

#include <QFile>

// Lets the list be a column type that addColumn() and QFETCH can carry.
Q_DECLARE_METATYPE(QList<ETMisspelling>)

class TestSpellChecker : public QObject
{
    Q_OBJECT

    QString dictionary() const { return ZelkTest::fixture(QStringLiteral("core/spell/mini.dic")); }

private slots:
    void misspellings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<ETMisspelling>>("expected");
        QTest::addRow("empty") << QString() << QList<ETMisspelling>{};
        QTest::addRow("all known") << QStringLiteral("Das Haus ist schön.") << QList<ETMisspelling>{};
        QTest::addRow("two misspelt") << QStringLiteral("Das Hause ist sehr schön")
                                      << QList<ETMisspelling>{{4, 5}, {14, 4}};
        // Positions count characters, not UTF-8 bytes: "Bäme" starts at 17, where a byte count
        // would give 19 after the ä and ü before it.
        QTest::addRow("after umlauts") << QStringLiteral("Bäume sind grün, Bäme sind grüün!")
                                       << QList<ETMisspelling>{{17, 4}, {27, 5}};
        QTest::addRow("numbers and punctuation") << QStringLiteral("2009: das Haus, 12 Hauz.")
                                                 << QList<ETMisspelling>{{19, 4}};
        QTest::addRow("misspelt at the end") << QStringLiteral("Haus Xy") << QList<ETMisspelling>{{5, 2}};
    }
    void misspellings()
    {
        QFETCH(QString, text);
        QFETCH(QList<ETMisspelling>, expected);
        ETSpellCheckerHunspell checker(dictionary(), ZelkTest::makeTempDir() + QStringLiteral("/words.txt"));
        QVERIFY(checker.isAvailable());
        QCOMPARE(checker.misspelledRanges(text, 1), expected);
        QCOMPARE(checker.isCorrect(text, 1), expected.isEmpty());
    }

    void learntWordStaysKnownInANewChecker()
    {
        // The test does not make "sub" itself; the words file has to come into being there by the
        // time the first checker is gone.
        const QString words = ZelkTest::makeTempDir() + QStringLiteral("/sub/words.txt");
        {
            ETSpellCheckerHunspell checker(dictionary(), words);
            QVERIFY(!checker.isCorrect(QStringLiteral("Fotobüchlein"), 1));
            checker.learnWord(QStringLiteral("Fotobüchlein"));
            QVERIFY(checker.isCorrect(QStringLiteral("Fotobüchlein"), 1));
        }
        ETSpellCheckerHunspell again(dictionary(), words);
        QVERIFY(again.isCorrect(QStringLiteral("Das Fotobüchlein ist schön"), 7));
        QCOMPARE(ZelkTest::readFile(words), QByteArray("Fotobüchlein\n"));
    }

    void ignoredWordOnlyForItsTag()
    {
        ETSpellCheckerHunspell checker(dictionary(), ZelkTest::makeTempDir() + QStringLiteral("/words.txt"));
        checker.ignoreWord(QStringLiteral("Zelk"), 3);
        QVERIFY(checker.isCorrect(QStringLiteral("Das Zelk Haus"), 3));
        // The outer brackets keep the comma in {4, 4} from splitting the macro's arguments.
        QCOMPARE(checker.misspelledRanges(QStringLiteral("Das Zelk Haus"), 4), (QList<ETMisspelling>{{4, 4}}));
    }

    void guessesComeFromTheDictionary()
    {
        ETSpellCheckerHunspell checker(dictionary(), QString());
        QVERIFY(checker.guesses(QStringLiteral("Hauss")).contains(QStringLiteral("Haus")));
        QVERIFY(checker.guesses(QString()).isEmpty());
    }

    // Without a dictionary even "Hauz", misspelt in the table above, passes as correct, so text is
    // not marked wrong throughout. The recorder has to exist before the checker to catch its
    // message.
    void missingDictionaryIsUnavailableAndReportsNothing()
    {
        ZelkTest::MessageRecorder recorder;
        ETSpellCheckerHunspell checker(ZelkTest::tempRoot() + QStringLiteral("/none.dic"), QString());
        QVERIFY(!checker.isAvailable());
        QVERIFY(checker.isCorrect(QStringLiteral("Hauz"), 1));
        QVERIFY(recorder.contains(QStringLiteral("no dictionary")));
    }

    void nameAndDebugText()
    {
        ETSpellCheckerHunspell checker(dictionary(), QString());
        QCOMPARE(checker.name(), QStringLiteral("Hunspell SpellChecker"));
        QString text;
        // The temporary QDebug is gone at the end of this statement, so the text is complete when
        // it is compared; trimmed() drops the blank it leaves.
        QDebug(&text) << ETMisspelling{3, 5};
        QCOMPARE(text.trimmed(), QStringLiteral("index 3 lenght 5"));
    }
};

ZELK_TEST_MAIN(TestSpellChecker)
#include "tst_spellchecker.moc"
