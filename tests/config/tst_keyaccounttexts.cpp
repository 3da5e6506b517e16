/*
 * Compares the brand texts that ETKeyAccountTexts gives for a number with their built-in wording,
 * and checks two names derived from them. Each row in texts_data() hands one key and its expected
 * text to texts().
 */
#include "ETKeyAccountTexts.h"
#include "ZelkTest.h"

// The texts without any translation installed.
class TestKeyAccountTexts : public QObject
{
    Q_OBJECT
private slots:
    void texts_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("company") << 0 << QStringLiteral("Zelk Color");
        QTest::newRow("where the CD is handed in") << 1 << QStringLiteral("im Geschäft");
        QTest::newRow("headline") << 2 << QStringLiteral("Meine ZELK BILDOLAN");
        QTest::newRow("iso base name") << 6 << QStringLiteral("zelk");
        QTest::newRow("last") << 15 << QStringLiteral("Meine Bilderbestellung.");
        // Keys outside the range give an empty string: 16 is one past the last key, 15.
        QTest::newRow("after the last") << 16 << QString();
        QTest::newRow("negative") << -1 << QString();
    }
    void texts()
    {
        QFETCH(int, key);
        QFETCH(QString, expected);
        QCOMPARE(ETKeyAccountTexts::instance()->text(key), expected);
    }

    void derivedNames()
    {
        // Text 6, zelk, gets the suffix .iso.
        QCOMPARE(ETKeyAccountTexts::instance()->isoFileName(), QStringLiteral("zelk.iso"));
        QCOMPARE(ETKeyAccountTexts::instance()->projectFileFilter(), QStringLiteral("Meine ZELK BILDOLAN (*.qpt)"));
    }
};

ZELK_TEST_MAIN(TestKeyAccountTexts)
#include "tst_keyaccounttexts.moc"
