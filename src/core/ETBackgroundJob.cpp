#include "ETBackgroundJob.h"

#include "ETBackgroundJobManager.h"

namespace {

// Incremented by every enqueue() anywhere in the program; an approximate clock
// that tells how recently a job was queued.
std::atomic<quint32> g_enqueueCounter{0};

// A job queued again within this many enqueue calls is not queued twice.
constexpr qint32 kRequeueWindow = 100;

} // namespace

ETBackgroundJob::ETBackgroundJob(int priority)
    : QObject(nullptr)
    , m_priority(priority)
{
}

ETBackgroundJob::~ETBackgroundJob()
{
    disconnect();
}

quint32 ETBackgroundJob::enqueueStamp() const
{
    std::scoped_lock lock(m_mutex);
    return m_stamp;
}

quint32 ETBackgroundJob::enqueueCounter()
{
    return g_enqueueCounter.load();
}

void ETBackgroundJob::enqueue()
{
    // Lock order: the job's mutex first, then (inside addJob) the global job
    // mutex.
    std::scoped_lock lock(m_mutex);
    const quint32 now = ++g_enqueueCounter;
    if (m_stamp != 0 && static_cast<qint32>(now - m_stamp) <= kRequeueWindow)
        return;
    ETBackgroundJobManager::instance(true)->addJob(this);
    m_stamp = now;
}

void ETBackgroundJob::execute()
{
    if (!tryStart())
        return;
    if (mayRun())
        run();
    // Done whatever happened meanwhile: a job cancelled while it ran still ends
    // as done.
    m_state.store(Done);
    emit jobDone();
    // The last access of the executing thread.
    m_executionEnded.store(true);
}

bool ETBackgroundJob::tryStart()
{
    std::scoped_lock lock(m_mutex);
    // Compare and swap, so that a cancel arriving between the test and the
    // store is not overwritten.
    int expected = New;
    return m_state.compare_exchange_strong(expected, Running);
}

int ETBackgroundJob::steps() const
{
    return 1;
}

bool ETBackgroundJob::mayRun()
{
    return true;
}

void ETBackgroundJob::markCancelled()
{
    m_state.store(Cancelled);
}
