// Runs a test's work items on several std::threads at once. Tests use it
// rather than QtConcurrent: the toolkit's thread pool hands tasks over
// through locks that ThreadSanitizer cannot see, while thread starts and
// joins of the standard library are seen, so every race it reports here is
// one between the work items themselves.
#pragma once

#include <QList>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace ZelkTest {

// Calls function(item) for every item, spread over up to eight threads, and
// returns once all calls have returned.
template <typename Item, typename Function>
void runConcurrently(const QList<Item>& items, Function function)
{
    std::atomic<qsizetype> next{0};
    const int threadCount = int(std::min<qsizetype>(8, std::max<qsizetype>(1, items.size())));
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&] {
            for (qsizetype i = next++; i < items.size(); i = next++)
                function(items.at(i));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}

// The same, collecting the results in the order of the items.
template <typename Result, typename Item, typename Function>
QList<Result> mapConcurrently(const QList<Item>& items, Function function)
{
    std::vector<Result> results(size_t(items.size()));
    std::mutex mutex;
    QList<qsizetype> indexes;
    for (qsizetype i = 0; i < items.size(); ++i)
        indexes.append(i);
    runConcurrently(indexes, [&](qsizetype i) {
        Result result = function(items.at(i));
        std::scoped_lock lock(mutex);
        results[size_t(i)] = result;
    });
    return QList<Result>(results.begin(), results.end());
}

} // namespace ZelkTest
