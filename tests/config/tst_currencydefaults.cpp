/*
 * Checks the euro entry that the currency configuration builds when its file is absent, and how
 * amounts are formatted with it. The resources have to be chosen before the shared configuration
 * is first requested, because the test looks at what happens while that instance is created.
 */
#include "ConfigTestSupport.h"
#include "ETCurrencyConfig.h"
#include "ETOrderingDetails.h"
#include "ZelkTest.h"

// A fresh currency configuration without "currencies.xml".
class TestCurrencyDefaults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Holds a default.xml but no currencies.xml.
        QVERIFY(!ConfigTestSupport::useResources(QStringLiteral("version")).isEmpty());
    }

    void missingFileBuildsTheDefaultEuro()
    {
        // Must exist before instance() is called, as the two messages are expected from the
        // configuration's creation and would otherwise go unrecorded.
        ZelkTest::MessageRecorder recorder;
        ETCurrencyConfig* config = ETCurrencyConfig::instance();
        QVERIFY(recorder.contains(QStringLiteral("Could not open config file: ")));
        QVERIFY(recorder.warnings().contains(QStringLiteral("no currencies defined, building default entry")));
        // No fallback to default.xml.
        QVERIFY(config->rootElement().isNull());

        const ETCurrencyData* euro = config->currencyByISOCode(QStringLiteral("EUR"));
        QCOMPARE(euro->shortName(), QStringLiteral("\u20AC"));
        QCOMPARE(euro->longName(), QStringLiteral("Euro"));
        QCOMPARE(euro->name(), QStringLiteral("Euro"));
        QCOMPARE(euro->symbol(), QStringLiteral("&euro;"));
        QCOMPARE(euro->decimalSeparator(), QStringLiteral(","));
        QVERIFY(!euro->symbolInFront());

        QCOMPARE(ETOrderingDetails::instance()->currency(), QStringLiteral("EUR"));
        QCOMPARE(config->formatAmount(1999), QStringLiteral("19,99"));
        // Amounts count hundredths, so 1999 becomes 19,99. The flag chooses between the name and
        // the symbol, which follows the amount because symbolInFront() is false.
        QCOMPARE(config->formatPrice(1999, false), QStringLiteral("19,99 Euro"));
        QCOMPARE(config->formatPrice(1999, true), QStringLiteral("19,99 &euro;"));
    }
};

ZELK_TEST_MAIN(TestCurrencyDefaults)
#include "tst_currencydefaults.moc"
