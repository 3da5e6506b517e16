/*
 * Gathers the jobs of the added orders in one list, carries them out and writes their order text
 * and XML. Orders have to be added before run(), which takes the jobs in list order: worker
 * threads prepare pictures a limited distance ahead, while the calling thread finishes each job in
 * turn and keeps serving events. The writers walk the same list and pick jobs by kind or by order.
 * The list holds plain pointers; jobs created here for pictures and slideshows are owned by
 * myOwnJobs, and those an order brings along are held in myHeldJobs.
 */
#include "ETOptimizer.h"

#include "ETAPMBill.h"
#include "ETBackgroundJob.h"
#include "ETImage.h"
#include "ETImageDiskHandlingPool.h"
#include "ETImageDvDJob.h"
#include "ETInstalledFunction.h"
#include "ETOptimizeJob.h"
#include "ETOptimizeJobCompositum.h"
#include "ETOptimizeJobImages.h"
#include "ETOptimizeJobLogFile.h"
#include "ETOrder.h"
#include "ETPlatformIndependent.h"

#include <QCoreApplication>
#include <QDebug>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Shared by every optimizer of the process; 0 means that no count was set and workerCount()
// derives one.
std::atomic<int> g_optimizerWorkerCount{0};

// Worker threads that run the queued picture work in queue order. A worker
// cancelled while queued is skipped (it never starts); finish() lets the
// threads end once the queue is empty and joins them.
class OptimizerWorkerThreads
{
public:
    explicit OptimizerWorkerThreads(int count)
    {
        for (int i = 0; i < count; ++i) {
            try {
                myThreads.emplace_back([this] { serve(); });
            } catch (const std::system_error&) {
                // The threads started so far are kept: if the fourth of eight fails, three serve
                // the queue. With none at all, submit() turns work away.
                break;
            }
        }
    }
    ~OptimizerWorkerThreads() { finish(); }

    // False when no thread could be started: the caller runs the work itself.
    bool submit(ETBackgroundJob* job)
    {
        // The queue stores bare pointers, so the caller must keep a job alive until its execution
        // has ended or finish() has returned.
        if (myThreads.empty())
            return false;
        {
            std::scoped_lock lock(myMutex);
            myQueue.push_back(job);
        }
        myWake.notify_one();
        return true;
    }

    // May be called twice: run() calls it and the destructor does again, when the thread list is
    // already empty.
    void finish()
    {
        {
            std::scoped_lock lock(myMutex);
            // Set under the mutex so that a thread that has just found nothing to do cannot miss
            // the wake-up and sleep on, which would block the join.
            myStopping = true;
        }
        myWake.notify_all();
        for (std::thread& thread : myThreads)
            thread.join();
        myThreads.clear();
    }

private:
    void serve()
    {
        for (;;) {
            ETBackgroundJob* job = nullptr;
            {
                std::unique_lock lock(myMutex);
                myWake.wait(lock, [this] { return myStopping || !myQueue.empty(); });
                // An empty queue here means stopping was requested. While jobs remain, stopping
                // does not end the thread, so the queue is drained first.
                if (myQueue.empty())
                    return;
                // The job is taken under the lock but executed after its release, so the other
                // threads can fetch work in the meantime.
                job = myQueue.front();
                myQueue.pop_front();
            }
            // A cancelled job does not start.
            job->execute();
        }
    }

    std::mutex myMutex;
    std::condition_variable myWake;
    std::deque<ETBackgroundJob*> myQueue;
    bool myStopping = false;
    std::vector<std::thread> myThreads;
};

// Lists the files directly in the folder, hidden ones included, without subfolders. Absolute paths
// let run() compare two listings as plain strings.
QStringList optimizerFilesIn(const QString& folder)
{
    QStringList files;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries)
        files << entry.absoluteFilePath();
    return files;
}

} // namespace

ETOptimizer* ETOptimizer::create()
{
    return new ETOptimizer;
}

ETOptimizer::ETOptimizer() : QObject(nullptr)
{
}

ETOptimizer::~ETOptimizer() = default;

void ETOptimizer::setWorkerCount(int count)
{
    // A negative count becomes 0 and so returns to the derived number.
    g_optimizerWorkerCount = std::max(0, count);
}

