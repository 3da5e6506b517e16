/*
 * Checks which name the calendar configuration returns when the names file holds several lists for
 * a language. Each data row sets the application locale, and lookUp then asks the shared
 * ETCalendariumConfig object, so the locale travels through global state and not as an argument.
 * That state outlives a test, so cleanup puts de_DE back, and the last test relies on starting
 * there.
 */
#include "CalendarTestSupport.h"
#include "ETApplicationConfig.h"
#include "ETCalendariumConfig.h"
#include "ZelkTest.h"

// Weekday and month names and week labels of the test names file for the
// program's locale.
class TestNames : public QObject
{
    Q_OBJECT

    enum Kind { WeekLabel, Day, ShortDay, Month, ShortMonth };

    static void setLocale(const QString& name)
    {
        ETApplicationConfig::instance()->setLocale(QLocale(name));
    }

    // The number is ignored for the week label; the rows pass 0 there.
    static QString lookUp(Kind kind, int number)
    {
        const ETCalendariumConfig* config = ETCalendariumConfig::instance();
        switch (kind) {
        case WeekLabel:
            return config->weekLabel();
        case Day:
            return config->dayName(number);
        case ShortDay:
            return config->shortDayName(number);
        case Month:
            return config->monthName(number);
        case ShortMonth:
            return config->shortMonthName(number);
        }
        // Reached only by a value outside the enum, since each enumerator returns in the switch.
        return QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(CalendarTestSupport::useFixtures());
        setLocale(QStringLiteral("de_DE"));
    }

    // Qt Test calls this after every data row and also after a failed check, so a row that stops
    // early does not leave its locale to the next one.
    void cleanup()
    {
        setLocale(QStringLiteral("de_DE"));
    }

