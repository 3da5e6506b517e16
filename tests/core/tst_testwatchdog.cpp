// The shared test main's watchdog: a run of this class's probe (in a process
// of its own, with a short limit) whose rows each stay within the limit
// passes however long it takes in all; a row that runs past the limit ends
// the run, named.
#include "ZelkTest.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

namespace {

// The probe's rows run only in the process a test starts for them.
const char* const kTestWatchdogProbe = "ZELK_TEST_WATCHDOG_PROBE";

struct TestWatchdogRun
{
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::NormalExit;
    QString output;
};

// This class's probe rows of the kind in a process of their own, with the
// limit in milliseconds.
TestWatchdogRun testWatchdogRunProbe(const QString& kind, int limitMs)
{
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kTestWatchdogProbe), kind);
    environment.insert(QStringLiteral("ZELK_TEST_FUNCTION_TIMEOUT"), QString::number(limitMs));
    // The crash handler's stack dump (a debugger attached) is not wanted here.
    environment.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
    environment.remove(QStringLiteral("QTEST_FUNCTION_TIMEOUT"));
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("testwatchdog"), QStringLiteral("probe")});
    TestWatchdogRun run;
    if (!probe.waitForFinished(60000)) {
        probe.kill();
        probe.waitForFinished();
        return run;
    }
    run.exitCode = probe.exitCode();
    run.exitStatus = probe.exitStatus();
    run.output = QString::fromLocal8Bit(probe.readAll());
    return run;
}

} // namespace

class TestTestWatchdog : public QObject
{
    Q_OBJECT

private slots:
    // Six rows of 0.6 s each; with the kind "long", one of 8 s among them.
    void probe_data()
    {
        QTest::addColumn<int>("milliseconds");
        const QByteArray kind = qgetenv(kTestWatchdogProbe);
        for (int row = 0; row < 6; ++row)
            QTest::addRow("row %d", row) << 600;
        if (kind == "long")
            QTest::newRow("long") << 8000;
    }
    void probe()
    {
        QFETCH(int, milliseconds);
        if (qEnvironmentVariableIsEmpty(kTestWatchdogProbe))
            QSKIP("runs only in the process the watchdog's tests start");
        QThread::msleep(static_cast<unsigned long>(milliseconds));
    }

    // 3.6 s of rows in all, each well within a limit of 3 s (room for a
    // loaded machine): the run passes.
    void rowsWithinTheLimitPass()
    {
        const TestWatchdogRun run = testWatchdogRunProbe(QStringLiteral("short"), 3000);
        QVERIFY2(run.exitStatus == QProcess::NormalExit && run.exitCode == 0, qPrintable(run.output));
        QVERIFY(run.output.contains(QStringLiteral("PASS   : TestTestWatchdog::probe(row 5)")));
    }

    // A row of 8 s with a limit of 3 s: the run ends in it, and says so.
    void rowPastTheLimitEndsTheRun()
    {
        const TestWatchdogRun run = testWatchdogRunProbe(QStringLiteral("long"), 3000);
        QVERIFY2(run.exitStatus == QProcess::CrashExit || run.exitCode != 0, qPrintable(run.output));
        QVERIFY2(run.output.contains(QStringLiteral("no test function or data row ended for 3.0 s")), qPrintable(run.output));
        QVERIFY2(run.output.contains(QStringLiteral("Test function timed out")), qPrintable(run.output));
        QVERIFY2(run.output.contains(QStringLiteral("TestTestWatchdog::probe(long)")), qPrintable(run.output));
        QVERIFY(run.output.contains(QStringLiteral("PASS   : TestTestWatchdog::probe(row 5)")));
    }
};

ZELK_TEST_MAIN(TestTestWatchdog)
#include "tst_testwatchdog.moc"
