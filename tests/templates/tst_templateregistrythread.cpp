// The program start makes the template registry on a worker thread; it must
// still belong to the GUI thread, so that queued calls of its slots arrive
// after the worker has ended.
#include "ZelkTest.h"

#include "ETTemplateRegistry.h"
#include "ETThreadSanitizer.h"

#include <QSignalSpy>
#include <QThread>

class TestTemplateRegistryThread : public QObject
{
    Q_OBJECT

private slots:
    void registryMadeOnAWorkerBelongsToTheGuiThread()
    {
        ETTemplateRegistry* made = nullptr;
        QThread* worker = ETThreadSanitizer::createThread([&made] { made = ETTemplateRegistry::instance(); });
        worker->start();
        QVERIFY(ETThreadSanitizer::wait(worker, 10000));
        delete worker;

        QVERIFY(made);
        QCOMPARE(made->thread(), QCoreApplication::instance()->thread());

        QSignalSpy reloaded(made, &ETTemplateRegistry::templatesReloaded);
        QVERIFY(QMetaObject::invokeMethod(made, &ETTemplateRegistry::reloadTemplates, Qt::QueuedConnection));
        QTRY_COMPARE(reloaded.count(), 1);
    }
};

ZELK_TEST_MAIN(TestTemplateRegistryThread)
#include "tst_templateregistrythread.moc"
