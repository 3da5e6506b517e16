/*
 * Checks the application configuration: values read from default.xml, options set in code, locale
 * building, product settings and the services file that can replace parts of it. All tests share
 * one ETApplicationConfig instance and run in the order they are declared. The first test needs an
 * instance that has not read its file yet, and later tests inherit the folder and options left by
 * earlier ones. Tests that need their own XML call reload(), which moves the configuration to a
 * new folder. Tests that need the common files afterwards set m_resources again and then call
 * setFileName() to read them.
 */
#include "ConfigTestSupport.h"
#include "ETApplicationConfig.h"
#include "ZelkTest.h"

#include <QFileInfo>

// No cleanup runs between the tests. A new test that calls reload() leaves its small document
// active for those that follow, so place it after the tests that rely on the common folder without
// selecting it again, such as affiliateID().
class TestApplicationConfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_resources = ConfigTestSupport::useResources(QStringLiteral("application"));
        // A failure in initTestCase() makes Qt Test skip the test functions, so none of them runs
        // against an unprepared folder.
        QVERIFY(!m_resources.isEmpty());
    }

    // Runs first: an option stored before the first read beats the file.
    void optionBeatsTheFile()
    {
        ETApplicationConfig* config = ETApplicationConfig::instance();
        // The default.xml of this folder gives protocol 3.0, as the rereading test below shows, so
        // 1.8 can only come from the option. The options are set before any getter is called,
        // because a getter may trigger the first read.
        config->setProtocol(QStringLiteral("1.8"));
        config->setKeyAccountName(QStringLiteral("Kommandozeile"));
        config->setServer(QStringLiteral("https://lab.test.example"));
        QCOMPARE(config->protocol(), QStringLiteral("1.8"));
        QCOMPARE(config->keyAccountName(), QStringLiteral("Kommandozeile"));
        QCOMPARE(config->server(), QStringLiteral("https://lab.test.example"));
    }

    void readsIdentityFromTheFile()
    {
        ETApplicationConfig* config = ETApplicationConfig::instance();
        QCOMPARE(config->programName(), QStringLiteral("Testprogramm"));
        QCOMPARE(config->windowTitle(), QStringLiteral("Test-Titel"));
        QCOMPARE(config->clientID(), QStringLiteral("4711"));
        QCOMPARE(config->supportMail(), QStringLiteral("a@test.example"));
        QCOMPARE(config->supportMailPhotoBook(), QStringLiteral("b@test.example"));
        QCOMPARE(config->supportMailPhotos(), QStringLiteral("c@test.example"));
        QCOMPARE(config->currency(), QStringLiteral("CHF"));
        QCOMPARE(config->language(), QStringLiteral("de"));
        // The number is handed out as it stands in the file. It belongs to the editions' own
        // numbering and must go through territoryForCountryCode() before it is used as a QLocale
        // territory.
        QCOMPARE(config->country(), 82);
        QVERIFY(!config->isGreatBritain());
        QVERIFY(!config->exifOrientation());
        QVERIFY(config->checkCertificates());
        // A value set after the file has been read replaces the one from the file: 4711 becomes
        // 99.
        config->setClientID(QStringLiteral("99"));
        QCOMPARE(config->clientID(), QStringLiteral("99"));
        config->setValidateServerCertificate(false);
        QVERIFY(!config->checkCertificates());
        // Switched back on because the instance is shared with the tests that follow.
        config->setValidateServerCertificate(true);
    }

    void buildsTheProcessLocale()
    {
        // language "de", country 82 (Germany in the editions' numbering)
        QCOMPARE(ETApplicationConfig::instance()->locale().name(), QStringLiteral("de_DE"));
        // A default-constructed QLocale takes the process-wide default, so this checks that the
        // default matches the configuration's locale, not just the value returned by locale().
        QCOMPARE(QLocale().name(), QStringLiteral("de_DE"));
    }

    void buildLocale_data()
    {
        QTest::addColumn<QString>("language");
        // The country is passed as text, so the rows can tell a null, an empty and a non-numeric
        // country apart. All three fall back to the usual country of the language, for example nl
        // to nl_NL.
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("expected");
        QTest::newRow("de, no country") << QStringLiteral("de") << QString() << QStringLiteral("de_DE");
        QTest::newRow("nl, empty country") << QStringLiteral("nl") << QStringLiteral("") << QStringLiteral("nl_NL");
        QTest::newRow("DE, country not a number") << QStringLiteral("DE") << QStringLiteral("x1")
                                                  << QStringLiteral("de_DE");
        // A language that already names its country wins over the number: 82 alone would stand for
        // Germany, yet the result stays en_GB.
        QTest::newRow("en_GB ignores the country") << QStringLiteral("en_GB") << QStringLiteral("82")
                                                   << QStringLiteral("en_GB");
        QTest::newRow("de_AT") << QStringLiteral("de_AT") << QString() << QStringLiteral("de_AT");
        QTest::newRow("de, Germany") << QStringLiteral("de") << QStringLiteral("82") << QStringLiteral("de_DE");
        QTest::newRow("de, Switzerland") << QStringLiteral("de") << QStringLiteral("206") << QStringLiteral("de_CH");
        QTest::newRow("de, Austria") << QStringLiteral("de") << QStringLiteral("14") << QStringLiteral("de_AT");
        QTest::newRow("en, United Kingdom") << QStringLiteral("en") << QStringLiteral("224")
                                            << QStringLiteral("en_GB");
        QTest::newRow("nl, Belgium") << QStringLiteral("nl") << QStringLiteral("21") << QStringLiteral("nl_BE");
        QTest::newRow("fr, Luxembourg") << QStringLiteral("fr") << QStringLiteral("125") << QStringLiteral("fr_LU");
        // The British edition: "country" 7.
        QTest::newRow("en, British edition") << QStringLiteral("en") << QStringLiteral("7") << QStringLiteral("en_GB");
        // The case of the language makes no difference: EN with 7 gives the same locale as en with
        // 7.
        QTest::newRow("EN, British edition") << QStringLiteral("EN") << QStringLiteral("7") << QStringLiteral("en_GB");
    }
    void buildLocale()
    {
        QFETCH(QString, language);
        QFETCH(QString, country);
        QFETCH(QString, expected);
        // Created before the call so that messages written while the locale is built are caught.
        ZelkTest::MessageRecorder recorder;
        QCOMPARE(ETApplicationConfig::buildLocale(language, country).name(), expected);
        // A fallback to the language's usual country is a normal result and must stay silent. The
        // warning is kept for numbers that name a country without a locale for the language, as in
        // impossibleCombinationWarns().
        QVERIFY(!recorder.contains(QStringLiteral("keine passende Kombination")));
    }

    // The editions' country numbers are the old toolkit's, compared by enum:
    // the toolkit renumbered its territories since.
    void countryNumbersAreTheEditionsOwn_data()
    {
        QTest::addColumn<int>("code");
        // The territory is stored as the enum and not as a number, so the table stays valid when
        // Qt gives its territories new values.
        QTest::addColumn<QLocale::Territory>("territory");
        // Both 7 and 224 lead to the United Kingdom, so a territory cannot be turned back into one
        // definite code.
        QTest::newRow("7 British edition") << 7 << QLocale::UnitedKingdom;
        QTest::newRow("13") << 13 << QLocale::Australia;
        QTest::newRow("14") << 14 << QLocale::Austria;
        QTest::newRow("21") << 21 << QLocale::Belgium;
        QTest::newRow("38") << 38 << QLocale::Canada;
        QTest::newRow("54") << 54 << QLocale::Croatia;
        QTest::newRow("57") << 57 << QLocale::CzechRepublic;
        QTest::newRow("58") << 58 << QLocale::Denmark;
        QTest::newRow("73") << 73 << QLocale::Finland;
        QTest::newRow("74") << 74 << QLocale::France;
        QTest::newRow("82") << 82 << QLocale::Germany;
        QTest::newRow("85") << 85 << QLocale::Greece;
        QTest::newRow("98") << 98 << QLocale::Hungary;
        QTest::newRow("104") << 104 << QLocale::Ireland;
        QTest::newRow("106") << 106 << QLocale::Italy;
        QTest::newRow("123") << 123 << QLocale::Liechtenstein;
        QTest::newRow("125") << 125 << QLocale::Luxembourg;
        QTest::newRow("151") << 151 << QLocale::Netherlands;
        QTest::newRow("154") << 154 << QLocale::NewZealand;
        QTest::newRow("161") << 161 << QLocale::Norway;
        QTest::newRow("172") << 172 << QLocale::Poland;
        QTest::newRow("173") << 173 << QLocale::Portugal;
        QTest::newRow("177") << 177 << QLocale::Romania;
        QTest::newRow("191") << 191 << QLocale::Slovakia;
        QTest::newRow("192") << 192 << QLocale::Slovenia;
        QTest::newRow("197") << 197 << QLocale::Spain;
        QTest::newRow("205") << 205 << QLocale::Sweden;
        QTest::newRow("206") << 206 << QLocale::Switzerland;
        QTest::newRow("217") << 217 << QLocale::Turkey;
        QTest::newRow("224") << 224 << QLocale::UnitedKingdom;
        QTest::newRow("225") << 225 << QLocale::UnitedStates;
        // Germany's number in the current toolkit means nothing here.
        QTest::newRow("91") << 91 << QLocale::AnyTerritory;
    }
    void countryNumbersAreTheEditionsOwn()
    {
        QFETCH(int, code);
        QFETCH(QLocale::Territory, territory);
        // The code has to be looked up and not cast. A cast of 91 would yield Germany in the
        // current numbering, while the lookup gives AnyTerritory for a number it does not know.
        QCOMPARE(ETApplicationConfig::territoryForCountryCode(code), territory);
    }

    // The British edition's dates and numbers.
    void britishEditionFormats()
    {
        const QLocale locale = ETApplicationConfig::buildLocale(QStringLiteral("en"), QStringLiteral("7"));
        // The date is 5 June 2009, so 05/06/2009 proves that the day comes first and that the year
        // has four digits. A month-first locale would swap the two leading numbers.
        QCOMPARE(locale.toString(QDate(2009, 6, 5), QLocale::ShortFormat), QStringLiteral("05/06/2009"));
        // Shows the British group and decimal signs together: 1234.5 with two decimals becomes
        // 1,234.50.
        QCOMPARE(locale.toString(1234.5, 'f', 2), QStringLiteral("1,234.50"));
    }

    void impossibleCombinationWarns()
    {
        ZelkTest::MessageRecorder recorder;
        // 224 is the United Kingdom, for which there is no German locale. The language is kept and
        // the mismatch is reported, so the caller still gets a usable German locale.
        const QLocale locale = ETApplicationConfig::buildLocale(QStringLiteral("de"), QStringLiteral("224"));
        QCOMPARE(locale.language(), QLocale::German);
        // warnings() is a list of texts, and contains() on it compares whole entries. The complete
        // message therefore has to match, including the language, the country and the code. On
        // failure the recorded warnings are printed to show what came instead.
        QVERIFY2(recorder.warnings().contains(QStringLiteral("ETApplicationConfig: keine passende Kombination "
                                                             "gefunden für Language=German, Country=United Kingdom "
                                                             "code=224")),
                 qPrintable(recorder.warnings().join(QLatin1Char('\n'))));
    }

    void printResolution_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("productType");
        QTest::addColumn<int>("expected");
        QTest::newRow("150, type 6") << 150 << 6 << 150;
        // Types 38 and 42 sit just outside the special range and keep the 150 that was set, while
        // 39, 40 and 41 give 300. Together the rows pin both ends of the range.
        QTest::newRow("150, type 38") << 150 << 38 << 150;
        QTest::newRow("150, type 39") << 150 << 39 << 300;
        QTest::newRow("150, type 40") << 150 << 40 << 300;
        QTest::newRow("150, type 41") << 150 << 41 << 300;
        QTest::newRow("150, type 42") << 150 << 42 << 150;
        QTest::newRow("0 gives 300") << 0 << 6 << 300;
        QTest::newRow("negative gives 300") << -5 << 6 << 300;
        // For types 39 to 41 the 300 is a fixed value and not a minimum: a higher setting of 600
        // is brought down to 300 as well.
        QTest::newRow("600, type 40") << 600 << 40 << 300;
    }
    void printResolution()
    {
        QFETCH(int, set);
        QFETCH(int, productType);
        QFETCH(int, expected);
        // The setting stays in the shared instance, so each row sets its own value before asking.
        ETApplicationConfig::instance()->setPrintResolution(set);
        QCOMPARE(ETApplicationConfig::instance()->printResolution(productType), expected);
    }

    void affiliateID()
    {
        // This test uses the services.xml of the folder chosen in initTestCase(). It has to run
        // before the first reload(), which switches to a folder without that file.
        ZelkTest::MessageRecorder recorder;
        // Elements named "service" anywhere; the first whose name is exactly "d".
        QCOMPARE(ETApplicationConfig::instance()->affiliateID(), QStringLiteral("first"));
        QVERIFY(recorder.contains(QStringLiteral("first")));
    }

    void missingServicesGiveNoAffiliateID()
    {
        // The new folder receives only a default.xml, so the lookup finds no services file. The
        // result is an empty id and a warning, not a failure.
        const QString resources = reload("<config/>");
        ZelkTest::MessageRecorder recorder;
        QCOMPARE(ETApplicationConfig::instance()->affiliateID(), QString());
        // The warning names the file by its absolute path, and the list is searched for the whole
        // text. The expected path is therefore made absolute too.
        const QString path = QFileInfo(resources + QStringLiteral("/services.xml")).absoluteFilePath();
        QVERIFY(recorder.warnings().contains(
            QStringLiteral("ETApplicationConfig::affiliateID() no affiliate id found in file services.xml file: %1")
                .arg(path)));
    }

    void dictionaries()
    {
        // The previous test left its own folder active. Choosing the common folder comes first,
        // because setFileName() below reads from whichever folder is set at that moment.
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        ETApplicationConfig* config = ETApplicationConfig::instance();
        config->setFileName(QStringLiteral("default.xml"));
        QCOMPARE(config->dictionaries(), QStringList({QStringLiteral("de_DE"), QStringLiteral("en_GB")}));
        QVERIFY(config->hunspellEnabled());
        // Only the switch is checked here: enabled="no" turns the spell checker off.
        reload("<config><hunspell enabled=\"no\"/></config>");
        QVERIFY(!config->hunspellEnabled());
        reload("<config/>");
        // Without a hunspell element there are no dictionaries and the spell checker is off, so
        // leaving the element out is not the same as enabling it with defaults.
        QVERIFY(config->dictionaries().isEmpty());
        QVERIFY(!config->hunspellEnabled());
    }

    void rereadingClearsProtocolServerAndProgramName()
    {
        ETApplicationConfig* config = ETApplicationConfig::instance();
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        // These three options are set after the first read and are dropped by the reread below.
        // This is the counterpart of optionBeatsTheFile(), where options stored before the first
        // read survive it.
        config->setProtocol(QStringLiteral("1.8"));
        config->setServer(QStringLiteral("https://lab.test.example"));
        config->setProgramName(QStringLiteral("Anders"));
        config->setFileName(QStringLiteral("default.xml"));
        QCOMPARE(config->protocol(), QStringLiteral("3.0"));
        // The value set above is gone and the file supplies no server, so the result is empty.
        QCOMPARE(config->server(), QString());
        QCOMPARE(config->programName(), QStringLiteral("Testprogramm"));
        // Without an option and without the key.
        reload("<config/>");
        // Three sources are now covered: 1.8 from an option, 3.0 from the file, and 2.1 as the
        // built-in value when neither is given.
        QCOMPARE(config->protocol(), QStringLiteral("2.1"));
    }

    void textKeys_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("orderWays");
        QTest::addColumn<int>("outlets");
        QTest::addColumn<bool>("flickr");
        // Without the keys, order ways is 2, the same as for "both", outlets is 3 and the Flickr
        // service is off.
        QTest::newRow("missing keys") << QByteArray() << 2 << 3 << false;
        QTest::newRow("cd, one, true") << QByteArray("<orderways>cd</orderways><outlets>one</outlets>"
                                                     "<useFlickrService>true</useFlickrService>")
                                       << 0 << 1 << true;
        // NET in capitals is still understood and gives 1. One and True are not: outlets falls
        // back to 3 and the service stays off, so these two keys depend on the exact spelling.
        QTest::newRow("NET, One, True") << QByteArray("<orderways>NET</orderways><outlets>One</outlets>"
                                                      "<useFlickrService>True</useFlickrService>")
                                        << 1 << 3 << false;
        QTest::newRow("both, few") << QByteArray("<orderways>both</orderways><outlets>few</outlets>") << 2 << 2
                                   << false;
        // Unknown words give the same results as missing keys. "yes" does not switch on
        // useFlickrService, although it works for enabled attributes such as those of the paper
        // types.
        QTest::newRow("other words") << QByteArray("<orderways>Web</orderways><outlets>viele</outlets>"
                                                   "<useFlickrService>yes</useFlickrService>")
                                     << 2 << 3 << false;
    }
    void textKeys()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, orderWays);
        QFETCH(int, outlets);
        QFETCH(bool, flickr);
        // The row's elements are placed inside a root element, so an empty body still makes a
        // well-formed document.
        reload("<config>" + body + "</config>");
        ETApplicationConfig* config = ETApplicationConfig::instance();
        QCOMPARE(config->orderWays(), orderWays);
        QCOMPARE(config->outlets(), outlets);
        QCOMPARE(config->useFlickrService(), flickr);
    }

    void paperTypes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("missing") << QByteArray() << QList<int>{1};
        // Both "no" and "0" disable an entry. When no entry is left, the list falls back to type
        // 1, so callers get at least one paper type in either case.
        QTest::newRow("all disabled") << QByteArray("<papertypes><p type=\"2\" enabled=\"no\"/>"
                                                    "<p type=\"3\" enabled=\"0\"/></papertypes>")
                                      << QList<int>{1};
        // The result {3, 2} keeps the order of the file and is not sorted. Type 3 counts although
        // it has no enabled attribute, 5 is disabled, and 0 and x are dropped because they are not
        // usable type numbers.
        QTest::newRow("enabled by default, in order")
            << QByteArray("<papertypes><p type=\"3\"/><p type=\"2\" enabled=\"yes\"/><p type=\"5\" enabled=\"no\"/>"
                          "<p type=\"0\"/><p type=\"x\"/></papertypes>")
            << QList<int>{3, 2};
    }
    void paperTypes()
    {
        QFETCH(QByteArray, body);
        QFETCH(QList<int>, expected);
        reload("<config>" + body + "</config>");
        QCOMPARE(ETApplicationConfig::instance()->paperTypes(), expected);
    }

    void orderCD()
    {
        ETApplicationConfig* config = ETApplicationConfig::instance();
        reload("<config/>");
        QCOMPARE(config->orderCDImageName(QStringLiteral("windows")), QStringLiteral("zelk.iso"));
        QCOMPARE(config->orderCDImageName(QStringLiteral("linux")), QStringLiteral("zelk.iso"));
        // The mac name comes from a separate setting, dmgimage, while windows and linux share
        // isoimage. Changing one of the two leaves the other alone.
        QCOMPARE(config->orderCDImageName(QStringLiteral("mac")), QStringLiteral("order.dmg"));
        QCOMPARE(config->orderCDImageName(), QStringLiteral("zelk.iso"));
        QCOMPARE(config->orderCDVolumeName(), QStringLiteral("Order CD"));
        QCOMPARE(config->orderCDApplication(), QStringLiteral("Zelk Offline Client"));
        QCOMPARE(config->orderCDPublisher(), QStringLiteral("Zelk Digital"));

        // The publisher element is present but empty. It is treated like a missing one, so the
        // built-in publisher is still returned below.
        reload("<config><ordercd><isoimage>bestellung.iso</isoimage><dmgimage>b.dmg</dmgimage>"
               "<volumename>BESTELLUNG</volumename><publisher></publisher></ordercd></config>");
        QCOMPARE(config->orderCDImageName(), QStringLiteral("bestellung.iso"));
        QCOMPARE(config->orderCDImageName(QStringLiteral("mac")), QStringLiteral("b.dmg"));
        QCOMPARE(config->orderCDVolumeName(), QStringLiteral("BESTELLUNG"));
        QCOMPARE(config->orderCDPublisher(), QStringLiteral("Zelk Digital"));
        // orderCDValue() looks up a child of ordercd by name and returns the second argument when
        // it is missing, as the next check shows with "d".
        QCOMPARE(config->orderCDValue(QStringLiteral("volumename"), QString()), QStringLiteral("BESTELLUNG"));
        QCOMPARE(config->orderCDValue(QStringLiteral("missing"), QStringLiteral("d")), QStringLiteral("d"));
    }

    void switchesAndDefaults()
    {
        ETApplicationConfig* config = ETApplicationConfig::instance();
        // An empty root element leaves each setting at its built-in value, so the checks up to the
        // second reload() describe how an edition without these keys behaves.
        reload("<config/>");
        QVERIFY(config->hidePricesForCDOrders());
        QVERIFY(config->allowFormBasedPaymentRetry());
        QVERIFY(!config->bankAccountOwnerHasToBeCustomer());
        QVERIFY(config->enableCoupons());
        QVERIFY(!config->acceptNewsLetter());
        QVERIFY(config->offerNewsLetter());
        QCOMPARE(config->defaultImageSize(), 9011);
        QCOMPARE(config->defaultImageSizePremium(), 9397);
        QVERIFY(config->useDockWindowForTwoLinePolitics());
        QVERIFY(config->webAlbumEnabled());
        QVERIFY(!config->webAlbumDefault());
        QVERIFY(config->warnTiger());
        QCOMPARE(config->fotoModeEnterDialogDefault(), 0);
        QVERIFY(config->showFotoModeEnterDialog());
        QVERIFY(config->abkDefault());
        QVERIFY(!config->helpLinesDefault());
        QVERIFY(config->imageDVDEnabled());
        QCOMPARE(config->imageDVDURL(), QString());
        QVERIFY(config->croppingEnabled());
        QCOMPARE(config->defaultCropping(), 1);
        QVERIFY(config->premiumIndexTitle());
        QVERIFY(config->showTipOfTheDay());
        QVERIFY(!config->forceUpdate());
        QVERIFY(!config->forcePriceUpdate());
        QCOMPARE(config->language(), QStringLiteral("de"));
        // 0 stands for a country that is not given. The language still has a default, so a locale
        // can be built from the language alone.
        QCOMPARE(config->country(), 0);
        QCOMPARE(config->currency(), QStringLiteral("EUR"));
        // The list has eight places even when no numbers are configured, so callers can use fixed
        // positions without checking its length.
        QCOMPARE(config->keyAccountNumbersByType(), QList<int>({0, 0, 0, 0, 0, 0, 0, 0}));

        // The second document changes several settings at once. The enabled attributes show both
        // forms: a plain "no" and a comma-separated list of platforms.
        reload("<config><imageordering defaultCropping=\"2:3\" imagedvdurl=\"https://dvd.test.example\"/>"
               "<fotoModeEnterDialog default=\"2\"/><language>EN</language><country>7</country>"
               "<update force=\"yes\"/><zelkCanvas enabled=\"no\"/><zelkPoster enabled=\"windows,linux\"/>"
               "<zelkGifts enabled=\"mac\"/></config>");
        // The ratio text is translated to a number: "2:3" gives 2, while the missing attribute
        // gave 1 above.
        QCOMPARE(config->defaultCropping(), 2);
        QCOMPARE(config->imageDVDURL(), QStringLiteral("https://dvd.test.example"));
        QCOMPARE(config->fotoModeEnterDialogDefault(), 2);
        // The language is returned in lower case, EN as en, so callers can compare it directly.
        QCOMPARE(config->language(), QStringLiteral("en"));
        QVERIFY(config->isGreatBritain());
        QVERIFY(config->forceUpdate());
        // Five product lines are asked for while the document names three, so the answers also
        // cover lines that are not mentioned. The platform lists make the results depend on the
        // system the test runs on.
        QVERIFY(!config->productLineEnabled(256));
        QVERIFY(config->productLineEnabled(32));
        QVERIFY(!config->productLineEnabled(2));
        QVERIFY(config->productLineEnabled(8));
        QVERIFY(config->productLineEnabled(64));
    }

    // "-O": the services file's service elements replace those of the file
    // read, also after a reload; other elements are not taken; an unreadable
    // file changes nothing.
    void servicesFileReplacesTheServiceElements()
    {
        ETApplicationConfig* config = ETApplicationConfig::instance();
        // The two files differ in each setting that is compared, so a value shows which file it
        // came from. The currency differs as well but must not be taken over.
        const QString resources =
            reload("<config><useLocrService>false</useLocrService><useFlickrService>false</useFlickrService>"
                   "<locr root=\"https://locr.test.invalid\"/><protocol>2.1</protocol>"
                   "<addoncatalogue url=\"https://addons.test.invalid\"/>"
                   "<currency>EUR</currency></config>");
        QVERIFY(!resources.isEmpty());
        const QString services = ZelkTest::makeTempDir(QStringLiteral("services")) + QStringLiteral("/services.xml");
        QVERIFY(ZelkTest::writeFile(services, "<config><useLocrService>true</useLocrService>"
                                              "<useGeonamesService>true</useGeonamesService>"
                                              "<locr root=\"https://127.0.0.1:4711\"/>"
                                              "<addoncatalogue url=\"https://127.0.0.1:4712\"/>"
                                              "<currency>CHF</currency></config>"));
        // A path that cannot be read is refused with false. Neither the remembered path nor the
        // settings change, which the next two checks confirm.
        QVERIFY(!config->setServicesFile(services + QStringLiteral(".missing")));
        QVERIFY(config->servicesFile().isEmpty());
        QVERIFY(!config->useLocrService());
        QVERIFY(config->setServicesFile(services));
        // The first pass checks that setServicesFile() takes effect at once. The second runs after
        // load() and checks that the replacement is applied again to the freshly read file.
        for (int pass = 0; pass < 2; ++pass) {
            QVERIFY(config->useLocrService());
            QVERIFY(config->useGeonamesService());
            QVERIFY(!config->useFlickrService());
            QCOMPARE(config->getAttribute(QStringLiteral("locr"), QStringLiteral("root")),
                     QStringLiteral("https://127.0.0.1:4711"));
            // The add-on catalogue's address comes with the services.
            QCOMPARE(config->addOnCatalogueURL(), QStringLiteral("https://127.0.0.1:4712"));
            // Not a service: the file read keeps it.
            QCOMPARE(config->currency(), QStringLiteral("EUR"));
            config->load();
        }
        // The file read is as it was.
        QVERIFY(ZelkTest::readFile(resources + QStringLiteral("/default.xml")).contains("<useLocrService>false"));
        // An empty path removes the replacement. The file is then loaded again before the checks,
        // which expect its own service values back.
        config->setServicesFile(QString());
        config->load();
        QVERIFY(!config->useLocrService());
        QCOMPARE(config->addOnCatalogueURL(), QStringLiteral("https://addons.test.invalid"));
    }

    void keyAccountNumbersByType()
    {
        // The services test left another folder active, so the common one is chosen again before
        // rereading.
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        ETApplicationConfig::instance()->setFileName(QStringLiteral("default.xml"));
        // foto, fun, printfun, poster, book, card, premiumfoto, canvas; the
        // first element of a type counts.
        QCOMPARE(ETApplicationConfig::instance()->keyAccountNumbersByType(),
                 QList<int>({11, 0, 0, 0, 66, 0, 0, 99}));
    }

private:
    // Writes a default.xml into a new resource folder and rereads it.
    QString reload(const QByteArray& xml)
    {
        // A null name asks for a folder without prepared files, so that default.xml is the only
        // content a test has to think about.
        const QString resources = ConfigTestSupport::useResources(QString());
        if (!ZelkTest::writeFile(resources + QStringLiteral("/default.xml"), xml))
            return QString();
        // The name is the same on each call. Setting it is what makes the configuration read
        // again, so it must come after the file has been written.
        ETApplicationConfig::instance()->setFileName(QStringLiteral("default.xml"));
        return resources;
    }

    // The folder prepared by initTestCase(). reload() moves the configuration away from it without
    // changing this path, so a later test can go back.
    QString m_resources;
};

ZELK_TEST_MAIN(TestApplicationConfig)
#include "tst_applicationconfig.moc"
