#include "ETFileSystemWatcherMac.h"

#include "ETLogInfo.h"
#include "ETWatchedFile.h"

#include <QDebug>
#include <QFileInfo>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::atomic<bool>& etFileSystemWatcherLowPriority()
{
    static std::atomic<bool> low{true};
    return low;
}

} // namespace

ETFileSystemWatcherMac::ETFileSystemWatcherMac(QObject* parent)
    : QObject(parent)
    , m_polling(std::make_shared<Polling>())
{
    m_polling->owner = this;
    m_thread = std::thread(&ETFileSystemWatcherMac::run, m_polling, etFileSystemWatcherLowPriority().load());
}

ETFileSystemWatcherMac::~ETFileSystemWatcherMac()
{
    qCDebug(zelkLog, "delete ~ETFileSystemWatcherMac");
    stopPolling();
}

void ETFileSystemWatcherMac::setLowPriority(bool low)
{
    etFileSystemWatcherLowPriority().store(low);
}

bool ETFileSystemWatcherMac::stopPolling(std::chrono::milliseconds bound)
{
    if (!m_polling->stop.exchange(true))
        m_polling->wakeUp.release();
    {
        // A report under way is posted whole before the owner goes.
        std::scoped_lock lock(m_polling->reportMutex);
        m_polling->owner = nullptr;
    }
    if (!m_thread.joinable())
        return true;
    // The thread is never joined: even after its last step it may wait for
    // a slice to return. It holds its own share of the polling state and
    // reaches nothing else, so it ends by itself.
    const bool ended = m_polling->ended.try_acquire_for(bound);
    if (!ended)
        qCDebug(zelkLog, "ETFileSystemWatcherMac: polling thread left to end by itself");
    m_thread.detach();
    return ended;
}

void ETFileSystemWatcherMac::addPath(const QString& path)
{
    std::scoped_lock lock(m_polling->mutex);
    m_polling->records.append(std::make_shared<ETWatchedFile>(path));
    qCDebug(zelkLog).noquote() << QStringLiteral("Watcher: ") + path;
}

bool ETFileSystemWatcherMac::Polling::pause(int milliseconds)
{
    if (stop.load())
        return false;
    (void)wakeUp.try_acquire_for(std::chrono::milliseconds(milliseconds));
    return !stop.load();
}

void ETFileSystemWatcherMac::run(const std::shared_ptr<Polling>& polling, bool lowPriority)
{
    pthread_setname_np(pthread_self(), "File Watcher");
    if (lowPriority) {
        // A low priority of the normal class: polling gives way to other
        // work. Not the idle class nor the lowest nice value: on busy
        // processors such a thread waits seconds (idle class) or most of a
        // second (nice 19) for a slice, and the process cannot end before
        // every thread of it has; at this value it gets one within tens of
        // milliseconds, while its few file-status calls a second still
        // cost other work next to nothing.
        (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), ETFileSystemWatcherMac::PollerNiceValue);
    }
    pollUntilStopped(*polling);
    polling->ended.release();
}

void ETFileSystemWatcherMac::pollUntilStopped(Polling& polling)
{
    while (!polling.stop.load()) {
        QList<std::shared_ptr<ETWatchedFile>> records;
        {
            std::scoped_lock lock(polling.mutex);
            records = polling.records;
        }
        for (const std::shared_ptr<ETWatchedFile>& record : std::as_const(records)) {
            if (polling.stop.load())
                return;
            if (record->changed() && !polling.stop.load()) {
                const bool isDir = record->isDir();
                report(polling, isDir ? QFileInfo(record->path()).absoluteFilePath() : record->path(), isDir);
            }
            if (!polling.pause(10))
                return;
        }
        polling.pause(1000);
    }
}

void ETFileSystemWatcherMac::report(Polling& polling, const QString& path, bool isDir)
{
    std::scoped_lock lock(polling.reportMutex);
    if (!polling.owner)
        return;
    if (isDir)
        emit polling.owner->directoryChanged(path);
    else
        emit polling.owner->fileChanged(path);
}
