// The test runs' own watchdog: it ends a run whose current test function or
// data row has run longer than the limit, and only then. The toolkit's own
// watchdog can carry a deadline over from one function to the next on a
// busy machine (its thread wakes only after the next function has begun and
// keeps the first one's deadline), and so ended functions that had run for
// little more than a minute. This one counts from the end of the last
// function or row: the run's plain text goes once more into a pipe that the
// watchdog's thread reads, and each result line ("PASS   :", "FAIL!  :",
// "SKIP   :" ..., one as each function or row ends) starts the clock again.
// When none comes for the limit, it ends the run as the toolkit's watchdog
// did, with a fatal message: the toolkit's crash handler then names the
// function and prints every thread's stack.
//
// The limit: ZELK_TEST_FUNCTION_TIMEOUT in milliseconds (CTest sets it), else
// five minutes. A run whose arguments choose outputs of their own (or
// -silent) keeps the toolkit's watchdog instead.
#pragma once

#include <QByteArray>
#include <QList>

#include <chrono>
#include <thread>
#include <vector>

class ZelkTestWatchdog
{
public:
    ZelkTestWatchdog();
    ~ZelkTestWatchdog();
    ZelkTestWatchdog(const ZelkTestWatchdog&) = delete;
    ZelkTestWatchdog& operator=(const ZelkTestWatchdog&) = delete;

    // Adds the watch's loggers to Qt Test's arguments (the last element a
    // null pointer, which stays last), sets the toolkit's watchdog aside and
    // starts watching; false, with nothing changed, when the arguments name
    // outputs of their own or no pipe could be made.
    bool watch(std::vector<char*>* arguments);
    // Stops watching (the run is over).
    void stop();

    // The limit from the environment.
    static std::chrono::milliseconds limit();

private:
    void run(std::chrono::milliseconds limit);

    int m_read = -1;
    int m_write = -1;
    int m_stopRead = -1;
    int m_stopWrite = -1;
    QList<QByteArray> m_arguments;
    std::thread m_thread;
};
