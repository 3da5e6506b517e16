// The job base: the "order.txt" line and declaration part helpers, the
// declaration's geometry, and the step protocol through which the optimizer
// runs every job once, with its work on the order thread or in a worker.
#include "ETBackgroundJob.h"
#include "ETBackgroundJobManager.h"
#include "ETOptimizeJob.h"
#include "ETPriceClass.h"
#include "ETTemplate.h"
#include "ZelkTest.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <memory>

namespace {

// A job whose work answers as told and counts its runs.
class OptimizeJobCountingJob : public ETOptimizeJob
{
public:
    // Makes no worker of its own, so step() does the work through prepareHeavyStuff() on the
    // calling thread, where runs can be a plain int.
    explicit OptimizeJobCountingJob(bool succeeds) : mySucceeds(succeeds) {}
    bool prepareHeavyStuff() override
    {
        ++runs;
        return mySucceeds;
    }
    int runs = 0;

private:
    bool mySucceeds;
};

// The worker of OptimizeJobWorkerJob: works on its own copy and notes the
// thread it ran on.
class OptimizeJobWorker : public ETBackgroundJob
{
public:
    explicit OptimizeJobWorker(bool succeeds) : ETBackgroundJob(1), succeeds(succeeds) {}
    const bool succeeds;
    // Atomic because the worker's thread sets it and the order thread reads it when it takes the
    // result back.
    std::atomic<bool> ran{false};
    QThread* thread = nullptr;

protected:
    void run() override
    {
        // Noted before ran is set, so whoever sees ran as true also finds the thread filled in.
        thread = QThread::currentThread();
        ran = true;
    }
};

// A job whose work leaves the order thread: its worker's outcome becomes
// the job's when the order thread takes it back.
class OptimizeJobWorkerJob : public ETOptimizeJob
{
public:
    explicit OptimizeJobWorkerJob(bool succeeds) : mySucceeds(succeeds) {}
    // The caller owns the worker. Counting the calls shows whether a job that is already done
    // makes another one.
    std::unique_ptr<ETBackgroundJob> createWorker() override
    {
        ++workersMade;
        return std::make_unique<OptimizeJobWorker>(mySucceeds);
    }
    // Must stay at 0 calls: a job that hands out a worker is not to do its work here as well. It
    // would answer true, so the count gives a wrong call away even in the rows that succeed.
    bool prepareHeavyStuff() override
    {
        ++preparedOnOrderThread;
        return true;
    }
    int workersMade = 0;
    int preparedOnOrderThread = 0;
    int stored = 0;
    bool storedWorkerRan = false;

protected:
    // The cast holds because createWorker() makes no other type. The answer is true when the
    // worker really ran and was told to succeed, and it becomes the result of step() or
    // finishWorker().
    bool storeWorkerResult(ETBackgroundJob* worker) override
    {
        ++stored;
        auto* done = static_cast<OptimizeJobWorker*>(worker);
        storedWorkerRan = done->ran;
        return done->ran && done->succeeds;
    }

private:
    bool mySucceeds;
};

QStringList optimizeJobAttributeNames(const QDomElement& element)
{
    QStringList names;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        names << attributes.item(i).nodeName();
    // Qt gives no dependable order for the attributes of an element, so the names are sorted
    // before they are compared.
    names.sort();
    return names;
}

} // namespace

