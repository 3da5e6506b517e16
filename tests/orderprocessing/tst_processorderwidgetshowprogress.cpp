// The progress display of the order processing: the remaining-time text
// (seconds, minutes, hours with whole days dropped, the rate for large
// amounts, the closing actions), the once-a-second throttle that still lets
// the start and the end through, the bar that never moves back and the base
// value of an upload, on a clock the test sets.
#include "ZelkTest.h"

#include "ETProcessOrderWidgetShowProgress.h"

#include <QLabel>
#include <QProgressBar>

// Drives the progress display on a clock the test owns, so elapsed times are exact and nothing has
// to wait. A test starts a task, moves m_now on, reports progress and then reads the label text
// and the bar value back. The tests share m_now, and prepare() resets it for a new display. The
// first task starts at 2000 instead of 0, which puts the first report more than a second after the
// display timer's start, so the throttle lets it through. Only the burn texts run without this
// clock.
class TestProcessOrderWidgetShowProgress : public QObject
{
    Q_OBJECT

    qint64 m_now = 0;

    // A display on the test's clock, the display timer started at 0.
    void prepare(ETProcessOrderWidgetShowProgress& display)
    {
        // QtTest runs the slots on one object, so m_now still holds the previous test's time; it
        // has to be 0 before the display gets the clock.
        m_now = 0;
        // The lambda reads m_now at call time, so a later assignment moves the display's clock.
        display.setClock([this] { return m_now; });
    }

private slots:
    void remainingTimeText_data()
    {
        // Column names and types must match the QFETCH lines below; the times are written as
        // qint64(...) because a plain int does not fit a qint64 column.
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("step");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("text");
        // The estimate is elapsed time * steps left / steps done: 10 s * 100 / 100 = 10 s.
        QTest::newRow("200 steps, 100 after 10 s") << 200 << 0 << 100 << qint64(10000)
                                                  << QStringLiteral("T (Geschätzte Dauer: 10 Sek.)");
        // 10000000 in 10 s is 1000000 per second, and divided by 1024 that gives 976.56.
        QTest::newRow("upload with rate") << 20000000 << 0 << 10000000 << qint64(10000)
                                          << QStringLiteral("T (976.56 KB/s, Geschätzte Dauer: 10 Sek.)");
        // The boundary case: a maximum of exactly 10000 still shows no rate.
        QTest::newRow("no rate at a maximum of 10000") << 10000 << 0 << 5000 << qint64(10000)
                                                       << QStringLiteral("T (Geschätzte Dauer: 10 Sek.)");
        QTest::newRow("minutes") << 200 << 0 << 100 << qint64(90000)
                                 << QStringLiteral("T (Geschätzte Dauer: 1 Min. 30 Sek.)");
        // One of two steps took 25 hours, so 25 hours are left, shown as 1 after 24 are dropped.
        QTest::newRow("25 hours drop the day") << 2 << 0 << 1 << qint64(25) * 3600 * 1000
                                               << QStringLiteral("T (Geschätzte Dauer: 1 Std. 0 Min. 0 Sek.)");
        QTest::newRow("at the maximum") << 200 << 0 << 200 << qint64(10000)
                                        << QStringLiteral("T (Abschließende Aktionen)");
        QTest::newRow("no time elapsed") << 200 << 0 << 100 << qint64(0)
                                         << QStringLiteral("T (Geschätzte Dauer: 0 Sek.)");
        // The base counts as done: 60 + 40 leaves 100 of 200, hence 10 s. From the 40 steps alone
        // it would be 25 s.
        QTest::newRow("base value added") << 200 << 60 << 40 << qint64(10000)
                                          << QStringLiteral("T (Geschätzte Dauer: 10 Sek.)");
        QTest::newRow("0 shows the task alone") << 200 << 0 << 0 << qint64(10000) << QStringLiteral("T");
    }
    void remainingTimeText()
    {
        QFETCH(int, maximum);
        QFETCH(int, base);
        QFETCH(int, step);
        QFETCH(qint64, elapsedMs);
        QFETCH(QString, text);
        ETProcessOrderWidgetShowProgress display;
        prepare(display);
        m_now = 2000;
        display.startTask(QStringLiteral("T"), maximum);
        QCOMPARE(display.labelText(), QStringLiteral("T"));
        display.baseBytesTransmitted(base);
        // Moved on only after startTask(), so that elapsedMs is the task's own running time.
        m_now += elapsedMs;
        display.setProgressWithTime(step);
        QCOMPARE(display.labelText(), text);
        QCOMPARE(display.value(), base + step);
    }

