#include "ETBackgroundJobManager.h"

#include "ETBackgroundJob.h"
#include "ETBackgroundJobTerminate.h"
#include "ETBackgroundJobThread.h"
#include "ETPlatformIndependent.h"
#include "ETThreadSanitizer.h"

#include <mutex>

namespace {

ETBackgroundJobManager* g_manager = nullptr;   // guarded by the global job mutex
std::atomic<int> g_threadCountOverride{-1};

constexpr int kPriorities[] = {0, 1, 2, 3};

} // namespace

std::recursive_mutex& ETBackgroundJobManager::globalJobMutex()
{
    // Created on first use and never destroyed: workers may still reach it
    // while static objects are torn down.
    static std::recursive_mutex* const mutex = new std::recursive_mutex();
    return *mutex;
}

ETBackgroundJobManager* ETBackgroundJobManager::instance(bool create)
{
    if (create) {
        std::scoped_lock lock(globalJobMutex());
        if (!g_manager) {
            const int wanted = g_threadCountOverride.load();
            g_manager = new ETBackgroundJobManager(
                wanted >= 0 ? wanted : 2 * ETPlatformIndependent::processorCount());
        }
        return g_manager;
    }

    ETBackgroundJobManager* manager = nullptr;
    {
        std::scoped_lock lock(globalJobMutex());
        manager = g_manager;
    }
    // Not under the mutex: the workers need it to leave nextJob().
    delete manager;
    return nullptr;
}

void ETBackgroundJobManager::setThreadCount(int count)
{
    g_threadCountOverride.store(count);
}

ETBackgroundJobManager::ETBackgroundJobManager(int threadCount)
    : QObject(nullptr)
    , m_threadCount(threadCount)
{
    std::scoped_lock lock(globalJobMutex());
    for (int priority : kPriorities)
        m_queues.insert(priority, QList<ETBackgroundJob*>());
    createThreads();
}

ETBackgroundJobManager::~ETBackgroundJobManager()
{
    stopThreads();
    std::scoped_lock lock(globalJobMutex());
    if (g_manager == this)
        g_manager = nullptr;
    // Jobs still queued are neither run, cancelled nor deleted: they
    // belong to their creators.
    m_queues.clear();
}

void ETBackgroundJobManager::stopWorkers()
{
    ETBackgroundJobManager* manager = nullptr;
    {
        std::scoped_lock lock(globalJobMutex());
        manager = g_manager;
    }
    // Not under the mutex: the workers need it to leave nextJob().
    if (manager)
        manager->stopThreads();
}

void ETBackgroundJobManager::stopThreads()
{
    for (ETBackgroundJobThread* thread : std::as_const(m_threads))
        thread->stop();

    // One empty job of the highest priority per worker wakes every worker
    // that is blocked; a worker busy with a job stops after it.
    QList<ETBackgroundJob*> terminators;
    for (int i = 0; i < m_threads.size(); ++i) {
        ETBackgroundJob* job = new ETBackgroundJobTerminate();
        terminators.append(job);
        addJob(job);
    }

    for (;;) {
        bool running = false;
        for (ETBackgroundJobThread* thread : std::as_const(m_threads))
            running = running || thread->isRunning();
        if (!running)
            break;
        ETPlatformIndependent::msleep(100);
    }
    for (ETBackgroundJobThread* thread : std::as_const(m_threads)) {
        ETThreadSanitizer::wait(thread);   // returns at once, the thread has ended
        delete thread;
    }
    m_threads.clear();

    // No thread reaches the wake-up jobs any more; those no worker took
    // leave the queue.
    for (ETBackgroundJob* job : std::as_const(terminators))
        removeJob(job);
    qDeleteAll(terminators);
}

void ETBackgroundJobManager::addJob(ETBackgroundJob* job)
{
    std::scoped_lock lock(globalJobMutex());
    auto it = m_queues.find(job->priority());
    if (it == m_queues.end()) {
        qWarning("ETBackgroundJobManager::addJob() priority %d is not queued", job->priority());
        return;
    }
    it->prepend(job);
    m_available.release();
}

int ETBackgroundJobManager::removeJob(ETBackgroundJob* job)
{
    std::scoped_lock lock(globalJobMutex());
    int removed = 0;
    for (QList<ETBackgroundJob*>& queue : m_queues)
        removed += static_cast<int>(queue.removeAll(job));
    // The wake-ups stay counted: a worker that finds every queue empty
    // takes nothing.
    return removed;
}

ETBackgroundJob* ETBackgroundJobManager::nextJob()
{
    m_available.acquire();
    std::scoped_lock lock(globalJobMutex());
    static constexpr int normalOrder[] = {3, 2, 1, 0};
    static constexpr int foregroundOrder[] = {0, 3, 2, 1};
    const int* order = m_foregroundMode.load() ? foregroundOrder : normalOrder;
    for (int i = 0; i < 4; ++i) {
        QList<ETBackgroundJob*>& queue = m_queues[order[i]];
        if (!queue.isEmpty())
            return queue.takeFirst();
    }
    return nullptr;
}

QList<ETBackgroundJob*> ETBackgroundJobManager::queuedJobs(int priority) const
{
    std::scoped_lock lock(globalJobMutex());
    return m_queues.value(priority);
}

void ETBackgroundJobManager::createThreads()
{
    qWarning("%s", qPrintable(QStringLiteral("ETBackgroundJobManager::createThreads() %1 threads")
                                  .arg(m_threadCount)));
    for (int i = 0; i < m_threadCount; ++i) {
        auto* thread = new ETBackgroundJobThread(this);
        m_threads.append(thread);
        thread->start(QThread::InheritPriority);
    }
}
