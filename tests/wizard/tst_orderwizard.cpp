// The end of the order wizard against the test's lab, with open sessions for
// the demo edition's key accounts 4100 and 4104: finishing ends them
// "normal", cancelling first cancels the current screen, then ends them
// "abort" (unless the screen refuses the cancel); a failing or unanswered
// end asks nothing, is over soon and still forgets every session;
// no order of the cart keeps a coupon. And the state its screens share.
#include "DemoResources.h"
#include "WizardTestScreen.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestLab.h"

#include "ETCoupon.h"
#include "ETKeyAccountManager.h"
#include "ETLabSession.h"
#include "ETNetworkingController.h"
#include "ETNetworkingFactory.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderWizard.h"

#include <QElapsedTimer>
#include <QPushButton>

namespace {

constexpr int OrderWizardMaster = 4100;
constexpr int OrderWizardBook = 4104;

} // namespace

class TestOrderWizard : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;

    ZelkHttpServer& lab() { return m_labs.lab(0); }

    // The mode of every "endsession_request" the lab received, with the
    // session it named ("S4100:normal").
    QStringList endSessions()
    {
        QStringList ends;
        for (const ZelkHttpServer::Request& request : lab().requests()) {
            if (request.root != "endsession_request")
                continue;
            const QString body = QString::fromUtf8(request.body);
            const qsizetype mode = body.indexOf(QStringLiteral("mode=\""));
            const qsizetype id = body.indexOf(QStringLiteral("<ocsid>"));
            ends << body.mid(id + 7, body.indexOf(QStringLiteral("</ocsid>")) - id - 7) + QLatin1Char(':')
                    + body.mid(mode + 6, body.indexOf(QLatin1Char('"'), mode + 6) - mode - 6);
        }
        return ends;
    }

    // The sessions the run's login opened.
    static void openSessions(const ETOrderWizard& wizard)
    {
        ETLabSession* accounts = wizard.labSession().get();
        accounts->setSessionID(OrderWizardMaster, QStringLiteral("S4100"));
        accounts->setSessionID(OrderWizardBook, QStringLiteral("S4104"));
    }

    static void checkNoSessionLeft(const ETOrderWizard& wizard)
    {
        const ETLabSession* accounts = wizard.labSession().get();
        QVERIFY(accounts->keyAccountsWithSession().isEmpty());
        for (int number : {OrderWizardMaster, OrderWizardBook}) {
            QVERIFY(!accounts->hasSession(number));
            QCOMPARE(accounts->sessionState(number), 0);
        }
    }

    // Every order of the cart holds a coupon with a code.
    static void giveCoupons()
    {
        ETCoupon coupon;
        coupon.setCode(QStringLiteral("HERBST"));
        coupon.setCampaignNumber(QStringLiteral("77"));
        for (ETOrder* order : ETOrderGroup::instance()->orders())
            order->setCoupon(coupon);
    }

    static void checkNoCouponLeft()
    {
        QVERIFY(!ETOrderGroup::instance()->orders().isEmpty());
        for (ETOrder* order : ETOrderGroup::instance()->orders())
            QVERIFY(order->coupon().code().isEmpty());
    }

