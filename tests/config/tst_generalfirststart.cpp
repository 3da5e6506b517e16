/*
 * Checks what the general preferences record when they are created with an empty store, and that a
 * later load keeps what is recorded. The test functions build on each other and rely on QtTest
 * running them in the order of declaration: the first creates the shared instance, which fills the
 * store, the second inspects the keys written by that, and the third replaces some of them and
 * loads again. Creating the instance any earlier would spoil the first two.
 */
#include "ConfigTestSupport.h"
#include "ETConfigGeneral.h"
#include "PreferenceTestSupport.h"
#include "ZelkTest.h"

namespace PTS = PreferenceTestSupport;

// The very first start: nothing stored yet when the general preferences are
// created.
class TestGeneralFirstStart : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(!ConfigTestSupport::useResources(QStringLiteral("preferences")).isEmpty());
        // Guards the precondition of the whole class: with keys left from elsewhere, the creation
        // below would not be a first start.
        QVERIFY(PTS::store()->allKeys().isEmpty());
    }

    void firstStartRecordsInstallation()
    {
        // This first request creates the instance. Because no distribution channel is stored,
        // loading also saves, which is what fills the store.
        ETConfigGeneral* config = ETConfigGeneral::instance();
        QVERIFY(!config->isSettingsOpen());

        QCOMPARE(config->dateOfFirstInstallation(), QDate::currentDate());
        QCOMPARE(config->dateOfLastUpdate(), QDate(2025, 1, 15));
        QCOMPARE(config->distributionChannel(), QStringLiteral("beta"));
        QCOMPARE(config->softwareSource(), QStringLiteral("CD"));

        QCOMPARE(PTS::stored(QStringLiteral("dateOfFirstInstallation")).toString(),
                 QDate::currentDate().toString(Qt::ISODate));
        // Dates are stored as ISO text, so QDate(2025, 1, 15) becomes "2025-01-15".
        QCOMPARE(PTS::stored(QStringLiteral("dateOfLastUpdate")), QVariant(QStringLiteral("2025-01-15")));
        QCOMPARE(PTS::stored(QStringLiteral("distributionchannel")), QVariant(QStringLiteral("beta")));
        QCOMPARE(PTS::stored(QStringLiteral("softwaresource")), QVariant(QStringLiteral("CD")));
    }

    // Calls nothing on the preferences itself and only looks at the store as the previous test
    // left it.
    void firstStartSavesAllGeneralPreferences()
    {
        const QStringList written = {
            QStringLiteral("DirectorySave"), QStringLiteral("picturesHome"), QStringLiteral("showWarningLastUpdate"),
            QStringLiteral("filtercontroller"), QStringLiteral("lastDataDirectory"),
            QStringLiteral("lastIsoDirectory"), QStringLiteral("showFilenamesInBrowser"),
            QStringLiteral("showTipOfTheDay"), QStringLiteral("doubleClickActionIsStartBestShow"),
            QStringLiteral("lockDockWidgets"), QStringLiteral("dockWidgetVericalTitleBar"),
            QStringLiteral("downloadPicturesFromInternet"), QStringLiteral("saveInBackround"),
            QStringLiteral("saveInBackgroundValue"), QStringLiteral("saveInBackgroundFolder"),
            QStringLiteral("enableLocrWizardScreen"), QStringLiteral("animatedWindows")};
        for (const QString& key : written)
            QVERIFY2(PTS::has(key), qPrintable(key));
        // Written only by their own setters.
        for (const QString& key : {QStringLiteral("IconSizeLeft"), QStringLiteral("IconSizeRight"),
                                   QStringLiteral("IconSizeWizard"), QStringLiteral("GenericMasterKeyAccount")})
            QVERIFY2(!PTS::has(key), qPrintable(key));

        QCOMPARE(PTS::stored(QStringLiteral("DirectorySave")).toString(), QDir::homePath());
        QCOMPARE(PTS::stored(QStringLiteral("picturesHome")).toString(), QDir::homePath() + QStringLiteral("/Pictures"));
        QCOMPARE(PTS::stored(QStringLiteral("filtercontroller")).toString(), QStringLiteral("1,1,8"));
        QCOMPARE(PTS::stored(QStringLiteral("saveInBackgroundValue")).toString(), QStringLiteral("15"));
        QCOMPARE(PTS::stored(QStringLiteral("saveInBackgroundFolder")).toString(),
                 QDir::homePath() + QStringLiteral("/restore"));
        QCOMPARE(PTS::stored(QStringLiteral("showTipOfTheDay")).toString(), QStringLiteral("1"));
        // The key is looked up in the spelling the store uses, which differs from the
        // "saveInBackgroundValue" key beside it. Changing it would lose values that users have
        // stored.
        QCOMPARE(PTS::stored(QStringLiteral("saveInBackround")).toString(), QStringLiteral("0"));
        // The appearance's tabs on top (its default) give horizontal tabs.
        QCOMPARE(PTS::stored(QStringLiteral("dockWidgetVericalTitleBar")).toString(), QStringLiteral("0"));
    }

    void laterStartKeepsTheInstallationDay()
    {
        // All three values differ from those of the first start, so a load that records the
        // installation anew would overwrite them visibly.
        PTS::put(QStringLiteral("dateOfFirstInstallation"), QStringLiteral("2020-05-04"));
        PTS::put(QStringLiteral("distributionchannel"), QStringLiteral("retail"));
        PTS::put(QStringLiteral("softwaresource"), QStringLiteral("web"));
        // Serves as a probe: a first start writes this key, so it stays away only if load() does
        // not save.
        PTS::drop(QStringLiteral("filtercontroller"));
        ETConfigGeneral* config = ETConfigGeneral::instance();
        config->load();
        QCOMPARE(config->dateOfFirstInstallation(), QDate(2020, 5, 4));
        QCOMPARE(config->distributionChannel(), QStringLiteral("retail"));
        QCOMPARE(config->softwareSource(), QStringLiteral("web"));
        // A stored channel means no saving while loading.
        QVERIFY(!PTS::has(QStringLiteral("filtercontroller")));
        QVERIFY(!config->isSettingsOpen());
    }
};

ZELK_TEST_MAIN(TestGeneralFirstStart)
#include "tst_generalfirststart.moc"
