// Rates the items of one cluster on a background worker: first every item's
// static rank from the evaluators (weighted), then every item's dynamic rank
// from the near-copies the similarity evaluator recorded. Progress comes in
// batches of 11 items; the pings of a run add up to 2 x items. A cancel
// stops it after the current item. The job owns neither the cluster nor the
// evaluators; it touches only the items of its own cluster.
#pragma once

#include "ETBackgroundJob.h"

#include <QList>

#include <atomic>

class ETCluster;
class ETEvaluatorAbstract;

class ETRankingBackgroundJob : public ETBackgroundJob
{
    Q_OBJECT

public:
    // stop (optional): a flag of the whole run; once set a job that was not
    // started yet does no work.
    ETRankingBackgroundJob(ETCluster* cluster, const QList<ETEvaluatorAbstract*>& evaluators,
                           const std::atomic<bool>* stop = nullptr);

    // 2 x the number of items.
    int steps() const override;
    bool mayRun() override;

protected:
    void run() override;

private:
    ETCluster* const m_cluster;
    const QList<ETEvaluatorAbstract*> m_evaluators;
    const std::atomic<bool>* const m_stop;
};
