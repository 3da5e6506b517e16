/*
 * Runs the configuration classes on a copy of the resources from the source tree and checks the
 * values the program depends on. The classes are singletons that outlive a single test, so order
 * counts: initTestCase sets the folders before the first instance() call, and the check for
 * warnings comes before the tests that use the contents. Some checks also compare files with each
 * other, such as the key accounts named in two places.
 */
#include "ETApplicationConfig.h"
#include "ETKeyAccountManager.h"
#include "ETCurrencyConfig.h"
#include "ETCustomerConfig.h"
#include "ETOrderingDetails.h"
#include "ETPlatformIndependent.h"
#include "ETVersionConfig.h"
#include "ZelkTest.h"

// The configuration files of the demo edition that the program runs on.
class TestShippedResources : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ZelkTest::copyTree(ZelkTest::sourceResourcesDir(), resources));
        QVERIFY(ETPlatformIndependent::setResourceDir(resources));
        // An empty writeable folder, so that no newer local copy of a file can take the place of
        // the one under test.
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
    }

    void filesAreReadWithoutWarnings()
    {
        // Catches only what is reported while it exists, so it has to be there before the
        // singletons are first asked for. Keep this test ahead of the others for the same reason.
        ZelkTest::MessageRecorder recorder;
        ETApplicationConfig::instance();
        ETVersionConfig::instance();
        ETCurrencyConfig::instance();
        ETCustomerConfig::instance();
        QVERIFY2(recorder.warnings().isEmpty(), qPrintable(recorder.warnings().join(QLatin1Char('\n'))));
        QCOMPARE(ETCustomerConfig::instance()->fileName(), QStringLiteral("customer.xml"));
        QVERIFY(!ETCurrencyConfig::instance()->rootElement().isNull());
    }

    void applicationConfiguration()
    {
        ETApplicationConfig* config = ETApplicationConfig::instance();
        QCOMPARE(config->language(), QStringLiteral("de"));
        QCOMPARE(config->locale().name(), QStringLiteral("de_DE"));
        QCOMPARE(config->currency(), QStringLiteral("EUR"));
        QCOMPARE(config->protocol(), QStringLiteral("2.1"));
        QVERIFY(!config->programName().isEmpty());
        QVERIFY(!config->keyAccountName().isEmpty());
        QVERIFY(!config->isGreatBritain());
        QCOMPARE(config->orderWays(), 2);
        QCOMPARE(config->orderCDImageName(), QStringLiteral("zelk.iso"));
        QVERIFY(!config->affiliateID().isEmpty());
        // prints, posters, gifts, calendars and photo books are sold
        for (int group : {1, 128, 32, 2, 4, 8})
            QVERIFY2(config->productLineEnabled(group), qPrintable(QString::number(group)));
        // One number for each type, found by its position in the list. A 0 stands for a type
        // without an account, which is why the loop below lets it pass.
        const QList<int> accounts = config->keyAccountNumbersByType();
        QCOMPARE(accounts.size(), 8);
        QVERIFY(accounts.at(0) > 0); // foto
        QVERIFY(accounts.at(4) > 0); // book
        // default.xml names the same key accounts as keyaccount.xml
        const QList<int> listed = ETKeyAccountManager::instance()->keyAccountNumbers();
        for (int number : accounts)
            QVERIFY2(number == 0 || listed.contains(number), qPrintable(QString::number(number)));
    }

    void versionAndCurrency()
    {
        QCOMPARE(ETVersionConfig::instance()->version(), QStringLiteral("1.0.0"));
        // Each part is padded to two digits, so "1.0.0" becomes "01.00.00".
        QCOMPARE(ETVersionConfig::instance()->versionDirectoryName(), QStringLiteral("01.00.00"));
        QVERIFY(ETVersionConfig::instance()->buildDate().isValid());
        QCOMPARE(ETOrderingDetails::instance()->currency(), QStringLiteral("EUR"));
        // Prices are whole hundredths: 1999 is 19,99. The flag chooses the HTML entity in place of
        // the currency's name.
        QCOMPARE(ETCurrencyConfig::instance()->formatPrice(1999, false), QStringLiteral("19,99 Euro"));
        QCOMPARE(ETCurrencyConfig::instance()->formatPrice(1999, true), QStringLiteral("19,99 &euro;"));
        for (const char* code : {"EUR", "CHF", "GBP", "CZK", "PLN"}) {
            const ETCurrencyData* data = ETCurrencyConfig::instance()->currencyByISOCode(QLatin1String(code));
            // Compares the code of the returned entry, so that a lookup answering with some other
            // currency would be noticed.
            QCOMPARE(data->isoCode(), QLatin1String(code));
        }
    }

    // The master key account's ordering details, which zelk-lab plays
    // too: every order way permits a pay method, in euros.
    void demoOrderingDetails()
    {
        ZelkTest::MessageRecorder recorder;
        ETOrderingDetails* details = ETOrderingDetails::instance();
        // Loads again on purpose: versionAndCurrency() has already used this object, so warnings
        // from an earlier load would have escaped the recorder.
        details->load();
        QVERIFY2(recorder.warnings().isEmpty(), qPrintable(recorder.warnings().join(QLatin1Char('\n'))));
        QCOMPARE(details->orderSources().size(), 4);
        // The list of order ways and the lookup have to agree: each listed pair of input source
        // and delivery type must also be found available.
        for (const ETOrderSource& source : details->orderSources())
            QVERIFY(details->isOrderSourceAvailable(source.inputSource, source.deliveryType));
        QCOMPARE(details->firstPermittedPayMethod(0, 0), 0);
        QVERIFY(!details->permittedPayMethods(0, 1).isEmpty());
        QCOMPARE(details->currency(), QStringLiteral("EUR"));
        // Rejects a time at the start of the Unix epoch as well as a date that could not be read,
        // since the year of an invalid QDate is 0.
        QVERIFY(details->lastChange().date().year() > 1970);
    }

    void customerForm()
    {
        ETCustomerConfig* config = ETCustomerConfig::instance();
        QVERIFY(config->mustFields().contains(QStringLiteral("email")));
        QVERIFY(!config->addressLines().isEmpty());
        QVERIFY(config->signOnOptions().isValid());
        QVERIFY(config->modifyEnabled());
    }
};

ZELK_TEST_MAIN(TestShippedResources)
#include "tst_shippedresources.moc"
