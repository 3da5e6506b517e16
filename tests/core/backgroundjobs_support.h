// Latches and recording jobs shared by the background-job tests. Built on
// std primitives so that ThreadSanitizer sees every hand-over.
#pragma once

#include "ETBackgroundJob.h"

#include <QStringList>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

class Gate
{
public:
    void open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_cv.notify_all();
    }
    // Waits at most the given time; true when the gate was opened.
    bool wait(int milliseconds = 20000)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cv.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_open; });
    }
    bool isOpen()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_open;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_open = false;
};

class Recorder
{
public:
    void record(const QString& name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_names.append(name);
    }
    // A copy that shares no buffer with the recorded list, so that the
    // recording thread never reallocates a buffer the caller still reads.
    QStringList names()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        QStringList copy;
        for (const QString& name : m_names)
            copy.append(QString(name.constData(), name.size()));
        return copy;
    }

private:
    std::mutex m_mutex;
    QStringList m_names;
};

// Records its name when it runs; optionally tells that it started and waits
// for a gate before it returns.
class RecordingJob : public ETBackgroundJob
{
public:
    RecordingJob(int priority, const QString& name, Recorder* recorder = nullptr)
        : ETBackgroundJob(priority)
        , m_name(name)
        , m_recorder(recorder)
    {
        // Without a context object: runs on the emitting thread.
        connect(this, &ETBackgroundJob::jobDone, this, [this] { ++doneCount; }, Qt::DirectConnection);
    }

    Gate* started = nullptr;
    Gate* gate = nullptr;
    int pings = 0;
    int sleepMs = 0;
    std::atomic<int> runCount{0};
    std::atomic<int> doneCount{0};
    std::atomic<QThread*> ranOn{nullptr};

protected:
    void run() override
    {
        ++runCount;
        ranOn.store(QThread::currentThread());
        if (m_recorder)
            m_recorder->record(m_name);
        if (started)
            started->open();
        if (pings > 0)
            emit ping(pings);
        if (sleepMs > 0)
            QThread::msleep(sleepMs);
        if (gate)
            gate->wait();
    }

private:
    const QString m_name;
    Recorder* const m_recorder;
};
