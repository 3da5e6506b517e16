/*
 * Rates the items of one cluster in two passes, because the dynamic rank of an item builds on what
 * the evaluators recorded while the whole cluster went through the first pass.
 */
#include "ETRankingBackgroundJob.h"

#include "ETCluster.h"
#include "ETClusterItem.h"
#include "ETEvaluatorAbstract.h"

ETRankingBackgroundJob::ETRankingBackgroundJob(ETCluster* cluster, const QList<ETEvaluatorAbstract*>& evaluators,
                                               const std::atomic<bool>* stop)
    : ETBackgroundJob(0)
    , m_cluster(cluster)
    , m_evaluators(evaluators)
    , m_stop(stop)
{
}

int ETRankingBackgroundJob::steps() const
{
    return m_cluster ? 2 * int(m_cluster->items.size()) : 0;
}

bool ETRankingBackgroundJob::mayRun()
{
    return !m_stop || !m_stop->load();
}

void ETRankingBackgroundJob::run()
{
    if (!m_cluster)
        return;
    int count = 0;
    auto counted = [this, &count] {
        ++count;
        // A ping goes out at the 11th item: 8 items make 16 steps, reported as 11 and, after the
        // loops, 5. A cancelled run skips that last ping.
        if (count > 10) {
            emit ping(count);
            count = 0;
        }
    };
    for (ETClusterItem* item : std::as_const(m_cluster->items)) {
        item->staticRank = ETEvaluatorAbstract::evaluateAll(m_evaluators, item, true);
        counted();
        if (isCancelled())
            return;
    }
    for (ETClusterItem* item : std::as_const(m_cluster->items)) {
        item->computeDynamicRank();
        counted();
        if (isCancelled())
            return;
    }
    if (count >= 1)
        emit ping(count);
}
