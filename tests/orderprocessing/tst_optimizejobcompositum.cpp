// A composite job's children: their workers run side by side on worker
// threads while the order thread takes the children in order, storing each
// worker's result and running the children without a worker meanwhile, so a
// worker further on never waits for the order thread; everything the order
// thread does comes in child order.
#include "ETBackgroundJob.h"
#include "ETOptimizeJob.h"
#include "ETOptimizeJobCompositum.h"
#include "ZelkTest.h"

#include <QStringList>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// What the children did, in the order they did it on the order thread, and
// whether the child without a worker has run yet.
struct CompositumTestLog
{
    QStringList steps;
    std::atomic<bool> plainRan{false};
};

// A worker that waits (at most two seconds) until the child without a
// worker has run, when asked to, and notes whether it saw it run.
class CompositumTestWorker : public ETBackgroundJob
{
public:
    CompositumTestWorker(CompositumTestLog* log, bool waitsForPlain)
        : ETBackgroundJob(1), myLog(log), myWaits(waitsForPlain)
    {
    }
    bool sawPlain() const { return mySawPlain; }

protected:
    void run() override
    {
        if (!myWaits)
            return;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!myLog->plainRan.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        mySawPlain = myLog->plainRan.load();
    }

private:
    CompositumTestLog* myLog;
    const bool myWaits;
    bool mySawPlain = false;
};

// A child with a worker (a photo) or without one (a page's texts).
class CompositumTestJob : public ETOptimizeJob
{
public:
    CompositumTestJob(CompositumTestLog* log, const QString& name, bool withWorker, bool waitsForPlain = false)
        : myLog(log), myName(name), myWithWorker(withWorker), myWaits(waitsForPlain)
    {
    }
    std::unique_ptr<ETBackgroundJob> createWorker() override
    {
        if (!myWithWorker)
            return nullptr;
        return std::make_unique<CompositumTestWorker>(myLog, myWaits);
    }
    bool prepareHeavyStuff() override
    {
        myLog->steps << QStringLiteral("ran ") + myName;
        myLog->plainRan = true;
        return true;
    }

protected:
    bool storeWorkerResult(ETBackgroundJob* worker) override
    {
        const bool saw = static_cast<CompositumTestWorker*>(worker)->sawPlain();
        myLog->steps << QStringLiteral("stored ") + myName + (myWaits && !saw ? QStringLiteral(" alone") : QString());
        return true;
    }

private:
    CompositumTestLog* myLog;
    const QString myName;
    const bool myWithWorker;
    const bool myWaits;
};

} // namespace

class TestOptimizeJobCompositum : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ETOptimizeJobCompositum::setWorkerCount(0); }

    // A photo, a page's texts, a photo whose worker runs until the texts
    // are done: the texts run while that worker runs (with one worker
    // thread too), and the results are stored in child order.
    void childrenWithoutAWorkerRunWhileLaterWorkersRun_data()
    {
        QTest::addColumn<int>("workers");
        QTest::newRow("one worker") << 1;
        QTest::newRow("two workers") << 2;
        QTest::newRow("eight workers") << 8;
    }
    void childrenWithoutAWorkerRunWhileLaterWorkersRun()
    {
        QFETCH(int, workers);
        ETOptimizeJobCompositum::setWorkerCount(workers);
        CompositumTestLog log;
        ETOptimizeJobCompositum composite(nullptr);
        composite.addJob(new CompositumTestJob(&log, QStringLiteral("photo 1"), true));
        composite.addJob(new CompositumTestJob(&log, QStringLiteral("texts"), false));
        composite.addJob(new CompositumTestJob(&log, QStringLiteral("photo 2"), true, true));
        composite.addJob(new CompositumTestJob(&log, QStringLiteral("photo 3"), true));
        int progress = 0;
        connect(&composite, &ETOptimizeJob::didSomeHeavyStuff, this, [&progress] { ++progress; });
        QVERIFY(composite.step());
        QCOMPARE(log.steps, QStringList({QStringLiteral("stored photo 1"), QStringLiteral("ran texts"),
                                         QStringLiteral("stored photo 2"), QStringLiteral("stored photo 3")}));
        QCOMPARE(progress, 4);
        QVERIFY(composite.isHeavyStuffDone());
    }
};

ZELK_TEST_MAIN(TestOptimizeJobCompositum)
#include "tst_optimizejobcompositum.moc"
