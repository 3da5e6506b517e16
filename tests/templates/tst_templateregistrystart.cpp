// Start of the template registry: one registry even when threads race to
// make it, made on a worker but living on the GUI thread; the start job
// ties its notices to the watcher, which passes them on on the GUI thread;
// a receiver of a notice may ask for the registry again.
#include "ZelkTest.h"

#include "ETTemplateRegistry.h"
#include "ETTemplateRegistryWatcher.h"
#include "ETThreadSanitizer.h"

#include <QSignalSpy>
#include <QThread>

#include <atomic>

class TestTemplateRegistryStart : public QObject
{
    Q_OBJECT

private slots:
    void racingThreadsGetOneRegistry()
    {
        std::atomic<int> ready{0};
        ETTemplateRegistry* made[2] = {nullptr, nullptr};
        QThread* workers[2];
        for (int i = 0; i < 2; ++i) {
            workers[i] = ETThreadSanitizer::createThread([&ready, &made, i] {
                ++ready;
                while (ready.load() < 2)
                    QThread::yieldCurrentThread();
                made[i] = ETTemplateRegistry::instance();
            });
        }
        for (QThread* worker : workers)
            worker->start();
        for (QThread* worker : workers) {
            QVERIFY(ETThreadSanitizer::wait(worker, 10000));
            delete worker;
        }
        QVERIFY(made[0]);
        QCOMPARE(made[1], made[0]);
        QCOMPARE(ETTemplateRegistry::instance(), made[0]);
        QCOMPARE(made[0]->thread(), QCoreApplication::instance()->thread());
    }

    void theWatcherPassesNoticesOnOnTheGuiThread()
    {
        ETTemplateRegistryWatcher* watcher = ETTemplateRegistryWatcher::instance();
        QList<QThread*> heardOn;
        QObject listener; // ends the connection with this test
        connect(watcher, &ETTemplateRegistryWatcher::templatesReloaded, &listener,
                [&heardOn] { heardOn.append(QThread::currentThread()); });
        ETTemplateRegistry::instance()->reloadTemplates();
        QVERIFY(heardOn.isEmpty());

        watcher->initTemplateRegistry();
        // The job runs on a worker; from then on the notices arrive.
        QTRY_VERIFY_WITH_TIMEOUT((ETTemplateRegistry::instance()->reloadTemplates(), !heardOn.isEmpty()), 20000);
        heardOn.clear();

        // A notice sent on a worker thread is heard on the GUI thread.
        QThread* worker = ETThreadSanitizer::createThread([] { ETTemplateRegistry::instance()->reloadTemplates(); });
        worker->start();
        QVERIFY(ETThreadSanitizer::wait(worker, 10000));
        delete worker;
        QTRY_COMPARE(heardOn.size(), 1);
        QCOMPARE(heardOn.first(), QCoreApplication::instance()->thread());

        // Starting again ties nothing twice.
        watcher->initTemplateRegistry();
        QTest::qWait(200);
        heardOn.clear();
        ETTemplateRegistry::instance()->reloadTemplates();
        QCOMPARE(heardOn.size(), 1);
    }

    void aDirectReceiverMayAskForTheRegistry()
    {
        ETTemplateRegistry* registry = ETTemplateRegistry::instance();
        ETTemplateRegistry* askedFor = nullptr;
        const QMetaObject::Connection connection =
            connect(registry, &ETTemplateRegistry::templatesReloaded, this,
                    [&askedFor] { askedFor = ETTemplateRegistry::instance(); }, Qt::DirectConnection);
        registry->reloadTemplates();
        disconnect(connection);
        QCOMPARE(askedFor, registry);
    }
};

ZELK_TEST_MAIN(TestTemplateRegistryStart)
#include "tst_templateregistrystart.moc"
