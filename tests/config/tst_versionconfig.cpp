/*
 * Checks how ETVersionConfig turns a version text into a number and a folder name, and how it
 * reads the build date. The object is a singleton, and a version given through setVersion hides
 * the one from the file until it is reset. Tests that need other contents switch the resource
 * folder, write the file and then call setFileName to have it read. readsTheFile() expects the
 * first folder's contents and so has to run before them.
 */
#include "ConfigTestSupport.h"
#include "ETVersionConfig.h"
#include "ZelkTest.h"

class TestVersionConfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(!ConfigTestSupport::useResources(QStringLiteral("version")).isEmpty());
    }

    void init()
    {
        // An empty text withdraws the override. Without this a version set by one row would still
        // hide the file's version in the next test.
        ETVersionConfig::instance()->setVersion(QString());
    }

    void readsTheFile()
    {
        ETVersionConfig* config = ETVersionConfig::instance();
        QCOMPARE(config->version(), QStringLiteral("2.7.1"));
        // Each part takes three decimal digits: 2 * 1000000 + 7 * 1000 + 1 = 2007001.
        QCOMPARE(config->versionAsNumber(), 2007001);
        QCOMPARE(config->versionDirectoryName(), QStringLiteral("02.07.01"));
        QCOMPARE(config->buildDate(), QDateTime(QDate(2025, 1, 15), QTime(12, 30, 45)));
        QCOMPARE(config->buildDateString(), QStringLiteral("20250115123045"));
        QCOMPARE(config->distributionChannel(), QStringLiteral("beta"));
        QCOMPARE(config->softwareSource(), QStringLiteral("CD"));
    }

    void versionForms_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("folder");
        QTest::newRow("three parts") << QStringLiteral("2.7.1") << 2007001 << QStringLiteral("02.07.01");
        QTest::newRow("default") << QStringLiteral("1.0.0") << 1000000 << QStringLiteral("01.00.00");
        // Missing parts are not filled up, so "2.7" gives 2 * 1000 + 7 = 2007, which is less than
        // the 1000000 of "1.0.0". Numbers can only be compared between versions with equally many
        // parts.
        QTest::newRow("two parts") << QStringLiteral("2.7") << 2007 << QStringLiteral("02.07");
        // Four parts fit into an int only up to 2.147.483.647.
        QTest::newRow("four parts") << QStringLiteral("1.2.3.4") << 1002003004 << QStringLiteral("01.02.03.04");
        // Two digits are a minimum width: 123 is kept whole and not cut.
        QTest::newRow("long part kept") << QStringLiteral("10.123.1") << 10123001 << QStringLiteral("10.123.01");
        // For the number an empty part and "x" both count as 0. The folder name pads the text
        // itself, so they become "00" and "0x".
        QTest::newRow("empty and odd parts") << QStringLiteral("1..x") << 1000000 << QStringLiteral("01.00.0x");
    }
    void versionForms()
    {
        QFETCH(QString, version);
        QFETCH(int, number);
        QFETCH(QString, folder);
        ETVersionConfig* config = ETVersionConfig::instance();
        // The command-line version wins over the file's.
        config->setVersion(version);
        QCOMPARE(config->version(), version);
        QCOMPARE(config->versionAsNumber(), number);
        QCOMPARE(config->versionDirectoryName(), folder);
    }

    void tooManyPartsDoNotOverflow()
    {
        ETVersionConfig* config = ETVersionConfig::instance();
        config->setVersion(QStringLiteral("999.999.999.999.999"));
        // Wraps like the stored 32-bit value; must not be undefined behaviour.
        QCOMPARE(config->versionAsNumber(), int(quint32(999999999u) * 1000000u + 999999u));
    }

    void buildDates_data()
    {
        QTest::addColumn<QByteArray>("attribute");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("text");
        // A date that cannot be read gives an invalid date and an empty text. It is not replaced
        // by the current time, as an empty one is in missingBuildDateIsNow().
        QTest::newRow("not ISO") << QByteArray("date=\"15.01.2025 12:00\"") << false << QString();
        // Without a time of day midnight is taken, hence the six zeros.
        QTest::newRow("date only") << QByteArray("date=\"2024-02-29\"") << true << QStringLiteral("20240229000000");
    }
    void buildDates()
    {
        QFETCH(QByteArray, attribute);
        QFETCH(bool, valid);
        QFETCH(QString, text);
        const QString resources = ConfigTestSupport::useResources(QString());
        QVERIFY(ZelkTest::writeFile(resources + QStringLiteral("/version.xml"),
                                    "<v><version number=\"3.0.0\"/><build " + attribute + "/></v>"));
        ETVersionConfig* config = ETVersionConfig::instance();
        // Makes the singleton read again, so it has to come after the file is written; until then
        // the object holds what it read before.
        config->setFileName(QStringLiteral("version.xml"));
        QCOMPARE(config->version(), QStringLiteral("3.0.0"));
        QCOMPARE(config->buildDate().isValid(), valid);
        QCOMPARE(config->buildDateString(), text);
    }

    void missingBuildDateIsNow()
    {
        const QString resources = ConfigTestSupport::useResources(QString());
        QVERIFY(ZelkTest::writeFile(resources + QStringLiteral("/version.xml"), "<v><build date=\"\"/></v>"));
        ETVersionConfig* config = ETVersionConfig::instance();
        config->setFileName(QStringLiteral("version.xml"));
        // One second of margin on either side, so that a build time cut to whole seconds still
        // passes.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const QDateTime built = config->buildDate();
        QVERIFY(built >= before && built <= QDateTime::currentDateTime().addSecs(1));
        // The file has no entry for the channel or the source, so both come from built-in
        // defaults.
        QCOMPARE(config->distributionChannel(), QStringLiteral("default"));
        QCOMPARE(config->softwareSource(), QStringLiteral("DL"));
    }

    void missingFileGivesDefaults()
    {
        // This set of resources has no version.xml, so reading it ends at default.xml, as the root
        // tag below shows.
        QVERIFY(!ConfigTestSupport::useResources(QStringLiteral("currency")).isEmpty());
        ZelkTest::MessageRecorder recorder;
        ETVersionConfig* config = ETVersionConfig::instance();
        config->setFileName(QStringLiteral("version.xml"));
        QVERIFY(recorder.contains(QStringLiteral("Could not open config file: ")));
        QCOMPARE(config->rootElement().tagName(), QStringLiteral("config")); // default.xml
        QCOMPARE(config->version(), QStringLiteral("1.0.0"));
        QCOMPARE(config->versionAsNumber(), 1000000);
        QCOMPARE(config->versionDirectoryName(), QStringLiteral("01.00.00"));
    }
};

ZELK_TEST_MAIN(TestVersionConfig)
#include "tst_versionconfig.moc"
