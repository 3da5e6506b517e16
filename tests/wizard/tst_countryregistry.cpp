// The delivery countries of the ordering details: which part of the file is
// read, the first of equal names and state ids wins, states in the string
// order of their ids, the default country, and empty answers for a file
// that is missing, broken or without countries.
#include "WizardTestSupport.h"

#include "ETCountryRegistry.h"
#include "ETCustomer.h"
#include "ETCustomerConfig.h"
#include "ETPlatformIndependent.h"
#include "ZelkTest.h"

namespace {

// Builds the path without looking whether anything is there, which lets the tests name a missing
// file or a folder as well.
QFileInfo countryRegistryFixture(const QString& name)
{
    return QFileInfo(ZelkTest::fixture(QStringLiteral("wizard/") + name));
}

} // namespace

// Most tests build a registry of their own from a fixture, so they do not depend on each other.
// The last one uses the program's single instance, which keeps what it has read for the rest of
// the run.
class TestCountryRegistry : public QObject
{
    Q_OBJECT

    QString m_resources;

    // The customer configuration with this "countries" element (none for an
    // empty text), read afresh.
    bool useCustomerConfig(const QString& countries)
    {
        // An empty text leaves a valid document whose root has no children, which is the case of
        // no setting.
        const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<customerconfig>%1</customerconfig>\n")
                                .arg(countries);
        return WizardTest::useCustomerConfig(m_resources, xml.toUtf8());
    }

private slots:
    void initTestCase()
    {
        // Starts out empty, so no ordering details lie in the resource folder until the last test
        // copies them there.
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
    }

    void countriesOfTheContentElement()
    {
        const ETCountryRegistry registry(countryRegistryFixture(QStringLiteral("orderingdetails7001.xml")));
        // The list keeps the order of the file and does not merge equal names: Deutschland appears
        // twice, and the ids DE and DX tell the two apart.
        QCOMPARE(registry.countryNames(), (QStringList{"Deutschland", "Schweiz", "Deutschland"}));
        QCOMPARE(registry.countries().at(1).id(), QStringLiteral("CH"));
        QCOMPARE(registry.countries().at(2).id(), QStringLiteral("DX"));
        // A missing attribute reads as an empty text.
        QCOMPARE(registry.zipPatternOfName(QStringLiteral("Schweiz")), QString());
        QVERIFY(registry.hasStates());
    }

    void firstCountryOfANameAnswers()
    {
        const ETCountryRegistry registry(countryRegistryFixture(QStringLiteral("orderingdetails7001.xml")));
        // Two countries bear this name, and the look-up stops at the first, so the answer is DE
        // and not DX.
        QCOMPARE(registry.idOfName(QStringLiteral("Deutschland")), QStringLiteral("DE"));
        // The doubled backslash is C++ escaping; the pattern itself is \d{5}, five digits.
        QCOMPARE(registry.zipPatternOfName(QStringLiteral("Deutschland")), QStringLiteral("\\d{5}"));
        QCOMPARE(registry.stateNamesOfCountry(QStringLiteral("Deutschland")).size(), 3);
        // Names compare exactly.
        QCOMPARE(registry.idOfName(QStringLiteral("deutschland")), QString());
        QCOMPARE(registry.idOfName(QStringLiteral("Nirgendwo")), QString());
        QCOMPARE(registry.stateNamesOfCountry(QStringLiteral("Nirgendwo")), QStringList());
    }