private slots:
    void initTestCase()
    {
        const QString resources = DemoResources::useCopy();
        QVERIFY(!resources.isEmpty());
        if (!m_labs.start(resources))
            QSKIP("no openssl command or no TLS backend");
        QCOMPARE(ETKeyAccountManager::instance()->masterKeyAccount(), OrderWizardMaster);
        QVERIFY(ETKeyAccountManager::instance()->keyAccountNumbers().contains(OrderWizardBook));
    }

    void init()
    {
        m_labs.clear();
        ETWizard::setUpdateCheck({});
    }

    void finishEndsEverySessionNormally()
    {
        ZelkScriptedRequester scripted;
        giveCoupons();
        ETOrderWizard wizard;
        openSessions(wizard);
        wizard.addScreen(new WizardTest::Screen(&wizard, QStringLiteral("last")));
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        QVERIFY(wizard.finishButton()->isVisible());
        QTest::mouseClick(wizard.finishButton(), Qt::LeftButton);
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QCOMPARE(endSessions(), (QStringList{"S4100:normal", "S4104:normal"}));
        checkNoSessionLeft(wizard);
        checkNoCouponLeft();
        QVERIFY(scripted.errors().isEmpty());
    }

    void cancelCancelsTheScreenThenEndsSessionsWithAbort()
    {
        ZelkScriptedRequester scripted;
        giveCoupons();
        ETOrderWizard wizard;
        openSessions(wizard);
        auto* first = new WizardTest::Screen(&wizard, QStringLiteral("first"));
        auto* second = new WizardTest::Screen(&wizard, QStringLiteral("second"));
        wizard.addScreen(first);
        wizard.addScreen(second);
        qsizetype sentBeforeCancel = -1;
        second->onCancel = [&] { sentBeforeCancel = lab().requests().size(); };
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        QTest::mouseClick(wizard.nextButton(), Qt::LeftButton);
        QTest::mouseClick(wizard.cancelButton(), Qt::LeftButton);
        QCOMPARE(wizard.result(), int(QDialog::Rejected));
        QCOMPARE(second->count(QStringLiteral("cancel")), 1);
        QCOMPARE(first->count(QStringLiteral("cancel")), 0);
        QCOMPARE(sentBeforeCancel, 0);
        QCOMPARE(endSessions(), (QStringList{"S4100:abort", "S4104:abort"}));
        checkNoSessionLeft(wizard);
        checkNoCouponLeft();
    }

    void escapeEndsSessionsWithAbort()
    {
        ZelkScriptedRequester scripted;
        ETOrderWizard wizard;
        openSessions(wizard);
        auto* screen = new WizardTest::Screen(&wizard, QStringLiteral("only"));
        wizard.addScreen(screen);
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        wizard.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&wizard));
        QTest::keyClick(&wizard, Qt::Key_Escape);
        QTRY_VERIFY(!wizard.isVisible());
        QCOMPARE(wizard.result(), int(QDialog::Rejected));
        QCOMPARE(screen->count(QStringLiteral("cancel")), 1);
        QCOMPARE(endSessions(), (QStringList{"S4100:abort", "S4104:abort"}));
    }

    // The lab fails the first end with 500 when the user finishes: nothing
    // is asked (the user's work is done; the log says it), the later end is
    // not sent, no update check follows, yet no session outlives the wizard.
    void failingEndOnFinishAsksNothingAndStillForgetsEverySession()
    {
        ZelkScriptedRequester scripted;
        int checks = 0;
        ETWizard::setUpdateCheck([&checks] { ++checks; });
        giveCoupons();
        ZelkHttpServer::Reply failure = ZelkLabXtci::reply("endsession_request", 0, QByteArray(), QByteArray());
        failure.status = 500;
        lab().setXtciFault("endsession_request", failure, 1);
        ETOrderWizard wizard;
        openSessions(wizard);
        wizard.addScreen(new WizardTest::Screen(&wizard, QStringLiteral("last")));
        wizard.setUpdateCheckAfterAccept(true);
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        QTest::mouseClick(wizard.finishButton(), Qt::LeftButton);
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QCOMPARE(endSessions(), QStringList{"S4100:normal"});
        QCOMPARE(scripted.count(), 0);
        QCOMPARE(checks, 0);
        checkNoSessionLeft(wizard);
        checkNoCouponLeft();
    }

    // A lab that takes the end of the session and never answers holds the
    // closing wizard for a short time of its own, not for the transfer
    // time-out; the user is asked nothing, for a finish or a cancel.
    void silentLabEndsTheWizardSoon_data()
    {
        QTest::addColumn<bool>("finish");
        QTest::newRow("Fertig") << true;
        QTest::newRow("Abbrechen") << false;
    }
    void silentLabEndsTheWizardSoon()
    {
        QFETCH(bool, finish);
        ZelkScriptedRequester scripted;
        ZelkHttpServer::Reply silent;
        silent.silent = true;
        lab().setXtciFault("endsession_request", silent, 1, 10);
        ETOrderWizard wizard;
        openSessions(wizard);
        wizard.addScreen(new WizardTest::Screen(&wizard, QStringLiteral("last")));
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(finish ? wizard.finishButton() : wizard.cancelButton(), Qt::LeftButton);
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!wizard.isVisible());
        QCOMPARE(scripted.count(), 0);
        checkNoSessionLeft(wizard);
    }

    // A screen whose work can no longer be cancelled (the lab has taken the
    // order) keeps the wizard open: no session is ended, nothing is
    // forgotten, and finishing afterwards ends them normally.
    void aRefusedCancelKeepsTheWizardOpen()
    {
        ZelkScriptedRequester scripted;
        ETOrderWizard wizard;
        openSessions(wizard);
        auto* screen = new WizardTest::Screen(&wizard, QStringLiteral("only"));
        screen->cancels = false;
        wizard.addScreen(screen);
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        QTest::mouseClick(wizard.cancelButton(), Qt::LeftButton);
        QCOMPARE(screen->count(QStringLiteral("cancel")), 1);
        QVERIFY(wizard.isVisible());
        QVERIFY(lab().requests().isEmpty());
        QVERIFY(wizard.labSession()->hasSession(OrderWizardBook));
        QTest::mouseClick(wizard.finishButton(), Qt::LeftButton);
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QCOMPARE(endSessions(), (QStringList{"S4100:normal", "S4104:normal"}));
        QCOMPARE(scripted.count(), 0);
    }

    // A wizard closed after a failure does not ask about a session end the
    // lab did not take (it went away): nothing is asked, no session stays.
    void failingAbortEndAsksNothing()
    {
        ZelkScriptedRequester scripted;
        lab().setXtciFault("endsession_request", ZelkHttpServer::Reply::resetUnanswered(), 1, 10);
        ETOrderWizard wizard;
        openSessions(wizard);
        wizard.addScreen(new WizardTest::Screen(&wizard, QStringLiteral("only")));
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        QTest::mouseClick(wizard.cancelButton(), Qt::LeftButton);
        QCOMPARE(wizard.result(), int(QDialog::Rejected));
        QCOMPARE(scripted.count(), 0);
        checkNoSessionLeft(wizard);
    }

    // Two runs one after the other, the first finished or cancelled: the
    // second opens a session of its own and ends it; nothing of the first
    // run (its session, the remote session id, the order number the lab
    // gave) reaches it.
    void eachRunTalksInItsOwnSession_data()
    {
        QTest::addColumn<bool>("finished");
        QTest::newRow("finished, then a new run") << true;
        QTest::newRow("cancelled, then a new run") << false;
    }
    void eachRunTalksInItsOwnSession()
    {
        QFETCH(bool, finished);
        ZelkScriptedRequester scripted;
        {
            ETOrderWizard first;
            first.addScreen(new WizardTest::Screen(&first, QStringLiteral("last")));
            lab().setXtciRoute("session_request", ZelkLabXtci::session("S-FIRST", "R-FIRST"));
            ETNetworkingController opening(ETNetworkingFactory(first.labSession()).createSessionAction(OrderWizardBook));
            QVERIFY(opening.execute());
            // As the order run keeps what the lab answered to its finish.
            first.labSession()->setOrderID(OrderWizardBook, QStringLiteral("ORDER-FIRST"));
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            QTest::mouseClick(finished ? first.finishButton() : first.cancelButton(), Qt::LeftButton);
            QCOMPARE(endSessions(), QStringList{finished ? "S-FIRST:normal" : "S-FIRST:abort"});
        }
        m_labs.clear();

        ETOrderWizard second;
        second.addScreen(new WizardTest::Screen(&second, QStringLiteral("last")));
        const std::shared_ptr<ETLabSession> session = second.labSession();
        QVERIFY(session->keyAccountsWithSession().isEmpty());
        QVERIFY(session->remoteSessionId().isEmpty());
        QVERIFY(session->orderIDs().isEmpty());
        lab().setXtciRoute("session_request", ZelkLabXtci::session("S-SECOND"));
        ETNetworkingController opening(ETNetworkingFactory(session).createSessionAction(OrderWizardBook));
        QVERIFY(opening.execute());
        QCOMPARE(session->sessionID(OrderWizardBook), QStringLiteral("S-SECOND"));
        QVERIFY(session->remoteSessionId().isEmpty());
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QTest::mouseClick(second.finishButton(), Qt::LeftButton);
        QCOMPARE(endSessions(), QStringList{"S-SECOND:normal"});
        QStringList roots;
        for (const ZelkHttpServer::Request& request : lab().requests()) {
            roots << QString::fromLatin1(request.root);
            QVERIFY2(!request.body.contains("FIRST"), request.body.constData());
        }
        QCOMPARE(roots, (QStringList{"session_request", "endsession_request"}));
        QVERIFY(scripted.errors().isEmpty());
    }

    void withoutSessionsNothingIsSent()
    {
        ZelkScriptedRequester scripted;
        ETOrderWizard wizard;
        wizard.addScreen(new WizardTest::Screen(&wizard, QStringLiteral("last")));
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        QTest::mouseClick(wizard.finishButton(), Qt::LeftButton);
        QVERIFY(lab().requests().isEmpty());
        QCOMPARE(scripted.count(), 0);
    }

    void updateCheckRunsAfterAcceptOnlyWithItsFlag()
    {
        ZelkScriptedRequester scripted;
        int checks = 0;
        bool sessionsEndedFirst = false;
        const ETLabSession* running = nullptr;
        ETWizard::setUpdateCheck([&] {
            ++checks;
            sessionsEndedFirst = running && running->keyAccountsWithSession().isEmpty();
        });
        for (bool flag : {false, true}) {
            ETOrderWizard wizard;
            openSessions(wizard);
            running = wizard.labSession().get();
            wizard.addScreen(new WizardTest::Screen(&wizard, QStringLiteral("last")));
            wizard.setUpdateCheckAfterAccept(flag);
            wizard.show();
            QVERIFY(QTest::qWaitForWindowExposed(&wizard));
            QTest::mouseClick(wizard.finishButton(), Qt::LeftButton);
            QCOMPARE(checks, flag ? 1 : 0);
        }
        QVERIFY(sessionsEndedFirst);
    }

    void loginPathOffClearsOrderBranchAndPasswordForgotten()
    {
        ETOrderWizard wizard;
        wizard.setOrderBranch(true);
        wizard.setPasswordForgotten(true);
        QVERIFY(!wizard.isOrderBranch());
        QVERIFY(!wizard.isPasswordForgotten());
        wizard.setLoginPath(true);
        QVERIFY(wizard.isOrderBranch());
        QVERIFY(wizard.isPasswordForgotten());
        wizard.setLoginPath(false);
        wizard.setLoginPath(true);
        QVERIFY(!wizard.isOrderBranch());
        QVERIFY(!wizard.isPasswordForgotten());
    }
};

ZELK_TEST_MAIN(TestOrderWizard)
#include "tst_orderwizard.moc"
