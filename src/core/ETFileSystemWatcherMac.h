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
// system and independent of file-system notification limits.
//
// The thread runs at a low priority of the normal scheduling class, so
// polling gives way to other work; on busy processors it may still wait a
// while for its next slice, and an unprivileged process cannot raise its
// priority again: stopping therefore waits for the thread only a short
// while. (Not the idle class: an idle-class thread may wait seconds for a
// slice, and the process does not end before all its threads have.) What
// the thread works on (its records, its flags) is shared with it, and a stop
// cuts it off from this object under a lock it takes for every report, so a
// thread still waiting for its slice may end on its own later without
// reaching the object again.
class ETFileSystemWatcherMac : public QObject
{
    Q_OBJECT
public:
    // Starts polling (at the low priority unless switched off).
    explicit ETFileSystemWatcherMac(QObject* parent = nullptr);
    // Stops polling (see stopPolling()).
    ~ETFileSystemWatcherMac() override;

    // Polls the path from now on; its present state is not reported.
    void addPath(const QString& path);

    // Ends polling: no report reaches this object afterwards. Waits up to
    // the bound for the thread's last step; the thread then ends by itself.
    // True when the last step came within the bound.
    bool stopPolling(std::chrono::milliseconds bound = std::chrono::milliseconds(100));

    // Whether pollers made from now on run at the low priority (the
    // default). Tests that time the polling itself switch it off: such a
    // thread promises little time on a busy machine.
    static void setLowPriority(bool low);

    // The polling thread's nice value at the low priority.
    static constexpr int PollerNiceValue = 10;

signals:
    void fileChanged(const QString& path);
    void directoryChanged(const QString& path);

private:
    // Everything the polling thread uses; it keeps its own reference.
    struct Polling
    {
        std::recursive_mutex mutex;                          // guards records
        QList<std::shared_ptr<ETWatchedFile>> records;  // never shortened
        std::atomic<bool> stop{false};
        std::binary_semaphore wakeUp{0};   // released once when polling stops
        std::binary_semaphore ended{0};    // released by the thread's last step
        std::mutex reportMutex;            // guards owner
        ETFileSystemWatcherMac* owner = nullptr;
        // Sleeps, waking early when polling is stopped; false when stopped.
        bool pause(int milliseconds);
    };

    static void run(const std::shared_ptr<Polling>& polling, bool lowPriority);
    static void pollUntilStopped(Polling& polling);
    // Reports a change to the owner, unless polling was stopped.
    static void report(Polling& polling, const QString& path, bool isDir);

    std::shared_ptr<Polling> m_polling;
    std::thread m_thread;   // started last, by the constructor
};