    void names_data()
    {
        QTest::addColumn<QString>("locale");
        // The kind travels as an int because the private enum is not registered as a meta type;
        // names() casts it back.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("expected");
        // de_DE: weekdays of (de, DE), which follows (de, AT) in the file.
        QTest::newRow("de_DE full match after a language match") << "de_DE" << int(Day) << 1 << "Montag";
        QTest::newRow("de_DE short") << "de_DE" << int(ShortDay) << 6 << "Sa";
        // An empty name in the full match counts as found: the result is empty, not "nn".
        QTest::newRow("de_DE full match with an empty name") << "de_DE" << int(ShortDay) << 7 << "";
        // The fallback works per number and not per list: (de, DE) has no day 8, so the one from
        // (de, AT) is used.
        QTest::newRow("de_DE number only in a language match") << "de_DE" << int(Day) << 8 << "Achttag-AT";
        // A number found nowhere gives "unknown" as long name and "nn" as short name.
        QTest::newRow("de_DE weekday 0") << "de_DE" << int(Day) << 0 << "unknown";
        QTest::newRow("de_DE short weekday 0") << "de_DE" << int(ShortDay) << 0 << "nn";
        QTest::newRow("de_DE week label") << "de_DE" << int(WeekLabel) << 0 << "KW";
        // Months only for (de, AT), (DE, DE) and (de, CH): the last language
        // match wins; language "DE" never matches.
        QTest::newRow("de_DE months of (de, CH)") << "de_DE" << int(Month) << 1 << "Januar-CH";
        QTest::newRow("de_DE short month of (de, CH)") << "de_DE" << int(ShortMonth) << 1 << "Jan-CH";
        // Empty and not "unknown", because a later language match has the month but no long name
        // for it.
        QTest::newRow("de_DE later match without long name") << "de_DE" << int(Month) << 2 << "";
        QTest::newRow("de_DE longname without name") << "de_DE" << int(Month) << 3 << "";
        QTest::newRow("de_DE month 3 short") << "de_DE" << int(ShortMonth) << 3 << "Mär-CH";
        QTest::newRow("de_DE month 12") << "de_DE" << int(Month) << 12 << "unknown";
        QTest::newRow("de_DE month 13 short") << "de_DE" << int(ShortMonth) << 13 << "nn";
        QTest::newRow("de_AT full match") << "de_AT" << int(Day) << 1 << "Montag-AT";
        QTest::newRow("de_AT week label") << "de_AT" << int(WeekLabel) << 0 << "KW-AT";
        QTest::newRow("de_AT month") << "de_AT" << int(Month) << 1 << "Jänner";
        // The Austrian list supplies month 1 but not month 3, which therefore comes from the last
        // German list.
        QTest::newRow("de_AT month missing in the full match") << "de_AT" << int(ShortMonth) << 3 << "Mär-CH";
        // No weekday list of its own: the last German one wins, so it is not "Montag-AT".
        QTest::newRow("de_CH last language match") << "de_CH" << int(Day) << 1 << "Montag";
        QTest::newRow("de_CH own months") << "de_CH" << int(Month) << 1 << "Januar-CH";
        // en_GB: days inside wrappers, no December in its month list.
        QTest::newRow("en_GB week label") << "en_GB" << int(WeekLabel) << 0 << "CW";
        QTest::newRow("en_GB day before a wrapper") << "en_GB" << int(Day) << 4 << "Thursday";
        QTest::newRow("en_GB day in a wrapper") << "en_GB" << int(Day) << 5 << "Friday";
        QTest::newRow("en_GB last day") << "en_GB" << int(ShortDay) << 7 << "Sun";
        QTest::newRow("en_GB month") << "en_GB" << int(Month) << 1 << "January";
        // The full match lacks the twelfth month, so another English list fills the gap.
        QTest::newRow("en_GB month 12 from a language match") << "en_GB" << int(Month) << 12 << "December-US";
        QTest::newRow("en_GB short month 12") << "en_GB" << int(ShortMonth) << 12 << "Dec-US";
        QTest::newRow("en_GB weekday 8") << "en_GB" << int(Day) << 8 << "unknown";
        QTest::newRow("en_US week label") << "en_US" << int(WeekLabel) << 0 << "Wk";
        QTest::newRow("en_US days of en_GB") << "en_US" << int(Day) << 1 << "Monday";
        // nl_NL: a full-match month list without December and no other.
        QTest::newRow("nl_NL month") << "nl_NL" << int(Month) << 1 << "januari";
        // With no second Dutch list to fall back on, the defaults appear.
        QTest::newRow("nl_NL month 12") << "nl_NL" << int(Month) << 12 << "unknown";
        QTest::newRow("nl_NL short month 12") << "nl_NL" << int(ShortMonth) << 12 << "nn";
        // The week label has its own default, "KW", when no entry matches.
        QTest::newRow("nl_NL no week label") << "nl_NL" << int(WeekLabel) << 0 << "KW";
        // An empty label from a matching entry is kept and does not turn into "KW".
        QTest::newRow("fr_FR empty full-match week label") << "fr_FR" << int(WeekLabel) << 0 << "";
        QTest::newRow("fr_BE week label") << "fr_BE" << int(WeekLabel) << 0 << "Sem";
        QTest::newRow("fr_CA last language match, empty") << "fr_CA" << int(WeekLabel) << 0 << "";
        QTest::newRow("element name in lower case is skipped") << "it_IT" << int(WeekLabel) << 0 << "KW";
    }

    void names()
    {
        QFETCH(QString, locale);
        QFETCH(int, kind);
        QFETCH(int, number);
        setLocale(locale);
        // Shows that the configuration already follows the new locale before a name is asked for.
        QCOMPARE(ETCalendariumConfig::instance()->localeName(), locale);
        QTEST(lookUp(Kind(kind), number), "expected");
    }

    // The pointer is fetched once and kept over the change, so the new names must come from the
    // same object and not from a new instance.
    void aChangedLocaleAppliesAtTheNextLookUp()
    {
        ETCalendariumConfig* config = ETCalendariumConfig::instance();
        QCOMPARE(config->localeName(), QStringLiteral("de_DE"));
        QCOMPARE(config->localeLanguage(), QStringLiteral("de"));
        QCOMPARE(config->dayName(3), QStringLiteral("Mittwoch"));
        setLocale(QStringLiteral("en_GB"));
        QCOMPARE(config->localeLanguage(), QStringLiteral("en"));
        QCOMPARE(config->dayName(3), QStringLiteral("Wednesday"));
        QCOMPARE(config->weekLabel(), QStringLiteral("CW"));
        QCOMPARE(ETCalendariumConfig::instance(), config);
    }
};

ZELK_TEST_MAIN(TestNames)
#include "tst_names.moc"
