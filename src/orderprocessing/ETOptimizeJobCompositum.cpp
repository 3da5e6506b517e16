#include "ETOptimizeJobCompositum.h"

#include "ETBackgroundJob.h"
#include "ETPlatformIndependent.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_compositumWorkerCount{0};

} // namespace

ETOptimizeJobCompositum::ETOptimizeJobCompositum(ETItemPrintFun* item) : ETOptimizeJobItemPrintFun(item)
{
}

ETOptimizeJobCompositum::~ETOptimizeJobCompositum()
{
    qDeleteAll(myJobs);
}

void ETOptimizeJobCompositum::addJob(ETOptimizeJob* job)
{
    if (!job)
        return;
    job->setOnCD(onCD());
    myJobs.append(job);
    // Passed on at once on the order thread, wherever the composite was made
    // (the order run makes product jobs on the GUI thread).
    connect(job, &ETOptimizeJob::didSomeHeavyStuff, this, &ETOptimizeJob::didSomeHeavyStuff, Qt::DirectConnection);
    connect(job, &ETOptimizeJob::workingOnImage, this, &ETOptimizeJob::workingOnImage, Qt::DirectConnection);
}

void ETOptimizeJobCompositum::setWorkerCount(int count)
{
    g_compositumWorkerCount = std::max(0, count);
}

int ETOptimizeJobCompositum::workerCount()
{
    const int set = g_compositumWorkerCount.load();
    if (set > 0)
        return set;
    return std::clamp(ETPlatformIndependent::processorCount(), 1, 8);
}

bool ETOptimizeJobCompositum::step()
{
    if (documentUnreadable())
        return false;
    // The workers of the children that still have work, made on this thread
    // from the document; they read only their own copies.
    std::vector<std::unique_ptr<ETBackgroundJob>> workers(size_t(myJobs.size()));
    std::vector<ETBackgroundJob*> pending;
    for (qsizetype i = 0; i < myJobs.size(); ++i) {
        ETOptimizeJob* job = myJobs.at(i);
        if (job->isSkipped() || job->isHeavyStuffDone())
            continue;
        workers[size_t(i)] = job->createWorker();
        if (workers[size_t(i)])
            pending.push_back(workers[size_t(i)].get());
    }
    // The workers run in child order on their threads while this thread
    // takes the children in the same order: it stores each worker's result
    // as soon as it is there and runs the children without a worker (the
    // pages' texts) meanwhile, so the threads never wait for it.
    std::atomic<size_t> next{0};
    std::vector<std::thread> threads;
    const int threadCount = std::min(workerCount(), int(pending.size()));
    threads.reserve(size_t(std::max(0, threadCount)));
    auto work = [&pending, &next] {
        for (size_t i = next++; i < pending.size(); i = next++)
            pending[i]->execute();
    };
    for (int t = 0; t < threadCount; ++t) {
        // Fewer threads than asked when the system refuses more; none at
        // all: each worker runs here at its turn.
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    bool result = true;
    for (qsizetype i = 0; i < myJobs.size(); ++i) {
        ETOptimizeJob* job = myJobs.at(i);
        bool ok = true;
        if (ETBackgroundJob* worker = workers[size_t(i)].get()) {
            if (threads.empty())
                worker->execute();
            // The order thread keeps serving its own events while it waits.
            while (!worker->executionEnded()) {
                QCoreApplication::processEvents();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ok = job->finishWorker(worker);
            workers[size_t(i)].reset();
        } else {
            ok = job->step();
        }
        result = result && ok;
    }
    for (std::thread& thread : threads)
        thread.join();
    ETOptimizeJobItemPrintFun::setHeavyStuffDone(true);
    return result;
}

void ETOptimizeJobCompositum::setSkipped(bool skipped)
{
    for (ETOptimizeJob* job : std::as_const(myJobs))
        job->setSkipped(skipped);
}

void ETOptimizeJobCompositum::setOnCD(bool onCD)
{
    ETOptimizeJobItemPrintFun::setOnCD(onCD);
    for (ETOptimizeJob* job : std::as_const(myJobs))
        job->setOnCD(onCD);
}

int ETOptimizeJobCompositum::stepCount()
{
    int count = 0;
    for (ETOptimizeJob* job : std::as_const(myJobs))
        count += job->stepCount();
    return count;
}

int ETOptimizeJobCompositum::pendingStepCount()
{
    int count = 0;
    for (ETOptimizeJob* job : std::as_const(myJobs))
        count += job->pendingStepCount();
    return count;
}

QString ETOptimizeJobCompositum::toOrderTxt(int* counterA, int* counterB, int* counterC)
{
    QString text;
    for (ETOptimizeJob* job : std::as_const(myJobs))
        text += job->toOrderTxt(counterA, counterB, counterC) + QLatin1Char('\n');
    return text;
}

void ETOptimizeJobCompositum::buildXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, ETAPMBill& bill)
{
    for (ETOptimizeJob* job : std::as_const(myJobs))
        job->buildXTCI(doc, parent, partCounter, bill);
}

void ETOptimizeJobCompositum::setHeavyStuffDone(bool done)
{
    ETOptimizeJobItemPrintFun::setHeavyStuffDone(done);
    if (done)
        return;
    for (ETOptimizeJob* job : std::as_const(myJobs))
        job->setHeavyStuffDone(false);
}

bool ETOptimizeJobCompositum::isHeavyStuffDone()
{
    for (ETOptimizeJob* job : std::as_const(myJobs)) {
        if (!job->isHeavyStuffDone())
            return false;
    }
    return ETOptimizeJobItemPrintFun::isHeavyStuffDone();
}

QStringList ETOptimizeJobCompositum::brokenFiles()
{
    QStringList files;
    for (ETOptimizeJob* job : std::as_const(myJobs))
        files += job->brokenFiles();
    return files;
}

QStringList ETOptimizeJobCompositum::unwrittenFiles()
{
    QStringList files = ETOptimizeJobItemPrintFun::unwrittenFiles();
    for (ETOptimizeJob* job : std::as_const(myJobs))
        files += job->unwrittenFiles();
    return files;
}
