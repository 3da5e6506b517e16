#pragma once

// ThreadSanitizer only sees synchronisation that happens in instrumented
// code or through the C library. The toolkit's own library is not
// instrumented, so hand-overs through a QRecursiveMutex or the end of a
// QThread (QThread::wait()) are invisible to it and show up as false data
// races. In builds with ThreadSanitizer these helpers announce such
// hand-overs; in every other build they compile to nothing.

#include <QMutexLocker>

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

namespace ETThreadSanitizer {

// Everything written before release(x) is seen after acquire(x).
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

// A QMutexLocker that also announces the hand-over of the mutex.
template <typename Mutex>
class Locker
{
public:
    explicit Locker(Mutex* mutex)
        : m_locker(mutex)
        , m_mutex(mutex)
    {
        acquire(m_mutex);
    }
    ~Locker() { release(m_mutex); }
    Locker(const Locker&) = delete;
    Locker& operator=(const Locker&) = delete;

private:
    QMutexLocker<Mutex> m_locker;
    Mutex* m_mutex;
};

} // namespace ETThreadSanitizer
