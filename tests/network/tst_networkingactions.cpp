// The networking actions and their controller against the test's lab: the
// session id filled into a document, retries, preconditions, sessions and
// sub sessions, list downloads, the version check and the CD declaration.
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestLab.h"

#include "ETKeyAccountManager.h"
#include "ETLabSession.h"
#include "ETNetworkingAction.h"
#include "ETNetworkingActionCheckLatestVersion.h"
#include "ETNetworkingActionEndSessionRequest.h"
#include "ETNetworkingActionListRequest.h"
#include "ETNetworkingActionLogin.h"
#include "ETNetworkingActionSendCDOrderDeclaration.h"
#include "ETNetworkingActionSessionRequest.h"
#include "ETNetworkingController.h"
#include "ETOrderXMLBuilder.h"
#include "ETOrderingDetails.h"
#include "ETPlatformIndependent.h"
#include "ETVersionConfig.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace {

using NetworkingActionsSubs = QList<ZelkLabXtci::SubSession>;

// The names of the root elements in the order the requests arrived. Comparing the whole list shows
// what was sent, how often, and what was not sent after a failure.
QStringList networkingActionsRoots(const ZelkHttpServer& server)
{
    QStringList roots;
    for (const ZelkHttpServer::Request& request : server.requests())
        roots << QString::fromLatin1(request.root);
    return roots;
}

// The text of the "ocsid" each request of the lab carried.
QStringList networkingActionsSessionIds(const ZelkHttpServer& server)
{
    // One entry for each request, so positions match those of requests(). "-" means that the
    // document had no such element, an empty string that the element was there but empty.
    QStringList ids;
    for (const ZelkHttpServer::Request& request : server.requests()) {
        const qsizetype start = request.body.indexOf("<ocsid>");
        const qsizetype end = request.body.indexOf("</ocsid>");
        // 7 is the length of the opening tag. For "<ocsid>S1</ocsid>" start is 0 and end is 9, so
        // mid(7, 2) gives "S1". The text is cut from the raw bytes and stays escaped.
        ids << (start < 0 || end < start ? QStringLiteral("-")
                                         : QString::fromUtf8(request.body.mid(start + 7, end - start - 7)));
    }
    return ids;
}

// A file that cannot be opened or parsed gives a null element. Its attributes read as empty, so
// the caller's comparison fails with a readable message.
QDomElement networkingActionsRoot(const QString& path)
{
    QDomDocument doc;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !doc.setContent(&file))
        return QDomElement();
    return doc.documentElement();
}

} // namespace

// Runs actions in two ways: run() makes one attempt and returns its result, while
// ETNetworkingController works through a queue and asks after a failure. ZelkScriptedRequester
// gives the answers a user would give and counts the questions; the lab server shows what was
// really sent. Account 7000 is the master, 7001 to 7003 are ordinary key accounts, and their
// sessions live in m_session.
class TestNetworkingActions : public QObject
{
    Q_OBJECT

    QString m_resources;
    // Started once in initTestCase, cleared and set back to the first lab before each test.
    ZelkTestLab m_labs;
    // The conversation of the test function's actions, fresh for each.
    std::shared_ptr<ETLabSession> m_session;

