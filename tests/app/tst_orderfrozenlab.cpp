// An online order sent to a lab that stops answering (it takes the request
// and then says nothing, as a frozen server does), through the main window:
// at the login, at the declaration, during the upload of the order's files
// and at the order's finish. The program does not wait for ever: within the time-out
// of a lab request it tells the user that the connection broke (at the
// finish: that the order may have been finished all the same, and not to
// send it again), offers another attempt where the request may be sent again
// at once (declaration, finish), and keeps the order in the cart; it asks
// the silent lab nothing more before it tells the user. A finish
// asked again that the lab answers ends the order as usual.
// Screenshots of the messages are kept when ZELK_SCREENSHOTS names a folder.
#include "OrderEndToEndSupport.h"
#include "ZelkLabXtci.h"
#include "ZelkTestLab.h"

#include "DemoResources.h"
#include "ETAppearanceConfig.h"
#include "ETNetworking.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETPlatformIndependent.h"

#include <QElapsedTimer>
#include <QMessageBox>

namespace {

// The lab's request time-out in this test, in seconds.
constexpr int FrozenLabTimeout = 3;

} // namespace

class TestOrderFrozenLab : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QStringList m_pictures;

    ZelkHttpServer& lab() { return m_labs.lab(0); }

private slots:
    void initTestCase()
    {
        OrderEndToEnd::shortenSleeps();
        QStringList errors;
        m_pictures = OrderEndToEnd::startLabAndProgram(m_labs, &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        ETNetworking::instance()->setPostTimeout(FrozenLabTimeout);
    }

    void cleanupTestCase() { ETPlatformIndependent::setSleepOverride({}); }

    void cleanup()
    {
        lab().clearFaults();
        ETOrderGroup::instance()->removeAll();
    }

    void aFrozenLabEndsInAMessage_data()
    {
        QTest::addColumn<QByteArray>("root");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<bool>("retryOffered");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("says");
        const QString broken = QStringLiteral("Verbindung unterbrochen");
        const QString connection = QStringLiteral("Die Verbindung zum Server wurde unterbrochen");
        QTest::newRow("declaration") << QByteArray("orderdeclaration_request") << QByteArray() << true << broken
                                     << connection;
        // A failed upload is not repeated at once: the order stays in the
        // cart to be sent again.
        QTest::newRow("upload") << QByteArray() << QByteArray("/upload") << false << broken << connection;
        QTest::newRow("upload control") << QByteArray("uploadctrl_request") << QByteArray() << false << broken
                                        << connection;
        // A finish without an answer may have finished the order all the
        // same: the lab's own text for it says so and warns of sending the
        // order again, and the finish (not the order) may be asked again.
        QTest::newRow("finish") << QByteArray("orderfinish_request") << QByteArray() << true
                                << QStringLiteral("Ein Fehler ist aufgetreten")
                                << QStringLiteral("Keine Antwort vom Server beim Abschließen der Bestellung");
    }

    void aFrozenLabEndsInAMessage()
    {
        QFETCH(QByteArray, root);
        QFETCH(QByteArray, path);
        QFETCH(bool, retryOffered);
        QFETCH(QString, title);
        QFETCH(QString, says);
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures.mid(0, 3)));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        lab().clearRequests();
        ZelkHttpServer::Reply frozen;
        frozen.silent = true;
        if (!root.isEmpty()) {
            lab().setXtciFault(root, frozen, 1, 100);
        } else {
            // The lab freezes while it takes the first file: that upload and
            // every request after it go unanswered.
            lab().setFault(path, frozen, 1, 100);
            lab().setXtciFault("uploadctrl_request", frozen, 2, 100);
            lab().setXtciFault("endsession_request", frozen, 1, 100);
        }

        ZelkScriptedRequester scripted;
        // The offer of another attempt is declined once, the message taken.
        scripted << (retryOffered ? ZelkScriptedRequester::Answer::button(QMessageBox::Cancel)
                                  : ZelkScriptedRequester::Answer::escapeKey());
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 120000;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(OrderEndToEnd::clickCartStart());
        const qint64 elapsed = clock.elapsed();
        QVERIFY2(!driver.timedOut, qPrintable(driver.log.join(QLatin1Char('\n'))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QVERIFY2(scripted.count() >= 1, "nothing was told");
        const ZelkScriptedRequester::Request told = scripted.requests().first();
        OrderEndToEnd::shotOfMessage(told, QStringLiteral("frozenlab-") + QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(told.title, title);
        QVERIFY2(told.text.contains(says), qPrintable(told.text));
        const bool retry = told.buttons.contains(QMessageBox::Retry)
                           || told.buttonTexts.contains(QStringLiteral("Noch einmal versuchen"));
        QCOMPARE(retry, retryOffered);
        // The user is told after the one request the lab left unanswered:
        // nothing more is asked of it before (no stop request, no second
        // try, each of which would keep the user waiting a whole time-out
        // again); only the session's end goes out.
        const QList<ZelkHttpServer::Request> requests = lab().requests();
        qsizetype frozenAt = -1;
        for (qsizetype i = 0; i < requests.size() && frozenAt < 0; ++i) {
            if (root.isEmpty() ? requests.at(i).path == path : requests.at(i).root == root)
                frozenAt = i;
        }
        QVERIFY(frozenAt >= 0);
        QStringList askedAfter;
        for (qsizetype i = frozenAt + 1; i < requests.size(); ++i) {
            const ZelkHttpServer::Request& request = requests.at(i);
            if (request.root != "endsession_request")
                askedAfter << QString::fromLatin1(request.root.isEmpty() ? request.path : request.root);
        }
        QVERIFY2(askedAfter.isEmpty(), qPrintable(askedAfter.join(QLatin1Char(' '))));
        // Well within the time the lab's requests are given, a few of them
        // at most.
        QVERIFY2(elapsed < 60000, qPrintable(QString::number(elapsed)));
        // The order stays in the cart to be sent later.
        QVERIFY(ETOrderGroup::instance()->count() > 0);
        lab().clearFaults();
    }

    // The lab answers the finish asked again: the order is finished once,
    // under the number of its declaration, and leaves the cart.
    void aFinishWithoutAnswerCanBeAskedAgain()
    {
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures.mid(0, 3)));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        lab().clearRequests();
        ZelkHttpServer::Reply frozen;
        frozen.silent = true;
        lab().setXtciFault("orderfinish_request", frozen, 1, 1);

        ZelkScriptedRequester scripted;
        // Asked again; then the program's update check after the order.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Retry)
                 << ZelkScriptedRequester::Answer::escapeKey();
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 120000;
        QVERIFY(OrderEndToEnd::clickCartStart());
        QVERIFY2(!driver.timedOut, qPrintable(driver.log.join(QLatin1Char('\n'))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QVERIFY(scripted.count() >= 1);
        const ZelkScriptedRequester::Request told = scripted.requests().first();
        QVERIFY2(told.text.contains(QStringLiteral("Doppelbestellung")), qPrintable(told.text));
        QVERIFY(told.buttonTexts.contains(QStringLiteral("Noch einmal versuchen")));
        QVERIFY2(driver.pages.contains(QStringLiteral("NetFinal")), qPrintable(driver.pages.join(QLatin1Char(' '))));
        int declarations = 0;
        int finishes = 0;
        for (const ZelkHttpServer::Request& request : lab().requests()) {
            declarations += request.root == "orderdeclaration_request" ? 1 : 0;
            finishes += request.root == "orderfinish_request" ? 1 : 0;
        }
        QCOMPARE(declarations, 1);
        QCOMPARE(finishes, 2);
        QCOMPARE(ETOrderGroup::instance()->count(), 0);
    }

    // The lab freezes at the login's session request: within the time-out
    // the user is told that the server does not answer and stays on the
    // login page; "Weiter" there asks again, the lab answers, and the order
    // goes on to its end.
    void aFrozenLoginEndsInAMessage()
    {
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures.mid(0, 3)));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        lab().clearRequests();
        ZelkHttpServer::Reply frozen;
        frozen.silent = true;
        lab().setXtciFault("session_request", frozen, 1, 1);

        ZelkScriptedRequester scripted;
        // The message taken; then the program's update check after the
        // order.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Cancel)
                 << ZelkScriptedRequester::Answer::escapeKey();
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 120000;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(OrderEndToEnd::clickCartStart());
        QVERIFY2(!driver.timedOut, qPrintable(driver.log.join(QLatin1Char('\n'))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QVERIFY(scripted.count() >= 1);
        const ZelkScriptedRequester::Request told = scripted.requests().first();
        OrderEndToEnd::shotOfMessage(told, QStringLiteral("frozenlab-login"));
        QVERIFY2(told.text.contains(QStringLiteral("Server antwortet nicht")), qPrintable(told.text));
        QVERIFY2(driver.pages.contains(QStringLiteral("NetFinal")), qPrintable(driver.pages.join(QLatin1Char(' '))));
        int sessions = 0;
        for (const ZelkHttpServer::Request& request : lab().requests())
            sessions += request.root == "session_request" ? 1 : 0;
        QVERIFY(sessions >= 2);
        QVERIFY2(clock.elapsed() < 60000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(ETOrderGroup::instance()->count(), 0);
    }
};

ZELK_TEST_MAIN(TestOrderFrozenLab)
#include "tst_orderfrozenlab.moc"
