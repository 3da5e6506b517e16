/*
 * Checks the values the customer configuration takes on when only default.xml can be found. The
 * resources are selected before the shared instance is created, since the one test examines both
 * the message from that creation and the resulting defaults.
 */
#include "ConfigTestSupport.h"
#include "ETCustomerConfig.h"
#include "ZelkTest.h"

// A fresh customer configuration without "customer.xml".
class TestCustomerConfigDefaults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Holds a default.xml but no customer.xml.
        QVERIFY(!ConfigTestSupport::useResources(QStringLiteral("version")).isEmpty());
    }

    void missingFileGivesDefaults()
    {
        // Has to be in place before instance() creates the configuration, or the message about the
        // file would be missed.
        ZelkTest::MessageRecorder recorder;
        ETCustomerConfig* config = ETCustomerConfig::instance();
        QVERIFY(recorder.contains(QStringLiteral("Could not open config file: ")));
        QCOMPARE(config->rootElement().tagName(), QStringLiteral("config")); // default.xml
        QVERIFY(config->mustFields().isEmpty());
        QVERIFY(config->suppressedFields().isEmpty());
        const QList<QStringList> expected{
            {QStringLiteral("salutation"), QStringLiteral("firstname"), QStringLiteral("lastname")},
            {QStringLiteral("company_name")},
            {QStringLiteral("street")},
            {QStringLiteral("zip"), QStringLiteral("city")}};
        QCOMPARE(config->addressLines(), expected);
        QVERIFY(config->modifyEnabled());
        QVERIFY(config->loginDataEditing());
        // Null rather than merely empty: QString tells the two apart, and an unset country must be
        // null.
        QVERIFY(config->primaryCountry().isNull());
        QVERIFY(!config->signOnOptions().isValid());
    }
};

ZELK_TEST_MAIN(TestCustomerConfigDefaults)
#include "tst_customerconfigdefaults.moc"
