/*
 * Checks how amounts in whole cents become price texts in the main currency and in an optional
 * second one. ETCurrencyConfig supplies the currency records and the formatting, while
 * ETOrderingDetails holds the second currency and its conversion. The tests change those details
 * first and then ask the shared configuration for a text. The main currency is fixed on first use,
 * so the test for it has to run before the others.
 */
#include "ConfigTestSupport.h"
#include "ETCurrencyConfig.h"
#include "ETOrderingDetails.h"
#include "ZelkTest.h"

class TestCurrencyConfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(!ConfigTestSupport::useResources(QStringLiteral("currency")).isEmpty());
    }

    void init()
    {
        // Qt Test calls init() before each test function and before each data row, so no row sees
        // the currency or rate of the row before. The main currency is not reset here.
        ETOrderingDetails* details = ETOrderingDetails::instance();
        details->setSecondCurrency(QString());
        details->setConversionRate(1.0);
    }

    // Runs first: the main currency is fixed on first use.
    void mainCurrencyFixedOnFirstUse()
    {
        ETOrderingDetails* details = ETOrderingDetails::instance();
        // Without currencies of their own the ordering details take the
        // application configuration's.
        QCOMPARE(details->currency(), QStringLiteral("EUR"));
        QVERIFY(details->secondCurrency().isNull());
        QCOMPARE(details->conversionRate(), 1.0);

        ETCurrencyConfig* config = ETCurrencyConfig::instance();
        QCOMPARE(config->currency(false)->isoCode(), QStringLiteral("EUR"));
        // Comes after the first currency(false) call on purpose: the configuration has settled on
        // EUR by then and ignores the change.
        details->setCurrency(QStringLiteral("GBP"));
        QCOMPARE(config->currency(false)->isoCode(), QStringLiteral("EUR"));
        QCOMPARE(config->formatPrice(1999, false), QStringLiteral("19,99 Euro"));
        // Put back by hand, because init() does not restore the main currency and the details are
        // shared.
        details->setCurrency(QStringLiteral("EUR"));
    }

    void mainCurrencyTexts_data()
    {
        QTest::addColumn<int>("cents");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("html");
        QTest::newRow("1999") << 1999 << QStringLiteral("19,99") << QStringLiteral("19,99 Euro")
                              << QStringLiteral("19,99 &euro;");
        // Amounts below one unit need a leading zero and two digits for the cents: 5 becomes 0,05
        // and not 0,5.
        QTest::newRow("5") << 5 << QStringLiteral("0,05") << QStringLiteral("0,05 Euro") << QStringLiteral("0,05 &euro;");
        QTest::newRow("100") << 100 << QStringLiteral("1,00") << QStringLiteral("1,00 Euro")
                             << QStringLiteral("1,00 &euro;");
        QTest::newRow("no grouping") << 123456 << QStringLiteral("1234,56") << QStringLiteral("1234,56 Euro")
                                     << QStringLiteral("1234,56 &euro;");
        QTest::newRow("0") << 0 << QStringLiteral("0,00") << QStringLiteral("0,00 Euro") << QStringLiteral("0,00 &euro;");
        // The configuration answers a negative amount with an empty text, in all three forms. The
        // record's own format() differs and keeps the sign, as recordFormat() shows.
        QTest::newRow("negative") << -250 << QString() << QString() << QString();
    }
    void mainCurrencyTexts()
    {
        QFETCH(int, cents);
        QFETCH(QString, amount);
        QFETCH(QString, plain);
        QFETCH(QString, html);
        ETCurrencyConfig* config = ETCurrencyConfig::instance();
        QCOMPARE(config->formatAmount(cents), amount);
        // The second argument selects HTML. Plain text names the currency in words, Euro, while
        // HTML uses the entity.
        QCOMPARE(config->formatPrice(cents, false), plain);
        QCOMPARE(config->formatPrice(cents, true), html);
        // Asking for a second currency when the details name none: the main one.
        QCOMPARE(config->formatPrice(cents, true, true), html);
    }

    void recordFormat_data()
    {
        QTest::addColumn<int>("cents");
        QTest::addColumn<bool>("convert");
        QTest::addColumn<QString>("expected");
        QTest::newRow("negative keeps its sign") << -250 << false << QStringLiteral("-2,50");
        // The sign needs care here: -5 / 100 is 0 in integer arithmetic, so the whole part alone
        // would lose the minus.
        QTest::newRow("small negative") << -5 << false << QStringLiteral("-0,05");
        QTest::newRow("converted, truncated") << 999 << true << QStringLiteral("4,99");
        // 999 x 0.5 = 499.5 is cut to 499, and the negative amount is cut to -499 in the same way.
        // Truncation goes towards zero, so both signs show the same digits.
        QTest::newRow("negative converted") << -999 << true << QStringLiteral("-4,99");
        // The smallest int has no positive counterpart in an int. Its digits can only be right if
        // the sign is removed in a wider type.
        QTest::newRow("smallest int") << std::numeric_limits<int>::min() << false << QStringLiteral("-21474836,48");
    }
    void recordFormat()
    {
        QFETCH(int, cents);
        QFETCH(bool, convert);
        QFETCH(QString, expected);
        // Set for the rows without conversion too. Their unchanged amounts, such as -2,50 for
        // -250, prove that the rate is left out when convert is false.
        ETOrderingDetails::instance()->setConversionRate(0.5);
        QCOMPARE(ETCurrencyConfig::instance()->currencyByISOCode(QStringLiteral("EUR"))->format(cents, convert),
                 expected);
    }

    void secondCurrency_data()
    {
        QTest::addColumn<QString>("isoCode");
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("cents");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("html");
        QTest::newRow("GBP symbol in front") << QStringLiteral("GBP") << 1.0 << 250 << QStringLiteral("2.50")
                                             << QStringLiteral("\u00A3 2.50") << QStringLiteral("&pound; 2.50");
        QTest::newRow("factor 0.5 truncates") << QStringLiteral("GBP") << 0.5 << 999 << QStringLiteral("4.99")
                                              << QStringLiteral("\u00A3 4.99") << QStringLiteral("&pound; 4.99");
        QTest::newRow("PLN named in plain text") << QStringLiteral("PLN") << 1.0 << 1999 << QStringLiteral("19,99")
                                                 << QStringLiteral("19,99 Zloty") << QStringLiteral("19,99 Z&#322;");
        // The rate given as a number multiplies: 1000 cents x 2.0 = 2000, shown as 20,00. A factor
        // given as text divides instead, as tested further down.
        QTest::newRow("CZK named in plain text") << QStringLiteral("CZK") << 2.0 << 1000 << QStringLiteral("20,00")
                                                 << QStringLiteral("20,00 Ceska koruna")
                                                 << QStringLiteral("20,00 K&#269;");
        QTest::newRow("later record of a code wins") << QStringLiteral("USD") << 1.0 << 1050 << QStringLiteral("10.50")
                                                     << QStringLiteral("10.50 US$") << QStringLiteral("10.50 US$");
    }
    void secondCurrency()
    {
        QFETCH(QString, isoCode);
        QFETCH(double, rate);
        QFETCH(int, cents);
        QFETCH(QString, amount);
        QFETCH(QString, plain);
        QFETCH(QString, html);
        ETOrderingDetails::instance()->setSecondCurrency(isoCode);
        ETOrderingDetails::instance()->setConversionRate(rate);
        ETCurrencyConfig* config = ETCurrencyConfig::instance();
        // The second argument asks for the second currency, which brings its own decimal
        // separator: a point for GBP, a comma for PLN.
        QCOMPARE(config->formatAmount(cents, true), amount);
        QCOMPARE(config->formatPrice(cents, false, true), plain);
        QCOMPARE(config->formatPrice(cents, true, true), html);
        // Negative amounts give an empty text in the second currency as well, before or after
        // conversion.
        QCOMPARE(config->formatPrice(-cents, true, true), QString());
        // The main currency is neither converted nor replaced.
        QCOMPARE(config->formatAmount(1999, false), QStringLiteral("19,99"));
    }

    // The lab names the second currency's factor as a decimal text; an
    // amount is its cents divided by the factor, exact, then truncated once.
    void secondCurrencyFromTheLabsFactor_data()
    {
        QTest::addColumn<QString>("factor");
        QTest::addColumn<int>("cents");
        QTest::addColumn<QString>("amount");
        // 465 / 0.93 is exactly 500 cents. 0.93 has no exact binary form, so floating-point
        // arithmetic could land just below 500, and truncation would then show 4,99.
        QTest::newRow("465 at 0.93 is exactly 5,00") << "0.93" << 465 << "5,00";
        QTest::newRow("930 at 0.93 is exactly 10,00") << "0.93" << 930 << "10,00";
        QTest::newRow("a large exact amount") << "0.93" << 93000000 << "1000000,00";
        // 464 / 0.93 = 498.92, cut to 498 cents. Rounding to the nearest cent would give 4,99.
        QTest::newRow("one cent less is truncated") << "0.93" << 464 << "4,98";
        QTest::newRow("exact at 0.3") << "0.3" << 300 << "10,00";
        QTest::newRow("exact at 1.15") << "1.15" << 115 << "1,00";
        QTest::newRow("factor with an exponent") << "9.3e-1" << 465 << "5,00";
        QTest::newRow("blanks and a plus sign") << " +0.93 " << 186 << "2,00";
        QTest::newRow("half a cent is truncated") << "2" << 999 << "4,99";
        // 1 / 0.4 = 2.5 cents, cut to 2. A factor below 1 makes the amount larger.
        QTest::newRow("two and a half cents are truncated") << "0.4" << 1 << "0,02";
        QTest::newRow("a third is truncated") << "3" << 100 << "0,33";
        QTest::newRow("the whole factor") << "1" << 1999 << "19,99";
        // 99999 / 100000 stays just under one cent and is cut to 0, which is still written with
        // two decimals.
        QTest::newRow("large factor") << "100000" << 99999 << "0,00";
    }
    void secondCurrencyFromTheLabsFactor()
    {
        QFETCH(QString, factor);
        QFETCH(int, cents);
        QFETCH(QString, amount);
        ETOrderingDetails* details = ETOrderingDetails::instance();
        details->setSecondCurrency(QStringLiteral("PLN"));
        // The text is handed over as the lab sends it, and the result tells whether it was
        // accepted. The checks below would mean nothing with a refused factor.
        QVERIFY(details->setConversionFactor(factor));
        ETCurrencyConfig* config = ETCurrencyConfig::instance();
        QCOMPARE(config->formatAmount(cents, true), amount);
        QCOMPARE(config->formatPrice(cents, false, true), amount + QStringLiteral(" Zloty"));
        QCOMPARE(config->currencyByISOCode(QStringLiteral("EUR"))->format(cents, true), amount);
        // The sign follows the original cents and not the truncated result. With the factor
        // 100000, -99999 cents are cut to zero and still come out as -0,00.
        QCOMPARE(config->currencyByISOCode(QStringLiteral("EUR"))->format(-cents, true),
                 cents == 0 ? amount : QStringLiteral("-") + amount);
    }

    // A factor the lab should not send leaves the rate as it was.
    void unusableFactorsAreRefused_data()
    {
        QTest::addColumn<QString>("factor");
        QTest::newRow("empty") << "";
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-0.93";
        // Only a point is accepted as the decimal sign, although prices in some of the currencies
        // are written with a comma.
        QTest::newRow("comma") << "0,93";
        QTest::newRow("not a number") << "abc";
        QTest::newRow("infinite") << "inf";
    }
    void unusableFactorsAreRefused()
    {
        QFETCH(QString, factor);
        ETOrderingDetails* details = ETOrderingDetails::instance();
        details->setSecondCurrency(QStringLiteral("PLN"));
        // Sets a known factor first, so that a refused one can be seen to change nothing: 250 /
        // 0.5 = 500 cents, the 5,00 expected at the end.
        QVERIFY(details->setConversionFactor(QStringLiteral("0.5")));
        QVERIFY(!details->setConversionFactor(factor));
        QCOMPARE(ETCurrencyConfig::instance()->formatAmount(250, true), QStringLiteral("5,00"));
    }

    void records()
    {
        ETCurrencyConfig* config = ETCurrencyConfig::instance();
        const ETCurrencyData* euro = config->currencyByISOCode(QStringLiteral("EUR"));
        // shortName() holds the real character, while displaySymbol() holds the HTML entity. They
        // must not be exchanged between plain text and HTML.
        QCOMPARE(euro->shortName(), QStringLiteral("\u20AC"));
        QCOMPARE(euro->displaySymbol(), QStringLiteral("&euro;"));
        const ETCurrencyData* pound = config->currencyByISOCode(QStringLiteral("GBP"));
        QCOMPARE(pound->shortName(), QStringLiteral("\u00A3"));
        QVERIFY(pound->symbolInFront());
        QCOMPARE(config->currencyByISOCode(QStringLiteral("PLN"))->shortName(), QStringLiteral("Z\u0142"));
        QVERIFY(!config->currencyByISOCode(QStringLiteral("PLN"))->symbolInFront());
        const ETCurrencyData* koruna = config->currencyByISOCode(QStringLiteral("CZK"));
        QCOMPARE(koruna->shortName(), QStringLiteral("K\u010D"));
        QCOMPARE(koruna->decimalSeparator(), QStringLiteral(","));
        const ETCurrencyData* dollar = config->currencyByISOCode(QStringLiteral("USD"));
        // No symbol in the file: the short name stands for it.
        QCOMPARE(dollar->displaySymbol(), QStringLiteral("US$"));
        // The fallback to the short name covers the HTML symbol too, so a record without a symbol
        // still gives a readable price in HTML.
        QCOMPARE(dollar->htmlSymbol(), QStringLiteral("US$"));
        QVERIFY(!dollar->symbolInFront());
    }

    void currencySymbol()
    {
        ETCurrencyConfig* config = ETCurrencyConfig::instance();
        QCOMPARE(config->currencySymbol(false), QStringLiteral("&euro;"));
        // init() has cleared the second currency, so asking for it gives the symbol of the main
        // one.
        QCOMPARE(config->currencySymbol(true), QStringLiteral("&euro;"));
        ETOrderingDetails::instance()->setSecondCurrency(QStringLiteral("GBP"));
        // For GBP this is the character itself, while formatPrice() writes &pound; in HTML.
        // Callers cannot assume that the symbol returned here is an entity.
        QCOMPARE(config->currencySymbol(true), QStringLiteral("\u00A3"));
        QCOMPARE(config->currencySymbol(false), QStringLiteral("&euro;"));
    }

    void unknownCodeWarnsAndUsesTheDefault()
    {
        ZelkTest::MessageRecorder recorder;
        const ETCurrencyData* data = ETCurrencyConfig::instance()->currencyByISOCode(QStringLiteral("XYZ"));
        // An unknown code gives the default record and not null, so the result can be used without
        // a check. The warning is the only sign that the code was not found.
        QVERIFY(data);
        QCOMPARE(data->isoCode(), QStringLiteral("EUR"));
        QCOMPARE(data->format(1999, false), QStringLiteral("19,99"));
        QVERIFY(recorder.contains(QStringLiteral("ETCurrencyConfig::currencyByISOCode unknown currency: 'XYZ'")));

        // An unknown second currency from the lab is shown, not fatal.
        ETOrderingDetails::instance()->setSecondCurrency(QStringLiteral("XYZ"));
        // The amount keeps its digits because init() left the rate at 1.0, and the name is that of
        // the default record.
        QCOMPARE(ETCurrencyConfig::instance()->formatPrice(500, false, true), QStringLiteral("5,00 Euro"));
    }

    void absurdFactorsStayDefined()
    {
        ETOrderingDetails::instance()->setSecondCurrency(QStringLiteral("GBP"));
        ETOrderingDetails::instance()->setConversionRate(1e12);
        // 100 x 1e12 is far beyond an int. The amount stops at the largest int, 2147483647 cents,
        // instead of overflowing.
        QCOMPARE(ETCurrencyConfig::instance()->formatAmount(100, true), QStringLiteral("21474836.47"));
        ETOrderingDetails::instance()->setConversionRate(-1.0);
        // A negative rate would turn 100 cents into -100. The result is zero, and not the empty
        // text that a negative amount in cents gives.
        QCOMPARE(ETCurrencyConfig::instance()->formatAmount(100, true), QStringLiteral("0.00"));
    }
};

ZELK_TEST_MAIN(TestCurrencyConfig)
#include "tst_currencyconfig.moc"
