#include "ZelkTest.h"

#include "ETEnumRegistry.h"

#include <latch>
#include <thread>
#include <vector>

// The first use of the registry, from several threads at once. Runs in its
// own executable so that no earlier test has created the registry yet.
class TestEnumRegistryStart : public QObject
{
    Q_OBJECT

private slots:
    void concurrentFirstUse()
    {
        QCOMPARE(ETEnumRegistry::constructionCount(), 0);

        constexpr int threadCount = 8;
        std::latch start(threadCount);
        std::vector<ETEnumRegistry*> seen(threadCount, nullptr);
        std::vector<int> bindings(threadCount, -1);
        std::vector<std::thread> threads;
        for (int i = 0; i < threadCount; ++i) {
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                seen[i] = ETEnumRegistry::instance();
                bindings[i] = seen[i]->bindingsFromString(QStringLiteral("CLAMP, hardcover"));
            });
        }
        for (std::thread& thread : threads)
            thread.join();

        QCOMPARE(ETEnumRegistry::constructionCount(), 1);
        for (int i = 0; i < threadCount; ++i) {
            QVERIFY(seen[i] != nullptr);
            QCOMPARE(seen[i], ETEnumRegistry::instance());
            QCOMPARE(bindings[i], 3);
        }
        QCOMPARE(ETEnumRegistry::constructionCount(), 1);
    }
};

ZELK_TEST_MAIN(TestEnumRegistryStart)
#include "tst_enumregistrystart.moc"
