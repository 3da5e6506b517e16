/*
 * Checks how the calendar configuration behaves when its XML files cannot be opened. The setup
 * points both resource paths at fresh temporary folders, the first test provokes the first look-up
 * from two threads and counts the warnings, and the remaining slots hand over to shared checks. Qt
 * Test runs slots in order of declaration, which the first test depends on.
 */
#include "EmptyListsChecks.h"

// A resource folder without calendar files.
class TestMissingFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::makeTempDir(QStringLiteral("resources"))));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
    }

    // Runs first: each file is looked for once, whichever thread asks first.
    void firstCallsFromTwoThreadsReadEachFileOnce()
    {
        const QStringList warnings = EmptyListsChecks::firstCallsFromTwoThreads();
        for (const QString& file : {QStringLiteral("/calendar_schema.xml"), QStringLiteral("/calendar_layout.xml"),
                                    QStringLiteral("/international/CalendarWeekNames.xml")}) {
            const QStringList reported = warnings.filter(QStringLiteral("Achtung: konnte Datei "))
                                             .filter(file + QStringLiteral(" nicht öffnen"));
            // No report would mean the file was not asked for, two that both threads tried to read
            // it.
            QVERIFY2(reported.size() == 1, qPrintable(file + QLatin1Char('\n') + warnings.join(QLatin1Char('\n'))));
        }
    }

    void listsAreEmpty() { EmptyListsChecks::listsAreEmpty(); }
    void parametersKeepTheirDefaults() { EmptyListsChecks::parametersKeepTheirDefaults(); }
    void namesAreTheDefaults() { EmptyListsChecks::namesAreTheDefaults(); }
};

ZELK_TEST_MAIN(TestMissingFiles)
#include "tst_missingfiles.moc"
