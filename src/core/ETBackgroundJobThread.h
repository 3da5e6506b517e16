#pragma once

#include <QThread>

#include <atomic>

class ETBackgroundJobManager;

// One worker of the job manager: takes jobs and executes them until it is
// told to stop.
class ETBackgroundJobThread : public QThread
{
    Q_OBJECT
public:
    explicit ETBackgroundJobThread(ETBackgroundJobManager* manager);

    // The worker ends after the job it runs now (or the next one it takes).
    void stop() { m_stop.store(true); }
    bool isStopped() const { return m_stop.load(); }

protected:
    void run() override;

private:
    ETBackgroundJobManager* const m_manager;
    std::atomic<bool> m_stop{false};
};
