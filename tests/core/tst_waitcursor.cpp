#include "ZelkTest.h"

#include "ETWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <thread>

namespace {

// The shape of the override cursor on top, or -1 when none is set.
int waitCursorShapeOnTop()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? int(cursor->shape()) : -1;
}

} // namespace

class TestWaitCursor : public QObject
{
    Q_OBJECT
private slots:
    void init() { QCOMPARE(waitCursorShapeOnTop(), -1); }
    void cleanup()
    {
        // A failed test leaves nothing behind for the next.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    // The cursor shows while the object lives and goes with it, on a return
    // from the middle of the scope too.
    void showsWhileItLives()
    {
        const auto work = [](bool leaveEarly) {
            ETWaitCursor wait;
            QVERIFY(wait.isShown());
            QCOMPARE(waitCursorShapeOnTop(), int(Qt::WaitCursor));
            if (leaveEarly)
                return;
            QCOMPARE(waitCursorShapeOnTop(), int(Qt::WaitCursor));
        };
        work(false);
        QCOMPARE(waitCursorShapeOnTop(), -1);
        work(true);
        QCOMPARE(waitCursorShapeOnTop(), -1);
    }

    // Nested ones stack: the inner one's end leaves the outer one's cursor,
    // the outer one's end brings back the cursor set before it.
    void nestedOnesGiveBackTheCursorBeforeThem()
    {
        QGuiApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor));
        {
            ETWaitCursor outer;
            QCOMPARE(waitCursorShapeOnTop(), int(Qt::WaitCursor));
            {
                ETWaitCursor inner;
                QCOMPARE(waitCursorShapeOnTop(), int(Qt::WaitCursor));
            }
            QCOMPARE(waitCursorShapeOnTop(), int(Qt::WaitCursor));
        }
        QCOMPARE(waitCursorShapeOnTop(), int(Qt::PointingHandCursor));
        QGuiApplication::restoreOverrideCursor();
        QCOMPARE(waitCursorShapeOnTop(), -1);
    }

    // Unwanted, or off the GUI thread, it touches nothing: its end takes no
    // cursor of anyone else away.
    void unwantedOrOffTheGuiThreadItDoesNothing()
    {
        QVERIFY(ETWaitCursor::canShow());
        QGuiApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor));
        {
            ETWaitCursor unwanted(false);
            QVERIFY(!unwanted.isShown());
            QCOMPARE(waitCursorShapeOnTop(), int(Qt::PointingHandCursor));
        }
        QCOMPARE(waitCursorShapeOnTop(), int(Qt::PointingHandCursor));

        bool couldShow = true;
        bool shown = true;
        std::thread worker([&couldShow, &shown] {
            couldShow = ETWaitCursor::canShow();
            ETWaitCursor wait;
            shown = wait.isShown();
        });
        worker.join();
        QVERIFY(!couldShow);
        QVERIFY(!shown);
        QCOMPARE(waitCursorShapeOnTop(), int(Qt::PointingHandCursor));
        QGuiApplication::restoreOverrideCursor();
        QCOMPARE(waitCursorShapeOnTop(), -1);
    }
};

ZELK_TEST_MAIN(TestWaitCursor)
#include "tst_waitcursor.moc"
