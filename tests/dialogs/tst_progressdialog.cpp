/*
 * Exercises a progress controller that keeps label, maximum and value itself and passes them on to
 * a window that can be closed and opened again. Reports change the stored value at once, while the
 * window follows at a limited rate through a timer; the first report, the last step and a report
 * after a long pause go through directly. The tests therefore compare the controller's value with
 * the dialog's value, and let the event loop run only where a delayed update is expected. Other
 * tests cover closing, cancelling, reports from a worker thread and use as the progress display of
 * a folder copy.
 */
#include "ETFileHandler.h"
#include "ETPlatformIndependent.h"
#include "ETProgressDialogController.h"
#include "ETProgressDisplay.h"
#include "ETThreadSanitizer.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>

class TestProgressDialog : public QObject
{
    Q_OBJECT

    static QTimer* updateTimer(ETProgressDialogController& controller)
    {
        // The timer is reachable only by its object name; if that name changes, this returns null
        // and the tests lose their view of pending updates.
        return controller.findChild<QTimer*>(QStringLiteral("progressUpdateTimer"));
    }

    static QString cancelText(QProgressDialog* dialog)
    {
        const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
        // Unless there is exactly one button the result is an empty string, which matches none of
        // the captions the tests compare with.
        return buttons.size() == 1 ? buttons.first()->text() : QString();
    }

