// The start-screen controller: where each product sits, buttons bound to
// products, and bringing the user to a product's page.
#include "ETStartScreenController.h"
#include "StartScreenTestSupport.h"

#include <QPushButton>
#include <QSignalSpy>

using StartScreenTestSupport::RecordingApplication;

// Exercises the one shared controller through its registration, lookup, button and raise calls. A
// test registers ids with a pair of numbers, then looks them up or raises one, directly or by a
// button click. The outcome is read from the arguments of productRequested and from the calls
// noted by RecordingApplication. The controller outlives a single test, so its registrations are
// wiped before each one and every test builds up what it needs from an empty state.
class TestStartScreenController : public QObject
{
    Q_OBJECT

    static ETStartScreenController* controller() { return ETStartScreenController::instance(); }

private slots:
    // Qt Test calls init() before each data row as well, so ids registered for one row are gone in
    // the next.
    void init() { controller()->clearProducts(); }

    void lastRegistrationWins()
    {
        controller()->addProduct(QStringLiteral("BKQ6"), 0, 2);
        // The second call replaces the pair (0, 2), so the raise below reports (1, 0), and reports
        // it once.
        controller()->addProduct(QStringLiteral("BKQ6"), 1, 0);
        QVERIFY(controller()->hasProduct(QStringLiteral("BKQ6")));
        QSignalSpy requested(controller(), &ETStartScreenController::productRequested);
        RecordingApplication application;
        controller()->raiseProduct(QStringLiteral("BKQ6"));
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested.first(), QVariantList({1, 0}));
    }

    void firstKnownProduct_data()
    {
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QString>("first");
        QTest::newRow("second known") << "BKQ99,YRQ6" << "YRQ6";
        QTest::newRow("first of two known") << "BKQ6,YRQ6" << "BKQ6";
        QTest::newRow("none known") << "BKQ98,BKQ99" << "";
        // The empty id is registered for this row, so the piece between the two commas matches and
        // ends the search before YRQ6. The result is the same empty string as for no match.
        QTest::newRow("empty piece registered") << "BKQ99,,YRQ6" << "";
        QTest::newRow("empty list") << "" << "";
    }
    void firstKnownProduct()
    {
        QFETCH(QString, ids);
        QFETCH(QString, first);
        controller()->addProduct(QStringLiteral("BKQ6"), 0, 0);
        controller()->addProduct(QStringLiteral("YRQ6"), 1, 1);
        // An empty piece of a group's id is registered as it is.
        if (QTest::currentDataTag() == QByteArray("empty piece registered"))
            controller()->addProduct(QString(), 2, 2);
        QCOMPARE(controller()->firstKnownProduct(ids), first);
    }

    void connectButtonBindsTheIdNotThePosition()
    {
        RecordingApplication application;
        application.mode = ProgramModeStartPage;
        controller()->addProduct(QStringLiteral("YRQ6"), 1, 1);
        QPushButton button;
        QVERIFY(controller()->connectButton(&button, QStringLiteral("BKQ99,YRQ6")));

        // The position the id has at the click counts.
        controller()->clearProducts();
        controller()->addProduct(QStringLiteral("BKQ99"), 0, 0);
        // BKQ99 stands first in the button's list and is known by now, yet the click asks for YRQ6
        // at (2, 3): connectButton() settled on the id, and only its position is looked up at the
        // click.
        controller()->addProduct(QStringLiteral("YRQ6"), 2, 3);
        QSignalSpy requested(controller(), &ETStartScreenController::productRequested);
        button.click();
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested.first(), QVariantList({2, 3}));
    }

    void connectButtonWithoutKnownIdBindsNothing()
    {
        controller()->addProduct(QStringLiteral("BKQ6"), 0, 0);
        QPushButton button;
        QVERIFY(!controller()->connectButton(&button, QStringLiteral("BKQ98,BKQ99")));
        QSignalSpy requested(controller(), &ETStartScreenController::productRequested);
        // Registering a listed id afterwards does not bring the button to life, because the id is
        // chosen in connectButton() and none was known then.
        controller()->addProduct(QStringLiteral("BKQ98"), 0, 0);
        button.click();
        QCOMPARE(requested.size(), 0);
    }

    void raiseProduct_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("from the editor") << int(ProgramModeEditor) << "BKQ6" << 1 << QStringList {"raiseHomePage()"};
        QTest::newRow("from no mode") << int(ProgramModeNone) << "BKQ6" << 1 << QStringList {"raiseHomePage()"};
        // With the start page as the current mode raiseHomePage() is left out, but the request
        // still goes out.
        QTest::newRow("start page already shown") << int(ProgramModeStartPage) << "BKQ6" << 1 << QStringList();
        // An unknown id stops both steps, so the user stays in the editor.
        QTest::newRow("unknown id") << int(ProgramModeEditor) << "BKQ99" << 0 << QStringList();
    }
    void raiseProduct()
    {
        QFETCH(int, mode);
        QFETCH(QString, id);
        QFETCH(int, requests);
        QFETCH(QStringList, calls);
        RecordingApplication application;
        application.mode = static_cast<ETProgramModeID>(mode);
        controller()->addProduct(QStringLiteral("BKQ6"), 1, 2);
        QSignalSpy requested(controller(), &ETStartScreenController::productRequested);
        controller()->raiseProduct(id);
        QCOMPARE(requested.size(), requests);
        QCOMPARE(application.calls, calls);
    }

    void clearProductsForgetsAll()
    {
        controller()->addProduct(QStringLiteral("BKQ6"), 0, 0);
        controller()->clearProducts();
        QVERIFY(!controller()->hasProduct(QStringLiteral("BKQ6")));
        // An unregistered id gives (-1, -1), which cannot be confused with the valid position (0,
        // 0).
        QCOMPARE(controller()->productPosition(QStringLiteral("BKQ6")), qMakePair(-1, -1));
    }
};

ZELK_TEST_MAIN(TestStartScreenController)
#include "tst_startscreencontroller.moc"
