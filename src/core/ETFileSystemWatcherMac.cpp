#include "ETFileSystemWatcherMac.h"

#include "ETLogInfo.h"
#include "ETWatchedFile.h"

#include <QDebug>
#include <QFileInfo>

#include <pthread.h>
#include <sched.h>

ETFileSystemWatcherMac::ETFileSystemWatcherMac(QObject* parent)
    : QObject(parent)
{
    m_thread = std::thread([this] { run(); });
}

ETFileSystemWatcherMac::~ETFileSystemWatcherMac()
{
    qCDebug(zelkLog, "delete ~ETFileSystemWatcherMac");
    stopPolling();
}

void ETFileSystemWatcherMac::stopPolling()
{
    if (!m_stop.exchange(true))
        m_wakeUp.release();
    if (m_thread.joinable())
        m_thread.join();
}

void ETFileSystemWatcherMac::addPath(const QString& path)
{
    std::scoped_lock lock(m_mutex);
    m_records.append(std::make_shared<ETWatchedFile>(path));
    qCDebug(zelkLog).noquote() << QStringLiteral("Watcher: ") + path;
}

bool ETFileSystemWatcherMac::pause(int milliseconds)
{
    if (m_stop.load())
        return false;
    (void)m_wakeUp.try_acquire_for(std::chrono::milliseconds(milliseconds));
    return !m_stop.load();
}

void ETFileSystemWatcherMac::run()
{
    // Idle priority: polling gives way to any other work.
    pthread_setname_np(pthread_self(), "File Watcher");
    const sched_param idle{};
    (void)pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
    pollUntilStopped();
}

void ETFileSystemWatcherMac::pollUntilStopped()
{
    while (!m_stop.load()) {
        QList<std::shared_ptr<ETWatchedFile>> records;
        {
            std::scoped_lock lock(m_mutex);
            records = m_records;
        }
        for (const std::shared_ptr<ETWatchedFile>& record : std::as_const(records)) {
            if (m_stop.load())
                return;
            if (record->changed()) {
                if (record->isDir())
                    emit directoryChanged(QFileInfo(record->path()).absoluteFilePath());
                else
                    emit fileChanged(record->path());
            }
            if (!pause(10))
                return;
        }
        pause(1000);
    }
}
