// The state of one conversation with the lab: session ids per key account
// (the master's and the generic master's kept apart when they are not
// listed), login states, order ids and texts; warnings without session ids
// in them; one lock for the GUI thread and the order run.
#include "ZelkTest.h"

#include "ETGenericKeyAccountController.h"
#include "ETKeyAccountManager.h"
#include "ETLabSession.h"
#include "ETPlatformIndependent.h"
#include "ETThreadSanitizer.h"

#include <QThread>

#include <atomic>
#include <memory>

class TestLabSession : public QObject
{
    Q_OBJECT

private:
    // A manager over the fixture as "keyaccount.xml" of fresh resource
    // folders.
    static std::unique_ptr<ETKeyAccountManager> managerFor(const QString& fixture)
    {
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        if (!ETPlatformIndependent::setResourceDir(resources)
            || !ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable")))
            || !QFile::copy(ZelkTest::fixture(QStringLiteral("config/keyaccount/") + fixture),
                            resources + QStringLiteral("/keyaccount.xml")))
            return nullptr;
        auto manager = std::make_unique<ETKeyAccountManager>();
        manager->readKeyAccounts();
        return manager;
    }

private slots:
    void init() { ETGenericKeyAccountController::setGenericMasterNumber(ETGenericKeyAccountController::InitialGenericMasterNumber); }

    void masterAndRecordSessionAreBothSet()
    {
        auto manager = managerFor(QStringLiteral("shared-number.xml"));
        QVERIFY(manager);
        ETLabSession session(manager.get());
        const QString secret = QStringLiteral("S3cr3t-Session-0815");
        ZelkTest::MessageRecorder recorder;
        session.setSessionID(5000, secret);
        QCOMPARE(session.sessionID(5000), secret);
        QCOMPARE(session.sessionState(5000), 1);
        QVERIFY(session.hasSession(5000));
        // Listed twice (two product lines), held once.
        QCOMPARE(session.keyAccountsWithSession(), (QList<int>{5000}));
        session.setLoggedIn(5000);
        QCOMPARE(session.sessionState(5000), 2);
        QVERIFY(recorder.contains(QStringLiteral("ETKeyAccountManager::setSessionID(set, 5000) as masterKeyaccount")));

        // Numbers changed later change nothing for the session: it talks
        // for the key accounts as they were when it started.
        manager->setNumberForProductType(128, 5001, false);
        manager->setNumberForProductType(32, 5002, false);
        QCOMPARE(session.sessionID(5000), secret);
        QVERIFY(!session.hasSession(5001));
        session.clearSession(5000);
        QVERIFY(session.sessionID(5000).isEmpty());
        QCOMPARE(session.sessionState(5000), 0);

        // A session started now: the master is no listed key account any
        // more and keeps its id apart.
        ETLabSession later(manager.get());
        later.setSessionID(5000, secret);
        QCOMPARE(later.sessionID(5000), secret);
        QVERIFY(recorder.contains(QStringLiteral("Using masterkeyaccount 5000 SessionId set")));
        QCOMPARE(later.sessionState(5000), 0);
        QVERIFY(later.keyAccountsWithSession().isEmpty());
        later.clearSession(5000);
        QVERIFY(!later.hasSession(5000));
        for (const QString& message : recorder.messages())
            QVERIFY2(!message.contains(secret), qPrintable(message));
    }

    void sessionOfAnUnknownNumber()
    {
        auto manager = managerFor(QStringLiteral("shared-number.xml"));
        QVERIFY(manager);
        ETLabSession session(manager.get());
        ZelkTest::MessageRecorder recorder;
        session.setSessionID(999, QStringLiteral("abc"));
        QVERIFY(recorder.contains(QStringLiteral("ETKeyAccountManager::setSessionID(999, set) There is no keyaccount data.")));
        QVERIFY(session.sessionID(999).isEmpty());
        QVERIFY(recorder.contains(QStringLiteral("Warning: No valid Session for keyaccount 999")));
        QVERIFY(session.sessionID(5100).isEmpty());
        QVERIFY(recorder.contains(QStringLiteral("Warning: No valid Session for keyaccount 5100")));
        session.setLoggedIn(999);
        QCOMPARE(session.sessionState(999), 0);
    }

    // Asked again and again while requests are built: the missing session
    // is told once, and again only after a session came and went. Whether
    // a key account holds one (the wizard's end asks it of each) is a
    // question that tells nothing.
    void aMissingSessionIsToldOncePerLoss()
    {
        auto manager = managerFor(QStringLiteral("shared-number.xml"));
        QVERIFY(manager);
        ETLabSession session(manager.get());
        const QString warning = QStringLiteral("Warning: No valid Session for keyaccount 5100");
        ZelkTest::MessageRecorder recorder;
        for (int asked = 0; asked < 5; ++asked)
            QVERIFY(!session.hasSession(5100));
        for (int number : {5000, 999})
            QVERIFY(!session.hasSession(number));
        QVERIFY(recorder.messages().isEmpty());
        for (int asked = 0; asked < 5; ++asked)
            QVERIFY(session.sessionID(5100).isEmpty());
        QCOMPARE(recorder.warnings().count(warning), 1);
        session.setSessionID(5100, QStringLiteral("abc"));
        QVERIFY(session.hasSession(5100));
        session.clearSession(5100);
        QVERIFY(!session.hasSession(5100));
        QVERIFY(session.sessionID(5100).isEmpty());
        QVERIFY(session.sessionID(5100).isEmpty());
        QCOMPARE(recorder.warnings().count(warning), 2);
    }

