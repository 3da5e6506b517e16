#include "ZelkTestWatchdog.h"

#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <poll.h>
#include <unistd.h>

namespace {

// Arguments by which a run chooses its outputs itself (or silences the
// lines of functions that pass).
bool zelkWatchdogChoosesOutputs(const char* argument)
{
    static const char* const outputs[] = {"-o", "-txt", "-csv", "-xml", "-lightxml", "-junitxml", "-xunitxml",
                                          "-teamcity", "-tap", "-silent"};
    for (const char* output : outputs) {
        if (std::strcmp(argument, output) == 0)
            return true;
    }
    return false;
}

// Whether the plain-text logger's line tells the end of a function or data
// row: its result.
bool zelkWatchdogEndsARow(const QByteArray& line)
{
    static const char* const results[] = {"PASS   :", "FAIL!  :", "SKIP   :", "XPASS  :", "BPASS  :", "BFAIL  :",
                                          "BXPASS :", "BXFAIL :"};
    for (const char* result : results) {
        if (line.startsWith(result))
            return true;
    }
    return false;
}

} // namespace

ZelkTestWatchdog::ZelkTestWatchdog() = default;

ZelkTestWatchdog::~ZelkTestWatchdog()
{
    stop();
    for (const int descriptor : {m_read, m_write, m_stopRead, m_stopWrite}) {
        if (descriptor >= 0)
            ::close(descriptor);
    }
}

std::chrono::milliseconds ZelkTestWatchdog::limit()
{
    bool ok = false;
    const int milliseconds = qEnvironmentVariableIntValue("ZELK_TEST_FUNCTION_TIMEOUT", &ok);
    return std::chrono::milliseconds(ok && milliseconds > 0 ? milliseconds : 5 * 60 * 1000);
}

bool ZelkTestWatchdog::watch(std::vector<char*>* arguments)
{
    for (const char* argument : *arguments) {
        if (argument && zelkWatchdogChoosesOutputs(argument))
            return false;
    }
    int log[2] = {-1, -1};
    int stopper[2] = {-1, -1};
    if (::pipe2(log, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(stopper, O_CLOEXEC) != 0) {
        ::close(log[0]);
        ::close(log[1]);
        return false;
    }
    m_read = log[0];
    m_write = log[1];
    m_stopRead = stopper[0];
    m_stopWrite = stopper[1];
    // The plain text on the standard output, as without the option, and
    // once more into the pipe, which Qt Test opens by its name. (Its other
    // formats gather a row's messages in a buffer of the logger, which
    // messages from several threads at once break.)
    m_arguments = {QByteArrayLiteral("-o"), QByteArrayLiteral("-,txt"), QByteArrayLiteral("-o"),
                   "/proc/self/fd/" + QByteArray::number(m_write) + ",txt"};
    arguments->pop_back();
    for (QByteArray& argument : m_arguments)
        arguments->push_back(argument.data());
    arguments->push_back(nullptr);
    // The toolkit's own watchdog waits as long as it can.
    qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(std::numeric_limits<int>::max()));
    m_thread = std::thread([this, limit = limit()] { run(limit); });
    return true;
}

void ZelkTestWatchdog::stop()
{
    if (!m_thread.joinable())
        return;
    const char stopNow = 's';
    while (::write(m_stopWrite, &stopNow, 1) < 0 && errno == EINTR) {
    }
    m_thread.join();
}

void ZelkTestWatchdog::run(std::chrono::milliseconds limit)
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastEnd = Clock::now();
    // The start of the line being read, as far as it tells anything.
    QByteArray line;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - (Clock::now() - lastEnd));
        if (left.count() <= 0) {
            std::fprintf(stderr, "ZelkTestWatchdog: no test function or data row ended for %.1f s\n",
                         double(limit.count()) / 1000.0);
            std::fflush(stderr);
            qFatal("Test function timed out");
        }
        pollfd watched[2] = {{m_stopRead, POLLIN, 0}, {m_read, POLLIN, 0}};
        const int ready = ::poll(watched, 2, int(std::min<qint64>(left.count(), 1000)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || watched[0].revents != 0)
            return;
        if (watched[1].revents == 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::read(m_read, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] != '\n') {
                if (line.size() < 9)
                    line += buffer[i];
                continue;
            }
            if (zelkWatchdogEndsARow(line))
                lastEnd = Clock::now();
            line.clear();
        }
    }
}
