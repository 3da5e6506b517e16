#pragma once

#include <QList>
#include <QObject>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>

class ETWatchedFile;

// The polling thread under the file watcher: examines every registered path
// with the file-status call, 10 ms apart and once a second, and reports the
// paths whose size or modification time changed. Portable to every POSIX
// system and independent of file-system notification limits. A thread of
// the standard library: joining it waits until it has wholly ended, its
// thread-local data gone too, so that nothing of it is left running when a
// process ends right after stopping it.
class ETFileSystemWatcherMac : public QObject
{
    Q_OBJECT
public:
    // Starts polling at idle priority.
    explicit ETFileSystemWatcherMac(QObject* parent = nullptr);
    // Wakes the thread and waits until it has ended.
    ~ETFileSystemWatcherMac() override;

    // Polls the path from now on; its present state is not reported.
    void addPath(const QString& path);

    // Ends polling and joins the thread (also done by the destructor).
    void stopPolling();

signals:
    void fileChanged(const QString& path);
    void directoryChanged(const QString& path);

private:
    void run();
    void pollUntilStopped();
    // Sleeps, waking early when polling is stopped; false when stopped.
    bool pause(int milliseconds);

    std::recursive_mutex m_mutex;                          // guards m_records
    QList<std::shared_ptr<ETWatchedFile>> m_records;  // never shortened
    std::atomic<bool> m_stop{false};
    std::binary_semaphore m_wakeUp{0};   // released once when polling stops
    std::thread m_thread;                // started last, by the constructor
};