    ZelkHttpServer& lab() { return m_labs.lab(0); }

private slots:
    // The order matters: the folders come first, then the labs, which are given the resource
    // folder, then keyaccount.xml, and only then the key account manager is asked for the first
    // time.
    void initTestCase()
    {
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        // A skip in initTestCase skips the whole class, as none of its tests can do without the
        // labs.
        if (!m_labs.start(m_resources))
            QSKIP("no openssl command or no TLS backend");
        QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("network/actions/keyaccount.xml")),
                            m_resources + QStringLiteral("/keyaccount.xml")));
        // Several tests take 7000 for the master without asking, so a changed fixture should fail
        // here and not later.
        QCOMPARE(ETKeyAccountManager::instance()->masterKeyAccount(), 7000);
    }

    // Runs before each data row as well. The new ETLabSession keeps ids and login states from
    // leaking between rows; the key account manager is a singleton and keeps its price-list times.
    void init()
    {
        m_labs.clear();
        m_labs.makeCurrent(0);
        m_session = std::make_shared<ETLabSession>();
    }

    void emptyQueueSucceedsAtOnce()
    {
        ZelkScriptedRequester scripted;
        ETNetworkingController networking(QList<ETNetworkingAction*>{});
        // An empty queue counts as done, with or without a progress window, and neither asks nor
        // sends anything.
        QVERIFY(networking.execute());
        QVERIFY(networking.executeSilently());
        QCOMPARE(scripted.count(), 0);
        QVERIFY(lab().requests().isEmpty());
    }

    void keyAccountZeroIsTheMaster()
    {
        ETNetworkingAction action(0, QStringLiteral("userinfo_request"), QString(), QString());
        // The action was made with 0 but reports the master's number, so code that reads
        // keyAccount() needs no special case.
        QCOMPARE(action.keyAccount(), 7000);
    }

    // The stored document changes at the first attempt: a retry sends the
    // session id of the first attempt, or, when that had none, the id the
    // key account has by then. The id is escaped.
    void retrySendsTheFirstAttemptsSessionId_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("sent");
        // The session already holds "S-second" at the retry, yet "S-first" goes out again.
        QTest::newRow("held") << "S-first" << "S-second" << QStringList{"S-first", "S-first"};
        // An empty id does not count as an id of the first attempt, so the retry looks again and
        // finds "S-new".
        QTest::newRow("none at first") << "" << "S-new" << QStringList{"", "S-new"};
        // The id is escaped once: the retry must not turn "a&lt;b" into "a&amp;lt;b".
        QTest::newRow("escaped") << "a<b" << "c" << QStringList{"a&lt;b", "a&lt;b"};
    }
    void retrySendsTheFirstAttemptsSessionId()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QStringList, sent);
        ETLabSession* accounts = m_session.get();
        accounts->setSessionID(7002, first);
        // The fault strikes the first request and answers with code 28; the second gets the lab's
        // normal reply. That makes two attempts of one action.
        lab().setXtciFault("userinfo_request", ZelkLabXtci::reply("userinfo_request", 28, QByteArray(), QByteArray()), 1);
        ETNetworkingAction action(7002, QStringLiteral("userinfo_request"), ETOrderXMLBuilder().buildUserInfoRequest(),
                                  QString());
        // Has to be set before run(), which takes the session id from it.
        action.setLabSession(m_session);
        QCOMPARE(action.run().errorCode(), 28);
        // Changes the id between the two attempts, as another action of the same session might do.
        accounts->setSessionID(7002, second);
        QCOMPARE(action.run().errorCode(), 0);
        QCOMPARE(networkingActionsSessionIds(lab()), sent);
    }

    void controllerRetriesWhileAsked()
    {
        lab().setXtciFault("userinfo_request", ZelkLabXtci::reply("userinfo_request", 28, QByteArray(), QByteArray()), 1);
        ZelkScriptedRequester scripted;
        // One scripted answer for one failure. The first attempt gets code 28, the button asks for
        // another, and the second succeeds.
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Noch einmal versuchen"));
        ETNetworkingController networking(
            new ETNetworkingAction(7001, QStringLiteral("userinfo_request"), ETOrderXMLBuilder().buildUserInfoRequest(),
                                   QStringLiteral("Benutzerdaten")));
        QVERIFY(networking.execute());
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(networkingActionsRoots(lab()), (QStringList{"userinfo_request", "userinfo_request"}));
        // The last result is that of the final attempt; the 28 of the first does not stay behind.
        QVERIFY(!networking.lastResult().hasError());
    }

    // Without a progress window a failure still asks whether to try again.
    void silentRunStillAsks()
    {
        // The fault has to cover two requests here, since the retry must fail as well to bring up
        // the second question.
        lab().setXtciFault("userinfo_request", ZelkLabXtci::reply("userinfo_request", 28, QByteArray(), QByteArray()), 1, 2);
        ZelkScriptedRequester scripted;
        // First "try again", then "cancel": two questions, two requests, and then the run gives
        // up.
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Noch einmal versuchen"))
                 << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Abbrechen"));
        ETOrderXMLBuilder builder;
        ETNetworkingController networking(
            {new ETNetworkingAction(7001, QStringLiteral("userinfo_request"), builder.buildUserInfoRequest(), QString()),
             new ETNetworkingAction(7001, QStringLiteral("addressinfo_request"), builder.buildAddressInfoRequest(),
                                    QString())});
        QVERIFY(!networking.executeSilently());
        QCOMPARE(scripted.count(), 2);
        // No query about a progress window was made, which is what sets the silent run apart.
        QCOMPARE(scripted.progressQueries(), 0);
        // The address request is missing from the list: after the cancelled failure the rest of
        // the queue is dropped.
        QCOMPARE(networkingActionsRoots(lab()), (QStringList{"userinfo_request", "userinfo_request"}));
        QCOMPARE(networking.lastResult().errorCode(), 28);
    }

    void failureWithoutRetryStopsTheQueue()
    {
        // A route and not a fault, so a repeated login would be refused as well. It is put back at
        // the end for the tests that follow.
        lab().setXtciRoute("login_request", ZelkLabXtci::reply("login_request", 2, QByteArray(), QByteArray()));
        ZelkScriptedRequester scripted;
        // Escape counts as a no to the retry.
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        ETOrderXMLBuilder builder;
        const QString document = builder.buildLoginRequest(QStringLiteral("anna"), QStringLiteral("x"));
        auto* login = new ETNetworkingActionLogin(7001, QStringLiteral("login_request"), document);
        login->setLabSession(m_session);
        ETNetworkingController networking(
            {login,
             new ETNetworkingAction(7001, QStringLiteral("userinfo_request"), builder.buildUserInfoRequest(), QString())});
        QVERIFY(!networking.execute());
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(networking.lastResult().errorCode(), 2);
        QCOMPARE(networkingActionsRoots(lab()), QStringList{"login_request"});
        // A refused login must leave the key account without a session, although the action had
        // one to write to.
        QCOMPARE(m_session->sessionState(7001), 0);
        lab().setXtciRoute("login_request", ZelkLabXtci::reply("login_request", 0, QByteArray(), QByteArray()));
    }

    void priceListOnlyWhenOutdated_data()
    {
        QTest::addColumn<QDateTime>("stamp");
        QTest::addColumn<int>("sent");
        // With a time after the last change of the prices the action has nothing to do.
        QTest::newRow("newer than the last change: nothing sent") << QDateTime(QDate(2030, 1, 1), QTime(0, 0)) << 0;
        QTest::newRow("older") << QDateTime(QDate(1960, 1, 1), QTime(0, 0)) << 1;
        // An invalid QDateTime stands for a list that was never stamped and counts as outdated.
        QTest::newRow("no time") << QDateTime() << 1;
    }
    void priceListOnlyWhenOutdated()
    {
        QFETCH(QDateTime, stamp);
        QFETCH(int, sent);
        // The time belongs to the key account, not to the file, so the target need not exist for
        // this test.
        ETKeyAccountManager::instance()->setPriceListTimestamp(7003, stamp);
        const QString target = ETPlatformIndependent::instance()->writeableResourceDir() + QStringLiteral("/pricelist7003.xml");
        auto* action = new ETNetworkingActionListRequest(7003, QStringLiteral("pricelist_request"),
                                                         ETOrderXMLBuilder().buildPriceListRequest(7003),
                                                         QFileInfo(target), QString());
        // Must be set before the run, since it decides whether a request is sent at all.
        action->setOnlyIfOutdated(true);
        ETNetworkingController networking(action);
        // True in the first row too: an action that finds it is not needed counts as a success and
        // does not stop the queue.
        QVERIFY(networking.execute());
        QCOMPARE(int(lab().requests().size()), sent);
    }

    // Cancel in the progress window stops the running transfer: the
    // second request never goes out, and no retry is offered.
    void cancelStopsTheTransfer()
    {
        ZelkHttpServer::Reply slow = ZelkLabXtci::reply("userinfo_request", 0, QByteArray(), QByteArray());
        // Longer than the 15 seconds allowed below, so a run that merely waited for the answer
        // would fail the test.
        slow.delayMs = 20000;
        lab().setXtciFault("userinfo_request", slow, 1);
        ZelkScriptedRequester scripted;
        bool clicked = false;
        QTimer press;
        // execute() blocks this function, so the click has to come from a timer that fires while
        // the progress window's events are handled. Timer and lambda use locals declared before
        // the timer, which therefore outlive it.
        QObject::connect(&press, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QProgressDialog*>(widget);
                auto* button = dialog ? dialog->findChild<QPushButton*>() : nullptr;
                // Clicks once, and only after the request has reached the lab, so that a running
                // transfer is cancelled and not one about to start.
                if (button && !clicked && !lab().requests().isEmpty()) {
                    clicked = true;
                    // The scripted state has to say "cancelled" before the click is handled, so
                    // that both tell the same story.
                    scripted.setProgressCanceled(true);
                    button->click();
                }
            }
        });
        press.start(50);
        ETOrderXMLBuilder builder;
        ETNetworkingController networking(
            {new ETNetworkingAction(7001, QStringLiteral("userinfo_request"), builder.buildUserInfoRequest(), QString()),
             new ETNetworkingAction(7001, QStringLiteral("addressinfo_request"), builder.buildAddressInfoRequest(),
                                    QString())});
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!networking.execute());
        QVERIFY(clicked);
        QVERIFY(timer.elapsed() < 15000);
        // No question was asked: a cancel by the user is not treated as a failure that could be
        // tried again.
        QCOMPARE(scripted.count(), 0);
        QCOMPARE(networkingActionsRoots(lab()), QStringList{"userinfo_request"});
        lab().clearFaults();
    }

    // A key account that already has an id needs no new session: run() reports success without a
    // request and leaves the id as it is.
    void heldSessionSendsNothing()
    {
        m_session->setSessionID(7001, QStringLiteral("held"));
        ETNetworkingActionSessionRequest action(7001, ETOrderXMLBuilder().buildSessionRequest(QStringLiteral("2.1"), 7001));
        action.setLabSession(m_session);
        QVERIFY(!action.run().hasError());
        QVERIFY(lab().requests().isEmpty());
        QCOMPARE(m_session->sessionID(7001), QStringLiteral("held"));
    }

    // The session reply's own id and its sub sessions: a key account
    // without a session takes its sub session and is logged in; one with a
    // session (open or logged in) keeps it; broken entries are skipped.
    void sessionReply_data()
    {
        // The two lists below give ids and states in the order 7000, 7001, 7002, 7003. The states
        // are 0 for no session, 1 for open and 2 for logged in; for 7000 the number just says
        // whether there is an id.
        QTest::addColumn<QByteArray>("ocsid");
        QTest::addColumn<NetworkingActionsSubs>("subs");
        QTest::addColumn<QStringList>("sessions");
        QTest::addColumn<QList<int>>("states");
        // M1 goes to the master, S1 to 7001, which had no session and is logged in with it: 0
        // becomes 2. The other two keep what the test gave them.
        QTest::newRow("own id and a sub session")
            << QByteArray("M1") << NetworkingActionsSubs{{"S1", "7001"}} << QStringList{"M1", "S1", "open", "logged"}
            << QList<int>{1, 2, 1, 2};
        QTest::newRow("empty own id still takes sub sessions")
            << QByteArray("") << NetworkingActionsSubs{{"S1", "7001"}} << QStringList{"", "S1", "open", "logged"}
            << QList<int>{0, 2, 1, 2};
        // The lab offers new ids for both, but replacing them would cut off a conversation that is
        // already going on.
        QTest::newRow("open and logged-in key accounts keep theirs")
            << QByteArray("M1") << NetworkingActionsSubs{{"X2", "7002"}, {"X3", "7003"}}
            << QStringList{"M1", "", "open", "logged"} << QList<int>{1, 0, 1, 2};
        // Numbers that are no number or only begin like one, empty ids, and entries in which one
        // half is null. None of them may give 7001 a session.
        QTest::newRow("broken entries skipped")
            << QByteArray("M1")
            << NetworkingActionsSubs{{"X1", "none"}, {"X1", "7o01"}, {"", "7001"}, {"X1", QByteArray()},
                                     {QByteArray(), "7001"}}
            << QStringList{"M1", "", "open", "logged"} << QList<int>{1, 0, 1, 2};
    }
    void sessionReply()
    {
        QFETCH(QByteArray, ocsid);
        QFETCH(NetworkingActionsSubs, subs);
        QFETCH(QStringList, sessions);
        QFETCH(QList<int>, states);
        ETLabSession* accounts = m_session.get();
        // Sets up the two cases that must be left alone: 7002 with an open session, 7003 logged
        // in. setLoggedIn comes after the id, as it marks a session that exists.
        accounts->setSessionID(7002, QStringLiteral("open"));
        accounts->setSessionID(7003, QStringLiteral("logged"));
        accounts->setLoggedIn(7003);
        lab().setXtciRoute("session_request", ZelkLabXtci::session(ocsid, "R-1", subs));
        // Sessions of other key accounts: the master's own number has no
        // record, so its id is the master session id.
        ETNetworkingActionSessionRequest action(7000, ETOrderXMLBuilder().buildSessionRequest(QStringLiteral("2.1"), 0));
        action.setLabSession(m_session);
        QVERIFY(!action.run().hasError());
        QCOMPARE(networkingActionsRoots(lab()), QStringList{"session_request"});
        QStringList held;
        QList<int> heldStates;
        for (int number : {7000, 7001, 7002, 7003}) {
            held << accounts->sessionID(number);
            // 7000 is judged by its id, not by sessionState, as its id is the master session id
            // and has no record of its own.
            heldStates << (number == 7000 ? int(!accounts->sessionID(7000).isEmpty()) : accounts->sessionState(number));
        }
        QCOMPARE(held, sessions);
        QCOMPARE(heldStates, states);
        QCOMPARE(accounts->remoteSessionId(), QStringLiteral("R-1"));
    }

    void endAndSubSessionAgain()
    {
        ETLabSession* accounts = m_session.get();
        // Gives the master M2 and key account 7002 the sub session S2, so that there is one
        // session of either kind to end.
        lab().setXtciRoute("session_request", ZelkLabXtci::session("M2", QByteArray(), {{"S2", "7002"}}));
        ETNetworkingActionSessionRequest session(7000, ETOrderXMLBuilder().buildSessionRequest(QStringLiteral("2.1"), 0));
        session.setLabSession(m_session);
        QVERIFY(!session.run().hasError());
        QCOMPARE(accounts->sessionID(7000), QStringLiteral("M2"));
        QCOMPARE(accounts->sessionState(7002), 2);

        // The master and the sub session are ended by separate actions, each of which must clear
        // its own id once the lab has answered.
        ETNetworkingActionEndSessionRequest endMaster(7000, true);
        endMaster.setLabSession(m_session);
        QVERIFY(!endMaster.run().hasError());
        QVERIFY(accounts->sessionID(7000).isEmpty());
        ETNetworkingActionEndSessionRequest endSub(7002, false);
        endSub.setLabSession(m_session);
        QVERIFY(!endSub.run().hasError());
        QVERIFY(accounts->sessionID(7002).isEmpty());
        QCOMPARE(accounts->sessionState(7002), 0);
        // mid(1) leaves out the session request. The ids M2 and S2 show that the end request still
        // carries the id that is cleared afterwards.
        QCOMPARE(networkingActionsSessionIds(lab()).mid(1), (QStringList{"M2", "S2"}));
        // Index 2 is the end of the sub session, after the session request and the end of the
        // master; this is the action made with false.
        QVERIFY(lab().requests().at(2).body.contains("mode=\"abort\""));

        // Ended, the key account takes a sub session again; the login
        // marks its own key account.
        lab().setXtciRoute("login_request", ZelkLabXtci::session("", QByteArray(), {{"S2b", "7002"}}));
        ETNetworkingActionLogin login(7001, QStringLiteral("login_request"),
                                      ETOrderXMLBuilder().buildLoginRequest(QStringLiteral("anna"), QStringLiteral("x")));
        login.setLabSession(m_session);
        QVERIFY(!login.run().hasError());
        QCOMPARE(accounts->sessionID(7002), QStringLiteral("S2b"));
        QCOMPARE(accounts->sessionState(7001), 2);
    }

    void listDownloads()
    {
        ETKeyAccountManager* accounts = ETKeyAccountManager::instance();
        const QString writable = ETPlatformIndependent::instance()->writeableResourceDir();
        const QString target = writable + QStringLiteral("/pricelist7001.xml");
        // List and backup are removed so that the first download really starts without a file.
        QFile::remove(target);
        QFile::remove(target + QLatin1Char('~'));
        ETOrderXMLBuilder builder;
        // Makes a new action for each of the three downloads, with the same target, so that each
        // run meets the file the last one left.
        const auto priceList = [&] {
            return new ETNetworkingActionListRequest(7001, QStringLiteral("pricelist_request"),
                                                     builder.buildPriceListRequest(7001), QFileInfo(target), QString());
        };

        // A first download: the list with the server's time.
        lab().setXtciRoute("pricelist_request", ZelkLabXtci::list("pricelist_request", "<article id=\"1\"/>",
                                                                  "2026-05-01T10:00:00"));
        QVERIFY(ETNetworkingController(priceList()).execute());
        QDomElement root = networkingActionsRoot(target);
        QCOMPARE(root.attribute(QStringLiteral("timestamp")), QStringLiteral("2026-05-01T10:00:00"));
        QCOMPARE(root.firstChildElement().attribute(QStringLiteral("id")), QStringLiteral("1"));
        // Neither group nor others may write the stored list.
        QCOMPARE(QFileInfo(target).permissions() & (QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());

        // Unchanged: the file keeps its list under the new time, the old
        // file stays as "~", and the key account's price-list time follows.
        lab().setXtciRoute("pricelist_request", ZelkLabXtci::unchanged("pricelist_request", "2026-06-01T11:00:00"));
        // The reply has no articles. The check for id 1 below proves that they were taken over
        // from the file on disk.
        QVERIFY(ETNetworkingController(priceList()).execute());
        root = networkingActionsRoot(target);
        QCOMPARE(root.attribute(QStringLiteral("timestamp")), QStringLiteral("2026-06-01T11:00:00"));
        QCOMPARE(root.firstChildElement().attribute(QStringLiteral("id")), QStringLiteral("1"));
        QCOMPARE(networkingActionsRoot(target + QLatin1Char('~')).attribute(QStringLiteral("timestamp")),
                 QStringLiteral("2026-05-01T10:00:00"));
        // The attribute "2026-06-01T11:00:00" must come back as the same date and time in the key
        // account manager, which the check for outdated lists relies on.
        QCOMPARE(accounts->priceListTimestamp(7001), QDateTime(QDate(2026, 6, 1), QTime(11, 0)));

        // Without the server's time the list has none.
        lab().setXtciRoute("pricelist_request", ZelkLabXtci::list("pricelist_request", "<article id=\"2\"/>", ""));
        QVERIFY(ETNetworkingController(priceList()).execute());
        // The old time must not survive: next to the new list it would claim an age the server
        // never stated.
        QVERIFY(!networkingActionsRoot(target).hasAttribute(QStringLiteral("timestamp")));
    }

    void unchangedOrderingDetailsAreReloaded()
    {
        ETKeyAccountManager* accounts = ETKeyAccountManager::instance();
        const QString target = ETPlatformIndependent::instance()->writeableResourceDir()
            + QStringLiteral("/orderingdetails7000.xml");
        // A valid list that has no timestamp yet, with CHF as its currency.
        QVERIFY(ZelkTest::writeFile(target, "<content><currencies><currency id=\"CHF\"/></currencies></content>"));
        // A value the file does not contain. If it were still there after the run, the details
        // would not have been read again.
        ETOrderingDetails::instance()->setCurrency(QStringLiteral("XXX"));
        // Remembered to show that the ordering details, though fetched by the same action class,
        // leave the price-list time alone.
        const QDateTime stamp = accounts->priceListTimestamp(7000);
        lab().setXtciRoute("orderingdetails_request",
                           ZelkLabXtci::unchanged("orderingdetails_request", "2026-07-01T12:00:00"));
        ETNetworkingController networking(new ETNetworkingActionListRequest(
            7000, QStringLiteral("orderingdetails_request"), ETOrderXMLBuilder().buildOrderingDetailsRequest(),
            QFileInfo(target), QString()));
        QVERIFY(networking.execute());
        QCOMPARE(networkingActionsRoot(target).attribute(QStringLiteral("timestamp")),
                 QStringLiteral("2026-07-01T12:00:00"));
        // The lab said "unchanged", so CHF can come only from the file: the list is loaded from
        // disk even when nothing new was sent.
        QCOMPARE(ETOrderingDetails::instance()->currency(), QStringLiteral("CHF"));
        QCOMPARE(accounts->priceListTimestamp(7000), stamp);
    }

    void versionCheck_data()
    {
        using Updates = QList<ZelkLabXtci::Update>;
        QTest::addColumn<bool>("deprecated");
        QTest::addColumn<Updates>("offered");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QStringList>("links");
        // Taken from the running configuration, so the rows stay right when the version changes.
        const QByteArray own = ETVersionConfig::instance()->version().toUtf8();
        // Code 85 comes with no update. The check still counts as a success, and the latest
        // version is the program's own.
        QTest::newRow("up to date (85)") << false << Updates{} << 85 << false << QString::fromUtf8(own) << QStringList{};
        // An offer of the same version counts as an update when the own one is marked as
        // deprecated.
        QTest::newRow("deprecated, same version") << true << Updates{{own, "l1", "t1"}} << 0 << true
                                                  << QString::fromUtf8(own) << QStringList{"l1"};
        // The links of both updates are kept in order, but the version is that of the last, 9.2.
        QTest::newRow("several updates: the last one's version")
            << false << Updates{{"9.1", "l1", "t1"}, {"9.2", "l2", "t2"}} << 0 << true << "9.2"
            << QStringList{"l1", "l2"};
    }
    void versionCheck()
    {
        using Updates = QList<ZelkLabXtci::Update>;
        QFETCH(bool, deprecated);
        QFETCH(Updates, offered);
        QFETCH(int, code);
        QFETCH(bool, available);
        QFETCH(QString, latest);
        QFETCH(QStringList, links);
        lab().setXtciRoute("version_request", ZelkLabXtci::version(deprecated, offered, code));
        // The pointer is kept to read the findings after the run, which is done while the
        // controller still exists.
        auto* action = new ETNetworkingActionCheckLatestVersion(0);
        ETNetworkingController networking(action);
        QVERIFY(networking.execute());
        QCOMPARE(action->updateAvailable(), available);
        QCOMPARE(action->latestVersion(), latest);
        QStringList got;
        for (const auto& update : action->updates())
            got << update.first;
        QCOMPARE(got, links);
        QVERIFY(lab().requests().first().body.contains("<os>linux</os>"));
    }

    void cdDeclaration_data()
    {
        QTest::addColumn<QByteArray>("orderText");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("orderId");
        // The customer number loses its letters and the double space becomes one: "AB12  34" gives
        // "12 34". Joined to the order number with "_" this is "12 34_987". Line ends of both
        // kinds and both separators, "=" and ":", appear in the one text.
        QTest::newRow("both numbers") << QByteArray("HEAD\r\nCUSTOMERID=AB12  34\r\nORDERID: 987\n") << true
                                      << "12 34_987" << "987";
        // With one number missing there is no half key: key and order number both stay empty, as
        // in the next row.
        QTest::newRow("no order number") << QByteArray("CUSTOMERID=AB1234\n") << true << "" << "";
        QTest::newRow("no customer number") << QByteArray("ORDERID=987\n") << true << "" << "";
        // Both numbers are there, but the text cannot be stored, and then neither of them is used.
        QTest::newRow("folder not writable") << QByteArray("CUSTOMERID=AB1\nORDERID=2\n") << false << "" << "";
    }
    void cdDeclaration()
    {
        QFETCH(QByteArray, orderText);
        QFETCH(bool, writable);
        QFETCH(QString, key);
        QFETCH(QString, orderId);
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("cdorder"));
        // The folder below does not exist, so writing order.txt fails whatever rights the user
        // running the test has.
        const QDir orderDir(writable ? folder : folder + QStringLiteral("/missing/folder"));
        lab().setXtciRoute("cdorderdeclaration_request", ZelkLabXtci::cdDeclaration(orderText));
        auto* action = new ETNetworkingActionSendCDOrderDeclaration(orderDir, 7001,
                                                                    QStringLiteral("cdorderdeclaration_request"),
                                                                    QStringLiteral("<cdorderdeclaration_request/>"),
                                                                    QStringLiteral("Bestellung anmelden."));
        action->setLabSession(m_session);
        ETNetworkingController networking(action);
        // Succeeds in every row: the lab has accepted the declaration, so a missing number or an
        // unwritable folder shows in an empty key and not as a failed run.
        QVERIFY(networking.execute());
        QCOMPARE(action->orderKey(), key);
        QCOMPARE(m_session->orderID(7001), orderId);
        if (writable) {
            // Compared byte for byte, so "\r\n" must not be turned into "\n" on the way to the
            // disk.
            QCOMPARE(ZelkTest::readFile(orderDir.filePath(QStringLiteral("order.txt"))), orderText);
            QCOMPARE(QFileInfo(orderDir.filePath(QStringLiteral("order.txt"))).permissions()
                         & (QFile::WriteGroup | QFile::WriteOther),
                     QFile::Permissions());
        }
    }

    void valueOf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // The line "A" is passed over. White space around the value goes and the run inside it
        // shrinks to one space: "  a   b " becomes "a b". The second KEY is ignored.
        QTest::newRow("separator and white space") << "A\nKEY=  a   b \nKEY=second" << "KEY" << "a b";
        QTest::newRow("first line wins, empty lines kept") << "\n\nKEY:1\nKEY:2" << "KEY" << "1";
        QTest::newRow("case counts") << "key=1" << "KEY" << "";
        // The name alone is not enough; without "=" or ":" after it the value is empty, the same
        // as for a key that does not occur.
        QTest::newRow("key without separator") << "KEY" << "KEY" << "";
        QTest::newRow("none") << "OTHER=1" << "KEY" << "";
    }
    void valueOf()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, value);
        // valueOf is static and needs neither lab nor session, so the rules for reading order.txt
        // are tested by themselves here.
        QCOMPARE(ETNetworkingActionSendCDOrderDeclaration::valueOf(text, key), value);
    }
};

ZELK_TEST_MAIN(TestNetworkingActions)
#include "tst_networkingactions.moc"