    void statesInIdOrder()
    {
        const ETCountryRegistry registry(countryRegistryFixture(QStringLiteral("orderingdetails7001.xml")));
        // "1" < "10" < "2"; the repeated id "2" keeps its last name; only the
        // first "states" list counts.
        QCOMPARE(registry.stateNamesOfCountry(QStringLiteral("Deutschland")),
                 (QStringList{"Baden-Württemberg", "Berlin", "Freistaat Bayern"}));
        // The ids here are "10" and "3". Compared as strings "10" comes first, so Zürich stands
        // before Bern although 10 is the greater number.
        QCOMPARE(registry.stateNamesOfCountry(QStringLiteral("Schweiz")), (QStringList{"Zürich", "Bern"}));
        const ETCountry switzerland = registry.countries().at(1);
        QCOMPARE(switzerland.stateNameOfId(QStringLiteral("3")), QStringLiteral("Bern"));
        QCOMPARE(switzerland.stateIdOfName(QStringLiteral("Zürich")), QStringLiteral("10"));
        // A country answers for its own states alone. Berlin belongs to the first country, so it
        // stays unknown here even though Schweiz has a state with the same id.
        QCOMPARE(switzerland.stateIdOfName(QStringLiteral("Berlin")), QString());
    }

    void stateLookUps_data()
    {
        // The two directions are looked up independently, so the id and the name in a row need not
        // belong together.
        QTest::addColumn<QString>("stateId");
        QTest::addColumn<QString>("stateName");
        QTest::addColumn<QString>("nameOfId");
        QTest::addColumn<QString>("idOfName");
        // "10" is Berlin in the first country and Zürich in the second.
        QTest::newRow("id of two countries") << "10" << "Zürich" << "Berlin" << "10";
        QTest::newRow("only in the second") << "3" << "Bern" << "Bern" << "3";
        // The later name replaces the earlier one under id "2", so "Bayern" itself is no longer
        // found.
        QTest::newRow("repeated id") << "2" << "Bayern" << "Freistaat Bayern" << "";
        QTest::newRow("second states list") << "99" << "Zweite Liste" << "" << "";
        QTest::newRow("outside the content") << "XX" << "Nirgendwo" << "" << "";
    }
    void stateLookUps()
    {
        QFETCH(QString, stateId);
        QFETCH(QString, stateName);
        QFETCH(QString, nameOfId);
        QFETCH(QString, idOfName);
        const ETCountryRegistry registry(countryRegistryFixture(QStringLiteral("orderingdetails7001.xml")));
        QCOMPARE(registry.stateNameOfId(stateId), nameOfId);
        QCOMPARE(registry.stateIdOfName(stateName), idOfName);
    }

    void defaultCountry_data()
    {
        // The configured id is turned into a country name. An id that is not in the list, or no
        // setting at all, falls back to the first country: "FR" and "ch" both end at Deutschland.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("countries");
        QTest::addColumn<QString>("name");
        QTest::newRow("listed id") << "orderingdetails7001.xml" << "<countries primaryCountry=\"CH\"/>" << "Schweiz";
        QTest::newRow("id of a repeated name") << "orderingdetails7001.xml" << "<countries primaryCountry=\"DX\"/>"
                                               << "Deutschland";
        QTest::newRow("unlisted id") << "orderingdetails7001.xml" << "<countries primaryCountry=\"FR\"/>"
                                     << "Deutschland";
        QTest::newRow("ids compare exactly") << "orderingdetails7001.xml" << "<countries primaryCountry=\"ch\"/>"
                                             << "Deutschland";
        QTest::newRow("no setting") << "orderingdetails7001.xml" << "" << "Deutschland";
        // With an empty list there is no first country to fall back to, so the name is empty
        // despite the configured id.
        QTest::newRow("no countries") << "orderingdetails-nocountries.xml" << "<countries primaryCountry=\"CH\"/>"
                                      << "";
    }
    void defaultCountry()
    {
        QFETCH(QString, file);
        QFETCH(QString, countries);
        QFETCH(QString, name);
        // Written for each row before the registry is asked, so no row sees the setting of the one
        // before.
        QVERIFY(useCustomerConfig(countries));
        const ETCountryRegistry registry(countryRegistryFixture(file));
        QCOMPARE(registry.defaultCountryName(), name);
    }

