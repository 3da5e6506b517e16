/*
 * Checks ETConfig from both sides: values are put into the settings file directly and read through
 * its typed getters, or set through ETConfig and read back raw from the file. The helpers in PTS
 * do the direct access, so a reading fault cannot hide behind a matching writing fault. Ordinary
 * use is openSettings, then the calls, then closeSettings; the tests for a closed store leave out
 * the opening on purpose. The tests work on one shared store, which is why it is cleared before
 * each of them.
 */
#include "ETConfig.h"
#include "ETSecretStore.h"
#include "PreferenceTestSupport.h"
#include "ZelkTest.h"

namespace PTS = PreferenceTestSupport;

class TestPreferenceStore : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this before every test function and every data row. The rows rely on it:
    // "missing, stored" in dates() would otherwise find the "day" that the row before it had put
    // there.
    void init()
    {
        PTS::clear();
    }

    void storeIsTheProgramsOwn()
    {
        const QString file = PTS::store()->fileName();
        // The path has to lie under the temporary root, so that a test run cannot change the
        // preferences of the user who starts it.
        QVERIFY2(file.startsWith(ZelkTest::tempRoot()), qPrintable(file));
        QVERIFY(file.endsWith(QStringLiteral("/Zelk Color/Kavel Vista Bureau.conf")));
    }

    void boolsFromText_data()
    {
        // The column is a QVariant so that stored text and a native bool can share one table.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("expected");
        QTest::newRow("empty") << QVariant(QString()) << false;
        QTest::newRow("0") << QVariant(QStringLiteral("0")) << false;
        QTest::newRow("false") << QVariant(QStringLiteral("false")) << false;
        QTest::newRow("FALSE") << QVariant(QStringLiteral("FALSE")) << false;
        QTest::newRow("FaLsE") << QVariant(QStringLiteral("FaLsE")) << false;
        // From here on text counts as true: only the empty text, "0" and "false" in any case are
        // false. Blanks are not trimmed, so " false" is true.
        QTest::newRow("1") << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("no is true") << QVariant(QStringLiteral("no")) << true;
        QTest::newRow("00 is true") << QVariant(QStringLiteral("00")) << true;
        QTest::newRow("blank false is true") << QVariant(QStringLiteral(" false")) << true;
        QTest::newRow("native false") << QVariant(false) << false;
        QTest::newRow("native true") << QVariant(true) << true;
    }
    // Passes !expected as the default. A getter that wrongly fell back to the default would then
    // fail in each row; with expected as the default it would pass unseen.
    void boolsFromText()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, expected);
        PTS::put(QStringLiteral("flag"), stored);
        ETConfig config;
        config.openSettings();
        // The default must not matter for a stored value.
        QCOMPARE(config.boolValue(QStringLiteral("flag"), !expected), expected);
        config.closeSettings();
    }

    void intsFromText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("number") << QStringLiteral("42") << 42;
        QTest::newRow("negative") << QStringLiteral("-7") << -7;
        // A key that exists but holds no number gives 0, as a failed QString::toInt does. The
        // default of 70 is for a missing key, and no row expects 70, so a mix-up would show.
        QTest::newRow("not a number is 0, not the default") << QStringLiteral("abc") << 0;
        QTest::newRow("trailing text") << QStringLiteral("12px") << 0;
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("hex is not base 10") << QStringLiteral("0x10") << 0;
        // 99999999999 is beyond the int limit of 2147483647 and gives 0; it is neither clipped to
        // the limit nor wrapped.
        QTest::newRow("too large") << QStringLiteral("99999999999") << 0;
    }
    void intsFromText()
    {
        QFETCH(QString, stored);
        QFETCH(int, expected);
        PTS::put(QStringLiteral("number"), stored);
        ETConfig config;
        config.openSettings();
        QCOMPARE(config.intValue(QStringLiteral("number"), 70), expected);
        config.closeSettings();
    }

    void missingKeysGiveTheDefault()
    {
        ETConfig config;
        config.openSettings();
        QCOMPARE(config.boolValue(QStringLiteral("none"), true), true);
        QCOMPARE(config.intValue(QStringLiteral("none"), 70), 70);
        QCOMPARE(config.stringValue(QStringLiteral("none"), QStringLiteral("dflt")), QStringLiteral("dflt"));
        QVERIFY(!config.contains(QStringLiteral("none")));
        config.closeSettings();
    }

    // Sets one value of each kind, closes the store and reads the file with a separate QSettings,
    // so the comparison sees the stored form and not something ETConfig still holds.
    void valuesAreWrittenAsText()
    {
        ETConfig config;
        config.openSettings();
        config.setValue(QStringLiteral("b1"), true);
        config.setValue(QStringLiteral("b0"), false);
        config.setValue(QStringLiteral("i"), 15);
        // A comma separates list items in an unquoted INI value, so this text only comes back as
        // one string if it is quoted on writing. The umlauts check the encoding in the same go.
        config.setValue(QStringLiteral("s"), QStringLiteral("Müller, Köln"));
        // A plain literal is a const char*, which C++ converts to bool more readily than to
        // QString. The check below makes sure that "plain" is stored and not "1".
        config.setValue(QStringLiteral("c"), "plain");
        config.setValue(QStringLiteral("bytes"), QByteArray("\x01\x02", 2));
        config.closeSettings();
        QVERIFY(!config.isSettingsOpen());

        // What a later run reads back.
        QSettings fresh(PTS::store()->fileName(), QSettings::IniFormat);
        // Bools are expected as "1" and "0", not as the "true" and "false" that QSettings writes
        // for a native bool.
        QCOMPARE(fresh.value(QStringLiteral("b1")), QVariant(QStringLiteral("1")));
        QCOMPARE(fresh.value(QStringLiteral("b0")), QVariant(QStringLiteral("0")));
        QCOMPARE(fresh.value(QStringLiteral("i")), QVariant(QStringLiteral("15")));
        QCOMPARE(fresh.value(QStringLiteral("s")), QVariant(QStringLiteral("Müller, Köln")));
        QCOMPARE(fresh.value(QStringLiteral("c")), QVariant(QStringLiteral("plain")));
        QCOMPARE(fresh.value(QStringLiteral("bytes")).toByteArray(), QByteArray("\x01\x02", 2));
    }

    void handEditedListReadsAsText()
    {
        // An unquoted INI value with commas comes back as a list.
        QVERIFY(PTS::writeFile("[General]\nlist=30,31\n"));
        ETConfig config;
        config.openSettings();
        // The two list items have to be joined with a comma again; QVariant::toString on a list of
        // two strings would give an empty text.
        QCOMPARE(config.stringValue(QStringLiteral("list"), QString()), QStringLiteral("30,31"));
        config.closeSettings();
    }

    void dates_data()
    {
        QTest::addColumn<QVariant>("stored"); // invalid: key missing
        // Decides whether dateValue also writes its fallback into the store. With true a missing
        // or empty "day" afterwards holds 2024-02-29, with false the key stays missing.
        QTest::addColumn<bool>("storeDefault");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<QVariant>("afterwards");
        const QDate fallback(2024, 2, 29);
        QTest::newRow("ISO") << QVariant(QStringLiteral("2023-12-01")) << true << QDate(2023, 12, 1)
                             << QVariant(QStringLiteral("2023-12-01"));
        // Text that is no ISO date gives an invalid date, not the fallback, and stays in the store
        // as it was. Only a missing or empty value is replaced.
        QTest::newRow("not ISO is invalid") << QVariant(QStringLiteral("01.12.2023")) << true << QDate()
                                            << QVariant(QStringLiteral("01.12.2023"));
        QTest::newRow("missing, stored") << QVariant() << true << fallback << QVariant(QStringLiteral("2024-02-29"));
        QTest::newRow("empty, stored") << QVariant(QString()) << true << fallback
                                       << QVariant(QStringLiteral("2024-02-29"));
        QTest::newRow("missing, not stored") << QVariant() << false << fallback << QVariant();
    }
    void dates()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, storeDefault);
        QFETCH(QDate, expected);
        QFETCH(QVariant, afterwards);
        if (stored.isValid())
            PTS::put(QStringLiteral("day"), stored);
        ETConfig config;
        config.openSettings();
        // This date repeats the fallback in dates_data(), so the two must be changed together.
        QCOMPARE(config.dateValue(QStringLiteral("day"), QDate(2024, 2, 29), storeDefault), expected);
        config.closeSettings();
        QCOMPARE(PTS::stored(QStringLiteral("day")), afterwards);
    }

    void removeNeedsAnOpenStore()
    {
        PTS::put(QStringLiteral("gone"), QStringLiteral("x"));
        ETConfig config;
        // Without openSettings the call has no effect, so the key is still there; the same call
        // after opening deletes it.
        config.remove(QStringLiteral("gone"));
        QVERIFY(PTS::has(QStringLiteral("gone")));
        config.openSettings();
        config.remove(QStringLiteral("gone"));
        config.closeSettings();
        QVERIFY(!PTS::has(QStringLiteral("gone")));
    }

    void closedStoreIsNotTouched()
    {
        ZelkTest::MessageRecorder recorder;
        ETConfig config;
        // On a closed store a getter answers with its default and setValue drops the value. Both
        // leave the file alone, and a warning is the only trace.
        QCOMPARE(config.intValue(QStringLiteral("x"), 5), 5);
        config.setValue(QStringLiteral("x"), 9);
        QVERIFY(!PTS::has(QStringLiteral("x")));
        QVERIFY(recorder.contains(QStringLiteral("called while the settings store is closed")));
    }

    void saveValueOpensAndCloses()
    {
        ETConfig config;
        // Does its own opening and closing around the single write, so it needs no openSettings
        // before it.
        config.saveValue(QStringLiteral("IconSizeLeft"), 90);
        QVERIFY(!config.isSettingsOpen());
        QCOMPARE(PTS::stored(QStringLiteral("IconSizeLeft")), QVariant(QStringLiteral("90")));
    }

    void twoObjectsShareTheStore()
    {
        ETConfig first;
        ETConfig second;
        first.openSettings();
        // Opened before the first object writes: the second has to see the 3 without reopening,
        // and has to stay usable after the first was closed.
        second.openSettings();
        first.setValue(QStringLiteral("shared"), 3);
        first.closeSettings();
        QCOMPARE(second.intValue(QStringLiteral("shared"), 0), 3);
        second.closeSettings();
    }

    void clearSettingsRemovesEverything()
    {
        PTS::put(QStringLiteral("DirectorySave"), QStringLiteral("/x"));
        PTS::put(QStringLiteral("customer/name"), QStringLiteral("Müller"));
        // The proxy password is held by the secret store and not in the settings file, so clearing
        // the file alone would leave it behind.
        ETSecretStore::instance()->setPassword(QString::fromLatin1(ETSecretStore::ProxyPassword), QStringLiteral("pw"));
        ETConfig config;
        config.clearSettings();
        QVERIFY(!config.isSettingsOpen());
        QVERIFY(PTS::store()->allKeys().isEmpty());
        QCOMPARE(ETSecretStore::instance()->password(QString::fromLatin1(ETSecretStore::ProxyPassword)), QString());
    }
};

ZELK_TEST_MAIN(TestPreferenceStore)
#include "tst_preferencestore.moc"