void ETOptimizer::setJobTurnHook(JobTurnHook hook)
{
    ETInstalledFunction<ETOptimizer, JobTurnHook>::install(std::move(hook));
}

int ETOptimizer::workerCount()
{
    const int set = g_optimizerWorkerCount.load();
    if (set > 0)
        return set;
    // 16 processors give 8 workers, and a reported count of 0 still gives 1.
    return std::clamp(ETPlatformIndependent::processorCount(), 1, 8);
}

void ETOptimizer::setOnCD(bool onCD)
{
    myOnCD = onCD;
    for (ETOptimizeJob* job : std::as_const(myJobs))
        job->setOnCD(onCD);
}

void ETOptimizer::appendJob(ETOptimizeJob* job)
{
    // Jobs appended later receive the current setting, so setOnCD() works both before and after
    // orders are added.
    job->setOnCD(myOnCD);
    myJobs.append(job);
    connect(job, &ETOptimizeJob::workingOnImage, this, &ETOptimizer::workingOnImage);
}

// Finds or creates the one job for an order, picture and crop type. A picture ordered in two
// products with the same crop gets one job with two entries; a different crop type gets a second
// job.
ETOptimizeJobImages* ETOptimizer::imagesJobFor(const ETOrderValue::Order& order, ETImage* picture, int cropType)
{
    for (ETOptimizeJob* job : std::as_const(myJobs)) {
        auto* images = qobject_cast<ETOptimizeJobImages*>(job);
        if (images && images->order() == order.order && images->picture() == picture && images->cropType() == cropType)
            return images;
    }
    auto* job = new ETOptimizeJobImages(order.order, picture, order.paperType);
    myOwnJobs.emplace_back(job);
    appendJob(job);
    return job;
}

void ETOptimizer::addOrder(ETOrder* order)
{
    if (order)
        addOrder(order->takeValue());
}

void ETOptimizer::addOrder(const ETOrderValue::Order& order)
{
    using Kind = ETOrderValue::Line::Kind;
    const ETOrderValue::Line* dvdLine = nullptr;
    for (const ETOrderValue::Line& line : order.lines) {
        if (line.kind == Kind::Picture) {
            if (!line.picture)
                continue;
            ETOptimizeJobImages* job = imagesJobFor(order, line.picture, line.cropping);
            job->addEntry(line.amount, line.product, line.optimize ? 1 : 0, line.cropping, line.quarterTurns,
                          line.archive);
        } else if (line.kind == Kind::Dvd) {
            // The first DVD line counts and further ones are ignored. It is handled after the
            // loop, behind the jobs of the other lines.
            if (!dvdLine)
                dvdLine = &line;
        } else if (line.job) {
            myHeldJobs.push_back(line.job);
            appendJob(line.job.get());
        }
    }

    if (dvdLine) {
        const ETOrderValue::Show& show = dvdLine->show;
        if (show.pictures.isEmpty()) {
            // Nothing to show: the lab would get a DVD without a picture.
            qWarning().noquote() << QStringLiteral("ETOptimizer::addOrder DVD ohne Bilder wird nicht bestellt");
        } else {
            auto* dvdJob = new ETImageDvDJob(show);
            myOwnJobs.emplace_back(dvdJob);
            dvdJob->setProduct(dvdLine->product, dvdLine->archive);
            for (qsizetype i = 0; i < show.pictures.size(); ++i) {
                ETImage* picture = show.pictures.at(i);
                // Slideshow pictures use crop type 1, so a print of the same picture with that
                // cropping shares its job, as does a picture shown twice.
                ETOptimizeJobImages* job = imagesJobFor(order, picture, 1);
                // value(i) falls back to a default when the show holds no rotation for this
                // picture.
                job->addEntry(1, dvdLine->product, 0, 1, show.rotations.value(i), dvdLine->archive);
                if (picture == show.titlePicture)
                    dvdJob->setTitleJob(job);
                dvdJob->addPictureJob(job);
            }
            // The order is remembered here because the XML writers select DVD jobs by it.
            myDvdOrders.insert(dvdJob, order.order);
            // Appended after its picture jobs, so run() reaches the DVD when those have had their
            // turn.
            appendJob(dvdJob);
        }
    }

    if (myJobs.isEmpty())
        return;
    // The log file goes to whichever job is last in the whole list after this order was added. A
    // last job of neither kind gets none.
    ETOptimizeJob* last = myJobs.last();
    if (auto* composite = qobject_cast<ETOptimizeJobCompositum*>(last))
        composite->addJob(new ETOptimizeJobLogFile);
    else if (auto* images = qobject_cast<ETOptimizeJobImages*>(last))
        images->setLogFileJob(new ETOptimizeJobLogFile);
}

