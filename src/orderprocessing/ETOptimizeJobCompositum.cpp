#include "ETOptimizeJobCompositum.h"

#include "ETBackgroundJob.h"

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
    myJobs.append(job);
    connect(job, &ETOptimizeJob::didSomeHeavyStuff, this, &ETOptimizeJob::didSomeHeavyStuff);
    connect(job, &ETOptimizeJob::workingOnImage, this, &ETOptimizeJob::workingOnImage);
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
    const int processors = int(std::thread::hardware_concurrency());
    return std::clamp(processors, 1, 8);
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
    if (!pending.empty()) {
        const int threadCount = std::min(workerCount(), int(pending.size()));
        std::atomic<size_t> next{0};
        std::atomic<int> finished{0};
        std::vector<std::thread> threads;
        threads.reserve(size_t(threadCount));
        auto work = [&pending, &next, &finished] {
            for (size_t i = next++; i < pending.size(); i = next++)
                pending[i]->execute();
            ++finished;
        };
        for (int t = 0; t < threadCount; ++t) {
            // Fewer threads than asked when the system refuses more; none at
            // all: the work is done here.
            try {
                threads.emplace_back(work);
            } catch (const std::system_error&) {
                break;
            }
        }
        if (threads.empty())
            work();
        const int running = std::max(1, int(threads.size()));
        // The order thread keeps serving its own events while it waits.
        while (finished.load() < running) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        for (std::thread& thread : threads)
            thread.join();
    }
    bool result = true;
    for (qsizetype i = 0; i < myJobs.size(); ++i) {
        ETOptimizeJob* job = myJobs.at(i);
        const bool ok = workers[size_t(i)] ? job->finishWorker(workers[size_t(i)].get()) : job->step();
        result = result && ok;
    }
    ETOptimizeJobItemPrintFun::setHeavyStuffDone(true);
    return result;
}

void ETOptimizeJobCompositum::setSkipped(bool skipped)
{
    for (ETOptimizeJob* job : std::as_const(myJobs))
        job->setSkipped(skipped);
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