    void unreadableDetailsAnswerEmpty_data()
    {
        // Four different ways to get no countries, which must all look the same to the caller:
        // empty answers and no failure.
        QTest::addColumn<QString>("file");
        QTest::newRow("missing file") << "orderingdetails-missing.xml";
        QTest::newRow("no countries") << "orderingdetails-nocountries.xml";
        QTest::newRow("broken file") << "orderingdetails-broken.xml";
        QTest::newRow("folder") << "coupons";
    }
    void unreadableDetailsAnswerEmpty()
    {
        QFETCH(QString, file);
        // DE is configured on purpose. The default country still has to be empty, because an id
        // without a matching entry must not produce a name.
        QVERIFY(useCustomerConfig(QStringLiteral("<countries primaryCountry=\"DE\"/>")));
        const ETCountryRegistry registry(countryRegistryFixture(file));
        QVERIFY(registry.countries().isEmpty());
        QCOMPARE(registry.countryNames(), QStringList());
        QCOMPARE(registry.idOfName(QStringLiteral("Deutschland")), QString());
        QCOMPARE(registry.zipPatternOfName(QStringLiteral("Deutschland")), QString());
        QCOMPARE(registry.stateNamesOfCountry(QStringLiteral("Deutschland")), QStringList());
        QCOMPARE(registry.stateNameOfId(QStringLiteral("1")), QString());
        QCOMPARE(registry.stateIdOfName(QStringLiteral("Berlin")), QString());
        QVERIFY(!registry.hasStates());
        QCOMPARE(registry.defaultCountryName(), QString());
    }

    void shippedDetailsListTheDemoCountries()
    {
        // Reads the details from the source resources instead of a fixture, so a change to that
        // file shows up here.
        const ETCountryRegistry registry(
            QFileInfo(ZelkTest::sourceResourcesDir() + QStringLiteral("/orderingdetails4100.xml")));
        QCOMPARE(registry.countryNames(), (QStringList{"Deutschland", "Österreich", "Schweiz"}));
        QCOMPARE(registry.idOfName(QStringLiteral("Österreich")), QStringLiteral("AT"));
        QCOMPARE(registry.zipPatternOfName(QStringLiteral("Deutschland")), QStringLiteral("\\d{5}"));
        // Four digits here against five for Deutschland, which shows that each country carries its
        // own pattern.
        QCOMPARE(registry.zipPatternOfName(QStringLiteral("Schweiz")), QStringLiteral("\\d{4}"));
        QVERIFY(!registry.hasStates());
    }

    // The program's registry reads the master key account's details once;
    // the customer record's country id comes from it.
    void programRegistryReadsTheDetailsOnce()
    {
        // Must come before the instance is asked for its countries, since it reads the file once.
        // QFile::copy() does not overwrite, so a file left under this name would make the test
        // fail here.
        QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("wizard/orderingdetails7001.xml")),
                            m_resources + QLatin1Char('/') + ETCountryRegistry::fileName()));
        ETCountryRegistry* registry = ETCountryRegistry::instance();
        QCOMPARE(registry->countryNames().size(), 3);
        // The customer record stores the country's name, and country() translates it through the
        // registry: Schweiz becomes CH, and an unknown name becomes an empty id.
        ETCustomer::instance()->setValue(QStringLiteral("country"), QStringLiteral("Schweiz"));
        QCOMPARE(ETCustomer::instance()->country(), QStringLiteral("CH"));
        ETCustomer::instance()->setValue(QStringLiteral("country"), QStringLiteral("Atlantis"));
        QCOMPARE(ETCustomer::instance()->country(), QString());
        // With the file gone, the same instance and its three names can come only from memory,
        // which proves that nothing is read again.
        QVERIFY(QFile::remove(m_resources + QLatin1Char('/') + ETCountryRegistry::fileName()));
        QCOMPARE(ETCountryRegistry::instance(), registry);
        QCOMPARE(registry->countryNames().size(), 3);
    }
};

// The moc file is included below because the class with Q_OBJECT lives in this source file.
ZELK_TEST_MAIN(TestCountryRegistry)
#include "tst_countryregistry.moc"