class TestOptimizeJob : public QObject
{
    Q_OBJECT

private slots:
    void orderTxtLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        const QString file = QStringLiteral("FILE");
        const QString name = QStringLiteral("a.jpg");
        const QString width = QStringLiteral("ALWIDTH");
        // An index above 0 is written straight after the key, as in FILE3. Both 0 and -1 mean no
        // index.
        QTest::newRow("index 0 left out") << ETOptimizeJob::orderTxtLine(file, 0, name) << "FILE=a.jpg";
        QTest::newRow("index 3 written") << ETOptimizeJob::orderTxtLine(file, 3, name) << "FILE3=a.jpg";
        QTest::newRow("index -1 left out") << ETOptimizeJob::orderTxtLine(file, -1, name) << "FILE=a.jpg";
        QTest::newRow("index 1 written") << ETOptimizeJob::orderTxtLine(QStringLiteral("ALPAGE"), 1, 4) << "ALPAGE1=4";
        QTest::newRow("whole double") << ETOptimizeJob::orderTxtLine(width, 1, 2.0) << "ALWIDTH1=2";
        QTest::newRow("tenth") << ETOptimizeJob::orderTxtLine(width, 1, 0.1) << "ALWIDTH1=0.1";
        // Doubles keep six significant digits and change to the exponent form when the number is
        // too large for that: 1234567 becomes 1.23457e+06. Whole values lose their decimals, so
        // 2.0 becomes 2.
        QTest::newRow("six significant digits") << ETOptimizeJob::orderTxtLine(width, 1, 1234567.0)
                                                << "ALWIDTH1=1.23457e+06";
        QTest::newRow("negative double") << ETOptimizeJob::orderTxtLine(QStringLiteral("ALPOS_X"), 2, -12.5)
                                         << "ALPOS_X2=-12.5";
    }
    void orderTxtLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(line, expected);
    }

    // The counter belongs to the caller. Each part takes its present value as order_part_id and
    // then raises it: 7 for the first part, 8 for the second, 9 left over for the next.
    void partElementsNumberFromTheCounter()
    {
        QDomDocument doc;
        QDomElement parent = doc.createElement(QStringLiteral("orderposition"));
        doc.appendChild(parent);
        int counter = 7;
        // A page or stacking position of -1 leaves the attribute out. The second part below shows
        // that 0 is a real value and is written.
        const QDomElement bare =
            ETOptimizeJob::createPartElement(doc, parent, &counter, QStringLiteral("file"), -1, -1);
        QCOMPARE(optimizeJobAttributeNames(bare), QStringList({"order_part_id", "type"}));
        QCOMPARE(bare.attribute(QStringLiteral("order_part_id")), QStringLiteral("7"));
        QCOMPARE(bare.attribute(QStringLiteral("type")), QStringLiteral("file"));
        const QDomElement placed =
            ETOptimizeJob::createPartElement(doc, parent, &counter, QStringLiteral("layer"), 0, 0);
        QCOMPARE(placed.attribute(QStringLiteral("order_part_id")), QStringLiteral("8"));
        QCOMPARE(placed.attribute(QStringLiteral("position_page")), QStringLiteral("0"));
        QCOMPARE(placed.attribute(QStringLiteral("position_z")), QStringLiteral("0"));
        QCOMPARE(counter, 9);
        QCOMPARE(parent.childNodes().count(), 2);
        // Comparing two QDomElement objects asks whether they are the same node, so this also
        // shows that parts are appended in the order of the calls.
        QCOMPARE(parent.firstChildElement(), bare);
    }

    void backgroundStackingByPageType_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::addColumn<int>("z");
        QTest::newRow("front cover") << 2 << 6030;
        QTest::newRow("back cover") << 4 << 6020;
        QTest::newRow("normal page") << 16 << 20;
        QTest::newRow("empty page") << 32 << 2000;
        QTest::newRow("full cover") << 64 << 4000;
        QTest::newRow("128") << 128 << 6000;
        QTest::newRow("calendar front") << 256 << 6010;
        QTest::newRow("calendar back") << 512 << 10;
        QTest::newRow("spine has none") << 1 << -1;
        // Page types are single bits. 18 is 16 + 2, a normal page and a front cover at once, and
        // such a mix yields -1 like a type without a stacking position.
        QTest::newRow("two types have none") << 18 << -1;
    }
    void backgroundStackingByPageType()
    {
        QFETCH(int, pageType);
        QFETCH(int, z);
        QCOMPARE(ETOptimizeJob::zPositionOf(pageType), z);
        // No stacking position, no attribute.
        QDomDocument doc;
        QDomElement parent = doc.createElement(QStringLiteral("orderposition"));
        int counter = 0;
        // The result of zPositionOf() goes in unchecked, as its -1 is the value
        // createPartElement() takes for no attribute.
        const QDomElement part = ETOptimizeJob::createPartElement(doc, parent, &counter, QStringLiteral("layer"), 1,
                                                                  ETOptimizeJob::zPositionOf(pageType));
        QCOMPARE(part.hasAttribute(QStringLiteral("position_z")), z >= 0);
    }

    void partTypeOfTemplates_data()
    {
        QTest::addColumn<QString>("priceClass");
        QTest::addColumn<uint>("pageTypes");
        QTest::addColumn<int>("pageIndex");
        QTest::addColumn<QString>("type");
        // Whether the class is priced decides first: with a free class or none, the template is a
        // "layer" even where a priced one would be the "cover". That takes a priced class, the
        // empty-page type 32 and page 0 together; if the page or the type differs, the priced
        // template is "content".
        QTest::newRow("free class on page 0") << "05" << 32u << 0 << "layer";
        QTest::newRow("no class") << "" << 32u << 0 << "layer";
        QTest::newRow("priced empty-page template on page 0") << "12" << 32u << 0 << "cover";
        QTest::newRow("priced empty-page template later") << "12" << 32u << 3 << "content";
        QTest::newRow("priced normal-page template on page 0") << "12" << 16u << 0 << "content";
    }
    void partTypeOfTemplates()
    {
        QFETCH(QString, priceClass);
        QFETCH(uint, pageTypes);
        QFETCH(int, pageIndex);
        QFETCH(QString, type);
        ETTemplate templ;
        templ.setPriceClass(ETPriceClass(priceClass));
        templ.setPageTypeMask(pageTypes);
        QCOMPARE(ETOptimizeJob::partTypeOf(&templ, pageIndex), type);
    }

    // Rectangles are document units (tenths of a millimetre): widths are
    // right - left + 1 made even, centres the truncated mean.
    void declarationGeometry_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("centerX");
        QTest::addColumn<int>("centerY");
        // QRect's right edge is left + width - 1. A width of 7 from 0 ends at 6, and 6 - 0 + 1 = 7
        // is made even as 6. The centre is (0 + 6) / 2 = 3; down the height of 8 it is (0 + 7) / 2
        // = 3.
        QTest::newRow("width 7") << QRect(0, 0, 7, 8) << 6 << 8 << 3 << 3;
        QTest::newRow("width 8") << QRect(0, 0, 8, 7) << 8 << 6 << 3 << 3;
        QTest::newRow("width 1") << QRect(5, 5, 1, 1) << 0 << 0 << 5 << 5;
        // Making even rounds downwards, also below zero: the right edge is -4, so the width is -4
        // - 0 + 1 = -3 and becomes -4, not -2. The centre is (0 - 4) / 2 = -2.
        QTest::newRow("width -3") << QRect(0, 0, -3, -3) << -4 << -4 << -2 << -2;
        QTest::newRow("x 0 to 9") << QRect(0, 0, 10, 10) << 10 << 10 << 4 << 4;
        // The edges are 1184 and 1284, so the centre is 2468 / 2 = 1234, while the width of 101
        // drops to 100.
        QTest::newRow("101 wide at 1234") << QRect(1184, 0, 101, 201) << 100 << 200 << 1234 << 100;
    }
    void declarationGeometry()
    {
        QFETCH(QRect, rect);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, centerX);
        QFETCH(int, centerY);
        QCOMPARE(ETOptimizeJob::xtciWidth(rect), width);
        QCOMPARE(ETOptimizeJob::xtciHeight(rect), height);
        QCOMPARE(ETOptimizeJob::xtciCenterX(rect), centerX);
        QCOMPARE(ETOptimizeJob::xtciCenterY(rect), centerY);
    }

    // A failure is reported by the one step that did the work. Later steps answer true because
    // nothing is left to do, so a caller that needs the failure has to keep the first answer. The
    // signal is sent for failed work too.
    void aFailedJobWorksOnceAndCountsAsDone()
    {
        OptimizeJobCountingJob job(false);
        QSignalSpy heavy(&job, &ETOptimizeJob::didSomeHeavyStuff);
        QCOMPARE(job.pendingStepCount(), 1);
        QCOMPARE(job.step(), false);
        QCOMPARE(job.step(), true);
        QCOMPARE(job.step(), true);
        QCOMPARE(job.runs, 1);
        QCOMPARE(heavy.count(), 1);
        QVERIFY(job.isHeavyStuffDone());
        QCOMPARE(job.pendingStepCount(), 0);
        // Clearing the flag lets the work run again.
        job.setHeavyStuffDone(false);
        QCOMPARE(job.step(), false);
        QCOMPARE(job.runs, 2);
        QCOMPARE(heavy.count(), 2);
    }

    // The job is built to fail, so the true from step() comes from the skipping and not from its
    // work. Skipping does not mark it as done, unlike a failure.
    void aSkippedJobNeverWorks()
    {
        OptimizeJobCountingJob job(false);
        QSignalSpy heavy(&job, &ETOptimizeJob::didSomeHeavyStuff);
        job.setSkipped(true);
        QVERIFY(job.isSkipped());
        QCOMPARE(job.step(), true);
        QCOMPARE(job.step(), true);
        QCOMPARE(job.runs, 0);
        QCOMPARE(heavy.count(), 0);
        QVERIFY(!job.isHeavyStuffDone());
    }

    // A job with a worker ends the same whether the step runs the worker
    // inline or the job manager ran it and the order thread takes it back.
    void aWorkerEndsAlikeOnTheManagerOrInline_data()
    {
        QTest::addColumn<bool>("onManager");
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("inline, success") << false << true;
        QTest::newRow("inline, failure") << false << false;
        QTest::newRow("manager, success") << true << true;
        QTest::newRow("manager, failure") << true << false;
    }
    void aWorkerEndsAlikeOnTheManagerOrInline()
    {
        QFETCH(bool, onManager);
        QFETCH(bool, succeeds);
        OptimizeJobWorkerJob job(succeeds);
        QSignalSpy heavy(&job, &ETOptimizeJob::didSomeHeavyStuff);
        bool result = false;
        if (onManager) {
            // Here the test plays the caller's part: it makes the worker, queues it, waits for its
            // end and hands it back. The worker stays owned by this block, so the plain pointer
            // ours is valid until the block ends.
            std::unique_ptr<ETBackgroundJob> worker = job.createWorker();
            auto* ours = static_cast<OptimizeJobWorker*>(worker.get());
            worker->enqueue();
            // Keeps handling events while it waits, for ten seconds at most.
            QTRY_VERIFY_WITH_TIMEOUT(worker->executionEnded(), 10000);
            QVERIFY(ours->thread != QThread::currentThread());
            // The end of the worker alone changes nothing in the job. The signal and the done flag
            // come with finishWorker(), called on the order thread.
            QCOMPARE(heavy.count(), 0);
            QVERIFY(!job.isHeavyStuffDone());
            result = job.finishWorker(worker.get());
        } else {
            // The same path in one call: step() makes the worker, runs it and stores its result
            // before it returns.
            result = job.step();
        }
        QCOMPARE(result, succeeds);
        // Both ways count one worker: on the manager it is the one the test made itself, inline
        // the one made by step().
        QCOMPARE(job.workersMade, 1);
        QCOMPARE(job.stored, 1);
        QVERIFY(job.storedWorkerRan);
        QCOMPARE(job.preparedOnOrderThread, 0);
        QCOMPARE(heavy.count(), 1);
        QVERIFY(job.isHeavyStuffDone());
        // Done is done: no second worker.
        QCOMPARE(job.step(), true);
        QCOMPARE(job.workersMade, 1);
        QCOMPARE(heavy.count(), 1);
    }

    void cleanupTestCase() { ETBackgroundJobManager::instance(false); }
};

ZELK_TEST_MAIN(TestOptimizeJob)
#include "tst_optimizejob.moc"
