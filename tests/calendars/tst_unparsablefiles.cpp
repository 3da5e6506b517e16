/*
 * Runs the shared empty-list checks against the "unparsable" fixtures, after first counting the
 * parse errors reported when two threads make the first calls together. Qt Test runs the slots in
 * declaration order, so that count comes before the other checks touch the lists.
 */
#include "EmptyListsChecks.h"

// Calendar files that are not well-formed: what was parsed before the error
// is not used.
class TestUnparsableFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(CalendarTestSupport::useFixtures(QStringLiteral("unparsable")));
    }

    // Runs first: each parse error is reported once.
    void firstCallsFromTwoThreadsReadEachFileOnce()
    {
        const QStringList warnings = EmptyListsChecks::firstCallsFromTwoThreads();
        for (const QString& file : {QStringLiteral("/calendar_schema.xml"), QStringLiteral("/calendar_layout.xml"),
                                    QStringLiteral("/international/CalendarWeekNames.xml")}) {
            // Both filters must match the same message; none left means the error went unreported,
            // two that the file was parsed twice.
            const QStringList reported =
                warnings.filter(QStringLiteral("Error parsing ")).filter(file + QStringLiteral(", line "));
            QVERIFY2(reported.size() == 1, qPrintable(file + QLatin1Char('\n') + warnings.join(QLatin1Char('\n'))));
        }
    }

    void listsAreEmpty() { EmptyListsChecks::listsAreEmpty(); }
    void parametersKeepTheirDefaults() { EmptyListsChecks::parametersKeepTheirDefaults(); }
    void namesAreTheDefaults() { EmptyListsChecks::namesAreTheDefaults(); }
};

ZELK_TEST_MAIN(TestUnparsableFiles)
#include "tst_unparsablefiles.moc"
