#pragma once

// ThreadSanitizer only sees synchronisation that happens in instrumented
// code or through the C library's thread calls. The program's own locks are
// therefore the standard library's (std::mutex, std::recursive_mutex,
// std::shared_mutex, std::condition_variable, std::counting_semaphore), whose
// pthread and atomic calls it sees. The toolkit's library is not
// instrumented: the end of a QThread (QThread::wait()) and work handed to its
// thread pool (QtConcurrent) are invisible to it and show up as false data
// races. These helpers announce such hand-overs in builds with
// ThreadSanitizer; in every other build they compile to nothing (or to the
// plain call).

#include <QThread>

#include <climits>
#include <utility>

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

namespace ETThreadSanitizer {

// Everything a thread wrote before release(x) is seen by a thread after its
// acquire(x). Releases of several threads add up.
inline void release(const void* address)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void*>(address));
#else
    Q_UNUSED(address);
#endif
}

inline void acquire(const void* address)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void*>(address));
#else
    Q_UNUSED(address);
#endif
}

// Thread ends. The body of a QThread calls release(thread) as its last
// step (ETThread does it for its subclasses); whoever joins the thread
// calls wait() instead of QThread::wait(): once the thread has ended, all
// its work is seen.
inline bool wait(QThread* thread, unsigned long milliseconds = ULONG_MAX)
{
    const bool ended = thread->wait(milliseconds);
    if (ended)
        acquire(thread);
    return ended;
}

// QThread::create() whose body announces its end for wait().
template <typename Function>
QThread* createThread(Function&& function)
{
#if defined(__SANITIZE_THREAD__)
    return QThread::create([function = std::forward<Function>(function)]() mutable {
        function();
        release(QThread::currentThread());
    });
#else
    return QThread::create(std::forward<Function>(function));
#endif
}

// Work handed to other threads through the toolkit: a blocking queued call
// (QMetaObject::invokeMethod with Qt::BlockingQueuedConnection) or its
// thread pool (QThreadPool, QtConcurrent::run; QtConcurrent's map kernels
// themselves still race in ThreadSanitizer's eyes, so tests spread work
// over std::threads instead). Every task
// sees what was done before the HandOver was made, and after join()
// everything the tasks did is seen. The tasks do not see each other's work
// through it, so races between them are still found. The HandOver must
// outlive its tasks.
//
//     ETThreadSanitizer::HandOver handOver;
//     QMetaObject::invokeMethod(qApp, handOver.task([&] { ... }), Qt::BlockingQueuedConnection);
//     handOver.join();
class HandOver
{
public:
    HandOver() { release(&m_start); }
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;

    template <typename Function>
    auto task(Function function)
    {
#if defined(__SANITIZE_THREAD__)
        // The toolkit copies the task into an object of its own before it
        // hands it over, and may free it on the caller's thread before
        // join() (a blocking queued call does), or free it on the receiving
        // thread without running it (a posted call whose receiver is gone):
        // the copy announces the start once it is complete, under a tag of
        // this call site that the task and the copy's destruction reach
        // without reading the copy; its destruction joins.
        return [this, function, copy = TaskCopy<Function>(&m_end)](auto&&... arguments) -> decltype(auto) {
            acquire(&TaskCopy<Function>::start);
            acquire(&m_start);
            const TaskEnd end(&m_end);
            return function(std::forward<decltype(arguments)>(arguments)...);
        };
#else
        return function;
#endif
    }

    void join() { acquire(&m_end); }

private:
    struct TaskEnd
    {
        explicit TaskEnd(const char* end) : address(end) {}
        ~TaskEnd() { release(address); }
        const char* address;
    };
    template <typename Function>
    struct TaskCopy
    {
        explicit TaskCopy(const char* end) : end(end) {}
        TaskCopy(const TaskCopy& other) : end(other.end) { release(&start); }
        ~TaskCopy()
        {
            acquire(&start);
            acquire(end);
        }
        const char* end;
        static inline char start = 0;
    };

    char m_start = 0;
    char m_end = 0;
};

} // namespace ETThreadSanitizer
