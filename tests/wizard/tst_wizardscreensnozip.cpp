// The address forms when no delivery country has a postal-code pattern or
// states: no zip field at all, the city takes the zip field's place, and no
// state field, on the address, registration and shipping pages.
#include "AddressTestSupport.h"
#include "ZelkTest.h"

#include "ETCountryRegistry.h"
#include "ETOrderWizard.h"
#include "ETWizardScreenAddress.h"
#include "ETWizardScreenRegistration.h"
#include "ETWizardScreenShippingAddress.h"

#include <QFile>

// Checks where three address forms put their fields once the country list comes from the nozip
// fixture. initTestCase swaps that file in and confirms the registry reads it; the rows of
// layout_data then name a page, a field key and the expected cell. For each row, layout builds the
// page in a fresh wizard and asks for the cell of that one field. The cell (-1, -1) is the
// expected answer for a field the form lacks.
class TestWizardScreensNoZip : public QObject
{
    Q_OBJECT

    QString m_resources;

private slots:
    void initTestCase()
    {
        m_resources = WizardTest::setUpFormResources();
        QVERIFY(!m_resources.isEmpty());
        const QString details = m_resources + QLatin1Char('/') + ETCountryRegistry::fileName();
        // QFile::copy refuses to overwrite an existing file, so the details file has to be removed
        // before the fixture can take its name.
        QVERIFY(QFile::remove(details));
        QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("wizard/customer/orderingdetails-nozip.xml")), details));
        QVERIFY(WizardTest::useDefaults(m_resources, QByteArray()));
        QVERIFY(AddressTest::useCustomerConfig(m_resources, QByteArray()));
        // Proves that the registry read the fixture: with another country list the cells expected
        // below would not apply.
        QCOMPARE(ETCountryRegistry::instance()->countryNames(), (QStringList{"Schweiz", "Liechtenstein"}));
    }

    void layout_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("address: no zip") << "address" << "zip" << QPoint(-1, -1);
        QTest::newRow("address: city") << "address" << "city" << QPoint(8, 1);
        QTest::newRow("address: no state") << "address" << "state_province" << QPoint(-1, -1);
        QTest::newRow("registration: no zip") << "registration" << "zip" << QPoint(-1, -1);
        QTest::newRow("registration: city") << "registration" << "city" << QPoint(11, 1);
        QTest::newRow("registration: no state") << "registration" << "state_province" << QPoint(-1, -1);
        QTest::newRow("shipping: no zip") << "shipping" << "shipzip" << QPoint(-1, -1);
        QTest::newRow("shipping: city") << "shipping" << "shipcity" << QPoint(9, 1);
        QTest::newRow("shipping: no state") << "shipping" << "shipstate_province" << QPoint(-1, -1);
    }
    void layout()
    {
        QFETCH(QString, page);
        QFETCH(QString, key);
        QFETCH(QPoint, cell);
        ETOrderWizard wizard;
        ETWizardScreen* screen = nullptr;
        // A page name other than "address" or "registration" falls through to the shipping form,
        // so a mistyped row would test that page.
        if (page == QLatin1String("address"))
            screen = new ETWizardScreenAddress(&wizard, nullptr, false, false, true);
        else if (page == QLatin1String("registration"))
            screen = new ETWizardScreenRegistration(&wizard, nullptr);
        else
            screen = new ETWizardScreenShippingAddress(&wizard, nullptr, true);
        wizard.addScreen(screen);
        QCOMPARE(AddressTest::fieldCell(*screen, key), cell);
    }
};

ZELK_TEST_MAIN(TestWizardScreensNoZip)
#include "tst_wizardscreensnozip.moc"