    // Waits until the pending update has run, so that the next report
    // meets a known last-update time.
    static bool settle(ETProgressDialogController& controller)
    {
        QTimer* timer = updateTimer(controller);
        // Waiting runs the event loop, which the timer needs to fire. After 3 seconds without
        // success the result is false.
        return QTest::qWaitFor([timer] { return !timer->isActive(); }, 3000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
    }

    void firstReportUpdatesAtOnce()
    {
        ETProgressDialogController controller;
        QTimer* timer = updateTimer(controller);
        QVERIFY(timer);
        // The last update lies a day back: the first report is shown at once
        // and only the next one waits for the timer.
        controller.setProgress(3);
        QVERIFY(!timer->isActive());
        controller.setProgress(4);
        QVERIFY(timer->isActive());
        // The stored value is already 4 although the update is still pending, and no window was
        // ever opened.
        QCOMPARE(controller.value(), 4);
    }

    void reportsBetweenUpdatesWaitForTheTimer()
    {
        ETProgressDialogController controller;
        controller.start(QStringLiteral("Laden"), 100, 0);
        QProgressDialog* dialog = controller.dialog();
        QVERIFY(dialog);
        QVERIFY(settle(controller));
        QTimer* timer = updateTimer(controller);

        // The 5 is stored, but the window stays at 0 until the timer fires.
        controller.setProgress(5);
        QVERIFY(timer->isActive());
        QCOMPARE(dialog->value(), 0);
        // Remembered to tell a running timer from a restarted one. With 600 ms left here, about
        // 450 are left after the wait of 150 ms, which is under the limit of 500; a restart would
        // put it back near 600.
        const int remaining = timer->remainingTime();
        QTest::qWait(150);
        controller.setProgress(6);
        controller.setLabelText(QStringLiteral("Speichern"));
        // A running timer is left alone.
        QVERIFY(timer->isActive());
        QVERIFY2(timer->remainingTime() <= remaining - 100, qPrintable(QString::number(timer->remainingTime())));
        QCOMPARE(dialog->value(), 0);
        QCOMPARE(dialog->labelText(), QStringLiteral("Laden"));
        // This comparison runs the event loop until the timer has fired. The window goes from 0
        // straight to 6, and the label arrives with the same update.
        QTRY_COMPARE(dialog->value(), 6);
        QCOMPARE(dialog->labelText(), QStringLiteral("Speichern"));

        // The last step is always shown at once.
        controller.setProgress(100);
        // By default a QProgressDialog resets itself on reaching its maximum and loses its value.
        // The 100 still standing here, and the dialog still existing, show that this window waits
        // for finish().
        QCOMPARE(dialog->value(), 100);
        QVERIFY(controller.dialog());
    }

    void frequentReportsUpdateAboutTwiceASecond()
    {
        ETProgressDialogController controller;
        // The maximum of 1000 lies far above the 14 reports, so none of them counts as the last
        // step, which would be shown at once.
        controller.start(QStringLiteral("Laden"), 1000, 0);
        QProgressDialog* dialog = controller.dialog();
        QVERIFY(settle(controller));
        QElapsedTimer clock;
        clock.start();
        QList<qint64> updates;
        int shown = dialog->value();
        const int reports = 14;
        for (int i = 1; i <= reports; ++i) {
            controller.setProgress(i);
            // The wait both spaces the reports and lets the timer fire. A change is noticed only
            // after it, so the recorded times can be about 100 ms late.
            QTest::qWait(100);
            if (dialog->value() != shown) {
                shown = dialog->value();
                updates << clock.elapsed();
            }
        }
        // About every 600 ms: the first update waits for the timer, and
        // most reports never reach the window on their own.
        QVERIFY2(updates.size() >= 1 && updates.size() <= 4, qPrintable(QString::number(updates.size())));
        QVERIFY2(updates.first() >= 450, qPrintable(QString::number(updates.first())));
        for (int i = 1; i < updates.size(); ++i)
            QVERIFY2(updates[i] - updates[i - 1] >= 400, qPrintable(QString::number(updates[i] - updates[i - 1])));
    }

    void reportAfterTwoQuietSecondsUpdatesAtOnce()
    {
        ETProgressDialogController controller;
        controller.start(QStringLiteral("Laden"), 10, 0);
        QVERIFY(settle(controller));
        QTest::qWait(2100);
        controller.setProgress(7);
        // No event loop runs between report and comparison, so the update must have happened
        // inside setProgress() itself.
        QCOMPARE(controller.dialog()->value(), 7);
    }

    void startShowsTheStoredState()
    {
        // Has to exist before start(), because the controller is given no parent and must find
        // this window by itself.
        QMainWindow mainWindow;
        ETProgressDialogController controller;
        controller.start(QStringLiteral("Projekt laden"), 20, 5);
        QProgressDialog* dialog = controller.dialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Bitte warten"));
        QCOMPARE(dialog->labelText(), QStringLiteral("Projekt laden"));
        QCOMPARE(dialog->maximum(), 20);
        QCOMPARE(dialog->value(), 5);
        QCOMPARE(dialog->size(), QSize(300, 100));
        QCOMPARE(cancelText(dialog), QStringLiteral("Abbrechen"));
        QVERIFY(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Without a parent of its own the window belongs to the main window.
        QCOMPARE(dialog->parentWidget(), &mainWindow);
        controller.finish(0);
        controller.reopen();
        QCOMPARE(controller.dialog()->parentWidget(), &mainWindow);

        QWidget parent;
        controller.finish(0);
        // A parent passed to start() wins over the main window and is remembered: reopen() takes
        // no parent, yet the new dialog belongs to the same widget.
        controller.start(QStringLiteral("x"), 1, 0, &parent);
        QCOMPARE(controller.dialog()->parentWidget(), &parent);
        controller.finish(0);
        controller.reopen();
        QCOMPARE(controller.dialog()->parentWidget(), &parent);
    }

    void reopenRestoresTheState()
    {
        ETProgressDialogController controller;
        controller.start(QStringLiteral("Bilder"), 10, 0);
        controller.setMaximum(40);
        controller.setProgress(12);
        controller.setLabelText(QStringLiteral("Bilder drehen"));
        // The caption is the one thing not restored: label, maximum and value survive finish(),
        // while the reopened window is back at "Abbrechen".
        controller.setCancelButtonText(QStringLiteral("Stopp"));
        QCOMPARE(cancelText(controller.dialog()), QStringLiteral("Stopp"));
        controller.finish(0);
        QVERIFY(!controller.dialog());
        controller.reopen();
        QProgressDialog* dialog = controller.dialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->labelText(), QStringLiteral("Bilder drehen"));
        QCOMPARE(dialog->maximum(), 40);
        QCOMPARE(dialog->value(), 12);
        QCOMPARE(cancelText(dialog), QStringLiteral("Abbrechen"));
        // Reopening an open window changes nothing.
        controller.reopen();
        QCOMPARE(controller.dialog(), dialog);
    }

    void finishWithAPauseShowsTheFullBar()
    {
        ETProgressDialogController controller;
        controller.finish(3);  // nothing open: returns at once
        controller.start(QStringLiteral("Fertig"), 8, 2);
        // A QPointer turns null when its object is destroyed, so the check after finish(0) proves
        // that the window is deleted by then and not just hidden.
        QPointer<QProgressDialog> dialog = controller.dialog();
        QElapsedTimer clock;
        clock.start();
        controller.finish(0);
        QVERIFY(clock.elapsed() < 1000);
        QVERIFY(!dialog);

        controller.start(QStringLiteral("Fertig"), 8, 2);
        clock.restart();
        // The argument is a pause in seconds: 2 has to take at least 1900 ms, with 100 ms left for
        // timer inaccuracy. The value goes from 2 to the maximum of 8.
        controller.finish(2);
        QVERIFY(clock.elapsed() >= 1900);
        QCOMPARE(controller.value(), 8);
        QVERIFY(!controller.dialog());
    }

    void cancelGoesThroughTheAnswerSource()
    {
        ZelkScriptedRequester scripted;
        ETProgressDialogController controller;
        scripted.setProgressCanceled(true);
        // The scripted answer is already "canceled", but without a window it is not asked for, so
        // the query count stays 0. The two calls after start() make the 2 at the end.
        QVERIFY(!controller.wasCanceled());
        QCOMPARE(scripted.progressQueries(), 0);
        controller.start(QStringLiteral("Suchen"), 3, 0);
        QVERIFY(controller.wasCanceled());
        scripted.setProgressCanceled(false);
        QVERIFY(!controller.wasCanceled());
        QCOMPARE(scripted.progressQueries(), 2);
    }

    void reportsFromAWorkerThreadReachTheWindowOnTheGuiThread()
    {
        // Created before the controller so that it also records warnings given while the window
        // and timer are set up.
        ZelkTest::MessageRecorder log;
        ETProgressDialogController controller;
        controller.start(QStringLiteral("Laden"), 100, 0);
        // The timer must be idle before the worker starts, otherwise the check that it is inactive
        // afterwards would prove nothing.
        QVERIFY(settle(controller));
        QProgressDialog* dialog = controller.dialog();
        QTimer* timer = updateTimer(controller);
        QThread* worker = ETThreadSanitizer::createThread([&controller] {
            controller.setLabelText(QStringLiteral("Im Hintergrund"));
            controller.increaseProgress(40);
            controller.increaseProgress();
            // An absolute value comes last, so the expected 42 does not depend on the steps added
            // before it.
            controller.setProgress(42);
            controller.setCancelButtonText(QStringLiteral("Halt"));
        });
        worker->start();
        // The thread holds a reference to the local controller, so it has to end before the test
        // does.
        QVERIFY(ETThreadSanitizer::wait(worker, 10000));
        delete worker;
        // Nothing of the window or the timer was touched from the worker.
        QCOMPARE(controller.value(), 42);
        QCOMPARE(dialog->value(), 0);
        QCOMPARE(dialog->labelText(), QStringLiteral("Laden"));
        QVERIFY(!timer->isActive());
        // Only now does the event loop run on this thread and deliver the worker's reports to the
        // window.
        QTRY_COMPARE(dialog->value(), 42);
        QCOMPARE(dialog->labelText(), QStringLiteral("Im Hintergrund"));
        QCOMPARE(cancelText(dialog), QStringLiteral("Halt"));
        // These are phrases from Qt's own warnings about timers and objects used across threads.
        QVERIFY(!log.contains(QStringLiteral("another thread")));
        QVERIFY(!log.contains(QStringLiteral("different thread")));
    }

    void servesTheJobRunnerAndTheFolderCopy()
    {
        ETProgressDialogController controller;
        // The calls go through the base type, as a caller that knows only the interface makes
        // them: 3 + 2 = 5.
        ETProgressDisplay* display = &controller;
        display->setProgress(3);
        display->increaseProgress(2);
        QCOMPARE(controller.value(), 5);

        const QString source = ZelkTest::makeTempDir(QStringLiteral("source"));
        for (const char* name : {"a.png", "b.png", "sub/c.png"})
            QVERIFY(ZelkTest::writeFile(source + QLatin1Char('/') + QLatin1String(name), "x"));
        const QString target = ZelkTest::makeTempDir(QStringLiteral("target"));
        // The maximum starts at 0; the copy finds three matching files, one of them in a
        // subfolder, and sets it to 3 through copyProgress().
        controller.start(QStringLiteral("Kopieren"), 0, 0);
        controller.setProgress(0);
        ETFileHandler files;
        QVERIFY(files.copyDirectory(source, target, {QStringLiteral("*.png")}, controller.copyProgress()));
        QCOMPARE(controller.maximum(), 3);
        QCOMPARE(controller.value(), 3);
        // The third file is the last step, so the window shows 3 without waiting for the timer.
        QCOMPARE(controller.dialog()->value(), 3);
        QVERIFY(QFileInfo::exists(target + QStringLiteral("/sub/c.png")));
    }
};

ZELK_TEST_MAIN(TestProgressDialog)
#include "tst_progressdialog.moc"