    void twoUpdatesWithinASecondChangeTheDisplayOnce()
    {
        ETProcessOrderWidgetShowProgress display;
        prepare(display);
        m_now = 2000;
        display.startTask(QStringLiteral("T"), 200);
        m_now = 12000;
        display.setProgressWithTime(100);
        const QString first = display.labelText();
        // Only 500 ms after the last shown update, so the report of 150 changes neither text nor
        // bar.
        m_now = 12500;
        display.setProgressWithTime(150);
        QCOMPARE(display.labelText(), first);
        QCOMPARE(display.value(), 100);
        // The end and the start always pass.
        display.setProgressWithTime(200);
        QCOMPARE(display.labelText(), QStringLiteral("T (Abschließende Aktionen)"));
        QCOMPARE(display.value(), 200);
        m_now = 12600;
        display.startTask(QStringLiteral("U"), 10);
        display.setProgressWithTime(0);
        QCOMPARE(display.labelText(), QStringLiteral("U"));
        QCOMPARE(display.value(), 0);
    }

    void aNewTaskShowsZeroThenAdvancesOncePerSecond()
    {
        ETProcessOrderWidgetShowProgress display;
        prepare(display);
        m_now = 2000;
        display.startTask(QStringLiteral("T"), 50);
        // A new task's bar shows 0 at once, not nothing.
        QCOMPARE(display.value(), 0);
        // All four calls fall at 2000: the first passes, the other three are dropped.
        for (int i = 0; i < 4; ++i)
            display.incrementProgress();
        QCOMPARE(display.value(), 1);
        // The first step already gives an estimate (no time has passed on
        // the test's clock: nothing is left to wait for).
        QCOMPARE(display.labelText(), QStringLiteral("T (Geschätzte Dauer: 0 Sek.)"));
        // Exactly 1000 ms after the last update is enough. The bar goes to 2, not 5, because
        // dropped steps are not made up later.
        m_now = 3000;
        display.incrementProgress();
        display.incrementProgress();
        QCOMPARE(display.value(), 2);
        m_now = 4001;
        display.incrementProgress();
        QCOMPARE(display.value(), 3);
    }

    void barNeverMovesBack()
    {
        ETProcessOrderWidgetShowProgress display;
        prepare(display);
        m_now = 2000;
        display.startTask(QStringLiteral("T"), 200);
        m_now = 4000;
        display.setProgressWithTime(120);
        m_now = 6000;
        // The estimate uses the reported 50, not the bar's 120: 4 s * 150 / 50 = 12 s.
        display.setProgressWithTime(50);
        QCOMPARE(display.value(), 120);
        // The text follows the later report.
        QCOMPARE(display.labelText(), QStringLiteral("T (Geschätzte Dauer: 12 Sek.)"));
    }

    void baseValueIsAddedUntilTheNextCall()
    {
        ETProcessOrderWidgetShowProgress display;
        prepare(display);
        m_now = 2000;
        display.startTask(QStringLiteral("Upload"), 1000);
        display.baseBytesTransmitted(100);
        m_now = 4000;
        display.setProgressWithTime(10);
        QCOMPARE(display.value(), 110);
        m_now = 6000;
        // A step is a total above the base, not an increment: 100 + 20 = 120, not 130.
        display.setProgressWithTime(20);
        QCOMPARE(display.value(), 120);
        // Replaces the earlier base instead of adding to it: 300 + 5 = 305.
        display.baseBytesTransmitted(300);
        m_now = 8000;
        display.setProgressWithTime(5);
        QCOMPARE(display.value(), 305);
        // A new task keeps the base value.
        display.startTask(QStringLiteral("Upload 2"), 1000);
        QCOMPARE(display.baseValue(), 300);
    }

    void burnTexts()
    {
        ETProcessOrderWidgetShowProgress display;
        display.beginBurn();
        QCOMPARE(display.labelText(), QStringLiteral("CD Brennen"));
        QCOMPARE(display.maximum(), 100);
        QCOMPARE(display.value(), 0);
        display.endBurn();
        QCOMPARE(display.labelText(), QStringLiteral("CD-Brennen beendet."));
    }
};

ZELK_TEST_MAIN(TestProcessOrderWidgetShowProgress)
#include "tst_processorderwidgetshowprogress.moc"
