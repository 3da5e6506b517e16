#pragma once

#include "ETNetworkingError.h"

#include <QThread>

#include <mutex>

// Base of the program's long-running dedicated threads (order processing,
// CD burning): a cancel request the body polls, an integer result and a
// networking error left behind for the GUI, and a wait that keeps the GUI
// alive.
class ETThread : public QThread
{
    Q_OBJECT
public:
    explicit ETThread(QObject* parent = nullptr);
    ~ETThread() override;

    // The body polls this between its steps.
    bool isCancelled();

    // Written by the body, read by the GUI after the thread has finished;
    // 0 means failure.
    int result() const { return m_result; }
    void setResult(int result) { m_result = result; }

    ETNetworkingError& error() { return m_error; }
    const ETNetworkingError& error() const { return m_error; }
    void setError(const ETNetworkingError& error) { m_error = error; }

    // Blocks until the body has finished while the GUI keeps processing its
    // events (every 10 ms), then handles what is still posted, the thread's
    // last signals among it, once more before it returns.
    virtual void waitWithEvents();

public slots:
    // Sets the cancel flag and emits threadCancelled(true). The signal is
    // emitted with the flag's mutex held: a receiver connected directly must
    // not call isCancelled() of this thread.
    virtual void cancel();

signals:
    void threadCancelled(bool isCancelled);

protected:
    void run() override = 0;
    // The cancel flag's mutex, for a subclass's few values that both sides
    // write and read. Never hold it while emitting or calling cancel().
    std::mutex& mutex() { return m_mutex; }

private:
    std::mutex m_mutex;              // guards m_cancelled
    bool m_cancelled = false;
    int m_result = 0;
    ETNetworkingError m_error{0};
};
