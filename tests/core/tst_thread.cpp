#include "ZelkTest.h"

#include <QTimer>

#include "ETThread.h"

#include <QElapsedTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// Runs until it is cancelled (or a second has passed), then leaves 7 as its
// result.
class CancellableThread : public ETThread
{
    Q_OBJECT
protected:
    void run() override
    {
        QElapsedTimer timer;
        timer.start();
        while (!isCancelled() && timer.elapsed() < 10000)
            QThread::msleep(5);
        setResult(isCancelled() ? 7 : 0);
    }
};

// Asks the GUI for an answer by a queued signal and waits for it, as the
// order thread does; result 1 when the answer came.
class AskingThread : public ETThread
{
    Q_OBJECT
public:
    std::atomic<bool> answered{false};

signals:
    void question();

protected:
    void run() override
    {
        emit question();
        QElapsedTimer timer;
        timer.start();
        while (!answered.load() && timer.elapsed() < 5000)
            QThread::msleep(5);
        setResult(answered.load() ? 1 : 0);
    }
};

// Its last act posts a notice to the window while the window sleeps
// between two turns of its wait, so that the body has ended before the
// window handles it; result 1 when it came that far.
class ThreadLastWordThread : public ETThread
{
    Q_OBJECT
signals:
    void notice(const QString& text);

protected:
    void run() override
    {
        std::atomic<bool> windowTurned{false};
        // The thread object lives on the window's thread: the call runs there.
        QMetaObject::invokeMethod(this, [&windowTurned] { windowTurned.store(true); }, Qt::QueuedConnection);
        QElapsedTimer timer;
        timer.start();
        while (!windowTurned.load() && timer.elapsed() < 5000)
            QThread::msleep(1);
        emit notice(QStringLiteral("Die Datei kaputt.jpg konnte nicht gelesen werden."));
        setResult(windowTurned.load() ? 1 : 0);
    }
};

class EmptyThread : public ETThread
{
    Q_OBJECT
protected:
    void run() override {}
};

} // namespace

class TestThread : public QObject
{
    Q_OBJECT
private slots:
    void cancelTwiceEmitsTwice()
    {
        ZelkTest::MessageRecorder messages;
        EmptyThread thread;
        QSignalSpy spy(&thread, &ETThread::threadCancelled);
        QVERIFY(!thread.isCancelled());
        thread.cancel();
        thread.cancel();
        QVERIFY(thread.isCancelled());
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(spy.at(1).at(0).toBool(), true);
        QCOMPARE(messages.count(QStringLiteral("#### ETThread::cancel() ####")), 2);
    }

    void cancelEndsTheBody()
    {
        CancellableThread thread;
        thread.start(QThread::InheritPriority);
        QTimer::singleShot(50, &thread, &ETThread::cancel);
        QElapsedTimer timer;
        timer.start();
        thread.waitWithEvents();   // the timer's cancel is delivered meanwhile
        QVERIFY(timer.elapsed() < 5000);
        QVERIFY(thread.isFinished());
        QVERIFY(thread.isCancelled());
        QCOMPARE(thread.result(), 7);
    }

    void waitWithEventsKeepsTheGuiAnswering()
    {
        AskingThread thread;
        connect(&thread, &AskingThread::question, this, [&thread] { thread.answered.store(true); });
        thread.start(QThread::InheritPriority);
        thread.waitWithEvents();
        QCOMPARE(thread.result(), 1);
    }

    void waitWithEventsOnFinishedThreadReturnsAtOnce()
    {
        EmptyThread thread;
        thread.start();
        QVERIFY(thread.wait(5000));
        auto delivered = std::make_shared<bool>(false);
        QMetaObject::invokeMethod(this, [delivered] { *delivered = true; }, Qt::QueuedConnection);
        QElapsedTimer timer;
        timer.start();
        thread.waitWithEvents();
        QVERIFY(timer.elapsed() < 100);
        // What is queued for the window is handled before the wait returns.
        QVERIFY(*delivered);
    }

    void theLastPostedNoticeIsHandledInsideTheWait()
    {
        ThreadLastWordThread thread;
        auto notice = std::make_shared<QString>();
        connect(&thread, &ThreadLastWordThread::notice, this, [notice](const QString& text) { *notice = text; });
        thread.start();
        thread.waitWithEvents();
        QVERIFY(thread.isFinished());
        QCOMPARE(thread.result(), 1);
        QCOMPARE(*notice, QStringLiteral("Die Datei kaputt.jpg konnte nicht gelesen werden."));
    }

    void uncancelledThreadKeepsItsResultAndError()
    {
        EmptyThread thread;
        thread.start();
        thread.waitWithEvents();
        QVERIFY(!thread.isCancelled());
        QCOMPARE(thread.result(), 0);
        QCOMPARE(thread.error().code(), 0);
        thread.setResult(3);
        QCOMPARE(thread.result(), 3);
        thread.setError(ETNetworkingError(3512));
        QCOMPARE(thread.error().code(), 3512);
    }
};

ZELK_TEST_MAIN(TestThread)
#include "tst_thread.moc"
