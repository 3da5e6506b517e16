/*
 * Checks that required and suppressed fields, address lines, switches and sign-on options are read
 * from the "customer" resources. These are selected once, before a test first asks for the shared
 * configuration; the tests only read from it and so do not depend on each other.
 */
#include "ConfigTestSupport.h"
#include "ETCustomerConfig.h"
#include "ZelkTest.h"

class TestCustomerConfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(!ConfigTestSupport::useResources(QStringLiteral("customer")).isEmpty());
    }

    void fields()
    {
        ETCustomerConfig* config = ETCustomerConfig::instance();
        // "MustField" is not a "mustfield": node names are compared exactly.
        QCOMPARE(config->mustFields(), QStringList({QStringLiteral("email"), QStringLiteral("lastname")}));
        QCOMPARE(config->suppressedFields(), QStringList({QStringLiteral("title"), QStringLiteral("city_part")}));
    }

    void oneAddressLineOnly()
    {
        const QList<QStringList> lines = ETCustomerConfig::instance()->addressLines();
        // Checked before first(), which must not be called on an empty list; a failing QCOMPARE
        // leaves the test function here.
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first(), QStringList({QStringLiteral("zip"), QStringLiteral("city")}));
    }

    void switchesAndCountry()
    {
        ETCustomerConfig* config = ETCustomerConfig::instance();
        QCOMPARE(config->primaryCountry(), QStringLiteral("AT"));
        QVERIFY(!config->modifyEnabled());
        QVERIFY(!config->loginDataEditing());
    }

    void signOnOptions()
    {
        const ETSignOnOptions& options = ETCustomerConfig::instance()->signOnOptions();
        QVERIFY(options.isValid());
        QCOMPARE(options.node().toElement().attribute(QStringLiteral("connect_strategy")), QStringLiteral("tirel"));
    }
};

ZELK_TEST_MAIN(TestCustomerConfig)
#include "tst_customerconfig.moc"