// A failed job does not stop the ones after it, but makes the result false, as does a cancel. The
// list of prepared files is filled in either case.
bool ETOptimizer::run()
{
    myCancelled = false;
    // What lay in the order folder before is no file of this run: the
    // upload sends only what the run wrote (the jobs reserve new names).
    const QStringList before = optimizerFilesIn(orderFolder());
    myPreparedFiles.clear();
    QList<QMetaObject::Connection> connections;
    // With a direct connection the progress is passed on at the moment of the signal, without
    // waiting for the event loop.
    for (ETOptimizeJob* job : std::as_const(myJobs))
        connections << connect(job, &ETOptimizeJob::didSomeHeavyStuff, this, &ETOptimizer::advanceProgress,
                               Qt::DirectConnection);

    const qsizetype count = myJobs.size();
    const int workers = workerCount();
    // Limits how many prepared pictures can pile up ahead of the current job. With 4 workers the
    // window is 8, so at the first turn jobs 0 to 8 may start. Jobs that need no worker count
    // towards it too.
    const qsizetype window = 2 * qsizetype(workers);
    std::vector<std::unique_ptr<ETBackgroundJob>> prepared(static_cast<size_t>(count));
    // Declared after prepared, so that on leaving by an exception the threads are joined before
    // the workers they point to are destroyed.
    OptimizerWorkerThreads threads(workers);
    qsizetype nextToStart = 0;
    // Workers are made on this thread, in list order, while the window allows.
    auto startUpTo = [&](qsizetype limit) {
        for (; nextToStart < count && nextToStart < limit; ++nextToStart) {
            ETOptimizeJob* job = myJobs.at(nextToStart);
            // These jobs keep an empty slot and are handled by step() on this thread when their
            // turn comes.
            if (qobject_cast<ETOptimizeJobCompositum*>(job) || job->isSkipped() || job->isHeavyStuffDone())
                continue;
            std::unique_ptr<ETBackgroundJob> worker = job->createWorker();
            // Without any thread the work is done here and now, and the main loop finds it already
            // ended.
            if (worker && !threads.submit(worker.get()))
                worker->execute();
            // Moving the owner leaves the worker at the same address, so the pointer already
            // queued stays valid.
            prepared[size_t(nextToStart)] = std::move(worker);
        }
    };

    bool result = true;
    const JobTurnHook turnHook = ETInstalledFunction<ETOptimizer, JobTurnHook>::get();
    for (qsizetype i = 0; i < count; ++i) {
        if (myCancelled)
            break;
        if (turnHook)
            turnHook(int(i));
        startUpTo(i + 1 + window);
        ETOptimizeJob* job = myJobs.at(i);
        bool ok = true;
        if (ETBackgroundJob* worker = prepared[size_t(i)].get()) {
            // The order thread serves its events (a cancel among them) while
            // the picture is prepared.
            while (!worker->executionEnded()) {
                // A cancel arriving here does not break the wait. The current picture is finished,
                // and the flag is looked at before the next job and in the return value.
                QCoreApplication::processEvents();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ok = job->finishWorker(worker);
            // Frees the worker at once instead of keeping all of them until the end of the run.
            prepared[size_t(i)].reset();
        } else {
            ok = job->step();
        }
        result = result && ok;
        QCoreApplication::processEvents();
    }

    // After a cancel: queued workers never start, running ones are waited
    // for; their temporary files go with them.
    for (std::unique_ptr<ETBackgroundJob>& worker : prepared) {
        if (worker)
            worker->markCancelled();
    }
    // The threads must be joined before the slots are cleared, since a running worker would
    // otherwise be destroyed during its work.
    threads.finish();
    prepared.clear();

    // Without this a second run would connect again and report each step twice.
    for (const QMetaObject::Connection& connection : std::as_const(connections))
        disconnect(connection);
    for (const QString& file : optimizerFilesIn(orderFolder())) {
        // With a.jpg there before and a.jpg and page.pdf there now, only page.pdf is listed. A
        // file that already existed stays out even if this run rewrote it.
        if (!before.contains(file))
            myPreparedFiles << file;
    }
    return result && !myCancelled;
}

int ETOptimizer::totalStepCount()
{
    int total = 0;
    for (ETOptimizeJob* job : std::as_const(myJobs))
        total += job->stepCount();
    return total;
}

QStringList ETOptimizer::brokenFiles()
{
    QStringList broken;
    for (ETOptimizeJob* job : std::as_const(myJobs))
        broken << job->brokenFiles();
    return broken;
}

QStringList ETOptimizer::unwrittenFiles()
{
    QStringList files;
    for (ETOptimizeJob* job : std::as_const(myJobs))
        files << job->unwrittenFiles();
    return files;
}

QString ETOptimizer::imagesOrderTxt()
{
    QStringList texts;
    for (ETOptimizeJob* job : std::as_const(myJobs)) {
        if (!qobject_cast<ETOptimizeJobImages*>(job) && !qobject_cast<ETImageDvDJob*>(job))
            continue;
        // A slideshow picture's job has no lines of its own (the DVD job
        // names it): no blank line for it.
        const QString text = job->toOrderTxt(nullptr, nullptr, nullptr);
        if (!text.isEmpty())
            texts << text;
    }
    return texts.join(QLatin1Char('\n'));
}

// Part numbers start afresh at each call. A null order selects the picture and DVD jobs of all
// orders.
void ETOptimizer::buildImagesXTCI(ETOrder* order, QDomDocument& doc, QDomElement& parent, ETAPMBill& bill)
{
    int partCounter = 0;
    for (ETOptimizeJob* job : std::as_const(myJobs)) {
        auto* images = qobject_cast<ETOptimizeJobImages*>(job);
        auto* dvd = qobject_cast<ETImageDvDJob*>(job);
        if ((images && (!order || images->order() == order)) || (dvd && (!order || myDvdOrders.value(dvd) == order)))
            job->buildXTCI(doc, parent, &partCounter, bill);
    }
}

// DVD jobs are not looked at themselves, yet an order with only a slideshow still answers true,
// because its pictures have jobs of this kind.
bool ETOptimizer::hasImagesJob(const ETOrder* order) const
{
    return std::any_of(myJobs.cbegin(), myJobs.cend(), [order](ETOptimizeJob* job) {
        auto* images = qobject_cast<ETOptimizeJobImages*>(job);
        return images && images->order() == order;
    });
}

// Unlike buildImagesXTCI() it continues the caller's numbering, and a null order does not mean all
// orders. Without a bill nothing is written, as the jobs take it by reference.
void ETOptimizer::writePositions(const ETOrder* order, QDomDocument& document, QDomElement& root, int& index,
                                 ETAPMBill* bill)
{
    if (!bill)
        return;
    for (ETOptimizeJob* job : std::as_const(myJobs)) {
        auto* images = qobject_cast<ETOptimizeJobImages*>(job);
        auto* dvd = qobject_cast<ETImageDvDJob*>(job);
        if ((images && images->order() == order) || (dvd && myDvdOrders.value(dvd) == order))
            job->buildXTCI(document, root, &index, *bill);
    }
}

QString ETOptimizer::orderFolder() const
{
    return ETImageDiskHandlingPool::instance()->orderFolder().absolutePath();
}

QStringList ETOptimizer::preparedFiles() const
{
    return myPreparedFiles;
}


void ETOptimizer::cancel()
{
    // Only sets a flag that run() tests between jobs. Since run() clears it at the start, a cancel
    // before the run has no effect.
    myCancelled = true;
}

void ETOptimizer::advanceProgress()
{
    emit increaseProgress();
}