    void genericMasterSession()
    {
        auto manager = managerFor(QStringLiteral("generic.xml"));
        QVERIFY(manager);
        QVERIFY(manager->isGeneric());
        QCOMPARE(ETGenericKeyAccountController::genericMasterNumber(), 7000);
        manager->setMasterKeyAccount(7008);
        ETLabSession session(manager.get());

        ZelkTest::MessageRecorder recorder;
        session.setSessionID(7000, QStringLiteral("generic-session"));
        QCOMPARE(session.sessionID(7000), QStringLiteral("generic-session"));
        QVERIFY(recorder.contains(QStringLiteral("ETKeyAccountManager::setSessionID(set, 7000) as genericMasterKeyaccount")));
        QVERIFY(recorder.contains(QStringLiteral("Using genericMasterKeyAcoountSessionId 7000 SessionId set")));
        QVERIFY(recorder.warnings().isEmpty());
        session.clearSession(7000);
        QVERIFY(session.sessionID(7000).isEmpty());
    }

    // Without a master there is no master session to fall back to.
    void withoutKeyAccountsNoMasterSession()
    {
        auto manager = managerFor(QStringLiteral("canvas-last.xml"));
        QVERIFY(manager);
        ZelkTest::MessageRecorder recorder;
        QCOMPARE(manager->setKeyAccountsFromOption(QStringLiteral("0,abc")), 0);
        ETLabSession session(manager.get());
        QVERIFY(session.sessionID(0).isEmpty());
        QVERIFY(!recorder.contains(QStringLiteral("Using masterkeyaccount 0")));
        QCOMPARE(recorder.count(QStringLiteral("no keyaccounts?")), 1);
    }

    void ordersPerRecord()
    {
        auto manager = managerFor(QStringLiteral("canvas-last.xml"));
        QVERIFY(manager);
        ETLabSession session(manager.get());
        session.setOrderID(1000, QStringLiteral("A-1"));
        session.setOrderID(3000, QStringLiteral("C-3"));
        session.setOrderID(42, QStringLiteral("lost"));
        session.setOrderText(2000, QByteArray("Bestellung 2000"));
        QCOMPARE(session.orderIDs(), (QStringList{QStringLiteral("C-3"), QStringLiteral("A-1")}));
        QCOMPARE(session.orderIDsByKeyAccount(),
                 (QMap<int, QString>{{1000, QStringLiteral("A-1")}, {3000, QStringLiteral("C-3")}}));
        QCOMPARE(session.orderID(42), QString());
        QCOMPARE(session.orderText(2000), QByteArray("Bestellung 2000"));
        QCOMPARE(session.orderText(42), QByteArray());
        session.clearOrderIDs();
        QVERIFY(session.orderIDs().isEmpty());
    }

    // The end of a run forgets every session, the master's and the remote
    // id too; what the lab answered for the orders stays for the last page.
    void clearingTheSessionsKeepsTheOrders()
    {
        auto manager = managerFor(QStringLiteral("shared-number.xml"));
        QVERIFY(manager);
        ETLabSession session(manager.get());
        session.setSessionID(5000, QStringLiteral("S-5000"));
        session.setSessionID(5100, QStringLiteral("S-5100"));
        session.setLoggedIn(5100);
        session.setRemoteSessionId(QStringLiteral("R-1"));
        session.setOrderID(5100, QStringLiteral("B-1"));
        QVERIFY(session.hasSession(5000));

        session.clearSessions();
        for (int number : {5000, 5100})
            QVERIFY(!session.hasSession(number));
        QCOMPARE(session.sessionState(5100), 0);
        QVERIFY(session.keyAccountsWithSession().isEmpty());
        QVERIFY(session.remoteSessionId().isEmpty());
        QCOMPARE(session.orderIDs(), QStringList{QStringLiteral("B-1")});
    }

    // Session and order ids are written by the lab protocol and read by the
    // order thread at the same time.
    void sharedBetweenThreads()
    {
        auto manager = managerFor(QStringLiteral("canvas-last.xml"));
        QVERIFY(manager);
        ETLabSession session(manager.get());
        session.setSessionID(2000, QStringLiteral("start"));
        QList<QThread*> threads;
        std::atomic<int> failures{0};
        for (int t = 0; t < 4; ++t) {
            threads << ETThreadSanitizer::createThread([&session, &failures, t] {
                for (int i = 0; i < 500; ++i) {
                    const QString value = QStringLiteral("t%1-%2").arg(t).arg(i);
                    session.setSessionID(2000, value);
                    session.setOrderID(1000, value);
                    session.setOrderText(3000, value.toLatin1());
                    if (session.sessionID(2000).isEmpty() || !session.orderID(1000).startsWith(QLatin1Char('t'))
                        || !session.orderText(3000).startsWith('t'))
                        ++failures;
                    session.keyAccountsWithSession();
                    session.orderIDs();
                }
            });
        }
        for (QThread* thread : threads)
            thread->start();
        for (QThread* thread : threads) {
            QVERIFY(ETThreadSanitizer::wait(thread, 60000));
            delete thread;
        }
        QCOMPARE(failures.load(), 0);
        QVERIFY(session.sessionID(2000).startsWith(QLatin1Char('t')));
    }
};

ZELK_TEST_MAIN(TestLabSession)
#include "tst_labsession.moc"
